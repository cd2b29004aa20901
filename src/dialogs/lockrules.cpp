/*
 * Decides what a login, the lock's Set button and a password change lead to, without touching the
 * settings file, the widgets or any state of its own. Each decision takes the stored form, the
 * typed texts and, except for the login, the lock state, and returns a struct that the caller
 * carries out: what to write, which signal to send, which box to show. The checks run in a fixed
 * order and the first one that fails picks the message. The small functions at the top convert
 * between a stored form and the full setting value.
 */
#include "dialogs/lockrules.h"

#include "core/passwordform.h"

namespace LockRules {

// The texts double as lookup keys for the translation, so a changed character here loses its
// translated entry.
const char *messageSource(Message message)
{
    switch (message) {
    case Message::None: return nullptr;
    case Message::EnterPassword: return "请输入密码!";
    case Message::WrongPassword: return "密码错误!";
    case Message::SetInitialPassword: return "请设置初始密码，并确认密码!";
    case Message::EnterCorrectPassword: return "请输入正确的密码!";
    case Message::ProgramLocked: return "程序锁定!";
    case Message::UnlockFirst: return "请先解锁,在尝试修改密码!";
    case Message::EnterOldPassword: return "请输入旧密码!";
    case Message::EnterNewPassword: return "请输入新密码!";
    case Message::EnterNewPasswordAgain: return "请再输入一次新密码!";
    case Message::NewPasswordsDiffer: return "两次输入的新密码不一致!";
    case Message::OldPasswordWrong: return "旧密码错误!";
    case Message::PasswordChanged: return "密码设置成功!";
    case Message::SettingNotSaved: return "设置保存失败!";
    }
    return nullptr;
}

QString settingStoredForm(const QString &value)
{
    // "abc-0" gives "abc", while "abc" and "-1" both give an empty form.
    const int dash = value.indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : value.left(dash);
}

QString loginStoredForm(const QString &value)
{
    return splitPasswordSetting(value).storedForm;
}

// The digit runs against intuition: 0 means on. The form itself must not contain "-", because the
// readers cut at the first one.
QString passwordValue(const QString &storedForm, bool lockOn)
{
    return storedForm + (lockOn ? QStringLiteral("-0") : QStringLiteral("-1"));
}

// Call this only after a successful match, as the typed text is turned into a form without another
// check.
QString formForMatched(const QString &storedForm, const QString &typed)
{
    return isPasswordForm(storedForm) ? storedForm : makePasswordForm(typed);
}

LoginOutcome decideLogin(const QString &storedForm, const QString &typed)
{
    LoginOutcome outcome;
    if (typed.isEmpty()) {
        outcome.message = Message::EnterPassword;
        return outcome;
    }
    if (!checkPassword(storedForm, typed).matches) {
        outcome.message = Message::WrongPassword;
        return outcome;
    }
    outcome.accepted = true;
    outcome.formToWrite = formForMatched(storedForm, typed);
    return outcome;
}

namespace {
// An empty field and a failed match share this choice, which depends only on whether a password is
// stored.
Message refusal(const LockState &state)
{
    return state.passwordStored ? Message::EnterCorrectPassword : Message::SetInitialPassword;
}
}

SetOutcome decideSet(const QString &storedForm, const LockState &state, const QString &password,
                     const QString &confirmation)
{
    SetOutcome outcome;
    // Starting from the current state means a refusal returns it unchanged, and the rows below set
    // only the fields that differ.
    outcome.after = state;
    if (password.isEmpty() || confirmation.isEmpty()) {
        outcome.row = SetRow::EmptyField;
        outcome.message = refusal(state);
        return outcome;
    }
    // Has to come before the match test, which a first password could not pass with nothing stored
    // to compare.
    if (!state.switchOn && !state.passwordStored && password == confirmation) {
        outcome.row = SetRow::FirstPassword;
        outcome.write = true;
        outcome.formToWrite = makePasswordForm(password);
        outcome.after.passwordStored = true;
        outcome.after.switchOn = true;
        outcome.signal = LockSignal::Lock;
        outcome.message = Message::ProgramLocked;
        return outcome;
    }
    // An empty stored form matches nothing, so without a password stored
    // only the first-password row can pass.
    if (password != confirmation || !checkPassword(storedForm, password).matches) {
        outcome.row = SetRow::Refused;
        outcome.message = refusal(state);
        return outcome;
    }
    // From here on the password has matched, and the switch alone decides between unlocking and
    // locking.
    outcome.write = true;
    outcome.formToWrite = formForMatched(storedForm, password);
    if (state.switchOn) {
        outcome.row = SetRow::Unlock;
        outcome.appliesUnsaved = true;
        outcome.after.switchOn = false;
        outcome.after.keyState = false;
        // Reads the state passed in, since the copy in outcome.after was cleared just above. After
        // a login at start-up keyState is true, so the switch goes off with no signal and the
        // dialog stays open.
        if (!state.keyState) {
            outcome.signal = LockSignal::Unlock;
            outcome.closes = true;
        }
        return outcome;
    }
    outcome.row = SetRow::Lock;
    outcome.after.switchOn = true;
    outcome.signal = LockSignal::Lock;
    outcome.message = Message::ProgramLocked;
    return outcome;
}

ChangeOutcome decideChange(const QString &storedForm, const LockState &state, const QString &oldPassword,
                           const QString &newPassword, const QString &confirmation)
{
    ChangeOutcome outcome;
    // The old password is compared last, so a wrong one is reported only once both new entries are
    // filled in and equal. Without a stored password the comparison is skipped and the answer is
    // the same OldPasswordWrong.
    if (state.switchOn)
        outcome.message = Message::UnlockFirst;
    else if (oldPassword.isEmpty())
        outcome.message = Message::EnterOldPassword;
    else if (newPassword.isEmpty())
        outcome.message = Message::EnterNewPassword;
    else if (confirmation.isEmpty())
        outcome.message = Message::EnterNewPasswordAgain;
    else if (newPassword != confirmation)
        outcome.message = Message::NewPasswordsDiffer;
    else if (!state.passwordStored || !checkPassword(storedForm, oldPassword).matches)
        outcome.message = Message::OldPasswordWrong;
    if (outcome.message != Message::None)
        return outcome;
    outcome.write = true;
    // Always a new form, as the stored one belongs to the old password. The lock is off whenever
    // this point is reached, so no new state needs to be returned.
    outcome.formToWrite = makePasswordForm(newPassword);
    outcome.message = Message::PasswordChanged;
    return outcome;
}

}  // namespace LockRules
