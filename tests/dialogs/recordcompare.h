/*
 * Gives the tests an exact equality check on channel records, built up from arrays to filter
 * blocks to whole records. The settings check leaves out name and link group because a copy target
 * keeps its own, so a test can compare target with source; the record check adds the name to show
 * that a bystander stayed unchanged.
 */
#pragma once

// Field-by-field comparison of channel records (padding bytes play no part).

#include "core/channelrecord.h"

#include <algorithm>
#include <iterator>

namespace RecordCompare {

// Both arrays share N, so comparing arrays of different lengths does not compile.
template <typename T, size_t N>
bool same(const T (&a)[N], const T (&b)[N])
{
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

inline bool sameBlock(const EqBlock &a, const EqBlock &b)
{
    return a.hpFreq == b.hpFreq && a.lpFreq == b.lpFreq && a.hpType == b.hpType && a.lpType == b.lpType
        && a.bypass == b.bypass && same(a.gain, b.gain) && same(a.q, b.q) && same(a.freq, b.freq)
        && same(a.type, b.type) && same(a.bandBypass, b.bandBypass) && a.bandCount == b.bandCount;
}

inline bool sameFir(const FirBlock &a, const FirBlock &b)
{
    // The whole coefficient array counts, even entries past coefCount: with a count of 300, a
    // difference at index 450 still makes the blocks unequal.
    return a.lowFreq == b.lowFreq && a.highFreq == b.highFreq && a.mode == b.mode
        && a.attenuationIndex == b.attenuationIndex && a.window == b.window && a.attenuation == b.attenuation
        && a.taps == b.taps && a.coefCount == b.coefCount && same(a.coefficients, b.coefficients);
}

// Every field except the link-group byte and the name.
inline bool sameSettings(const ChannelRecord &a, const ChannelRecord &b)
{
    bool dynamics = true;
    // Goes row by row, since == on the inner arrays would compare their addresses, not their
    // values.
    for (int band = 0; band < ModelLimits::deqBands; ++band)
        dynamics = dynamics && same(a.deqDynamics[band], b.deqDynamics[band]);
    return a.gain == b.gain && a.mute == b.mute && a.param09 == b.param09 && a.phase == b.phase
        && a.delay == b.delay && same(a.gate, b.gate) && same(a.comp, b.comp) && same(a.matrix, b.matrix)
        && a.delayBypass == b.delayBypass && dynamics && same(a.deqMeter, b.deqMeter) && sameBlock(a.peq, b.peq)
        && sameBlock(a.deq, b.deq) && sameBlock(a.geq, b.geq) && a.level == b.level && a.compMeter == b.compMeter
        && sameFir(a.fir, b.fir);
}

// Every field except the link-group byte.
inline bool sameRecord(const ChannelRecord &a, const ChannelRecord &b)
{
    return sameSettings(a, b) && a.name == b.name;
}

}  // namespace RecordCompare
