#include "pages/eq/typedvalues.h"

#include "core/alldata.h"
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
    if (hertz <= 20.0)
        return 20;
    if (hertz >= 20000.0)
        return 20000;
    return AllData::clampFrequency(int(hertz));
}

int clampedGainCode(double db, int minCode, int maxCode)
{
    const float tenths = float(db) * 10.0f;
    const float code = tenths + 400.0f;
    if (!(code > float(minCode)))
        return minCode;
    if (code >= float(maxCode))
        return maxCode;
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
    return gainCodeIn(text, 0, 600);
}

std::optional<int> geqGainCode(const QString &text)
{
    return gainCodeIn(text, 200, 600);
}

std::optional<int> maxEffectCode(const QString &text)
{
    return gainCodeIn(text, 400, 600);
}

std::optional<int> qIndex(const QString &text)
{
    const std::optional<double> value = readTypedNumber(text);
    if (!value)
        return std::nullopt;
    return qToIndex(float(*value));
}

} // namespace TypedValues
