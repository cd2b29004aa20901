// The main window's connection flow and lock on their own: the candidates a
// search tries and in which order, what ends it, the looks, the delayed close
// and the lock. The device link is played by calling the window's slots as
// the worker and the controller would; its frames are recorded, not sent.

#include "app/shelltestsupport.h"
#include "app/windowframes.h"

#include "app/connectioncandidate.h"
#include "app/connectiontiming.h"
#include "app/mainwindow.h"
#include "core/alldata.h"
#include "dialogs/settingview.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"
#include "widgets/pictures.h"
#include "widgets/slider_gain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
const QByteArray identify = QByteArray::fromHex("fff7");
const QByteArray offline = QByteArray::fromHex("f000");
const SendType udpHome{PortType::udp, QStringLiteral("127.0.0.1")};
const QString networkError = QStringLiteral("网络异常，请检查相应的接口 !");
const QStringList lockedAreas = {"widget_Fuc",  "widget_EQ",     "ToolBtn_connect", "ToolBtn_Copy",
                                 "ToolBtn_Language", "ToolBtn_Groups", "ToolBtn_Project", "ToolBtn_Signal"};

SendType serial(const char *port) { return SendType{PortType::serial, QString::fromLatin1(port)}; }

void setLevels(qint32 level)
{
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i)
        AllData::channels[i].level = level;
}
}

class TestConnectionFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    std::unique_ptr<WindowFrames::Recorder> frames;
    std::unique_ptr<QSignalSpy> inits;
    std::unique_ptr<QSignalSpy> closes;
    QList<MessageBoxes::Request> boxes;

    QLabel *overlay() { return child<QLabel>(w.get(), "busyLabel"); }
    QLabel *connectLabel() { return child<QLabel>(w.get(), "label_Connect"); }

    // The repeating timer of the window itself: the search watchdog.
    QTimer *watchdog()
    {
        for (QTimer *t : w->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            if (!t->isSingleShot())
                return t;
        qFatal("no watchdog");
        return nullptr;
    }

    QStringList initPorts()
    {
        QStringList out;
        for (const QList<QVariant> &args : qAsConst(*inits))
            out << args.at(0).toString();
        return out;
    }

    bool sentOnly(const SendType &target, const QByteArray &payload)
    {
        return frames->sent.size() == 1 && frames->sent.first().target == target
            && frames->sent.first().payload == payload;
    }

    QStringList boxTexts()
    {
        QStringList out;
        for (const MessageBoxes::Request &r : qAsConst(boxes))
            out << r.text;
        return out;
    }

    void dumpArrived(const SendType &from)
    {
        AllData::setConnection(from);
        w->onDetectionTimer(false, 0);
        w->ConnectIconState(false);
        MessageCtl msg;
        msg.command = CMD_DATA_RECEIVED;
        w->onMessageHandle(QStringLiteral("RECV_DATA"), msg);
    }

    void verifyDisconnectedLook()
    {
        QVERIFY(button(w.get(), "ToolBtn_connect")->styleSheet().contains("rgb(181, 181, 181)"));
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Disconnect"));
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        AllData::productTitle = QStringLiteral("VX36-DSP RIRARUDOZ");
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        AllData::clearConnection();
        AllData::setModelCode(QByteArray::fromHex("a408"));
        AllData::deviceIp = udpHome.ip;
        ConnectionTiming::setWatchdogForTests(0, 0);
        SerialPortList::setOverride(QStringList());
        setLevels(0);
        boxes.clear();
        w = std::make_unique<MainWindow>();
        w->resize(1200, 800);
        frames = std::make_unique<WindowFrames::Recorder>(w.get());
        inits = std::make_unique<QSignalSpy>(w.get(), &MainWindow::Init);
        closes = std::make_unique<QSignalSpy>(w.get(), &MainWindow::sigClose);
    }

    void cleanup()
    {
        frames.reset();
        inits.reset();
        closes.reset();
        w.reset();
        AllData::clearConnection();
        SerialPortList::clearOverride();
        ConnectionTiming::setWatchdogForTests(0, 0);
    }

    void cleanupTestCase() { MessageBoxes::setHookForTests({}); }

    // Every listed port in turn, at 115200 baud, then UDP, then the give-up.
    void searchTriesEveryCandidateThenGivesUp()
    {
        SerialPortList::setOverride(QStringList{"ttyA", "ttyB"});
        w->onConnect();

        QVERIFY(!w->isEnabled());
        QVERIFY(!overlay()->isHidden());
        QCOMPARE(overlay()->text(), QStringLiteral("Connecting, please wait."));
        QCOMPARE(overlay()->geometry(), QRect(0, 0, w->width(), w->height()));
        QVERIFY(watchdog()->isActive());
        QCOMPARE(watchdog()->interval(), 12000);
        QCOMPARE(initPorts(), QStringList{"ttyA"});
        QCOMPARE(inits->first().at(1).toInt(), 115200);
        QVERIFY(frames->sent.isEmpty());

        // The port opened: the identify request goes to it.
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        QVERIFY(sentOnly(serial("ttyA"), identify));
        // Unanswered: the next port, which cannot be opened, then UDP.
        w->onDeviceTimeout(SendMesStr());
        QCOMPARE(initPorts(), (QStringList{"ttyA", "ttyB"}));
        frames->sent.clear();
        w->onDeviceStatus(serial("ttyB"), QStringLiteral("INIT_ERROR"));
        QVERIFY(sentOnly(udpHome, identify));
        QVERIFY(boxes.isEmpty());
        QVERIFY(!w->isEnabled());

        // Nothing left.
        AllData::setConnection(udpHome);  // a device that identified but sent no dump
        setLevels(90);
        w->onDeviceTimeout(SendMesStr());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, AllData::productTitle);
        QCOMPARE(boxes.first().text, networkError);
        QCOMPARE(boxes.first().icon, QMessageBox::Information);
        QVERIFY(AllData::connectionCopy().isEmpty());
        QVERIFY(w->isEnabled());
        QVERIFY(overlay()->isHidden());
        QVERIFY(!watchdog()->isActive());
        QCOMPARE(levels(), QVector<qint32>(12, 0));  // as a disconnect leaves them
        verifyDisconnectedLook();
        QCOMPARE(closes->count(), 0);
        QTRY_COMPARE(closes->count(), 1);
        QCOMPARE(initPorts().size(), 2);
    }

    void noPortsIdentifyOverUdpAtOnce()
    {
        w->onConnect();
        QVERIFY(inits->isEmpty());
        QVERIFY(sentOnly(udpHome, identify));
    }

    void noCandidatesLeaveItToTheWatchdog()
    {
        AllData::deviceIp.clear();
        ConnectionTiming::setWatchdogForTests(150, 0);
        w->onConnect();
        QVERIFY(frames->sent.isEmpty());
        QVERIFY(boxes.isEmpty());
        QTRY_COMPARE(boxTexts(), QStringList{networkError});
        QVERIFY(w->isEnabled());
    }

    void overlayTextByLanguage()
    {
        AllData::languageIndex = 0;
        w->onConnect();
        QCOMPARE(overlay()->text(), QStringLiteral("正在连接，请稍等。"));
        AllData::languageIndex = 1;
    }

    // While a search runs, a busy device gets the controller's period.
    void watchdogPeriods()
    {
        w->onConnect();
        w->onDetectionTimer(true, 6000);
        QVERIFY(watchdog()->isActive());
        QCOMPARE(watchdog()->interval(), 6000);
        w->onDetectionTimer(false, 0);
        QVERIFY(!watchdog()->isActive());

        ConnectionTiming::setWatchdogForTests(300, 40);
        w->onConnect();
        QCOMPARE(watchdog()->interval(), 300);
        w->onDetectionTimer(true, 6000);
        QCOMPARE(watchdog()->interval(), 40);
    }

    void timeOutsThatCount_data()
    {
        QTest::addColumn<SendType>("request");
        QTest::addColumn<SendType>("candidate");
        QTest::addColumn<SendType>("connection");
        QTest::addColumn<bool>("counts");
        const SendType none;
        const SendType other{PortType::udp, QStringLiteral("127.0.0.2")};
        QTest::newRow("the watchdog") << none << udpHome << none << true;
        QTest::newRow("the watchdog, nothing in hand") << none << none << none << true;
        QTest::newRow("the port tried") << serial("ttyA") << serial("ttyA") << none << true;
        QTest::newRow("a port tried before") << serial("ttyA") << udpHome << none << false;
        QTest::newRow("another port") << serial("ttyA") << serial("ttyB") << none << false;
        QTest::newRow("same name, other transport") << SendType{PortType::udp, "ttyA"} << serial("ttyA") << none
                                                    << false;
        QTest::newRow("the device that answered") << other << udpHome << other << true;
        QTest::newRow("connected: the device") << udpHome << none << udpHome << true;
        QTest::newRow("connected: a port tried before") << serial("ttyA") << none << udpHome << false;
        QTest::newRow("nothing in hand") << serial("ttyA") << none << none << false;
    }

    void timeOutsThatCount()
    {
        QFETCH(SendType, request);
        QFETCH(SendType, candidate);
        QFETCH(SendType, connection);
        QFETCH(bool, counts);
        const SendMesStr sent{request.portType, request.ip, identify, {}, 500};
        QCOMPARE(ConnectionCandidate::timeoutCounts(sent, candidate, connection), counts);
    }

    // A device that is there and reports itself busy (after a preset recall)
    // is shown busy and kept; only its own unanswered request gives it up.
    void busyReportKeepsAConnectedDevice()
    {
        w->onConnect();
        dumpArrived(udpHome);
        boxes.clear();
        ConnectionTiming::setWatchdogForTests(0, 40);

        w->onDetectionTimer(true, 6000);
        QVERIFY(!watchdog()->isActive());
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Busy"));
        QCOMPARE(AllData::connectionCopy(), udpHome);
        QVERIFY(w->isEnabled());
        QVERIFY(overlay()->isHidden());
        QVERIFY(boxes.isEmpty());

        // The dump that follows the busy time shows the device connected again.
        w->ConnectIconState(false);
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Connect"));

        w->onDeviceTimeout(SendMesStr{udpHome.portType, udpHome.ip, QByteArray::fromHex("fff200"), {}, 300});
        QCOMPARE(boxTexts(), QStringList{networkError});
        QVERIFY(AllData::connectionCopy().isEmpty());
    }

    // A FIR write still waiting for the link's report when the link closes
    // is lost: the close waits for no acknowledgement, and a report asked
    // for after the close would find nothing left to wait for and come back
    // answered.
    void aWriteWaitingWhenTheLinkClosesFails()
    {
        w->onConnect();
        dumpArrived(udpHome);
        click(w.get(), "toolButton_FIR");
        boxes.clear();
        click(w.get(), "toolButton_write");
        QVERIFY(boxes.isEmpty());

        w->onConnect();  // disconnect
        QVERIFY(boxes.isEmpty());  // the link is still open
        QTRY_COMPARE(closes->count(), 1);
        QCOMPARE(boxTexts(), QStringList{"Write failed!"});
        for (quint32 ticket = 1; ticket < 4; ++ticket)
            w->onWriteReport(ticket, true);
        QCOMPARE(boxTexts(), QStringList{"Write failed!"});

        // Without a write waiting, a close shows nothing.
        w->onConnect();
        dumpArrived(udpHome);
        boxes.clear();
        w->onConnect();
        QTRY_COMPARE(closes->count(), 2);
        QVERIFY(boxes.isEmpty());
    }

    // So is a channel copy still waiting for its report: the box says the
    // device did not take it, and no later report makes it a success.
    void aCopyWaitingWhenTheLinkClosesFails()
    {
        w->onConnect();
        dumpArrived(udpHome);
        boxes.clear();
        QSignalSpy forwarded(w.get(), &MainWindow::sigDataChange);
        MessageCtl copy;
        copy.command = CMD_BULK;
        w->onMessageHandle(QStringLiteral("UI_COPY"), copy);
        QCOMPARE(forwarded.count(), 2);
        const quint32 ticket = quint32(forwarded.last().at(1).value<MessageCtl>().value);
        QVERIFY(boxes.isEmpty());

        w->onConnect();  // disconnect
        QTRY_COMPARE(closes->count(), 1);
        QCOMPARE(boxTexts(), QStringList{"通道复制失败！"});
        w->onWriteReport(ticket, true);
        QCOMPARE(boxTexts(), QStringList{"通道复制失败！"});
    }

    // Frames the closing link could not write are told after a disconnect
    // or a lock; after a give-up its own box has told the loss.
    void framesUnsentAtTheCloseAreTold()
    {
        w->onConnect();
        dumpArrived(udpHome);
        boxes.clear();
        w->onConnect();  // disconnect
        w->onUnsentAtClose(1);
        QCOMPARE(boxTexts(), QStringList{networkError});

        w->onConnect();
        dumpArrived(udpHome);
        boxes.clear();
        w->setKeyState(true);  // lock
        w->onUnsentAtClose(2);
        QCOMPARE(boxTexts(), QStringList{networkError});

        boxes.clear();
        w->setKeyState(false);  // the unlock connects
        w->onDeviceTimeout(SendMesStr());  // nothing left to try: the give-up
        QCOMPARE(boxTexts(), QStringList{networkError});
        w->onUnsentAtClose(1);
        QCOMPARE(boxTexts(), QStringList{networkError});

        // A disconnect after the give-up tells again.
        w->onConnect();
        dumpArrived(udpHome);
        boxes.clear();
        w->onConnect();
        w->onUnsentAtClose(1);
        QCOMPARE(boxTexts(), QStringList{networkError});
    }

    // The identify request of a port tried before times out while the next
    // candidate is tried: the search neither moves on nor gives up.
    void lateTimeOutOfAnEarlierCandidate()
    {
        SerialPortList::setOverride(QStringList{"ttyA"});
        w->onConnect();
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        const SendMesStr ttyA{serial("ttyA").portType, serial("ttyA").ip,
                              QByteArray::fromHex("ad215607" "0003" "fff7f6"), QByteArray::fromHex("fd32e207"), 500};
        w->onDeviceTimeout(SendMesStr());  // the watchdog: on to UDP
        frames->sent.clear();
        QVERIFY(boxes.isEmpty());

        w->onDeviceTimeout(ttyA);
        QVERIFY(boxes.isEmpty());
        QVERIFY(frames->sent.isEmpty());
        QVERIFY(!w->isEnabled());
        QVERIFY(!overlay()->isHidden());
        QVERIFY(watchdog()->isActive());

        // UDP's own time-out ends the search.
        w->onDeviceTimeout(SendMesStr{udpHome.portType, udpHome.ip, {}, {}, 500});
        QCOMPARE(boxTexts(), QStringList{networkError});
    }

    // After the device answered over UDP, a serial port's late time-out does
    // not drop it.
    void lateTimeOutAfterTheDumpKeepsTheDevice()
    {
        SerialPortList::setOverride(QStringList{"ttyA"});
        w->onConnect();
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        w->onDeviceTimeout(SendMesStr());
        dumpArrived(udpHome);
        boxes.clear();

        w->onDeviceTimeout(SendMesStr{PortType::serial, QStringLiteral("ttyA"), identify, {}, 500});
        QVERIFY(boxes.isEmpty());
        QCOMPARE(AllData::connectionCopy(), udpHome);
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Connect"));
    }

    // The dump ends the search: ports not tried yet are no candidates any more,
    // and a later time-out gives up at once instead of trying them.
    void dumpEndsTheSearch()
    {
        SerialPortList::setOverride(QStringList{"ttyA", "ttyB"});
        w->onConnect();
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        dumpArrived(serial("ttyA"));
        QVERIFY(w->isEnabled());
        QVERIFY(overlay()->isHidden());
        QCOMPARE(boxTexts(), QStringList{"数据更新完成！"});
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Connect"));

        boxes.clear();
        w->onDeviceTimeout(SendMesStr());
        QCOMPARE(boxTexts(), QStringList{networkError});
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(initPorts(), QStringList{"ttyA"});
        QCOMPARE(frames->sent.size(), 1);  // the identify request, nothing since
    }

    void disconnect()
    {
        AllData::setConnection(udpHome);
        w->ConnectIconState(false);
        setLevels(120);
        w->onConnect();

        QVERIFY(sentOnly(udpHome, offline));
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(levels(), QVector<qint32>(12, 0));
        for (slider_gain *meter : w->findChildren<slider_gain *>())
            QCOMPARE(meter->value(), 0);
        QVERIFY(!w->isEnabled());
        verifyDisconnectedLook();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY(w->isEnabled());
        QVERIFY2(clock.elapsed() >= 400, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(closes->count(), 1);
        QVERIFY(boxes.isEmpty());
        QVERIFY(inits->isEmpty());
    }

    void looks()
    {
        QToolButton *connect = button(w.get(), "ToolBtn_connect");
        // A device dropped since its dump came in gets no connected look.
        const QString before = connect->styleSheet();
        w->ConnectIconState(false);
        QCOMPARE(connect->styleSheet(), before);
        QVERIFY(connectLabel()->text() != QStringLiteral("Device Connect"));
        AllData::setConnection(udpHome);
        w->ConnectIconState(false);
        QCOMPARE(connect->styleSheet(),
                 QStringLiteral("QToolButton{background-color: rgb(49, 67, 150);border-radius:3px;}"));
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Connect"));
        // The connected picture (2049 pixels wide) is the registry's, shown
        // from its ready-scaled file.
        const QString connected = QStringLiteral(":/img/image/connect_blue.png");
        const QList<QToolButton *> pictures = connect->findChildren<QToolButton *>();
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first()->icon().cacheKey(), Pictures::icon(connected).cacheKey());
        connect->grab();
        QVERIFY(!Pictures::isDecoded(connected));
        w->ConnectIconState(true);
        QCOMPARE(connect->styleSheet(),
                 QStringLiteral("QToolButton{background-color: rgb(181, 181, 181);border-radius:3px;}"));
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Disconnect"));
        for (QToolButton *picture : connect->findChildren<QToolButton *>())
            QCOMPARE(picture->iconSize(), QSize(64, 100));

        w->setIp(QStringLiteral("10.1.2.3"));
        QCOMPARE(child<QLabel>(w.get(), "label_Ip")->text(), QStringLiteral("10.1.2.3"));
    }

    void onlyTheSerialPortsOfTheSearchCount()
    {
        SerialPortList::setOverride(QStringList{"ttyA"});
        w->onConnect();
        w->onDeviceStatus(SendType{PortType::udp, udpHome.ip}, QStringLiteral("INIT_DONE"));
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("SERIAL_ERROR:7"));
        w->onDeviceStatus(serial("ttyZ"), QStringLiteral("INIT_ERROR"));
        QVERIFY(frames->sent.isEmpty());
        QCOMPARE(initPorts(), QStringList{"ttyA"});
        QVERIFY(boxes.isEmpty());
    }

    // A request left from a search that gave up already is given up again by no one.
    void timeOutAfterTheSearchChangesNothing()
    {
        w->onDeviceTimeout(SendMesStr());
        QVERIFY(boxes.isEmpty());
        QVERIFY(w->isEnabled());
        QVERIFY(closes->isEmpty());
    }

    // A lock ends a running search; a late answer of the port it tried starts nothing.
    void lockEndsASearch()
    {
        SerialPortList::setOverride(QStringList{"ttyA", "ttyB"});
        w->onConnect();
        frames->sent.clear();
        w->setKeyState(true);

        for (const QString &name : lockedAreas)
            QVERIFY2(!child<QWidget>(w.get(), name)->isEnabledTo(w.get()), qPrintable(name));
        QVERIFY(!watchdog()->isActive());
        QVERIFY(overlay()->isHidden());
        QCOMPARE(frames->sent.size(), 1);
        QVERIFY(frames->sent.first().target.isEmpty());  // no device: the send stage drops it
        QCOMPARE(frames->sent.first().payload, offline);

        frames->sent.clear();
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_ERROR"));
        w->onDeviceTimeout(SendMesStr());
        QVERIFY(frames->sent.isEmpty());
        QCOMPARE(initPorts(), QStringList{"ttyA"});
        QVERIFY(boxes.isEmpty());
        QTRY_VERIFY(w->isEnabled());
        for (const QString &name : lockedAreas)
            QVERIFY2(!child<QWidget>(w.get(), name)->isEnabledTo(w.get()), qPrintable(name));
        QVERIFY(child<QWidget>(w.get(), "ToolBtn_Setting")->isEnabled());

        // Unlock: the areas come back and a new search starts.
        w->setKeyState(false);
        for (const QString &name : lockedAreas)
            QVERIFY2(child<QWidget>(w.get(), name)->isEnabledTo(w.get()), qPrintable(name));
        QCOMPARE(initPorts(), (QStringList{"ttyA", "ttyA"}));
        QVERIFY(watchdog()->isActive());
        QVERIFY(!overlay()->isHidden());
    }

    void lockWhileConnected()
    {
        AllData::setConnection(udpHome);
        w->ConnectIconState(false);
        setLevels(100);
        emit openedDialog<SettingView>(w.get(), QStringLiteral("ToolBtn_Setting"))->sigKeyState(true);

        QVERIFY(sentOnly(udpHome, offline));
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(levels(), QVector<qint32>(12, 0));
        QVERIFY(!w->isEnabled());
        verifyDisconnectedLook();
        QTRY_COMPARE(closes->count(), 1);
        QVERIFY(w->isEnabled());
        QVERIFY(!child<QWidget>(w.get(), "widget_EQ")->isEnabled());
    }

    // Unlocked while a device is there: nothing is sent, the device stays.
    void unlockKeepsAConnectedDevice()
    {
        AllData::setConnection(udpHome);
        w->setKeyState(false);
        QVERIFY(frames->sent.isEmpty());
        QVERIFY(inits->isEmpty());
        QCOMPARE(AllData::connectionCopy(), udpHome);
        QVERIFY(w->isEnabled());
    }

    // Whatever moves or ends the search drops the device found so far and
    // tells the controller, after the requests sent before and before any
    // request to the next candidate: answers to the earlier requests then
    // connect nothing.
    void movingOrEndingTheSearchDropsTheDevice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("watchdog: next candidate")
            << "watchdog" << QStringList{"init ttyA", "send SERIAL_PORT ttyA fff7", "drop", "send UDPSOCKET_PORT 127.0.0.1 fff7"};
        QTest::newRow("port cannot be opened") << "cannot open" << QStringList{"init ttyA", "drop", "init ttyB"};
        QTest::newRow("give-up") << "give up" << QStringList{"send UDPSOCKET_PORT 127.0.0.1 fff7", "drop"};
        QTest::newRow("disconnect") << "disconnect" << QStringList{"send UDPSOCKET_PORT 127.0.0.1 f000", "drop"};
        QTest::newRow("lock") << "lock" << QStringList{"send UDPSOCKET_PORT 127.0.0.1 f000", "drop"};
    }
    void movingOrEndingTheSearchDropsTheDevice()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, events);
        QStringList seen;
        connect(w.get(), &MainWindow::sigSendPayload, this, [&seen](const SendType &t, const QByteArray &p) {
            seen << QStringLiteral("send %1 %2 %3").arg(t.portType, t.ip, QString::fromLatin1(p.toHex()));
        });
        connect(w.get(), &MainWindow::sigConnectionDropped, this, [&seen] { seen << QStringLiteral("drop"); });
        connect(w.get(), &MainWindow::Init, this, [&seen](const QString &port) { seen << "init " + port; });

        if (how == "watchdog") {
            SerialPortList::setOverride(QStringList{"ttyA"});
            w->onConnect();
            w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
            AllData::setConnection(serial("ttyA"));  // identified, its dump still to come
            w->onDeviceTimeout(SendMesStr());
        } else if (how == "cannot open") {
            SerialPortList::setOverride(QStringList{"ttyA", "ttyB"});
            w->onConnect();
            w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_ERROR"));
        } else if (how == "give up") {
            w->onConnect();
            AllData::setConnection(udpHome);
            w->onDeviceTimeout(SendMesStr());
        } else {
            AllData::setConnection(udpHome);
            w->ConnectIconState(false);
            if (how == "disconnect")
                w->onConnect();
            else
                w->setKeyState(true);
        }
        QCOMPARE(seen, events);
        QVERIFY(AllData::connectionCopy().isEmpty());
    }

    // A device that identified on a port but had not sent its dump when the
    // search moved on is left behind: the late time-out of its dump request
    // does not cut the candidate tried now.
    void aLoadingDeviceLeftBehindCutsNothing()
    {
        SerialPortList::setOverride(QStringList{"ttyA"});
        w->onConnect();
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        AllData::setConnection(serial("ttyA"));
        w->onDeviceTimeout(SendMesStr());  // the watchdog: on to UDP
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(frames->sent.last().target, udpHome);
        QCOMPARE(frames->sent.last().payload, identify);
        frames->sent.clear();

        w->onDeviceTimeout(SendMesStr{PortType::serial, QStringLiteral("ttyA"),
                                      QByteArray::fromHex("ad215603" "0004" "fff200f1"), QByteArray::fromHex("fd32e203"),
                                      2500});
        QVERIFY(boxes.isEmpty());
        QVERIFY(frames->sent.isEmpty());
        QVERIFY(!overlay()->isHidden());
        QVERIFY(watchdog()->isActive());

        // UDP's own time-out ends the search.
        w->onDeviceTimeout(SendMesStr{udpHome.portType, udpHome.ip, {}, {}, 500});
        QCOMPARE(boxTexts(), QStringList{networkError});
    }

    // "Device Busy" stays until the device answers again, its dump comes or
    // it is dropped; a language switch shows it still busy.
    void busyCaption_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("caption");
        QTest::newRow("language switch") << "language" << "Device Busy";
        QTest::newRow("the device answers") << "answered" << "Device Connect";
        QTest::newRow("answers, then a language switch") << "answered, language" << "Device Connected";
        QTest::newRow("a dump") << "dump" << "Device Connect";
        QTest::newRow("disconnect") << "disconnect" << "Device Disconnect";
        QTest::newRow("no answer: give-up") << "time-out" << "Device Disconnect";
    }
    void busyCaption()
    {
        QFETCH(QString, then);
        QFETCH(QString, caption);
        w->onConnect();
        dumpArrived(udpHome);
        w->onDetectionTimer(true, 6000);
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Busy"));

        for (const QString &step : then.split(QStringLiteral(", "))) {
            if (step == "language") {
                QEvent change(QEvent::LanguageChange);
                QCoreApplication::sendEvent(w.get(), &change);
            } else if (step == "answered") {
                w->onDeviceAnswered();
            } else if (step == "dump") {
                dumpArrived(udpHome);
            } else if (step == "disconnect") {
                w->onConnect();
            } else {
                w->onDeviceTimeout(SendMesStr{udpHome.portType, udpHome.ip, {}, {}, 500});
            }
        }
        QCOMPARE(connectLabel()->text(), caption);
        if (caption == QLatin1String("Device Busy"))
            return;
        // Once the busy caption is gone, a later answer changes nothing.
        w->onDeviceAnswered();
        QCOMPARE(connectLabel()->text(), caption);
    }

    // A candidate that reported itself busy and is left behind is no longer
    // shown busy.
    void aBusyCandidateLeftBehind()
    {
        SerialPortList::setOverride(QStringList{"ttyA"});
        w->onConnect();
        w->onDeviceStatus(serial("ttyA"), QStringLiteral("INIT_DONE"));
        AllData::setConnection(serial("ttyA"));
        w->onDetectionTimer(true, 6000);
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Busy"));
        w->onDeviceTimeout(SendMesStr());
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device Disconnect"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w.get(), &change);
        QCOMPARE(connectLabel()->text(), QStringLiteral("Device DisConnected"));
    }

    // A search started while the transport's close is still due: the close
    // goes first, and the first attempt follows it.
    void searchRightAfterAGiveUp()
    {
        w->onConnect();
        w->onDeviceTimeout(SendMesStr());
        QCOMPARE(boxTexts(), QStringList{networkError});
        frames->sent.clear();

        w->onConnect();
        QCOMPARE(closes->count(), 1);
        QTRY_VERIFY(sentOnly(udpHome, identify));
        QTest::qWait(600);
        QCOMPARE(closes->count(), 1);
        QVERIFY(!w->isEnabled());  // the cancelled close did not enable the searching window
    }
};

QTEST_MAIN(TestConnectionFlow)
#include "tst_connectionflow.moc"
