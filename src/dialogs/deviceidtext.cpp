#include "dialogs/deviceidtext.h"

#include "widgets/valuelimits.h"

#include <QLocale>

#include <cmath>

namespace DeviceIdText {

std::optional<int> parse(const QString &text)
{
    QString number = text.trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || std::isnan(value))
        return std::nullopt;
    return clampedInto(truncated<int>(value), 0, 255);
}

QString format(int id)
{
    return QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'));
}

}  // namespace DeviceIdText
