/*
 * Converts gain codes to decibel text and typed text back to codes within the range.
 */
#include "pages/gain/gaintext.h"

#include "widgets/numberreading.h"

namespace GainText {

QString gainToText(int code)
{
    return QString::number(code - zeroDbCode, 'g', 6) + QStringLiteral("dB");
}

std::optional<int> textToGain(const QString &text)
{
    const std::optional<double> number = readTypedNumber(text, QStringLiteral("dB"));
    if (!number)
        return std::nullopt;
    const float x = float(qBound(-1.0e6, *number, 1.0e6));
    if (x <= float(minCode - zeroDbCode))
        return minCode;
    if (x >= float(maxCode - zeroDbCode))
        return maxCode;
    // x lies above -80 here, so the sum is positive and the cast rounds down: -3.5 gives 77, -3.6
    // gives 76.
    return int(x + (float(zeroDbCode) + 0.5f));  // the integer part of x + 80.5
}

} // namespace GainText
