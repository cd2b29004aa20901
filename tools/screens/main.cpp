// Pictures of the program as it starts: the main window, every page and
// every dialog, one PNG each named after its class:
//   screens [--chinese] [--size <width>x<height>] <folder>
// --chinese chooses Chinese in the language menu first (the program starts
// in English); --size resizes the main window (1415x877 by default).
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
    ScreenShooter::Options options;
    QString folderArgument;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--chinese")) {
            options.chinese = true;
        } else if (argument == QLatin1String("--size") && i + 1 < argc) {
            const QStringList parts = QString::fromLocal8Bit(argv[++i]).split(QLatin1Char('x'));
            bool widthOk = false;
            bool heightOk = false;
            if (parts.size() == 2)
                options.windowSize = QSize(parts[0].toInt(&widthOk), parts[1].toInt(&heightOk));
            usage = usage || !widthOk || !heightOk || options.windowSize.isEmpty();
        } else if (folderArgument.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
            folderArgument = argument;
        } else {
            usage = true;
        }
    }
    if (usage || folderArgument.isEmpty()) {
        err << "usage: screens [--chinese] [--size <width>x<height>] <folder>\n";
        return 2;
    }
    const QString folderPath = QDir(QDir::currentPath()).absoluteFilePath(folderArgument);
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
        login = bridge.loginView();
        core = bridge.controlCore;
        shooter = new ScreenShooter(bridge, folder, options, &app);
        shooter->begin();
    });
    // The program keeps these to the end of the process; the tool tidies up.
    delete shooter;
    delete window;
    delete login;
    delete core;
    return code;
}
