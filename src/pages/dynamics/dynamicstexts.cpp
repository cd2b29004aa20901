#include "pages/dynamics/dynamicstexts.h"

#include "widgets/numberreading.h"
#include "widgets/valuelimits.h"

#include <cmath>

namespace {

const QString dBUnit = QStringLiteral("dB");
const QString msUnit = QStringLiteral("ms");
const QString dB = QLatin1Char(' ') + dBUnit;
const QString ms = QLatin1Char(' ') + msUnit;

// The code of a typed value: the number in steps of `step` units, cut toward
// zero, plus `offset`; saturated at the ends of int for texts far outside
// what the page writes.
std::optional<int> typedCode(const QString &text, const QString &unit, double step, int offset)
{
    const std::optional<double> value = readTypedNumber(text, unit);
    if (!value)
        return std::nullopt;
    return truncated<int>(std::trunc(*value / step) + offset);
}

} // namespace

namespace DynamicsTexts {

QString thresholdText(int code)
{
    return QString::number(qint64(code) - 135) + dB;
}

QString gainText(int code)
{
    return QString::number(qint64(code) - 80) + dB;
}

QString attackText(int code)
{
    return QString::number(qint64(code) * 2) + ms;
}

QString releaseText(int code)
{
    return QString::number(qint64(code) * 8) + ms;
}

std::optional<int> parseThreshold(const QString &text)
{
    return typedCode(text, dBUnit, 1, 135);
}

std::optional<int> parseGain(const QString &text)
{
    return typedCode(text, dBUnit, 1, 80);
}

std::optional<int> parseAttack(const QString &text)
{
    return typedCode(text, msUnit, 2, 0);
}

std::optional<int> parseRelease(const QString &text)
{
    return typedCode(text, msUnit, 8, 0);
}

}
