#pragma once

#include "ui_mainbody.h"
#include "ui_mainwindow.h"

// The main window's two forms, reached as one: the window with its title bar
// (mainwindow.ui) and the body below it (mainbody.ui), which MainWindow
// builds straight into the scroll area that holds it, so that no styled
// widget of it is moved, and polished, once more.
struct MainWindowForms : Ui::MainWindow, Ui::MainBody {
};
