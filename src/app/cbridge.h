#pragma once

#include <QObject>

class ControlCore;
class LoginView;
class MainWindow;
class QTranslator;

// Builds the controller and the main window, wires them to each other and to
// the device link's two workers, and opens the login dialog or the maximised
// main window by the lock flag of the stored password. The login dialog is
// built when it is first needed (at start only while the lock is on), and
// wired to the main window then. The three objects have no parent and
// outlive the bridge: they live until the process ends.
class CBridge : public QObject
{
    Q_OBJECT

public:
    explicit CBridge(QObject *parent = nullptr);

    // Hands the start-up translator to the main window, which installs it.
    void setTranslator(QTranslator *translator);

    ControlCore *const controlCore;
    MainWindow *const mainWindow;
    // The login dialog, built and wired on the first call.
    LoginView *loginView();
    // The login dialog if it has been built, else null.
    LoginView *builtLoginView() const { return m_loginView; }

signals:
    void sigKeyState(bool state);

public slots:
    void onShowMainWindow();
    void onKeyStateMainWindow(bool state);

private:
    void makeConnections();
    void chooseFirstView();
    void showMainWindow();

    LoginView *m_loginView = nullptr;
};
