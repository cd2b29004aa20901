// Pictures of the program as it starts: the main window, every page and
// every dialog, one PNG each named after its class:
//   screens <folder>
// Runs headless (offscreen) unless QT_QPA_PLATFORM names another platform,
// in a working folder of its own whose settings name the simulated device on
// a free loopback port.

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simudplink.h"
#include "dialogs/loginview.h"
#include "link/communicationsocket.h"
#include "link/serialportlist.h"
#include "screens/screenshooter.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QDir>
#include <QHostAddress>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: screens <folder>\n";
        return 2;
    }
    const QString folderPath = QDir(QDir::currentPath()).absoluteFilePath(QString::fromLocal8Bit(argv[1]));
    QDir folder(folderPath);
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot create " << folderPath << "\n";
        return 1;
    }

    Startup::setProcessAttributes();
    QApplication app(argc, argv);

    // A working folder of its own: the settings file lives below it.
    QTemporaryDir work;
    if (!work.isValid() || !QDir::setCurrent(work.path())) {
        err << "cannot make a working folder\n";
        return 1;
    }
    AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));

    // The simulated device on a free loopback port; no serial port is tried.
    SimDevice device;
    auto *udp = new SimUdpLink;
    if (!udp->bind(QHostAddress::LocalHost, 0)) {
        err << "cannot bind the simulated device\n";
        return 1;
    }
    device.addLink(udp);
    CommunicationSocket::setDevicePort(udp->localPort());
    SerialPortList::setOverride(QStringList());

    // Every box the start-up shows is answered with OK.
    MessageBoxes::setHookForTests([](const MessageBoxes::Request &request) {
        QTextStream(stdout) << "box: " << request.text << "\n";
        return QMessageBox::Ok;
    });

    MainWindow *window = nullptr;
    LoginView *login = nullptr;
    ControlCore *core = nullptr;
    ScreenShooter *shooter = nullptr;
    const int code = Startup::run(app, [&](CBridge &bridge) {
        window = bridge.mainWindow;
        login = bridge.loginView;
        core = bridge.controlCore;
        shooter = new ScreenShooter(bridge, folder, &app);
        shooter->begin();
    });
    // The program keeps these to the end of the process; the tool tidies up.
    delete shooter;
    delete window;
    delete login;
    delete core;
    return code;
}
