/*
 * Runs the settings window, with one page for the lock password and one for the device address.
 * What the user types is judged by LockRules or IpAddressRules, written to the settings file by
 * writeSetting, then taken over in memory and announced by a signal. The lock state is spread over
 * storedPassword, noPassword, keyState and the switch widget; lockState gathers it for the rules
 * and applyLockState puts an outcome back. The constructor's order matters, because loading and
 * translating use widgets and captions made by the steps before them.
 */
#include "dialogs/settingview.h"

#include "core/alldata.h"
#include "core/globalaccess.h"
#include "dialogs/captionfont.h"
#include "dialogs/deviceidtext.h"
#include "dialogs/dialogslogging.h"
#include "dialogs/ipaddressrules.h"
#include "widgets/dialogkeys.h"
#include "widgets/fieldcommit.h"
#include "widgets/framehelper.h"
#include "widgets/labelfit.h"
#include "widgets/messageboxes.h"

#include "ui_settingview.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QToolButton>

namespace {
const QString passwordKey = QStringLiteral("PASSWORD");
const QString ipKey = QStringLiteral("IP");

const QString selectedTabStyle = QStringLiteral(
    "QToolButton { background-color: rgb(84, 84, 84); border: none;"
    " border-top-left-radius: 5px; border-bottom-left-radius: 5px; }");
const QString otherTabStyle = QStringLiteral(
    "QToolButton { background-color: rgb(63, 63, 63); border: none; border-radius: 5px; }");
// The same gray as the selected tab, so strip and tab look like one piece; change both together.
const QString stripOnStyle = QStringLiteral("background-color: rgb(84, 84, 84);");

// An icon and a caption laid over a tab button; clicks on either reach the
// button.
QHBoxLayout *decorate(QToolButton *tab, const QString &picture, const QString &caption, QMargins margins,
                      QLabel *&label, QToolButton *&icon)
{
    icon = new QToolButton;
    icon->setIcon(QIcon(picture));
    // The label needs no such attribute: a QLabel with plain text ignores mouse presses, which
    // then go on to its parent, the tab.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    icon->setFocusPolicy(Qt::NoFocus);  // part of the tab: no Tab stop of its own
    icon->setMaximumWidth(20);
    label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout;
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    // Icon and label were made without a parent; setLayout makes them children of the tab, which
    // deletes them.
    tab->setLayout(layout);
    return layout;
}

// The caption's font, shrunk where the tab's room is too narrow for it.
void fitTabCaption(QToolButton *tab, QLabel *label, QToolButton *icon)
{
    const QMargins margins = tab->layout()->contentsMargins();
    // What is left for the text beside the icon. With a tab 150 wide, the network margins of 8 and
    // 48 and the icon's 20 leave 74, while the system tab's single margin of 8 leaves 122.
    const qreal room = tab->width() - margins.left() - margins.right() - icon->maximumWidth();
    // Starts from the tab's font, not from the label's present one, so shrinking does not add up
    // over language changes and a shorter caption gets its size back.
    label->setFont(LabelFit::shrinkToFit(captionFont(tab->font()), {{label->text(), room}}));
}
}

SettingView::SettingView(QWidget *parent) : QWidget(parent), ui(new Ui::SettingView), frame(new FrameHelper(this))
{
    ui->setupUi(this);
    // Flags and modality are set before the window is first shown: setWindowFlags hides a visible
    // window, and a change of modality has no effect on one.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowModal);
    initWidgets();
    initKeys();
    loadPassword();
    retranslate();
}

SettingView::~SettingView()
{
    dropUnfinishedEdits(this);
    // Frees only the struct of pointers; the widgets themselves go later, as children, in the
    // QWidget destructor. No slot that reads ui may run after this.
    delete ui;
}

void SettingView::initWidgets()
{
    ui->label_1->setStyleSheet(stripOnStyle);
    ui->stackedWidget_setting->setCurrentIndex(0);
    ui->widget_sw->setBgColor(QColor(128, 128, 128), QColor(40, 40, 40));
    selectTab(true);
    // The switch only displays the state: the user cannot flip it, and code moves it through
    // setChecked.
    ui->widget_sw->setEnabled(false);
    // Has to come before loadPassword, which sets this flag only when it finds no password and
    // otherwise relies on false.
    noPassword = false;
    CreateSysBtn();
    CreateNetBtn();
    ui->label_device->hide();
    ui->lineEdit_device->hide();
}

