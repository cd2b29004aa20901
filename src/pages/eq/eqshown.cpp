/*
 * Turns the codes of a channel record into the values the controls show, holding each to its range
 * from ControlRanges. Parametric and dynamic bands share one helper and differ there in their gain
 * and type ranges. Nothing is written back, so the record keeps the code it had.
 */
#include "pages/eq/eqshown.h"

#include "widgets/shownvalue.h"

namespace EqShown {

namespace R = ControlRanges;
using ShownValue::of;

namespace {
// The index n is not checked here: it must lie within the block's arrays.
Band band(const EqBlock &block, int n, R::Range gains, R::Range types)
{
    Band b;
    b.gain = of(gains, block.gain[n]);
    b.q = of(R::qIndex, block.q[n]);
    b.freq = frequency(block.freq[n]);
    b.type = of(types, block.type[n]);
    b.bypass = bypass(block.bandBypass[n]);
    return b;
}
} // namespace

Band parametric(const EqBlock &peq, int n)
{
    return band(peq, n, R::peqGain, R::peqBandType);
}

Band dynamic(const EqBlock &deq, int n)
{
    return band(deq, n, R::deqGain, R::deqBandType);
}

int graphicGain(int code)
{
    return of(R::geqGain, code);
}

Dynamics dynamics(const quint8 (&stored)[5])
{
    Dynamics d;
    d.threshold = of(R::deqThreshold, stored[DeqParam::threshold]);
    d.mode = of(R::deqMode, stored[DeqParam::mode]);
    d.ratio = of(R::deqRatio, stored[DeqParam::ratio]);
    d.attack = of(R::deqTime, stored[DeqParam::attack]);
    d.release = of(R::deqTime, stored[DeqParam::release]);
    return d;
}

int crossoverType(int stored)
{
    return of(R::crossoverType, stored);
}

int frequency(int stored)
{
    return of(R::frequency, stored);
}

int bypass(int stored)
{
    return of(R::eqBypass, stored);
}

} // namespace EqShown
