// The pop-up dialogs of the main window: made once without a parent, kept
// hidden, and opened from their form buttons; the firmware update dialog
// from the Project menu.

#include "app/dialogplacement.h"
#include "app/mainwindow.h"
#include "app/updatedialog.h"

#include "core/alldata.h"
#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "widgets/messageboxes.h"

#include "ui_mainwindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

void MainWindow::initDialogs()
{
    linkView = new LinkView;
    signalGenView = new SignalGenView;
    settingView = new SettingView;
    storeView = new StoreView;
    userPresetView = new UserPresetView;
    chCopyView = new ChCopyView;
}

void MainWindow::prepareSettingDialog()
{
    settingView->setWindowModality(Qt::WindowModal);
    settingView->setSwitchState(false);
}

void MainWindow::connectDialogs()
{
    connect(signalGenView, &SignalGenView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(linkView, &LinkView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(settingView, &SettingView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(storeView, &StoreView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(userPresetView, &UserPresetView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(chCopyView, &ChCopyView::sigDataChange, this, &MainWindow::onMessageHandle);
    connect(settingView, &SettingView::sigIp, this, &MainWindow::setIp);
    connect(settingView, &SettingView::sigKeyState, this, &MainWindow::setKeyState);
    connect(this, &MainWindow::sigKeyState, settingView, &SettingView::setKeyState);
}

// Shows a refreshed dialog on top, centred on the screen the main window is
// on (not across the seam of two screens).
void MainWindow::showDialog(QWidget *dialog)
{
    dialog->show();
    dialog->raise();
    QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (where)
        dialog->move(centredTopLeft(where->availableGeometry(), dialog->frameGeometry().size()));
}

void MainWindow::on_ToolBtn_Groups_clicked()
{
    if (!linkView)
        return;
    linkView->refresh();
    showDialog(linkView);
}

void MainWindow::on_ToolBtn_Setting_clicked()
{
    if (!settingView)
        return;
    settingView->refreshDeviceId();
    showDialog(settingView);
}

void MainWindow::on_ToolBtn_Copy_clicked()
{
    if (!chCopyView)
        return;
    chCopyView->refresh();
    showDialog(chCopyView);
}

void MainWindow::on_ToolBtn_Signal_clicked()
{
    if (!signalGenView)
        return;
    signalGenView->refresh();
    showDialog(signalGenView);
}

void MainWindow::on_toolButton_Save_clicked()
{
    if (!storeView)
        return;
    storeView->refreshList();
    showDialog(storeView);
}

void MainWindow::on_toolButton_Load_clicked()
{
    if (!userPresetView)
        return;
    userPresetView->refreshList();
    showDialog(userPresetView);
}

void MainWindow::openFirmwareUpdate()
{
    // The update takes the device's serial adapter and restarts the device:
    // not while the program is connected to it.
    if (!AllData::connectionCopy().ip.isEmpty()) {
        MessageBoxes::information(this, windowTitle(), QLabel::tr("请先断开设备后再更新!"));
        return;
    }
    if (!updateDialog)
        updateDialog = new UpdateDialog;
    showDialog(updateDialog);
}