// Return or Enter in a field runs the button of its group; the device id
// is a value field.
void SettingView::initKeys()
{
    auto *keys = new DialogKeys(this, ui->toolButton_close);
    for (QWidget *field : {ui->lineEdit_set, ui->lineEdit_set_3})
        keys->pressOnReturn(field, ui->toolButton_set);
    for (QWidget *field : {ui->lineEdit_old, ui->lineEdit_new, ui->lineEdit_confirm})
        keys->pressOnReturn(field, ui->toolButton_confirm);
    // One field for each of the four octets; Return in any of them applies the whole address.
    for (int i = 0; i < 4; ++i)
        keys->pressOnReturn(ui->widget_ip->octetEdit(i), ui->pushButton_setting);
    watchValueFields(ui->lineEdit_device);
}

void SettingView::loadPassword()
{
    QString value;
    // The result only picks the log text below. Whether a password counts as stored depends on the
    // form derived from the value, so a key that is there but holds no password is treated like a
    // missing one.
    const bool present = AllData::readIni(AllData::settingsFile, passwordKey, value);
    storedPassword = LockRules::settingStoredForm(value);
    if (!storedPassword.isEmpty()) {
        ui->widget_sw->setChecked(true);
        qCDebug(lcDialogsLock) << "a password is stored";
    } else {
        noPassword = true;
        ui->widget_sw->setChecked(false);
        if (present)
            qCDebug(lcDialogsLock) << "the password setting holds no password";
        else
            qCDebug(lcDialogsLock) << "no password setting";
    }
    ui->widget_ip->setIP(AllData::deviceIp);
}

void SettingView::CreateSysBtn()
{
    sysLayout = decorate(ui->toolButton_system, QStringLiteral(":/img/image/Lock.png"),
                         QStringLiteral("System Password"), QMargins(8, 0, 0, 0), sysLabel, sysIcon);
}

void SettingView::CreateNetBtn()
{
    netLayout = decorate(ui->toolButton_network, QStringLiteral(":/img/image/IP.png"), QStringLiteral("Network"),
                         QMargins(8, 0, 48, 0), netLabel, netIcon);
}

void SettingView::retranslate()
{
    ui->label_title->setText(QLabel::tr("Setting"));
    ui->label_setting->setText(QLabel::tr("Password Setting"));
    ui->label_switch->setText(QLabel::tr("Password On"));
    ui->label_password->setText(QLabel::tr("Password"));
    ui->label_password_3->setText(QLabel::tr("Confirm Password"));
    ui->toolButton_set->setText(QLabel::tr("Set"));
    ui->toolButton_confirm->setText(QLabel::tr("Set"));
    ui->label_change->setText(QLabel::tr("Password Change"));
    ui->label_old->setText(QLabel::tr("Old Password"));
    ui->label_new->setText(QLabel::tr("New Password"));
    ui->label_confirm->setText(QLabel::tr("Confirm New Password"));
    ui->label_device->setText(QLabel::tr("Device Id:"));
    ui->label_ip->setText(QLabel::tr("Ip Address:"));
    ui->pushButton_setting->setText(QLabel::tr("Setting"));
    ui->pushButton_cancel->setText(QLabel::tr("Cancel"));
    sysLabel->setText(QLabel::tr("System Password"));
    netLabel->setText(QLabel::tr("Network"));
    // Has to follow the setText calls, because the fit measures the caption the label holds now.
    fitTabCaption(ui->toolButton_system, sysLabel, sysIcon);
    fitTabCaption(ui->toolButton_network, netLabel, netIcon);
}

void SettingView::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed; captions set in code do not
    // follow by themselves.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// No typed password waits in the hidden window for the next user.
void SettingView::hideEvent(QHideEvent *event)
{
    // close() hides the window, so the slots that close the dialog also pass through here.
    clearSetFields();
    clearChangeFields();
    QWidget::hideEvent(event);
}

// Restyles both tabs and strips on every call, so the highlight and the visible page (0 for
// system, 1 for network) change together. The empty style sheet takes the strip's color away.
void SettingView::selectTab(bool system)
{
    ui->label_1->setStyleSheet(system ? stripOnStyle : QString());
    ui->label_2->setStyleSheet(system ? QString() : stripOnStyle);
    ui->toolButton_system->setStyleSheet(system ? selectedTabStyle : otherTabStyle);
    ui->toolButton_network->setStyleSheet(system ? otherTabStyle : selectedTabStyle);
    ui->stackedWidget_setting->setCurrentIndex(system ? 0 : 1);
}

void SettingView::on_toolButton_system_clicked()
{
    selectTab(true);
}

