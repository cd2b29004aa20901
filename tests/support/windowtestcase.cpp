#include "support/windowtestcase.h"

#include "app/connectiontiming.h"
#include "app/shelltestsupport.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/messagetypes.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/serialportlist.h"
#include "support/markerframe.h"

#include <QApplication>
#include <QSettings>
#include <QUdpSocket>
#include <QtTest>

bool WindowTestCase::startWindowTests()
{
    registerMessageTypes();
    QUdpSocket probe;  // a free port, for the simulator of every test
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return false;
    devicePort = probe.localPort();
    CommunicationSocket::setDevicePort(devicePort);
    MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
        boxes << r;
        return QMessageBox::Ok;
    });
    return true;
}

void WindowTestCase::endWindowTests()
{
    MessageBoxes::setHookForTests({});
}

bool WindowTestCase::beginWindowSession(int searchWatchdogMs, int outputs)
{
    boxes.clear();
    SerialPortList::setOverride(QStringList());
    ConnectionTiming::setWatchdogForTests(searchWatchdogMs, 0);
    writeSettings({{"IP", simulatorUdp.ip}});
    return listenOnDevicePort(outputs);
}

void WindowTestCase::endWindowSession()
{
    ShellTest::deleteStartedProgram(bridge);
    w = nullptr;
    AllData::clearConnection();
    QMetaObject::invokeMethod(CommunicationExecute::getInstance(), "Close", Qt::BlockingQueuedConnection);
    QTest::qWait(50);  // late answers land here
    udpDevice.reset();
    SerialPortList::clearOverride();
    ConnectionTiming::setWatchdogForTests(0, 0);
    ShellTest::removeStartupTranslators();
}

void WindowTestCase::startProgram(int heartbeatMs)
{
    bridge = Startup::start(*qApp);
    w = bridge->mainWindow;
    bridge->controlCore->setHeartbeatInterval(heartbeatMs);
    bridge->controlCore->setFirReadDelay(60 * 60 * 1000);  // no coefficient reads after dumps
}

bool WindowTestCase::listenOnDevicePort(int outputs)
{
    udpDevice.reset();  // the port is free before the new one binds it
    udpDevice = std::make_unique<SimulatedDevice>(outputs);
    return udpDevice->listenUdp(devicePort) != 0;
}

QStringList WindowTestCase::boxTexts() const
{
    QStringList out;
    for (const MessageBoxes::Request &r : boxes)
        out << r.text;
    return out;
}

QList<QByteArray> WindowTestCase::requestsBeforeMarker()
{
    return udpDevice->requestsBeforeMarker(
        [this] { emit w->sigDataChange(MarkerFrame::key(), MarkerFrame::message()); });
}

QByteArray WindowTestCase::deviceDump() const
{
    SimModelLease lease(udpDevice->device->state());
    return AllData::fullStateDump();
}

QStringList WindowTestCase::hexList(const QList<QByteArray> &payloads)
{
    QStringList out;
    for (const QByteArray &p : payloads)
        out << QString::fromLatin1(p.toHex(' '));
    return out;
}

void WindowTestCase::writeSettings(const QMap<QString, QString> &values)
{
    {
        QSettings settings(AllData::settingsFile, QSettings::IniFormat);
        settings.clear();
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        AllData::writeIni(AllData::settingsFile, it.key(), it.value());
}
