// The message hub through the real window: what goes on to the controller
// (a copy of every field), what stays, the boxes it shows, the meters only
// while a device is connected, and the frames the window builds itself.

#include "app/shelltestsupport.h"
#include "app/windowframes.h"

#include "app/mainwindow.h"
#include "core/alldata.h"
#include "link/serialportlist.h"
#include "pages/gain/gain_view.h"
#include "widgets/messageboxes.h"
#include "widgets/slider_gain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
MessageCtl message(int command)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = TypeNumCH{1, 3};
    msg.value = -77;
    msg.channel2 = TypeNumCH{0xFD, 2};
    msg.channelList = {TypeNumCH{0, 1}, TypeNumCH{1, 6}};
    return msg;
}

bool sameMessage(const MessageCtl &a, const MessageCtl &b)
{
    return a.command == b.command && a.channel == b.channel && a.value == b.value
        && a.channel2 == b.channel2 && a.channelList == b.channelList;
}

QList<int> meterValues(QWidget *page)
{
    QList<int> out;
    for (slider_gain *meter : page->findChildren<slider_gain *>())
        out << meter->value();
    return out;
}
}

class TestMainWindowHub : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    std::unique_ptr<QSignalSpy> forwarded;
    QList<MessageBoxes::Request> boxes;

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        SerialPortList::setOverride(QStringList());
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
    }

    void init()
    {
        AllData::clearConnection();
        AllData::setModelCode(QByteArray::fromHex("a408"));
        boxes.clear();
        w = std::make_unique<MainWindow>();
        forwarded = std::make_unique<QSignalSpy>(w.get(), &MainWindow::sigDataChange);
    }

    void cleanup()
    {
        forwarded.reset();
        w.reset();
        AllData::clearConnection();
    }

    void cleanupTestCase()
    {
        MessageBoxes::setHookForTests({});
        SerialPortList::clearOverride();
    }

    // A page's edit goes on unchanged, every field copied.
    void pageEditsAreForwardedWhole()
    {
        const MessageCtl sent = message(CMD_GAIN);
        emit child<Gain_View>(w.get(), "page_Gain")->sigDataChange(QStringLiteral("UI_GAIN"), sent);
        QCOMPARE(forwarded->count(), 1);
        QCOMPARE(forwarded->first().at(0).toString(), QStringLiteral("UI_GAIN"));
        QVERIFY(sameMessage(forwarded->first().at(1).value<MessageCtl>(), sent));
    }

    void whatStaysInTheWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("forward");
        QTest::newRow("FIR preview") << "UI_SENDFIR" << 83 << false;
        QTest::newRow("FIR edit") << "UI_FIR" << 83 << true;
        QTest::newRow("linked gain follow-up") << "LINK_GAIN" << 2 << false;
        QTest::newRow("device report") << "RECV_EQRESET" << 35 << false;
        QTest::newRow("link change from the dialog") << "UI_LINK" << 79 << true;
        QTest::newRow("link change under a device key") << "RECV_DATA" << 79 << false;
        QTest::newRow("link change handed back") << "LINK_GAIN" << 79 << false;
    }

    void whatStaysInTheWindow()
    {
        QFETCH(QString, key);
        QFETCH(int, command);
        QFETCH(bool, forward);
        w->onMessageHandle(key, message(command));
        QCOMPARE(forwarded->count(), forward ? 1 : 0);
        QVERIFY(boxes.isEmpty());
    }

    void fullDumpEndsTheWait()
    {
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        QLabel *overlay = child<QLabel>(w.get(), "busyLabel");
        w->setEnabled(false);
        overlay->show();
        bool stillBusyAtTheBox = true;
        MessageBoxes::setHookForTests([&](const MessageBoxes::Request &r) {
            boxes << r;
            stillBusyAtTheBox = !w->isEnabled() || !overlay->isHidden();
            return QMessageBox::Ok;
        });
        w->onMessageHandle(QStringLiteral("RECV_DATA"), message(CMD_DATA_RECEIVED));
        QVERIFY(w->isEnabled());
        QVERIFY(overlay->isHidden());
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("数据更新完成！"));
        QCOMPARE(boxes.first().title, w->windowTitle());
        QCOMPARE(boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!stillBusyAtTheBox);
        QCOMPARE(forwarded->count(), 0);
        initTestCase();  // the usual hook again
    }

    // The controller took a dump just before the window dropped the device
    // (a give-up, a disconnect): its report comes with no connection stored
    // and changes nothing of what the drop left.
    void dumpOfADroppedDeviceEndsNothing()
    {
        QLabel *overlay = child<QLabel>(w.get(), "busyLabel");
        w->setEnabled(false);
        overlay->show();
        w->onMessageHandle(QStringLiteral("RECV_DATA"), message(CMD_DATA_RECEIVED));
        QVERIFY(!w->isEnabled());
        QVERIFY(!overlay->isHidden());
        QVERIFY(boxes.isEmpty());
        QCOMPARE(forwarded->count(), 0);
    }

    // A copy is told once the link reports on its frames: the copy goes
    // on, then a report request behind it; the box comes with the report
    // of that ticket, and says whether the device took the copy.
    void copyIsToldWhenTheLinkReports_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("text");
        QTest::newRow("acknowledged") << true << "通道复制成功！";
        QTest::newRow("lost") << false << "通道复制失败！";
    }
    void copyIsToldWhenTheLinkReports()
    {
        QFETCH(bool, answered);
        QFETCH(QString, text);
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        w->onMessageHandle(QStringLiteral("UI_COPY"), message(CMD_BULK));
        AllData::clearConnection();
        QVERIFY(boxes.isEmpty());  // not before the device has it
        QCOMPARE(forwarded->count(), 2);
        QCOMPARE(forwarded->at(0).at(1).value<MessageCtl>().command, quint16(CMD_BULK));
        QCOMPARE(forwarded->at(1).at(0).toString(), QStringLiteral("UI_COPY"));
        const MessageCtl report = forwarded->at(1).at(1).value<MessageCtl>();
        QCOMPARE(int(report.command), int(CMD_WRITE_REPORT));
        QVERIFY(report.value > 0);
        const quint32 ticket = quint32(report.value);

        w->onWriteReport(ticket + 1, true);  // another asker's
        QVERIFY(boxes.isEmpty());
        w->onWriteReport(ticket, answered);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, text);
        QCOMPARE(boxes.first().title, w->windowTitle());
        w->onWriteReport(ticket, true);  // told once
        QCOMPARE(boxes.size(), 1);
    }

    // Without a device the copy is the state model's, which is what the
    // user edits: the box says at once that it succeeded, and no report is
    // asked for.
    void copyWithoutADeviceSucceeds()
    {
        w->onMessageHandle(QStringLiteral("UI_COPY"), message(CMD_BULK));
        QCOMPARE(forwarded->count(), 1);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("通道复制成功！"));
    }

    // The copy's whole-state write goes on first; the coefficient table of
    // each output in coefficient mode follows it to the connected device.
    void copyIsFollowedByTheCoefficientTables()
    {
        const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
        AllData::setConnection(device);
        {
            AllData::Guard guard;
            AllData::channels[6].fir.mode = 5;
            AllData::channels[6].fir.coefCount = 2;
            AllData::channels[6].fir.coefficients[0] = 1.0f;
            AllData::channels[6].fir.coefficients[1] = -2.0f;
        }
        QStringList order;
        connect(w.get(), &MainWindow::sigDataChange, this, [&order] { order << QStringLiteral("forward"); });
        connect(w.get(), &MainWindow::sigSendPayload, this, [&order] { order << QStringLiteral("table"); });
        WindowFrames::Recorder frames(w.get());
        MessageCtl msg;
        msg.command = CMD_BULK;
        msg.value = 0;
        w->onMessageHandle(QStringLiteral("UI_COPY"), msg);
        {
            AllData::Guard guard;
            AllData::channels[6].fir.mode = 0;
            AllData::channels[6].fir.coefCount = 0;
        }
        AllData::clearConnection();

        // The report request comes last, behind the tables.
        QCOMPARE(order, (QStringList{"forward", "table", "forward"}));
        QCOMPARE(frames.sent.size(), 1);
        QCOMPARE(frames.sent.first().target, device);
        // F2 D4, output 3's type and number, the count and both floats.
        QCOMPARE(frames.sent.first().payload.toHex(),
                 QByteArray::fromHex("f2d40102" "0002" "3f800000" "c0000000").toHex());
    }

    void deviceIdLabel()
    {
        AllData::deviceId = 7;
        w->onMessageHandle(QStringLiteral("UI_DEVICE"), message(CMD_DEVICE_ID));
        QCOMPARE(child<QLabel>(w.get(), "label_Device")->text(), QStringLiteral("ID:007"));
        QCOMPARE(forwarded->count(), 1);
        AllData::deviceId = 0;
    }

    // Meter data reaches the gain page's meters only while a device is connected.
    void metersOnlyWhileConnected()
    {
        auto *gain = child<Gain_View>(w.get(), "page_Gain");
        gain->refreshAll();
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i)
                AllData::channels[i].level = 75 + 10 + i;
        }
        w->onMessageHandle(QStringLiteral("RECV_DATA"), message(CMD_METER));
        QVERIFY(!meterValues(gain).isEmpty());
        for (int v : meterValues(gain))
            QCOMPARE(v, 0);

        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        w->onMessageHandle(QStringLiteral("RECV_DATA"), message(CMD_METER));
        QList<int> shown = meterValues(gain);
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown.first(), 10);
        QCOMPARE(shown.last(), 21);
        QCOMPARE(forwarded->count(), 0);
    }

    // The payloads the window sends itself, byte for byte (the controller
    // frames them).
    void ownPayloads()
    {
        WindowFrames::Recorder frames(w.get());
        AllData::deviceIp = QStringLiteral("127.0.0.1");
        w->onConnect();  // no ports: the identify request over UDP
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        w->onConnect();  // connected: the disconnect request
        QCOMPARE(frames.sent.size(), 2);
        for (const WindowFrames::Sent &s : qAsConst(frames.sent))
            QCOMPARE(s.target, (SendType{PortType::udp, QStringLiteral("127.0.0.1")}));
        QCOMPARE(frames.payloads(), (QList<QByteArray>{QByteArray::fromHex("fff7"), QByteArray::fromHex("f000")}));
    }
};

QTEST_MAIN(TestMainWindowHub)
#include "tst_mainwindowhub.moc"
