/*
 * Turns a delay word into the text of each field, and a typed text back into tenths of a
 * millisecond. Reading goes through readSingle, scales by the unit and truncates; the result stays
 * a double so that an infinity survives until clampDelay makes an int of it. Writing rounds but
 * reading truncates, so a text can read back lower: a delay of 1 shows as "0.03m", which converts
 * to 0.88 and becomes 0.
 */
#include "pages/delay/delayconversion.h"

#include "widgets/numberreading.h"

#include <cfloat>
#include <cmath>

namespace DelayConversion {

static_assert(double(secondsPerMetre) == 0.00294117652811110019683837890625, "1/340 in single precision");
static_assert(double(msPerFoot) == 0.896470546722412109375, "ms per foot in single precision");

namespace {

constexpr double speedOfSound = 340.0;  // metres per second

// A typed number as single precision, as the strips always read it; a number
// beyond the single range becomes an infinity of its sign.
std::optional<float> readSingle(const QString &text, const QString &unit)
{
    const std::optional<double> number = readTypedNumber(text, unit);
    if (!number)
        return std::nullopt;
    // Converting a double beyond float's range is undefined, so it is caught before the cast.
    if (std::fabs(*number) > double(FLT_MAX))
        return *number < 0 ? -INFINITY : INFINITY;
    return float(*number);
}

} // namespace

ControlRanges::Range range(int channel)
{
    return channel < 4 ? ControlRanges::inputDelay : ControlRanges::outputDelay;
}

int maximumDelay(int channel)
{
    return range(channel).max;
}

QString delayToMsText(int delay)
{
    return QString::number(delay / 10.0, 'f', 1) + QStringLiteral(" ms");
}

QString delayToMText(int delay)
{
    return QString::number(delay / 10.0 / 1000.0 * speedOfSound, 'f', 2) + QStringLiteral("m");
}

QString delayToFtText(int delay)
{
    return QString::number(delay / 10.0 / double(msPerFoot), 'f', 2) + QStringLiteral("ft");
}

std::optional<double> msTextToDelay(const QString &text)
{
    const std::optional<float> x = readSingle(text, QStringLiteral("ms"));
    if (!x)
        return std::nullopt;
    // "0.7" is held just below 0.7 and the product rounds up to 7; in double precision it would
    // stay at 6.9999999 and truncate to 6.
    const float tenths = *x * 10.0f;  // rounded to single precision
    return std::trunc(double(tenths));
}

std::optional<double> mTextToDelay(const QString &text)
{
    const std::optional<float> x = readSingle(text, QStringLiteral("m"));
    if (!x)
        return std::nullopt;
    return std::trunc(double(*x) * 1000.0 * double(secondsPerMetre) * 10.0);
}

std::optional<double> ftTextToDelay(const QString &text)
{
    const std::optional<float> x = readSingle(text, QStringLiteral("ft"));
    if (!x)
        return std::nullopt;
    return std::trunc(double(*x) * double(msPerFoot) * 10.0);
}

int clampDelay(double tenths, int maximum)
{
    if (!(tenths > 0))  // negative, or not a number at all
        return 0;
    // Catches an infinity too, so the cast below only meets values an int can hold.
    if (tenths >= maximum)
        return maximum;
    return int(tenths);
}

} // namespace DelayConversion
