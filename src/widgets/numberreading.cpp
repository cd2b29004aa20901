#include "widgets/numberreading.h"

#include <QLocale>
#include <QRegularExpression>

std::optional<double> readTypedNumber(const QString &text, const QString &unit)
{
    static const QRegularExpression notation(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?$"));
    QString number = text.trimmed();
    if (!unit.isEmpty() && number.endsWith(unit, Qt::CaseInsensitive))
        number = number.left(number.size() - unit.size()).trimmed();
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!notation.match(number).hasMatch())
        return std::nullopt;
    // On overflow the C locale gives an infinity, on underflow 0 (with ok
    // false): both are the value wanted here.
    bool ok = false;
    return QLocale::c().toDouble(number, &ok);
}
