// The program's window against the device simulator over a line as real
// ones behave: a serial line paced at 115200 baud that carries a dump of
// nearly 20 KB for 1.7 s, stray frame headers ahead of a reply, a meter
// frame between the datagrams of a long reply, and a reply that comes late,
// after the request was sent again. Every frame the device sends arrives
// whole and is handled once.

#include "core/alldata.h"
#include "core/threadstop.h"
#include "dialogs/userpresetview.h"
#include "link/communicationexecute.h"
#include "link/serialportlist.h"
#include "support/windowtestcase.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

const QByteArray dumpRead = hex("fff200");

// `outputs` outputs from output 1 on in coefficient mode, each with a full
// table of 513 coefficients: 2054 bytes of the dump each.
void withCoefficientOutputs(SimState &state, int outputs)
{
    for (int k = 0; k < outputs; ++k) {
        FirBlock &fir = state.channels[ChannelIndex::firstOutput + k].fir;
        fir.mode = 5;
        fir.coefCount = 513;
        for (int i = 0; i < 513; ++i)
            fir.coefficients[i] = float((i * 7 + k) % 101) / 256.0f - 0.2f;
    }
}

}  // namespace

class TestWindowLine : public WindowTestCase
{
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> serialDevice;

    // The only device on a pseudo-terminal, paced as a serial line.
    SimulatedDevice &onlyASerialDevice()
    {
        udpDevice.reset();
        serialDevice = std::make_unique<SimulatedDevice>(8);
        if (!serialDevice->servePty())
            qFatal("no pseudo-terminal");
        SerialPortList::setOverride(QStringList{serialDevice->ptyName});
        return *serialDevice;
    }

    SimulatedDevice &deviceOn(const QString &line) { return line == QLatin1String("serial") ? onlyASerialDevice() : *udpDevice; }

