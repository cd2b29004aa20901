#pragma once

#include <QString>

// What the user sees first, chosen from the stored PASSWORD setting: the
// stored form of the lock password, "-", and a lock flag ("1" off, any other
// text on).
enum class StartupView {
    MainWindow,                // no password, or the lock is off
    MainWindowClearingSetting, // a value without a flag: rewritten as empty first
    Login,                     // a password and the lock on
};

// The flag: the text after the first "-" up to the next "-" or the end;
// empty when there is no "-".
QString passwordFlag(const QString &setting);
// The stored form of the password: the text before the first "-".
QString passwordPart(const QString &setting);

// The view for a PASSWORD value (empty when the setting is absent). A value
// with nothing before its "-" holds no password: no login could be passed,
// so the main window opens and the value is left as it is.
StartupView startupViewFor(const QString &setting);
