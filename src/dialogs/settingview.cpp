#include "dialogs/settingview.h"

SettingView::SettingView(QWidget *parent) : PlaceholderDialog(QStringLiteral("SettingView"), parent) {}

void SettingView::refreshDeviceId()
{
    noteRefresh();
}

void SettingView::setSwitchState(bool on)
{
    m_switch = on;
}

void SettingView::setKeyState(bool locked)
{
    m_switch = locked;
}
