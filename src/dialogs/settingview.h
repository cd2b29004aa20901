#pragma once

#include "core/messagectl.h"
#include "dialogs/placeholderdialog.h"

// Placeholder until the dialog is built; keeps the operations the main window uses.
class SettingView : public PlaceholderDialog
{
    Q_OBJECT

public:
    explicit SettingView(QWidget *parent = nullptr);

    // The device id field shows AllData::deviceId.
    void refreshDeviceId();
    // The lock switch, without signals.
    void setSwitchState(bool on);
    bool switchState() const { return m_switch; }

public slots:
    // The program lock as the main window applies it (true: locked).
    void setKeyState(bool locked);

signals:
    void sigDataChange(QString key, MessageCtl msg);
    void sigIp(QString address);
    void sigKeyState(bool locked);

private:
    bool m_switch = false;
};
