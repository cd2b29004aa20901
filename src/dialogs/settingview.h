#pragma once

#include "core/messagectl.h"
#include "dialogs/lockrules.h"

#include <QString>
#include <QWidget>

#include <optional>

class FrameHelper;
class QHBoxLayout;
class QLabel;
class QToolButton;

namespace Ui {
class SettingView;
}

// The settings dialog: the program lock (switch, Set, password change) on
// its "System Password" page, the device address on its "Network" page. It
// owns the "PASSWORD" and "IP" settings, tells the main window to lock or
// unlock (sigKeyState) and reports the address in force (sigIp). Created
// once by the main window; closing it only hides it, and hiding it empties
// every password field.
class SettingView : public QWidget
{
    Q_OBJECT

public:
    explicit SettingView(QWidget *parent = nullptr);
    ~SettingView() override;

    // The device id field shows AllData::deviceId in three digits.
    void refreshDeviceId();
    // The lock switch only, without a signal.
    void setSwitchState(bool on);
    bool switchState() const;

signals:
    void sigIp(QString address);
    // true: lock the main window now; false: unlock it.
    void sigKeyState(bool state);
    void sigDataChange(QString key, MessageCtl msg);

private slots:
    void on_toolButton_system_clicked();
    void on_toolButton_network_clicked();
    void on_lineEdit_device_editingFinished();
    void on_toolButton_set_clicked();
    void on_toolButton_confirm_clicked();
    void on_pushButton_setting_clicked();
    void on_pushButton_cancel_clicked();
    void on_toolButton_close_clicked();
    void CreateSysBtn();
    void CreateNetBtn();

public slots:
    // The lock in force (true after a good login at start-up): the switch
    // and keyState follow it.
    void setKeyState(bool state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initWidgets();
    void initKeys();
    void loadPassword();
    void retranslate();
    void selectTab(bool system);
    void sendDeviceId(int command);
    LockRules::LockState lockState() const;
    void applyLockState(const LockRules::LockState &state);
    bool writeSetting(const QString &key, const QString &value);
    void warn(LockRules::Message message);
    void warn(const char *source);
    void clearSetFields();
    void clearChangeFields();

    Ui::SettingView *ui;
    FrameHelper *frame;
    bool noPassword = false;
    bool keyState = false;
    QString ipAddress;
    QString storedPassword;
    bool committingDeviceId = false;
    QHBoxLayout *sysLayout = nullptr;
    QLabel *sysLabel = nullptr;
    QToolButton *sysIcon = nullptr;
    QHBoxLayout *netLayout = nullptr;
    QLabel *netLabel = nullptr;
    QToolButton *netIcon = nullptr;
};
