/*
 * Converts between typed text and an id of 0 to 255, the range that format shows in exactly three
 * digits.
 */
#include "dialogs/deviceidtext.h"

#include "widgets/numberreading.h"
#include "widgets/valuelimits.h"

namespace DeviceIdText {

std::optional<int> parse(const QString &text)
{
    const std::optional<double> value = readTypedNumber(text);
    if (!value)
        return std::nullopt;
    // Cut first, then clamped: "255.9" gives 255.
    return clampedInto(truncated<int>(*value), 0, 255);
}

QString format(int id)
{
    return QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
}

}  // namespace DeviceIdText
