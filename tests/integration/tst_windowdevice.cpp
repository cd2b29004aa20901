// The program as it starts (the shared start-up, the bridge, the real device
// link) against the device simulator over loopback UDP and on a
// pseudo-terminal, and against a scripted device: the connection flow, the
// lock, losing the device, and a project that goes to the device.

#include "app/cbridge.h"
#include "app/connectiontiming.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/loginview.h"
#include "dialogs/settingview.h"
#include "integration/markerframe.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/linktestsupport.h"
#include "link/serialportlist.h"
#include "support/simulateddevice.h"
#include "widgets/filedialogs.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Box texts as the installed translation shows them.
QString shown(const char *text) { return QCoreApplication::translate("QLabel", text); }
QString updated() { return shown("数据更新完成！"); }
QString networkError() { return shown("网络异常，请检查相应的接口 !"); }
const SendType simulatorUdp{PortType::udp, QStringLiteral("127.0.0.1")};
const QByteArray identify = QByteArray::fromHex("fff7");
const QByteArray offline = QByteArray::fromHex("f000");
const QStringList lockedAreas = {"widget_Fuc",       "widget_EQ",      "ToolBtn_connect", "ToolBtn_Copy",
                                 "ToolBtn_Language", "ToolBtn_Groups", "ToolBtn_Project", "ToolBtn_Signal"};
constexpr int connectLimitMs = 15000;

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

void writeSettings(const QMap<QString, QString> &values)
{
    {
        QSettings settings(AllData::settingsFile, QSettings::IniFormat);
        settings.clear();
    }
    for (auto it = values.begin(); it != values.end(); ++it)
        AllData::writeIni(AllData::settingsFile, it.key(), it.value());
}

QVector<qint32> levels()
{
    QVector<qint32> out;
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i)
        out << AllData::channels[i].level;
    return out;
}
}

class TestWindowDevice : public QObject
{
    Q_OBJECT

    quint16 devicePort = 0;
    std::unique_ptr<SimulatedDevice> udpDevice;
    std::unique_ptr<CBridge> bridge;
    MainWindow *w = nullptr;
    QList<MessageBoxes::Request> boxes;
    QString chosenFile;

    QStringList boxTexts() const
    {
        QStringList out;
        for (const MessageBoxes::Request &r : boxes)
            out << r.text;
        return out;
    }

    template <class T>
    T *child(const QString &name)
    {
        T *found = w->findChild<T *>(name);
        if (!found)
            qFatal("no %s", qPrintable(name));
        return found;
    }
    QToolButton *button(const QString &name) { return child<QToolButton>(name); }
    QLabel *overlay() { return child<QLabel>(QStringLiteral("busyLabel")); }

    void startUp(int heartbeatMs = ControlCore::defaultHeartbeatIntervalMs)
    {
        bridge = Startup::start(*qApp);
        w = bridge->mainWindow;
        bridge->controlCore->setHeartbeatInterval(heartbeatMs);
        bridge->controlCore->setFirReadDelay(60 * 60 * 1000);  // no coefficient reads after dumps
    }

