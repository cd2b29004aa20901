// The program's connection, as a user makes it: the program starts (and
// connects), then disconnects and connects again a number of times; each
// time from onConnect up to the box that says the data is in. The device is
// the simulator the script started (DSP_DEVICE_PORT, settings IP 127.0.0.1);
// no serial port is tried. Prints connect_us=<n> per round.
//   bench_appconnect <rounds>
#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int settleMs = 700;  // the transport's close after a disconnect is done by then
}

int main(int argc, char *argv[])
{
    Startup::setProcessAttributes();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 20;
    QString ip;
    if (!AllData::readIni(AllData::settingsFile, QStringLiteral("IP"), ip))
        AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    SerialPortList::setOverride(QStringList());

    MainWindow *window = nullptr;
    QElapsedTimer clock;
    int done = -1;  // the start-up's own connection is not counted
    MessageBoxes::setHookForTests([&](const MessageBoxes::Request &request) {
        if (request.text != QCoreApplication::translate("QLabel", "数据更新完成！")) {
            std::fprintf(stderr, "bench_appconnect: %s\n", qPrintable(request.text));
            QCoreApplication::exit(1);
            return QMessageBox::Ok;
        }
        if (done >= 0) {
            std::printf("connect_us=%lld\n", clock.nsecsElapsed() / 1000);
            std::fflush(stdout);
        }
        if (++done == rounds) {
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            return QMessageBox::Ok;
        }
        // Disconnect, let the close pass, connect again.
        QTimer::singleShot(0, window, [&] {
            window->onConnect();
            QTimer::singleShot(settleMs, window, [&] {
                clock.start();
                window->onConnect();
            });
        });
        return QMessageBox::Ok;
    });
    return Startup::run(app, [&](CBridge &bridge) { window = bridge.mainWindow; });
}
