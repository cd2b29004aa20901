#pragma once

#include <QString>

// The stored form of the program-lock password, kept in the "PASSWORD"
// setting before its "-" and lock flag:
//
//   p2$<iterations>$<salt>$<digest>
//
// PBKDF2-HMAC-SHA256 of the password's UTF-8 bytes, with a 16-byte salt from
// the system's random source; iterations in decimal, salt (32 digits) and
// digest (64 digits) in lower-case hex. The text holds no "-" and no ",".
//
// Any other text is read as a password that an earlier version kept in
// clear. That includes texts that look like a form but are not a valid one:
// a "p2$" text with a count below passwordFormMinIterations or above
// passwordFormMaxIterations, a digit that is not lower-case hex, a salt or
// digest of the wrong length, a missing or extra field. Such a text is never
// taken for a hash; it matches only the identical typed text, and a match
// asks for the value to be rewritten in the hashed form.

// Iterations of every new form, and the least a stored form may have.
constexpr int passwordFormMinIterations = 100000;
// The most a stored form may ask for: a check costs about a second at this
// count, and a hand-edited setting must not stall the login for longer.
constexpr int passwordFormMaxIterations = 1000000;

// A new stored form of the password, with a fresh salt: two forms of one
// password differ.
QString makePasswordForm(const QString &password);

// Whether the text is a well-formed stored form (see above).
bool isPasswordForm(const QString &text);

struct PasswordCheck
{
    bool matches = false;
    // The stored value is a clear password that matched: write
    // makePasswordForm(typed) in its place at the next write.
    bool needsRewrite = false;
};

// Whether the typed password matches the stored form (compared in constant
// time). An empty stored form means no password is stored and matches
// nothing.
PasswordCheck checkPassword(const QString &storedForm, const QString &typed);

// The two parts of a "PASSWORD" value: the stored form before the first "-"
// (the whole text when it has none), and the lock flag after it up to the
// next "-" or the end (empty when there is no "-").
struct PasswordSetting
{
    QString storedForm;
    QString flag;
};
PasswordSetting splitPasswordSetting(const QString &value);
