#pragma once

#include <QString>

// The decisions of the program lock, kept apart from the dialogs that show
// them: the login, the lock's Set button and the password change. Passwords
// are compared and stored forms made only through core/passwordform.h; a
// decision never holds the typed text, only the form to write.
namespace LockRules {

// The boxes the lock dialogs show. Each has a source text in the "QLabel"
// translation context (messageSource).
enum class Message {
    None,
    EnterPassword,          // login, empty field
    WrongPassword,          // login, no match
    SetInitialPassword,     // Set, no password stored yet
    EnterCorrectPassword,   // Set, a password stored
    ProgramLocked,          // Set, lock switched on
    UnlockFirst,            // change while the lock is on
    EnterOldPassword,
    EnterNewPassword,
    EnterNewPasswordAgain,
    NewPasswordsDiffer,
    OldPasswordWrong,
    PasswordChanged,
    SettingNotSaved,        // the settings file refused the write
};

// The untranslated text of a message; nullptr for None.
const char *messageSource(Message message);

// The stored form kept in a "PASSWORD" value, as the settings dialog reads
// it: the text before the first "-", empty when the value has no "-" (a
// value without a lock flag stores no password).
QString settingStoredForm(const QString &value);
// As the login reads it: the text before the first "-", the whole text
// when it has none.
QString loginStoredForm(const QString &value);

// "<form>-0" (lock on) or "<form>-1" (lock off).
QString passwordValue(const QString &storedForm, bool lockOn);

// The stored form to write for a typed password that matched storedForm:
// the same form when it is already hashed, a new one in place of a clear
// value.
QString formForMatched(const QString &storedForm, const QString &typed);

// A write the settings file refuses: an unlock (a good login, or the Set
// button switching the lock off) still lets the user in for this run; every
// other write changes nothing. Either way the box says that the setting
// could not be saved (Message::SettingNotSaved).

// ---- login ---------------------------------------------------------------
struct LoginOutcome
{
    bool accepted = false;
    Message message = Message::None;
    QString formToWrite;  // accepted only: written with the lock flag on
};
LoginOutcome decideLogin(const QString &storedForm, const QString &typed);

// ---- the lock's Set button -------------------------------------------------
struct LockState
{
    bool passwordStored = false;
    bool switchOn = false;
    // The lock came from a good login at start-up: the main window is not
    // locked, so switching off needs no unlock.
    bool keyState = false;
};

enum class SetRow {
    EmptyField = 1,     // P or C empty
    FirstPassword = 2,  // switch off, no password stored, P equals C
    Refused = 3,        // P differs from C, or does not match
    Unlock = 4,         // switch on
    Lock = 5,           // switch off
};

enum class LockSignal { None, Lock, Unlock };

struct SetOutcome
{
    SetRow row = SetRow::EmptyField;
    bool write = false;        // PASSWORD = passwordValue(formToWrite, switchOn)
    QString formToWrite;
    LockState after;           // the state once the write succeeded
    LockSignal signal = LockSignal::None;
    bool closes = false;       // the dialog closes after the signal
    Message message = Message::None;  // shown after the signal
    bool appliesUnsaved = false;  // a refused write still applies the outcome (an unlock)
};
SetOutcome decideSet(const QString &storedForm, const LockState &state, const QString &password,
                     const QString &confirmation);

// ---- the password change -----------------------------------------------------
struct ChangeOutcome
{
    bool write = false;        // PASSWORD = passwordValue(formToWrite, false)
    QString formToWrite;
    Message message = Message::None;
};
ChangeOutcome decideChange(const QString &storedForm, const LockState &state, const QString &oldPassword,
                           const QString &newPassword, const QString &confirmation);

}  // namespace LockRules
