// The Project and Language menus. Not built yet: the menus stay empty.

#include "app/mainwindow.h"

void MainWindow::initProjectMenu() {}

void MainWindow::initLanguageMenu() {}

void MainWindow::changeProject(QAction *action)
{
    Q_UNUSED(action)
}

void MainWindow::changeLanguage(QAction *action)
{
    Q_UNUSED(action)
}
