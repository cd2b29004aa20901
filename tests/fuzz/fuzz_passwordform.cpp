// "PASSWORD" values as the settings file may hold them: split into stored
// form and lock flag, the stored form told apart from a clear password and
// checked. Deriving a digest costs 100000 rounds or more, so a well-formed
// form is only parsed here; its check has fixed sizes and is covered by
// tst_passwordform.

#include "core/passwordform.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const PasswordSetting setting = splitPasswordSetting(value);
    if (setting.storedForm.contains(QLatin1Char('-')) || setting.flag.contains(QLatin1Char('-'))
        || !value.startsWith(setting.storedForm))
        std::abort();

    const QString &stored = setting.storedForm;
    if (isPasswordForm(stored)) {
        if (stored.contains(QLatin1Char(',')) || !stored.startsWith(QStringLiteral("p2$")))
            std::abort();
        return 0;
    }
    // Anything else is clear text: it matches itself only, and asks for a rewrite then.
    const PasswordCheck self = checkPassword(stored, stored);
    if (self.matches != !stored.isEmpty() || self.needsRewrite != self.matches)
        std::abort();
    const PasswordCheck other = checkPassword(stored, stored + QLatin1Char('x'));
    if (other.matches || other.needsRewrite)
        std::abort();
    return 0;
}
