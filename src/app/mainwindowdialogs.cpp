// The pop-up dialogs of the main window: each made without a parent the
// first time it is opened, then kept hidden, and opened from its form button;
// the firmware update dialog from the Project menu. A dialog made late takes
// the window's language and the lock state the settings dialog was given
// before it was there.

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

#include "app/mainwindowforms.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <type_traits>

void MainWindow::initDialogs()
{
    // Every dialog reports its changes to the hub.
    const auto host = [this](auto *dialog) {
        using Dialog = std::remove_pointer_t<decltype(dialog)>;
        connect(dialog, &Dialog::sigDataChange, this, &MainWindow::onMessageHandle);
        catchUpLanguage(dialog);
        return dialog;
    };
    linkView.setBuilder([host] { return host(new LinkView); });
    signalGenView.setBuilder([host] { return host(new SignalGenView); });
    storeView.setBuilder([host] { return host(new StoreView); });
    userPresetView.setBuilder([host] { return host(new UserPresetView); });
    chCopyView.setBuilder([host] { return host(new ChCopyView); });
    settingView.setBuilder([this, host] {
        SettingView *dialog = host(new SettingView);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setSwitchState(false);
        connect(dialog, &SettingView::sigIp, this, &MainWindow::setIp);
        connect(dialog, &SettingView::sigKeyState, this, &MainWindow::setKeyState);
        connect(this, &MainWindow::sigKeyState, dialog, &SettingView::setKeyState);
        if (settingsKeyState)
            dialog->setKeyState(*settingsKeyState);
        return dialog;
    });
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
    linkView.get()->refresh();
    showDialog(linkView.built());
}

void MainWindow::on_ToolBtn_Setting_clicked()
{
    settingView.get()->refreshDeviceId();
    showDialog(settingView.built());
}

void MainWindow::on_ToolBtn_Copy_clicked()
{
    chCopyView.get()->refresh();
    showDialog(chCopyView.built());
}

void MainWindow::on_ToolBtn_Signal_clicked()
{
    signalGenView.get()->refresh();
    showDialog(signalGenView.built());
}

void MainWindow::onSaveButtonClicked()
{
    storeView.get()->refreshList();
    showDialog(storeView.built());
}

void MainWindow::onLoadButtonClicked()
{
    userPresetView.get()->refreshList();
    showDialog(userPresetView.built());
}

void MainWindow::openFirmwareUpdate()
{
    // The update takes the device's serial adapter and restarts the device:
    // not while the program is connected to it.
    if (!AllData::connectionCopy().ip.isEmpty()) {
        MessageBoxes::information(this, windowTitle(), QLabel::tr("请先断开设备后再更新!"));
        return;
    }
    if (!updateDialog) {
        updateDialog = new UpdateDialog;
        // While it is open the window takes no input: a search started by
        // Connect would open the serial port the update writes to.
        updateDialog->setWindowModality(Qt::ApplicationModal);
    }
    showDialog(updateDialog);
}
