// The message hub between the pages, the dialogs and the controller.
// Not built yet: messages are dropped.

#include "app/mainwindow.h"

void MainWindow::onMessageHandle(QString send, MessageCtl msg)
{
    Q_UNUSED(send)
    Q_UNUSED(msg)
}

void MainWindow::sendCommand(SendType target, int command, int a1, int a2, int a3)
{
    Q_UNUSED(target)
    Q_UNUSED(command)
    Q_UNUSED(a1)
    Q_UNUSED(a2)
    Q_UNUSED(a3)
}