    void waitConnected(int updates = 1)
    {
        const int errors = int(boxTexts().count(networkError()));
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().count(updated()) == updates, connectLimitMs);
        QVERIFY2(boxTexts().count(networkError()) == errors, qPrintable(boxTexts().join(" | ")));
    }

    void verifyConnectedLook()
    {
        QVERIFY(w->isEnabled());
        QVERIFY(overlay()->isHidden());
        QVERIFY(button("ToolBtn_connect")->styleSheet().contains("rgb(49, 67, 150)"));
        QCOMPARE(child<QLabel>("label_Connect")->text(), QStringLiteral("Device Connect"));
    }

    void verifyGivenUp()
    {
        QCOMPARE(boxes.last().text, networkError());
        QCOMPARE(boxes.last().title, AllData::productTitle);
        QVERIFY(AllData::connectionCopy().isEmpty());
        QVERIFY(w->isEnabled());
        QVERIFY(overlay()->isHidden());
        QCOMPARE(levels(), QVector<qint32>(12, 0));
        QVERIFY(button("ToolBtn_connect")->styleSheet().contains("rgb(181, 181, 181)"));
    }

    // The marker (integration/markerframe.h) sent over UDP as the window
    // sends its own frames, connected or not: once `device` has taken it,
    // everything the program sent it before has arrived.
    bool awaitMarker(const SimulatedDevice &device)
    {
        return MarkerFrame::sendAndAwait([this] { emit w->sigDisposeData(simulatorUdp, MarkerFrame::pack()); },
                                         [&device] { return device.taken; })
               >= 0;
    }

    void triggerProject(int entry, const QString &file)
    {
        chosenFile = file;
        button("ToolBtn_Project")->menu()->actions().at(entry)->trigger();
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        LinkTest::FakeUdpDevice probe;  // a free port, for every device of this test
        QVERIFY(probe.bind(QStringLiteral("127.0.0.1"), 0));
        devicePort = probe.port();
        CommunicationSocket::setDevicePort(devicePort);
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
        const auto chooser = [this](QWidget *, const QString &, const QString &, const QString &) {
            return chosenFile;
        };
        FileDialogs::setOpenHookForTests(chooser);
        FileDialogs::setSaveHookForTests(chooser);
    }

    void init()
    {
        boxes.clear();
        SerialPortList::setOverride(QStringList());
        ConnectionTiming::setWatchdogForTests(0, 0);
        writeSettings({{"IP", "127.0.0.1"}});
        udpDevice = std::make_unique<SimulatedDevice>(8);
        QVERIFY(udpDevice->listenUdp(devicePort));
    }

    void cleanup()
    {
        if (bridge) {
            delete bridge->mainWindow;
            delete bridge->loginView;
            delete bridge->controlCore;
        }
        bridge.reset();
        w = nullptr;
        AllData::clearConnection();
        QMetaObject::invokeMethod(CommunicationExecute::getInstance(), "Close", Qt::BlockingQueuedConnection);
        QTest::qWait(50);  // late answers land here
        udpDevice.reset();
        SerialPortList::clearOverride();
        ConnectionTiming::setWatchdogForTests(0, 0);
        for (QTranslator *t : qApp->findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void cleanupTestCase()
    {
        MessageBoxes::setHookForTests({});
        FileDialogs::setOpenHookForTests({});
        FileDialogs::setSaveHookForTests({});
    }

    // No serial ports: the identify request goes over UDP at once; the
    // overlay stays until the dump is in.
    void startUpConnectsOverUdp()
    {
        udpDevice->device->setOutputCount(6);
        startUp();
        QVERIFY(!w->isEnabled());
        QVERIFY(!overlay()->isHidden());
        QCOMPARE(overlay()->text(), QStringLiteral("Connecting, please wait."));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(identify) == 1, 2000);
        QCOMPARE(udpDevice->taken.first(), identify);
        // The overlay stays until the box says the data is in.
        bool overlayUntilDone = true;
        QElapsedTimer waited;
        waited.start();
        while (boxes.isEmpty() && overlayUntilDone && waited.elapsed() < connectLimitMs) {
            overlayUntilDone = !overlay()->isHidden() && !w->isEnabled();
            QTest::qWait(5);
        }
        waitConnected();
        QVERIFY(overlayUntilDone);
        QCOMPARE(boxes.size(), 1);
        verifyConnectedLook();
        QCOMPARE(AllData::connectionCopy(), simulatorUdp);
        // Buttons of a six-output model.
        for (const char *name : {"ToolBtn_In1", "ToolBtn_In2", "ToolBtn_In3", "ToolBtn_Out1", "ToolBtn_Out6"})
            QVERIFY2(!button(QString::fromLatin1(name))->isHidden(), name);
        for (const char *name : {"ToolBtn_In4", "ToolBtn_Out7", "ToolBtn_Out8"})
            QVERIFY2(button(QString::fromLatin1(name))->isHidden(), name);
        QCOMPARE(udpDevice->count(identify), 1);  // one search
    }

    void goodLoginStartsOneSearch()
    {
        writeSettings({{"IP", "127.0.0.1"}, {"PASSWORD", "x-0"}});
        startUp();
        QVERIFY(awaitMarker(*udpDevice));
        QCOMPARE(udpDevice->count(identify), 0);  // the login comes first
        emit bridge->loginView->sigKeyState(true);
        emit bridge->loginView->sigShowMainWindow();
        waitConnected();
        QCOMPARE(udpDevice->count(identify), 1);
        verifyConnectedLook();
    }

    void disconnectThenConnectAgain()
    {
        udpDevice->device->setMeterInterval(40);
        startUp();
        waitConnected();
        QTRY_VERIFY_WITH_TIMEOUT(levels() != QVector<qint32>(12, 0), 5000);
        QSignalSpy closes(w, &MainWindow::sigClose);

        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!w->isEnabled());
        QCOMPARE(levels(), QVector<qint32>(12, 0));
        QVERIFY(AllData::connectionCopy().isEmpty());
        QVERIFY(button("ToolBtn_connect")->styleSheet().contains("rgb(181, 181, 181)"));
        QCOMPARE(child<QLabel>("label_Connect")->text(), QStringLiteral("Device Disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(offline) == 1, 3000);
        QTRY_VERIFY(w->isEnabled());
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(closes.count(), 1);
        QTest::qWait(200);  // meters still on their way change nothing now
        QCOMPARE(levels(), QVector<qint32>(12, 0));

        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        waitConnected(2);
        QCOMPARE(udpDevice->count(identify), 2);
        verifyConnectedLook();
        QCOMPARE(boxes.size(), 2);
    }

    // The device goes away: the heart-beat goes unanswered, the search gives
    // up; with the device back, the connect button finds it again.
    void loseTheDeviceThenReconnect()
    {
        udpDevice->device->setMeterInterval(40);
        startUp(200);
        waitConnected();
        QTRY_VERIFY_WITH_TIMEOUT(levels() != QVector<qint32>(12, 0), 5000);

        udpDevice.reset();
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 10000);
        QCOMPARE(boxes.size(), 2);
        verifyGivenUp();

        udpDevice = std::make_unique<SimulatedDevice>(8);
        QVERIFY(udpDevice->listenUdp(devicePort));
        QTest::mouseClick(button("ToolBtn_connect"), Qt::LeftButton);
        waitConnected(2);
        verifyConnectedLook();
        QCOMPARE(AllData::connectionCopy(), simulatorUdp);
    }

    // The FIR page's Write says "Write successful!" once the device has
    // acknowledged it: the link's report reaches the page through the bridge
    // and the hub.
    void firWriteIsConfirmedByTheDevice()
    {
        startUp();
        waitConnected();
        const int before = boxes.size();
        child<QToolButton>("toolButton_write")->click();
        QCOMPARE(boxes.size(), before);  // not while the frame is on its way
        QTRY_VERIFY_WITH_TIMEOUT(boxes.size() == before + 1, 5000);
        QCOMPARE(boxes.last().text, shown("Write successful!"));
        QCOMPARE(boxes.last().title, AllData::productTitle);
        QCOMPARE(udpDevice->takenStartingWith(hex("f200e1f0f1f2d401")).size(), 1);
    }

    void lockThenUnlock()
    {
        startUp();
        waitConnected();
        auto *settings = qobject_cast<SettingView *>([] {
            for (QWidget *t : QApplication::topLevelWidgets())
                if (qobject_cast<SettingView *>(t))
                    return t;
            return static_cast<QWidget *>(nullptr);
        }());
        QVERIFY(settings);

        emit settings->sigKeyState(true);
        QVERIFY(AllData::connectionCopy().isEmpty());
        for (const QString &name : lockedAreas)
            QVERIFY2(!child<QWidget>(name)->isEnabledTo(w), qPrintable(name));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(offline) == 1, 3000);
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(awaitMarker(*udpDevice));
        QCOMPARE(udpDevice->count(identify), 1);  // no search while locked

        emit settings->sigKeyState(false);
        for (const QString &name : lockedAreas)
            QVERIFY2(child<QWidget>(name)->isEnabledTo(w), qPrintable(name));
        waitConnected(2);
        QCOMPARE(udpDevice->count(identify), 2);
    }

    void unopenablePortBeforeTheDevice()
    {
        udpDevice.reset();  // only the serial device
        SimulatedDevice serialDevice(4);
        QVERIFY(serialDevice.servePty());
        SerialPortList::setOverride(QStringList{"/dev/no-such-dsp-port", serialDevice.ptyName});
        startUp();
        waitConnected();
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, serialDevice.ptyName}));
        QCOMPARE(serialDevice.taken.first(), identify);
        for (const char *name : {"ToolBtn_In3", "ToolBtn_In4", "ToolBtn_Out5", "ToolBtn_Out8"})
            QVERIFY2(button(QString::fromLatin1(name))->isHidden(), name);
        verifyConnectedLook();
    }

    // Connected on the first port with a second one listed: when the device
    // stops answering, the search gives up at once and tries neither the
    // second port nor UDP.
    void deviceOnAPtyWithASecondPortPending()
    {
        SimulatedDevice serialDevice(8);
        QVERIFY(serialDevice.servePty());
        SerialPortList::setOverride(QStringList{serialDevice.ptyName, "/dev/no-such-dsp-port"});
        startUp(200);
        QSignalSpy inits(w, &MainWindow::Init);
        waitConnected();
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, serialDevice.ptyName}));

        SimFaults silent;
        silent.dropHostFrames = 1.0;
        serialDevice.device->setFaults(silent);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 10000);
        verifyGivenUp();
        QTest::qWait(300);
        QCOMPARE(inits.count(), 0);  // the first Init was before the spy; none since
        QCOMPARE(udpDevice->count(identify), 0);
        QCOMPARE(boxes.size(), 2);
    }

    // A device that identifies itself, reports itself busy and then never
    // sends its dump: the watchdog, restarted by the busy report, moves on,
    // and with nothing left the search gives up.
    void identifiesButNeverDumps()
    {
        LinkTest::FakeUdpDevice fake;
        QVERIFY(fake.bind(QStringLiteral("127.0.0.3"), devicePort));
        fake.answer = [&fake](const QByteArray &frame) {
            if (frame.size() < 7 || frame.left(3) != hex("ad2156"))
                return;
            const quint8 seq = quint8(frame[3]);
            const QByteArray payload = frame.mid(6, frame.size() - 7);
            if (payload == identify) {
                fake.sendToHost(LinkTest::reply(seq, hex("f7a408")));
                return;
            }
            fake.sendToHost(LinkTest::ack(seq));
            if (payload == hex("fff200"))
                fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 1, hex("f1007e")));
        };
        writeSettings({{"IP", "127.0.0.3"}});
        ConnectionTiming::setWatchdogForTests(60000, 300);  // only the busy report's period is short
        startUp();
        QTRY_VERIFY_WITH_TIMEOUT(!AllData::connectionCopy().isEmpty(), 10000);
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::udp, QStringLiteral("127.0.0.3")}));
        QVERIFY(!w->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 30000);
        QCOMPARE(boxTexts(), QStringList{networkError()});
        verifyGivenUp();
    }

    // Save, change, open: the model is the file again, and the device gets
    // the whole state, then the coefficients of each output in mode 5, in
    // channel order; it holds the loaded values, but not the names.
    void projectReachesTheDevice()
    {
        startUp();
        waitConnected();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("show.em"));
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i) {
                AllData::channels[i].name = QStringLiteral("Mine %1").arg(i);
                AllData::channels[i].gain = quint8(20 + i);
                AllData::channels[i].peq.gain[2] = qint16(350 + i);
            }
            for (int i : {6, 9}) {
                FirBlock &fir = AllData::channels[i].fir;
                fir.mode = 5;
                fir.coefCount = quint16(i == 6 ? 257 : 513);
                for (int k = 0; k < 600; ++k)
                    fir.coefficients[k] = float(i) - float(k) / 512.0f;
            }
        }
        const QByteArray saved = AllData::fullStateDump();
        triggerProject(1, file);
        QCOMPARE(boxes.last().text, shown("数据保存完成！"));

        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i) {
                AllData::channels[i].gain = 0;
                AllData::channels[i].fir.mode = 0;
            }
        }
        QStringList deviceNames;
        for (int i = 0; i < 12; ++i)
            deviceNames << udpDevice->device->state().channels[i].name;
        udpDevice->clearTaken();

        triggerProject(0, file);
        QCOMPARE(boxes.last().text, shown("数据打开完成！"));
        QCOMPARE(AllData::fullStateDump(), saved);
        QCOMPARE(button("ToolBtn_Out1")->text(), QStringLiteral("Mine 4"));

        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->takenStartingWith(hex("f2")).size() == 3, 5000);
        const QList<QByteArray> writes = udpDevice->takenStartingWith(hex("f2"));
        QVERIFY(writes.at(0).startsWith(hex("f200")));
        QVERIFY(writes.at(1).startsWith(hex("f2d40102") + hex("0101")));  // output 3, 257 values
        QVERIFY(writes.at(2).startsWith(hex("f2d40105") + hex("0201")));  // output 6, 513 values

        const SimState &sim = udpDevice->device->state();
        QStringList namesNow;
        for (int i = 0; i < 12; ++i) {
            namesNow << sim.channels[i].name;
            QCOMPARE(int(sim.channels[i].gain), 20 + i);
            QCOMPARE(int(sim.channels[i].peq.gain[2]), 350 + i);
        }
        QCOMPARE(namesNow, deviceNames);
        for (int i : {6, 9}) {
            QCOMPARE(int(sim.channels[i].fir.mode), 5);
            QCOMPARE(int(sim.channels[i].fir.coefCount), i == 6 ? 257 : 513);
            QCOMPARE(sim.channels[i].fir.coefficients[256], AllData::channels[i].fir.coefficients[256]);
        }
        // Apart from the names, the device's dump is the project.
        SimState withNames = sim;
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i)
                withNames.channels[i].name = AllData::channels[i].name;
        }
        QByteArray deviceDump;
        {
            SimModelLease lease(withNames);
            deviceDump = AllData::fullStateDump();
        }
        QCOMPARE(deviceDump.toHex(), saved.toHex());
    }
};

QTEST_MAIN(TestWindowDevice)
#include "tst_windowdevice.moc"
