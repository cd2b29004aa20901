// Pictures of the program as it starts: the main window, every page and
// every dialog, one PNG each named after its class:
//   screens [--chinese] [--size <width>x<height>|minimum]... [--outputs 4|6|8] <folder>
// --chinese chooses Chinese in the language menu first (the program starts
// in English); each --size pictures the main window at that size, "minimum"
// at the window's own minimum (by default 1415x877, the minimum and
// 1366x768, each in a folder of its own below <folder>); --outputs picks the
// simulated device's model (8 outputs by default).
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
    QList<QSize> sizes;
    int outputs = 8;
    QString folderArgument;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--chinese")) {
            options.chinese = true;
        } else if (argument == QLatin1String("--size") && i + 1 < argc) {
            const QString value = QString::fromLocal8Bit(argv[++i]);
            if (value == QLatin1String("minimum")) {
                sizes << QSize();
                continue;
            }
            const QStringList parts = value.split(QLatin1Char('x'));
            bool widthOk = false;
            bool heightOk = false;
            QSize size;
            if (parts.size() == 2)
                size = QSize(parts[0].toInt(&widthOk), parts[1].toInt(&heightOk));
            usage = usage || !widthOk || !heightOk || size.isEmpty();
            sizes << size;
        } else if (argument == QLatin1String("--outputs") && i + 1 < argc) {
            bool ok = false;
            outputs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            usage = usage || !ok || (outputs != 4 && outputs != 6 && outputs != 8);
        } else if (folderArgument.isEmpty() && !argument.startsWith(QLatin1Char('-'))) {
            folderArgument = argument;
        } else {
            usage = true;
        }
    }
    if (usage || folderArgument.isEmpty()) {
        err << "usage: screens [--chinese] [--size <width>x<height>|minimum]... [--outputs 4|6|8] <folder>\n";
        return 2;
    }
    if (!sizes.isEmpty())
        options.windowSizes = sizes;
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
    device.setOutputCount(outputs);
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
