#pragma once

// Typed values of the FIR page: what a frequency or attenuation edit stores.

#include "core/channelrecord.h"
#include "core/firlimits.h"

#include <QString>

#include <optional>

namespace FirEntries {

// A typed number (readTypedNumber, `unit` allowed after it), cut toward zero
// to whole units, then clamped to min..max; nothing for a text that is not a
// number.
std::optional<int> wholeValue(const QString &text, const QString &unit, int min, int max);

inline std::optional<int> frequency(const QString &text)
{
    return wholeValue(text, QStringLiteral("Hz"), FirLimits::minFrequency, FirLimits::maxFrequency);
}
inline std::optional<int> attenuation(const QString &text)
{
    return wholeValue(text, QStringLiteral("dB"), FirLimits::minAttenuation, FirLimits::maxAttenuation);
}

// What the FIR page and its response page show of a FIR block, and what
// they act by: each code held to its control's range (widgets/shownvalue),
// the plot floor the box's nearest item. The taps show as stored (a number
// the box does not list gets an item of its own).
struct Shown
{
    int mode = 0;         // 0 bypass .. 4 band stop, 5 external filter
    int lowFreq = 0;
    int highFreq = 0;
    int window = 0;
    int attenuation = 0;
    int taps = 0;
    int plotFloor = 0;    // dB
};
Shown shown(const FirBlock &fir);
// Stores what the page shows of the type and the design (mode, frequencies,
// window, attenuation) in the block, as Write sends the filter shown.
void holdToControls(FirBlock &fir);
int shownMode(int storedMode);
int shownPlotFloor(quint8 stored);

} // namespace FirEntries
