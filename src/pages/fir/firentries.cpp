/*
 * Converts typed FIR numbers to whole values in range, and a stored block to the values its
 * controls show. Writing back goes through that same mapping, so the block and the page agree.
 */
#include "pages/fir/firentries.h"

#include "widgets/numberreading.h"
#include "widgets/shownvalue.h"
#include "widgets/valuelimits.h"

namespace FirEntries {

std::optional<int> wholeValue(const QString &text, const QString &unit, int min, int max)
{
    const std::optional<double> v = readTypedNumber(text, unit);
    if (!v)
        return std::nullopt;
    return clampedInto(truncated<int>(*v), min, max);
}

int shownMode(int storedMode)
{
    return ShownValue::of(FirLimits::modes, storedMode);
}

int shownPlotFloor(quint8 stored)
{
    // The byte holds a signed level: 226 is read as -30 before the nearest item is looked up.
    return ShownValue::nearest(FirLimits::plotFloors, qint8(stored));
}

Shown shown(const FirBlock &fir)
{
    using ShownValue::of;
    Shown s;
    s.mode = shownMode(fir.mode);
    s.lowFreq = of(FirLimits::frequencies, fir.lowFreq);
    s.highFreq = of(FirLimits::frequencies, fir.highFreq);
    s.window = of(FirLimits::windows, fir.window);
    s.attenuation = of(FirLimits::attenuations, fir.attenuation);
    s.taps = fir.taps;
    s.plotFloor = shownPlotFloor(fir.attenuationIndex);
    return s;
}

void holdToControls(FirBlock &fir)
{
    // Taps and plot floor are not written back, so the block keeps its own values for them.
    const Shown s = shown(fir);
    fir.mode = quint8(s.mode);
    fir.lowFreq = s.lowFreq;
    fir.highFreq = s.highFreq;
    fir.window = quint8(s.window);
    fir.attenuation = quint8(s.attenuation);
}

} // namespace FirEntries
