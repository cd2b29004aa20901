#pragma once

// Typed values of the FIR page: what a frequency or attenuation edit stores.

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

} // namespace FirEntries
