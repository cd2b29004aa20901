/*
 * Checks and rewrites dotted addresses for the editor and for storing. The patterns judge text by
 * its form, while octetValue turns digits into a number for octetCompletes and normalizedAddress,
 * with -1 for anything that is not one to three ASCII digits.
 */
#include "dialogs/ipaddressrules.h"

#include <QRegularExpression>

namespace IpAddressRules {

const char *const octetPattern = "(2[0-5]{2}|2[0-4][0-9]|1?[0-9]{1,2})";
const char *const addressPattern
    = "((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)";

namespace {
bool isAsciiDigits(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// The decimal value of one to three ASCII digits, or -1.
int octetValue(const QString &text)
{
    // The length limit keeps the sum below at 999 or less; the callers do the check against 255.
    if (text.size() > 3 || !isAsciiDigits(text))
        return -1;
    int value = 0;
    for (QChar c : text)
        value = value * 10 + (c.unicode() - '0');
    return value;
}
}

bool octetCompletes(const QString &text)
{
    // "099" has three digits but is worth 99, so it does not complete.
    const int value = text.size() == 3 ? octetValue(text) : -1;
    return value >= 100 && value <= 255;
}

bool isDottedAddress(const QString &text)
{
    // Built once on first use; anchoring makes the pattern cover the whole text, not a part of it.
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(QLatin1String(addressPattern)));
    return whole.match(text).hasMatch();
}

QString joinOctets(const QStringList &octets)
{
    return octets.join(QLatin1Char('.'));
}

std::optional<QString> normalizedAddress(const QString &text)
{
    // Empty parts are kept: "10..0.1" splits into four, and the empty one is refused below as -1.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QStringList decimal;
    for (const QString &part : parts) {
        const int value = octetValue(part);
        if (value < 0 || value > 255)
            return std::nullopt;
        decimal.append(QString::number(value));
    }
    return decimal.join(QLatin1Char('.'));
}

}  // namespace IpAddressRules
