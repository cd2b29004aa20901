// The program's start-up, as main runs it, with the first-paint probe on its
// main window. The settings name the device on loopback (the script writes
// them; so does this when they do not) and no serial port is tried, so a
// connection attempt stays on this machine.
#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "bench/firstpaintprobe.h"
#include "core/alldata.h"
#include "link/serialportlist.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Startup::setProcessAttributes();
    QApplication app(argc, argv);
    QString ip;
    if (!AllData::readIni(AllData::settingsFile, QStringLiteral("IP"), ip))
        AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    SerialPortList::setOverride(QStringList());
    return Startup::run(app, [](CBridge &bridge) { new FirstPaintProbe(bridge.mainWindow); });
}