void SettingView::on_toolButton_network_clicked()
{
    selectTab(false);
}

// ---- lock state -------------------------------------------------------------

bool SettingView::switchState() const
{
    return ui->widget_sw->isChecked();
}

// Moves the switch alone; keyState keeps its value, unlike in setKeyState.
void SettingView::setSwitchState(bool on)
{
    ui->widget_sw->setChecked(on);
}

void SettingView::setKeyState(bool state)
{
    ui->widget_sw->setChecked(state);
    keyState = state;
}

LockRules::LockState SettingView::lockState() const
{
    LockRules::LockState state;
    // Both must agree: once applyLockState has set noPassword, a form still held in storedPassword
    // no longer counts as a password.
    state.passwordStored = !noPassword && !storedPassword.isEmpty();
    state.switchOn = ui->widget_sw->isChecked();
    state.keyState = keyState;
    return state;
}

// The counterpart of lockState, except that it leaves storedPassword alone; the caller has to set
// that itself.
void SettingView::applyLockState(const LockRules::LockState &state)
{
    noPassword = !state.passwordStored;
    ui->widget_sw->setChecked(state.switchOn);
    keyState = state.keyState;
}

// Callers take a new value over in memory only after true comes back, apart from the unlock that
// on_toolButton_set_clicked lets through. The log names the key at most, not the value, so no form
// of the password ends up there.
bool SettingView::writeSetting(const QString &key, const QString &value)
{
    if (AllData::writeIni(AllData::settingsFile, key, value))
        return true;
    if (key == passwordKey)
        qCWarning(lcDialogsLock) << "the password setting could not be written";
    else
        qCWarning(lcDialogsNetwork) << "the setting" << key << "could not be written";
    return false;
}

void SettingView::warn(LockRules::Message message)
{
    // A null source means there is nothing to say, so callers can pass on an outcome's message
    // without checking it.
    if (const char *source = LockRules::messageSource(message))
        warn(source);
}

void SettingView::warn(const char *source)
{
    // The text is also the lookup key in the QLabel translation context; reworded here alone, it
    // loses its translation and appears as written.
    MessageBoxes::warning(this, windowTitle(), QLabel::tr(source));
}

void SettingView::clearSetFields()
{
    ui->lineEdit_set->clear();
    ui->lineEdit_set_3->clear();
}

void SettingView::clearChangeFields()
{
    ui->lineEdit_old->clear();
    ui->lineEdit_new->clear();
    ui->lineEdit_confirm->clear();
}

// Switches the lock on or off. A write the settings file refuses changes
// nothing, except that an unlock still holds for this run; either way the
// box says the setting was not saved.
void SettingView::on_toolButton_set_clicked()
{
    const LockRules::SetOutcome outcome = LockRules::decideSet(storedPassword, lockState(), ui->lineEdit_set->text(),
                                                               ui->lineEdit_set_3->text());
    LockRules::Message message = outcome.message;
    if (outcome.write) {
        const bool saved
            = writeSetting(passwordKey, LockRules::passwordValue(outcome.formToWrite, outcome.after.switchOn));
        if (!saved)
            message = LockRules::Message::SettingNotSaved;
        if (saved || outcome.appliesUnsaved) {
            // Form and state are in place before the signal goes out, so a directly connected slot
            // that asks switchState gets the new answer.
            storedPassword = outcome.formToWrite;
            applyLockState(outcome.after);
            if (outcome.signal != LockRules::LockSignal::None)
                emit sigKeyState(outcome.signal == LockRules::LockSignal::Lock);
            if (outcome.closes)
                close();
        }
    }
    // Comes after close(), so where the outcome closes the dialog, the box appears once the window
    // is hidden.
    warn(message);
    // Needed for outcomes that leave the dialog open, where hideEvent does not run.
    clearSetFields();
    ui->lineEdit_set->clearFocus();
    ui->lineEdit_set_3->clearFocus();
}

// Changes the password while the lock is off. The new form is written
// before success is shown; a refused write keeps the old password.
void SettingView::on_toolButton_confirm_clicked()
{
    const LockRules::ChangeOutcome outcome
        = LockRules::decideChange(storedPassword, lockState(), ui->lineEdit_old->text(), ui->lineEdit_new->text(),
                                  ui->lineEdit_confirm->text());
    if (!outcome.write) {
        // The fields stay filled after a refusal, so the user can correct one entry; only a
        // successful change empties them.
        warn(outcome.message);
        return;
    }
    // The false is the switch state stored with the form: a password change leaves the lock off in
    // the file.
    if (!writeSetting(passwordKey, LockRules::passwordValue(outcome.formToWrite, false))) {
        warn(LockRules::Message::SettingNotSaved);
        return;
    }
    warn(outcome.message);
    storedPassword = outcome.formToWrite;
    clearChangeFields();
}

