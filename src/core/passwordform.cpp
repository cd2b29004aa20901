/*
 * Turns a password into salted PBKDF2 text that carries its own parameters, and checks later
 * entries against that text. Making a form draws a salt, derives the digest and joins the fields;
 * checking parses the fields, repeats the derivation with the stored salt and count, and compares
 * the digests. Stored text that does not parse is compared directly as UTF-8 instead, and a match
 * there asks for a rewrite.
 */
#include "core/passwordform.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <cstring>

namespace {

const QString formPrefix = QStringLiteral("p2$");
constexpr int saltBytes = 16;
constexpr int digestBytes = 32; // SHA-256

struct ParsedForm
{
    // Set last, from all three fields together. While it is false the other members may hold parts
    // of a rejected text.
    bool valid = false;
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool isLowerHex(const QString &text)
{
    for (QChar c : text)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

// Decimal digits only, no sign and no leading zero, within the accepted range.
int parseIterations(const QString &text)
{
    // Seven digits are enough for the largest count, 1000000, and keep the running value at
    // 9999999 or less, so the int cannot overflow.
    if (text.isEmpty() || text.size() > 7 || text.at(0) == QLatin1Char('0'))
        return 0;
    int value = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value >= passwordFormMinIterations && value <= passwordFormMaxIterations ? value : 0;
}

QByteArray hexField(const QString &text, int bytes)
{
    // fromHex skips characters that are not hex digits instead of failing, so length and digits
    // are checked before it runs. A 16-byte salt needs exactly 32 digits.
    if (text.size() != 2 * bytes || !isLowerHex(text))
        return QByteArray();
    return QByteArray::fromHex(text.toLatin1());
}

ParsedForm parseForm(const QString &text)
{
    ParsedForm form;
    if (!text.startsWith(formPrefix))
        return form;
    // split keeps empty parts: "p2$100000$$" still gives three fields and is rejected by their
    // lengths, while a "$" after the digest makes a fourth field and is rejected by the count.
    const QStringList fields = text.mid(formPrefix.size()).split(QLatin1Char('$'));
    if (fields.size() != 3)
        return form;
    form.iterations = parseIterations(fields.at(0));
    form.salt = hexField(fields.at(1), saltBytes);
    form.digest = hexField(fields.at(2), digestBytes);
    form.valid = form.iterations > 0 && form.salt.size() == saltBytes && form.digest.size() == digestBytes;
    return form;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    // Making and checking both come through here. A change to the hash, the text encoding or the
    // digest length would leave existing forms unmatched.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              digestBytes);
}

// Time independent of where the two differ; the length is compared the
// same way, over the longer of the two.
bool constantTimeEquals(const QByteArray &a, const QByteArray &b)
{
    const int n = qMax(a.size(), b.size());
    // The shorter array is padded with zeros below, so a longer one ending in zero bytes would
    // look equal without this. Sizes 3 and 5 start the difference at 6.
    unsigned difference = unsigned(a.size() ^ b.size());
    for (int i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a.at(i)) : 0;
        const unsigned char y = i < b.size() ? uchar(b.at(i)) : 0;
        difference |= unsigned(x ^ y);
    }
    return difference == 0;
}

} // namespace

QString makePasswordForm(const QString &password)
{
    // fillRange writes whole 32-bit words, so four of them are drawn and then copied out as the 16
    // salt bytes.
    quint32 words[saltBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    QByteArray salt(saltBytes, Qt::Uninitialized);
    std::memcpy(salt.data(), words, saltBytes);
    const QByteArray digest = derive(password, salt, passwordFormMinIterations);
    return formPrefix + QString::number(passwordFormMinIterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(digest.toHex());
}

bool isPasswordForm(const QString &text)
{
    return parseForm(text).valid;
}

PasswordCheck checkPassword(const QString &storedForm, const QString &typed)
{
    PasswordCheck check;
    // Without this return an empty typed text would equal the empty stored one in the direct
    // comparison below.
    if (storedForm.isEmpty())
        return check;
    const ParsedForm form = parseForm(storedForm);
    if (form.valid) {
        check.matches = constantTimeEquals(derive(typed, form.salt, form.iterations), form.digest);
        return check;
    }
    check.matches = constantTimeEquals(storedForm.toUtf8(), typed.toUtf8());
    check.needsRewrite = check.matches;
    return check;
}

PasswordSetting splitPasswordSetting(const QString &value)
{
    // value() gives an empty string for an index past the end, so a text without "-" needs no case
    // of its own.
    const QStringList parts = value.split(QLatin1Char('-'));
    PasswordSetting setting;
    setting.storedForm = parts.value(0);
    setting.flag = parts.value(1);
    return setting;
}
