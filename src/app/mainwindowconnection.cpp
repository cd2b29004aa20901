// The connection flow and the program lock. Not built yet: the window never
// connects.

#include "app/mainwindow.h"

void MainWindow::onConnect() {}

bool MainWindow::connectNext()
{
    return false;
}

void MainWindow::onDeviceStatus(SendType type, QString string)
{
    Q_UNUSED(type)
    Q_UNUSED(string)
}

void MainWindow::onDeviceTimeout(SendMesStr str)
{
    Q_UNUSED(str)
}

void MainWindow::onDetectionTimer(bool state, int num)
{
    Q_UNUSED(state)
    Q_UNUSED(num)
}

void MainWindow::ConnectIconState(bool state)
{
    Q_UNUSED(state)
}

void MainWindow::showBusyLabel(QString text)
{
    Q_UNUSED(text)
}

void MainWindow::setIp(QString str)
{
    Q_UNUSED(str)
}

void MainWindow::setKeyState(bool state)
{
    Q_UNUSED(state)
}