// ---- network ----------------------------------------------------------------

// Applies the editor's address, stored in decimal without leading zeros; an
// incomplete one is refused and nothing changes.
void SettingView::on_pushButton_setting_clicked()
{
    const std::optional<QString> address = IpAddressRules::normalizedAddress(ui->widget_ip->getIP());
    if (!address) {
        warn("请输入完整的IP地址!");
        return;
    }
    if (!writeSetting(ipKey, *address)) {
        warn(LockRules::Message::SettingNotSaved);
        return;
    }
    // Reached only once the file holds the address, so file, memory and the receivers of sigIp
    // agree. The signal goes out even if the address is the same as before.
    ipAddress = *address;
    AllData::deviceIp = ipAddress;
    emit sigIp(AllData::deviceIp);
    close();
    qCDebug(lcDialogsNetwork) << "device address set to" << AllData::deviceIp;
}

// Does more than drop the edit: it stores the default address, makes it the one in force and
// announces it. Leaving without any change is what on_toolButton_close_clicked does.
void SettingView::on_pushButton_cancel_clicked()
{
    qCDebug(lcDialogsNetwork) << "device address was" << AllData::deviceIp;
    const QString fallback = QString::fromLatin1(AllData::defaultDeviceIp);
    if (!writeSetting(ipKey, fallback)) {
        warn(LockRules::Message::SettingNotSaved);
        return;
    }
    AllData::deviceIp = fallback;
    ui->widget_ip->setIP(AllData::deviceIp);
    emit sigIp(AllData::deviceIp);
    close();
}

void SettingView::on_toolButton_close_clicked()
{
    clearSetFields();
    clearChangeFields();
    // hideEvent empties only the password fields, so an address typed but not applied has to be
    // replaced here by the one in force.
    ui->widget_ip->setIP(AllData::deviceIp);
    close();
}

// ---- device id (a row the dialog keeps hidden) --------------------------------

void SettingView::refreshDeviceId()
{
    // setText also resets the field's modified flag, so text put in here is not taken for typing
    // when the field is left.
    ui->lineEdit_device->setText(DeviceIdText::format(GlobalAccess::deviceId()));
}

void SettingView::on_lineEdit_device_editingFinished()
{
    // Dropping the focus below finishes the edit a second time; a field
    // left without typing commits nothing.
    if (committingDeviceId || !ui->lineEdit_device->isModified())
        return;
    // The rollback resets the flag on every way out, including the early return for a text that is
    // no id.
    const QScopedValueRollback<bool> committing(committingDeviceId, true);
    ui->lineEdit_device->setModified(false);
    const std::optional<int> id = DeviceIdText::parse(ui->lineEdit_device->text());
    if (!id) {
        refreshDeviceId();
        return;
    }
    // The cast keeps only the low 8 bits (300 would turn into 44), so it relies on parse giving 0
    // to 255.
    GlobalAccess::setDeviceId(quint8(*id));
    ui->lineEdit_device->clearFocus();
    refreshDeviceId();
    sendDeviceId(CMD_DEVICE_ID);
}

void SettingView::sendDeviceId(int command)
{
    MessageCtl msg;
    msg.command = quint16(command);
    // The message does not carry the new id in its value; the id was set in GlobalAccess before
    // this call, so a receiver can read it there.
    msg.value = 0;
    emit sigDataChange(QStringLiteral("UI_DEVICE"), msg);
}

// ---- frame --------------------------------------------------------------------

void SettingView::mousePressEvent(QMouseEvent *event)
{
    // With no system frame around the window, press, move and release all go to the same
    // FrameHelper, and the QWidget handlers are not called.
    frame->mousePress(event);
}

void SettingView::mouseReleaseEvent(QMouseEvent *event)
{
    frame->mouseRelease(event);
}

void SettingView::mouseMoveEvent(QMouseEvent *event)
{
    frame->mouseMove(event);
}

bool SettingView::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    // Tests whether the helper gave an answer, not what it was: an answer of false is returned as
    // false, and only an empty optional goes on to QWidget.
    if (const std::optional<bool> answer = frame->nativeEvent(eventType, message, result))
        return *answer;
    return QWidget::nativeEvent(eventType, message, result);
}
