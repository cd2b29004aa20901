#pragma once

#include <QObject>

class QWidget;

// Gives the activation back when a window of the program that holds it
// hides (a dialog closed, a message box answered, a file chooser done): to
// the window it belongs to, or to the main window for the dialogs made
// without a parent. A window manager does this for the windows it knows the
// owners of; without one (or for a window without an owner) the keyboard
// focus would go to no window at all, and no key would reach the program
// until the user clicks into it. Pop-ups and tool tips are left alone, and
// so is a window hidden while the user is in another program.
class ActivationReturn : public QObject
{
public:
    // Watches the application's windows; one for the program, a child of
    // its main window.
    explicit ActivationReturn(QWidget *mainWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_mainWindow;
};
