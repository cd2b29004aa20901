/*
 * Turns typed text into the codes a record stores. Each entry function reads the text first and
 * hands an empty optional straight back, so a caller can tell an unreadable text from a clamped
 * value. The gain functions differ only in the limits they pass down to one shared calculation.
 */
#include "pages/eq/typedvalues.h"

#include "core/alldata.h"
#include "core/controlranges.h"
#include "pages/numberreading.h"

#include <cmath>

namespace TypedValues {

namespace {
const QString hertzUnit = QStringLiteral("Hz");
const QString decibelUnit = QStringLiteral("dB");
} // namespace

std::optional<int> frequency(const QString &text)
{
    const std::optional<double> value = readTypedNumber(text, hertzUnit);
    if (!value)
        return std::nullopt;
    // Clamped before the conversion, so no value is out of int's range (an
    // overflow reads as an infinity, which the comparisons hold too).
    const double hertz = std::trunc(*value);
    constexpr ControlRanges::Range range = ControlRanges::frequency;
    if (hertz <= range.min)
        return range.min;
    if (hertz >= range.max)
        return range.max;
    return AllData::clampFrequency(int(hertz));
}

int clampedGainCode(double db, int minCode, int maxCode)
{
    const float tenths = float(db) * 10.0f;
    const float code = tenths + 400.0f;
    // Negated so that a NaN, which fails every comparison, also ends at minCode instead of
    // reaching the int conversion.
    if (!(code > float(minCode)))
        return minCode;
    if (code >= float(maxCode))
        return maxCode;
    // The cut comes after the offset, so it goes down on both sides of 0 dB: 1.57 gives 415.7 and
    // 415, -1.57 gives 384.3 and 384.
    return int(code);
}

namespace {
std::optional<int> gainCodeIn(const QString &text, int minCode, int maxCode)
{
    const std::optional<double> value = readTypedNumber(text, decibelUnit);
    if (!value)
        return std::nullopt;
    return clampedGainCode(*value, minCode, maxCode);
}
} // namespace

std::optional<int> peqGainCode(const QString &text)
{
    return gainCodeIn(text, ControlRanges::peqGain.min, ControlRanges::peqGain.max);
}

std::optional<int> geqGainCode(const QString &text)
{
    return gainCodeIn(text, ControlRanges::geqGain.min, ControlRanges::geqGain.max);
}

// A cut is not storable here: "-3dB" works out to 370 and is raised to 400, which is 0 dB.
std::optional<int> maxEffectCode(const QString &text)
{
    return gainCodeIn(text, ControlRanges::deqGain.min, ControlRanges::deqGain.max);
}

std::optional<int> qIndex(const QString &text)
{
    const std::optional<double> value = readTypedNumber(text);
    if (!value)
        return std::nullopt;
    return qToIndex(float(*value));
}

} // namespace TypedValues