    void verifyConnectedTo(SimulatedDevice &device)
    {
        QVERIFY2(!boxTexts().contains(networkError()), qPrintable(boxTexts().join(" | ")));
        QCOMPARE(boxTexts().count(updated()), 1);
        verifyConnectedLook();
        QCOMPARE(AllData::fullStateDump().toHex(), dumpOf(device.device->state()).toHex());
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init() { QVERIFY(beginWindowSession()); }

    void cleanup()
    {
        endWindowSession();
        serialDevice.reset();
    }

    void cleanupTestCase() { endWindowTests(); }

    // The device answers the dump request busy and then pushes its dump
    // unasked, at the line's rate: 6.8 KB (0.6 s) with two outputs in
    // coefficient mode, 19.7 KB (1.7 s) with eight. It arrives whole, once.
    void aBusyDevicesDumpPushOverASerialLine_data()
    {
        QTest::addColumn<int>("coefficientOutputs");
        QTest::newRow("two outputs in coefficient mode") << 2;
        QTest::newRow("eight outputs in coefficient mode") << 8;
    }
    void aBusyDevicesDumpPushOverASerialLine()
    {
        QFETCH(int, coefficientOutputs);
        SimulatedDevice &device = onlyASerialDevice();
        withCoefficientOutputs(device.device->state(), coefficientOutputs);
        SimFaults busy;
        busy.answers.request = dumpRead;
        busy.answers.busyPushMs = 50;
        device.device->setFaults(busy);
        QVERIFY(device.device->dumpReply().size() > 2700 + 2054 * coefficientOutputs);
        startProgram();
        waitConnected();
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, device.ptyName}));
        QCOMPARE(device.count(dumpRead), 1);
        verifyConnectedTo(device);
    }

    // After a preset recall the device pushes the recalled state, 19.7 KB
    // of parameter sections, over the same line: the program takes it.
    void aPresetRecallsPushOverASerialLine()
    {
        SimulatedDevice &device = onlyASerialDevice();
        startProgram();
        waitConnected();
        SimState preset = SimState::factoryDefaults();
        withCoefficientOutputs(preset, 8);
        preset.channels[0].gain = 200;
        preset.channels[1].gain = 70;
        preset.channels[5].delay = 1234;
        device.device->setPresetState(3, preset);
        // The gain page on screen while the recalled state comes in.
        click(QStringLiteral("ToolButton_Gain"));
        auto *gainB = child<QWidget>(QStringLiteral("page_Gain"))
                          ->findChild<QWidget *>(QStringLiteral("widget_InB"))
                          ->findChild<QLineEdit *>(QStringLiteral("lineEdit_gain"));
        QVERIFY(gainB && gainB->isVisible());
        QCOMPARE(gainB->text(), QStringLiteral("-80dB"));

        click(QStringLiteral("toolButton_Load"));
        UserPresetView *load = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *view = qobject_cast<UserPresetView *>(top))
                load = view;
        QVERIFY(load && load->isVisible());
        load->findChild<QListWidget *>(QStringLiteral("listWidget"))->setCurrentRow(3);
        QTest::mouseClick(load->findChild<QPushButton *>(QStringLiteral("pushButton_select")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.count(hex("f30103")), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(
            [] {
                AllData::Guard guard;
                return AllData::channels[0].gain == 200;
            }(),
            10000);
        QCOMPARE(AllData::fullStateDump().toHex(), dumpOf(device.device->state()).toHex());
        QTRY_COMPARE(gainB->text(), QStringLiteral("-10dB"));  // the page shows what was recalled
        AllData::Guard guard;
        QCOMPARE(int(AllData::channels[5].delay), 1234);
        QCOMPARE(int(AllData::channels[ChannelIndex::generator - 1].fir.coefCount), 513);
    }

    // A corrupted header announcing 32 KB just before the dump reply: over
    // UDP, in a datagram of its own, it holds nothing back; over a serial
    // line no more than until its bytes stop. The dump is asked for once
    // and handled once.
    void aStrayHeaderBeforeTheDumpReply_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("stray");
        QTest::newRow("UDP, host header") << QStringLiteral("udp") << hex("ad2156057f00");
        QTest::newRow("UDP, reply header") << QStringLiteral("udp") << hex("fd32e2057f00");
        QTest::newRow("serial, host header") << QStringLiteral("serial") << hex("ad2156057f00");
        QTest::newRow("serial, reply header") << QStringLiteral("serial") << hex("fd32e2057f00");
    }
    void aStrayHeaderBeforeTheDumpReply()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, stray);
        SimulatedDevice &device = deviceOn(line);
        SimFaults faults;
        faults.answers.request = dumpRead;
        faults.answers.strayBefore = stray;
        device.device->setFaults(faults);
        startProgram();
        waitConnected();
        QCOMPARE(device.framesWith(dumpRead).size(), 1);  // not sent again: taken before its time-out
        verifyConnectedTo(device);
    }

    // A meter frame in a datagram of its own between the dump reply's first
    // and second datagram: both are taken, the dump once.
    void aMeterFrameInsideTheDumpReply()
    {
        SimFaults faults;
        faults.answers.request = dumpRead;
        faults.answers.meterInside = true;
        udpDevice->device->setFaults(faults);
        startProgram();
        waitConnected();
        QCOMPARE(udpDevice->framesWith(dumpRead).size(), 1);
        verifyConnectedTo(*udpDevice);
    }

    // The first answer to the dump request comes only after the request
    // was sent again and that send was answered: the late one changes
    // nothing and shows no second box.
    void aLateFirstReplyToAResentDumpRequest()
    {
        SimFaults faults;
        faults.answers.request = dumpRead;
        faults.answers.holdFirstMs = 3000;  // the request's time-out is 2500 ms
        udpDevice->device->setFaults(faults);
        startProgram();
        waitConnected();
        QCOMPARE(udpDevice->framesWith(dumpRead).size(), 2);
        QCOMPARE(udpDevice->count(dumpRead), 1);  // one request, sent twice
        // The late answer is out; the marker's road behind it gives the
        // program time to read it.
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->answersOut(), 5000);
        requestsBeforeMarker();
        syncWithThreadOf(CommunicationExecute::getInstance());
        syncWithThreadOf(bridge->controlCore);
        QCoreApplication::processEvents();
        verifyConnectedTo(*udpDevice);
    }
};

QTEST_MAIN(TestWindowLine)
#include "tst_windowline.moc"
