// The program's window against the device simulator over a line as real
// ones behave: a serial line paced at 115200 baud that carries a dump of
// nearly 20 KB for 1.7 s, stray frame headers ahead of a reply, a meter
// frame between the datagrams of a long reply, and a reply that comes late,
// after the request was sent again. Every frame the device sends arrives
// whole and is handled once. On the serial line also what a poor line or a
// slow device brings: a bit error or stray bytes while meters flow cost no
// more than the frames they hit, and a reply that pauses inside or comes
// below the line's rate is waited for. A coefficient table may hold any
// bytes (whole replies, a device frame, the head of the dump reply itself):
// over either line the dump and the coefficient read that carry it arrive
// whole, once; a fault in the dump reply costs that answer, asked again.
// A device that hangs mid-answer is reported within seconds.

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/framescan.h"
#include "core/threadstop.h"
#include "devicesim/engine/simseriallink.h"
#include "dialogs/userpresetview.h"
#include "link/communicationexecute.h"
#include "link/serialportlist.h"
#include "support/markerframe.h"
#include "support/windowtestcase.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include <cstring>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

const QByteArray dumpRead = hex("fff200");

// Meters as the device sends them while connected: 10 a second.
constexpr int meterIntervalMs = 100;
// A heart-beat always in flight or queued, so that a fault that held its
// acknowledgement for its five sends (2.5 s) would show.
constexpr int busyHeartbeatMs = 400;
// How long the meters are watched after a fault: past the give-up of a
// heart-beat sent as the fault came.
constexpr int watchAfterFaultMs = 3000;

// The longest the meters may stop around one fault on the line: a second,
// as a user would still call them flowing. Under ThreadSanitizer the
// window's thread takes the queued meters late; half a second more there.
#if defined(__SANITIZE_THREAD__)
constexpr int metersBackMs = 1500;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr int metersBackMs = 1500;
#else
constexpr int metersBackMs = 1000;
#endif
#else
constexpr int metersBackMs = 1000;
#endif

// The longest the meters stopped from the last one before `faultAt` until
// `untilMs`.
qint64 longestGap(const QVector<qint64> &meters, qint64 faultAt, qint64 untilMs)
{
    qint64 longest = 0;
    qint64 before = faultAt;
    for (qint64 at : meters) {
        if (at >= faultAt)
            longest = qMax(longest, at - before);
        before = at;
    }
    return qMax(longest, untilMs - before);
}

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

constexpr int output1 = ChannelIndex::firstOutput;
const QByteArray firRead = hex("ffd40100");  // output 1's coefficients

// Two whole replies' worth of bytes back to back, each with its sum right:
// FD 32 E2 3E, length 2, payload 3E, sum 3E.
const QByteArray wholeReply = hex("fd32e23e00023e3e");

// How a table's values come on the wire: least significant byte first in
// the dump, most significant first in a coefficient read.
enum class Order { Dump, Read };

// Output 1 in coefficient mode with 513 values whose bytes, in that order,
// are `bytes` repeated to fill the table.
void withTableBytes(SimState &state, const QByteArray &bytes, Order order)
{
    FirBlock &fir = state.channels[output1].fir;
    fir.mode = 5;
    fir.coefCount = 513;
    QByteArray all;
    while (all.size() < 4 * 513)
        all += bytes;
    for (int i = 0; i < 513; ++i) {
        quint32 bits = 0;
        for (int k = 0; k < 4; ++k)
            bits = bits << 8 | quint8(all.at(4 * i + (order == Order::Dump ? 3 - k : k)));
        std::memcpy(&fir.coefficients[i], &bits, sizeof bits);
    }
}

// Whether `bytes` go out as they should: in the dump, or in the read's answer.
bool carries(SimulatedDevice &device, const QByteArray &bytes, Order order)
{
    const FirBlock &fir = device.device->state().channels[output1].fir;
    return order == Order::Dump ? device.device->dumpReply().contains(bytes)
                                : SimulatedDevice::coefficientPayload(fir.coefficients, 513).contains(bytes);
}

}  // namespace

Q_DECLARE_METATYPE(Order)

class TestWindowLine : public WindowTestCase
{
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> serialDevice;
    QVector<qint64> meters;  // when the window was given each meter, on the device's clock
    qint64 faultAt = -1;     // when a fault went on the line, on the same clock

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

    // The device has sent all it owes (the answers to requests sent again
    // among it), and a heart-beat sent after that was taken: the one before
    // it was answered, and nothing ran out of resends on the way.
    void verifyStaysConnected(SimulatedDevice &device)
    {
        const auto lost = [this] { return boxTexts().contains(networkError()); };
        const bool serial = device.serialLine() != nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(lost() || (device.answersOut() && !(serial && device.serialLine()->isSending())),
                                 30000);
        const qint64 drainedAt = device.nowMs();
        const QByteArray heartbeat(1, char(WireType::heartbeat));
        QSet<quint8> sent;
        for (const SimulatedDevice::Frame &f : device.framesWith(heartbeat))
            sent.insert(f.seq);
        const auto aNewHeartbeat = [&] {
            for (const SimulatedDevice::Frame &f : device.framesWith(heartbeat))
                if (f.atMs > drainedAt && !sent.contains(f.seq))
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(lost() || aNewHeartbeat(), 10000);
        const QString seen = QStringLiteral("the dump request sent %1 times; boxes: %2")
                                 .arg(device.framesWith(dumpRead).size())
                                 .arg(boxTexts().join(QStringLiteral(" | ")));
        QVERIFY2(!lost(), qPrintable(seen));
        QCOMPARE(AllData::connectionCopy(), serial ? (SendType{PortType::serial, device.ptyName}) : simulatorUdp);
        QCOMPARE(boxTexts().count(updated()), 1);
    }

    // The program started with its coefficient reads after the dump, and
    // output 1's read taken.
    void connectWithCoefficientReads(SimulatedDevice &device)
    {
        startProgram(busyHeartbeatMs);
        bridge->controlCore->setFirReadDelay(20);
        waitConnected();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(device.count(firRead), 1, 5000);
    }

    // The dump and the coefficient read each sent once and taken whole; the
    // device stays connected.
    void verifyLoadedOnce(SimulatedDevice &device)
    {
        if (QTest::currentTestFailed())
            return;
        verifyStaysConnected(device);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(device.framesWith(dumpRead).size(), 1);
        QCOMPARE(device.framesWith(firRead).size(), 1);
        verifyConnectedLook();
        QCOMPARE(AllData::fullStateDump().toHex(), dumpOf(device.device->state()).toHex());
    }

    void verifyConnectedTo(SimulatedDevice &device)
    {
        QVERIFY2(!boxTexts().contains(networkError()), qPrintable(boxTexts().join(" | ")));
        QCOMPARE(boxTexts().count(updated()), 1);
        verifyConnectedLook();
        QCOMPARE(AllData::fullStateDump().toHex(), dumpOf(device.device->state()).toHex());
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init()
    {
        meters.clear();
        faultAt = -1;
        QVERIFY(beginWindowSession());
    }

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

    // Preset `slot` recalled through the load dialog; the device took it.
    void recallPreset(SimulatedDevice &device, int slot)
    {
        click(QStringLiteral("toolButton_Load"));
        UserPresetView *load = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *view = qobject_cast<UserPresetView *>(top))
                load = view;
        QVERIFY(load && load->isVisible());
        load->findChild<QListWidget *>(QStringLiteral("listWidget"))->setCurrentRow(slot);
        QTest::mouseClick(load->findChild<QPushButton *>(QStringLiteral("pushButton_select")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.count(hex("f301") + char(slot)), 1, 5000);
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

        recallPreset(device, 3);
        if (QTest::currentTestFailed())
            return;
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

    // The recalled state's coefficient table of output 1 holds whole
    // replies (0.44179526 and 0.185554504 alternating: FD 32 E2 3E 00 02
    // 3E 3E as the pushed sections carry them), or a parameter push
    // setting input gains 10, 20, 30 and 40 and then whole replies, placed
    // so that a datagram of the push over UDP holds nothing but whole
    // replies, or begins with the parameter push. Over either line the push
    // is taken whole and once: the program holds the recalled state, its
    // input gains the device's, and stays connected.
    void aPresetRecallsPushHoldingFrames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("gainsPush");
        QTest::newRow("UDP, a datagram of whole replies") << "udp" << false;
        QTest::newRow("UDP, a datagram beginning with a parameter push") << "udp" << true;
        QTest::newRow("serial, whole replies") << "serial" << false;
        QTest::newRow("serial, a parameter push") << "serial" << true;
    }
    void aPresetRecallsPushHoldingFrames()
    {
        QFETCH(QString, line);
        QFETCH(bool, gainsPush);
        SimulatedDevice &device = deviceOn(line);
        startProgram(busyHeartbeatMs);
        waitConnected();
        if (QTest::currentTestFailed())
            return;
        SimState preset = SimState::factoryDefaults();
        preset.channels[5].delay = 1234;
        // Where output 1's table lies in the pushed frame (F2 FB, then the
        // dump's sections), and the datagram of 1000 bytes lying in it.
        withTableBytes(preset, hex("01020304"), Order::Dump);
        const QByteArray marker = hex("01020304").repeated(513);
        const int tableAt = int(dumpOf(preset).indexOf(marker)) + 8;  // in the frame: its head and F2 FB before
        QVERIFY(tableAt > 8);
        const int datagramAt = (tableAt + 999) / 1000 * 1000;
        QVERIFY(datagramAt + 1000 <= tableAt + int(marker.size()));
        const QByteArray replies = hex("fd32e23e00023e3e");
        QByteArray table = replies.repeated(2 + int(marker.size()) / 8).mid((8 - (datagramAt - tableAt) % 8) % 8);
        if (gainsPush)
            table.replace(datagramAt - tableAt, 20, hex("ad2156 05 000e f2fb f0f1f2 01 0000 03 0a141e28 28"));
        withTableBytes(preset, table.left(int(marker.size())), Order::Dump);
        const QByteArray pushed = hex("ad2156 01 0000 f2fb") + dumpOf(preset);
        const QByteArray datagram = pushed.mid(datagramAt, 1000);
        const int whole = FrameScan::wholeFramesAt(datagram.constData(), int(datagram.size()));
        QVERIFY(gainsPush ? whole >= 20 && datagram.startsWith(hex("ad2156")) : whole == 1000);
        device.device->setPresetState(3, preset);
        for (int i = 0; i < 4; ++i)
            QVERIFY(preset.channels[i].gain != quint8(10 * (i + 1)));

        recallPreset(device, 3);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(
            [] {
                AllData::Guard guard;
                return AllData::channels[5].delay == 1234;
            }(),
            10000);
        QCOMPARE(AllData::fullStateDump().toHex(), dumpOf(device.device->state()).toHex());
        {
            AllData::Guard guard;
            for (int i = 0; i < 4; ++i)
                QCOMPARE(AllData::channels[i].gain, device.device->state().channels[i].gain);
        }
        verifyStaysConnected(device);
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

    // Meters flow 10 a second over the serial line; then one fault on the
    // line: a bit error or a lost byte in a meter frame, or stray header
    // bytes between two of them. The device stays connected (no box, its heart-beat going
    // every 400 ms never runs out of resends) and the meters never stop for
    // more than a second (metersBackMs).
    void aLineFaultWhileMetersFlow_data()
    {
        QTest::addColumn<QString>("fault");     // "bit", "lost" or "stray"
        QTest::addColumn<int>("byte");          // the bit error's or lost byte in the meter frame of 73
        QTest::addColumn<int>("bit");
        QTest::addColumn<QByteArray>("stray");  // sent behind the meter frame
        QTest::newRow("length's high byte 80: 32,835 bytes announced") << "bit" << 4 << 7 << QByteArray();
        QTest::newRow("length's high byte 40: 16,451 bytes announced") << "bit" << 4 << 6 << QByteArray();
        QTest::newRow("header") << "bit" << 1 << 0 << QByteArray();
        QTest::newRow("payload") << "bit" << 20 << 3 << QByteArray();
        QTest::newRow("sum") << "bit" << 72 << 0 << QByteArray();
        QTest::newRow("length's high byte lost: 17,394 bytes announced") << "lost" << 4 << 0 << QByteArray();
        QTest::newRow("stray header AD 21 56 05 7F 00") << "stray" << 0 << 0 << hex("ad2156057f00");
    }
    void aLineFaultWhileMetersFlow()
    {
        QFETCH(QString, fault);
        QFETCH(int, byte);
        QFETCH(int, bit);
        QFETCH(QByteArray, stray);
        SimulatedDevice &device = onlyASerialDevice();
        startProgram(busyHeartbeatMs);
        waitConnected();
        connect(bridge->controlCore, &ControlCore::sigDataChange, w, [this, &device](const QString &, const MessageCtl &msg) {
            if (msg.command == CMD_METER)
                meters << device.nowMs();
        });
        connect(device.serialLine(), &SimSerialLink::sigLineDamaged, w, [this, &device] { faultAt = device.nowMs(); });
        device.device->setMeterInterval(meterIntervalMs);
        QTRY_VERIFY_WITH_TIMEOUT(meters.size() >= 3, 5000);

        const SimFramePick nextMeter{SimFrameKind::Meter, 1};
        if (fault == QLatin1String("bit"))
            device.setBitError(nextMeter, byte, bit);
        else if (fault == QLatin1String("lost"))
            device.setLostByte(nextMeter, byte);
        else
            device.setStrayAfter(nextMeter, stray);
        QTRY_VERIFY_WITH_TIMEOUT(faultAt >= 0, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError())
                                     || (!meters.isEmpty() && meters.last() >= faultAt + watchAfterFaultMs),
                                 watchAfterFaultMs + 10000);
        const qint64 longest = longestGap(meters, faultAt, device.nowMs());
        const QString seen = QStringLiteral("meters stopped for %1 ms at most; boxes: %2")
                                 .arg(longest)
                                 .arg(boxTexts().join(QStringLiteral(" | ")));
        QVERIFY2(!boxTexts().contains(networkError()), qPrintable(seen));
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, device.ptyName}));
        QCOMPARE(boxTexts().count(updated()), 1);  // never searched again
        verifyConnectedLook();
        QVERIFY2(longest <= metersBackMs, qPrintable(seen));
    }

    // The device's dump reply comes in stretches: pauses inside it shorter
    // than the quiet gap, or a pace below the line's rate, down to a quarter
    // of it, as a device writing byte by byte sends. The program waits for
    // it: one request, one "数据更新完成！", the model equal to the
    // device's; and it stays connected, its heart-beat going every 400 ms,
    // until the device has sent all it owes.
    void aDumpReplyThatKeepsComing_data()
    {
        QTest::addColumn<int>("coefficientOutputs");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<int>("bytesPerSecond");
        QTest::newRow("a 400 ms pause inside the 3.2 KB dump") << 0 << 400 << 1 << 0;
        QTest::newRow("two 400 ms pauses inside the 19.7 KB dump") << 8 << 400 << 2 << 0;
        QTest::newRow("the 19.7 KB dump at 8,000 bytes a second") << 8 << 0 << 0 << 8000;
        QTest::newRow("the 19.7 KB dump at a quarter of the line's rate") << 8 << 0 << 0 << 2880;
    }
    void aDumpReplyThatKeepsComing()
    {
        QFETCH(int, coefficientOutputs);
        QFETCH(int, pauseMs);
        QFETCH(int, pauses);
        QFETCH(int, bytesPerSecond);
        SimulatedDevice &device = onlyASerialDevice();
        withCoefficientOutputs(device.device->state(), coefficientOutputs);
        constexpr int pauseAbove = 2000;  // the dump only
        QVERIFY(device.device->dumpReply().size() > pauseAbove);
        device.setPausesInside(pauseMs, pauses, pauseAbove);
        device.setPace(bytesPerSecond);
        startProgram(busyHeartbeatMs);
        waitConnected();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(AllData::connectionCopy(), (SendType{PortType::serial, device.ptyName}));
        QCOMPARE(device.count(dumpRead), 1);
        verifyConnectedTo(device);
        verifyStaysConnected(device);
    }

    // Output 1's coefficient table, whose bytes are whole replies back to
    // back (0.44179526 and 0.185554504 alternating, as the dump carries
    // them; their bit patterns FD32E23E and 00023E3E as a coefficient read
    // does): the dump and the read each arrive whole and are asked for
    // once; the device stays connected, the model equal to the device's.
    void aCoefficientTableOfWholeReplies_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<Order>("order");
        QTest::newRow("serial, in the dump") << "serial" << Order::Dump;
        QTest::newRow("serial, in the coefficient read") << "serial" << Order::Read;
        QTest::newRow("UDP, in the dump") << "udp" << Order::Dump;
        QTest::newRow("UDP, in the coefficient read") << "udp" << Order::Read;
    }
    void aCoefficientTableOfWholeReplies()
    {
        QFETCH(QString, line);
        QFETCH(Order, order);
        SimulatedDevice &device = deviceOn(line);
        withTableBytes(device.device->state(), wholeReply, order);
        QVERIFY(carries(device, wholeReply.repeated(200), order));
        connectWithCoefficientReads(device);
        verifyLoadedOnce(device);
    }

    // A coefficient table whose read begins with a whole device frame (a
    // parameter push setting input gains 10, 20, 30 and 40), then whole
    // replies: the read is one answer, its payload no frames; the gains
    // stay the device's.
    void aCoefficientTableHoldingADeviceFrame_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("serial") << "serial";
        QTest::newRow("UDP") << "udp";
    }
    void aCoefficientTableHoldingADeviceFrame()
    {
        QFETCH(QString, line);
        SimulatedDevice &device = deviceOn(line);
        const QByteArray push = hex("ad2156 05 000e f2fb f0f1f2 01 0000 03 0a141e28 28");
        QCOMPARE(push.size(), 20);
        withTableBytes(device.device->state(), push + wholeReply.repeated(254), Order::Read);
        const FirBlock &fir = device.device->state().channels[output1].fir;
        QVERIFY(SimulatedDevice::coefficientPayload(fir.coefficients, 513).mid(2).startsWith(push + wholeReply));
        for (int i = 0; i < 4; ++i)
            QVERIFY(device.device->state().channels[i].gain != quint8(10 * (i + 1)));
        connectWithCoefficientReads(device);
        verifyLoadedOnce(device);
        AllData::Guard guard;
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::channels[i].gain, device.device->state().channels[i].gain);
    }

    // A table holding the head of the dump reply (header, the request's
    // sequence number, the reply's length) for every number a request can
    // have, as the dump carries them: the dump arrives whole, once.
    void aCoefficientTableHoldingTheDumpsOwnHead_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("serial") << "serial";
        QTest::newRow("UDP") << "udp";
    }
    void aCoefficientTableHoldingTheDumpsOwnHead()
    {
        QFETCH(QString, line);
        SimulatedDevice &device = deviceOn(line);
        withTableBytes(device.device->state(), wholeReply, Order::Dump);
        const int length = int(device.device->dumpReply().size()) + 1;  // the sum counted
        QByteArray heads;
        for (int seq = 1; seq <= 201; ++seq)
            if (seq != 0x7f)  // FD 32 E2 7F, least significant first, is no number
                heads += hex("fd32e2") + char(seq) + char(length >> 8) + char(length & 0xff) + hex("3e3e");
        withTableBytes(device.device->state(), heads, Order::Dump);
        QCOMPARE(int(device.device->dumpReply().size()) + 1, length);
        QVERIFY(carries(device, heads, Order::Dump));
        startProgram(busyHeartbeatMs);
        waitConnected();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(device.framesWith(dumpRead).size(), 1);
        verifyConnectedTo(device);
        verifyStaysConnected(device);
    }

    // A fault in the dump reply on the serial line (a bit error in its
    // length or its payload, a lost length byte), its coefficient table
    // holding whole replies: the answer is lost, asked again at its
    // time-out, and the program is connected within 5 s of the fault, the
    // model equal to the device's.
    void aFaultInTheDumpReply_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("bit");
        QTest::newRow("length's high byte, 16 KB more announced") << "bit" << 4 << 6;
        QTest::newRow("payload") << "bit" << 1000 << 3;
        QTest::newRow("length's low byte lost") << "lost" << 5 << 0;
    }
    void aFaultInTheDumpReply()
    {
        QFETCH(QString, fault);
        QFETCH(int, byte);
        QFETCH(int, bit);
        SimulatedDevice &device = onlyASerialDevice();
        withTableBytes(device.device->state(), wholeReply, Order::Dump);
        const SimFramePick dumpReply{SimFrameKind::Reply, 2};  // behind the answer to the identify read
        if (fault == QLatin1String("bit"))
            device.setBitError(dumpReply, byte, bit);
        else
            device.setLostByte(dumpReply, byte);
        startProgram(busyHeartbeatMs);
        connect(device.serialLine(), &SimSerialLink::sigLineDamaged, w, [this, &device] { faultAt = device.nowMs(); });
        waitConnected(1, 20000);
        if (QTest::currentTestFailed())
            return;
        const qint64 connectedAfter = device.nowMs() - faultAt;
        QVERIFY(faultAt >= 0);
        QCOMPARE(device.framesWith(dumpRead).size(), 2);  // the broken answer asked again, once
        QVERIFY2(connectedAfter <= 5000, qPrintable(QString::number(connectedAfter)));
        verifyConnectedTo(device);
    }

    // The device hangs mid-answer: the head of an answer announcing 32,512
    // bytes, then a noise byte every 400 or 300 ms, nothing answered after
    // it; over UDP its meters still flow. The user's edit waits behind the
    // request it hung on; the network box says so within 20 s.
    void aDeviceThatHangsMidAnswer_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("noiseEveryMs");
        QTest::newRow("serial, a noise byte every 400 ms") << "serial" << 400;
        QTest::newRow("serial, a noise byte every 300 ms") << "serial" << 300;
        QTest::newRow("UDP, a noise byte every 400 ms, meters flowing") << "udp" << 400;
    }
    void aDeviceThatHangsMidAnswer()
    {
        QFETCH(QString, line);
        QFETCH(int, noiseEveryMs);
        SimulatedDevice &device = deviceOn(line);
        startProgram(busyHeartbeatMs);
        waitConnected();
        if (QTest::currentTestFailed())
            return;
        if (line == QLatin1String("udp"))
            device.device->setMeterInterval(meterIntervalMs);
        const qint64 hungAt = device.nowMs();
        device.hangMidAnswer(noiseEveryMs);
        sendMarker();  // the user's edit
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 20000);
        const qint64 reportedAfter = device.nowMs() - hungAt;
        QVERIFY2(reportedAfter <= 20000, qPrintable(QString::number(reportedAfter)));
    }

    // The device hangs as it is asked for its dump, the longest answer it
    // gives (serial, the slower line): the search ends with the network box
    // within 20 s, too.
    void aDeviceThatHangsAtTheDumpRequest()
    {
        SimulatedDevice &device = deviceOn(QStringLiteral("serial"));
        qint64 hungAt = -1;
        QByteArray hungOn;
        connect(device.device.get(), &SimDevice::sigFrameTaken, this, [&](quint8, const QByteArray &payload) {
            if (hungAt >= 0) {
                if (hungOn.isEmpty())
                    hungOn = payload;
                return;
            }
            if (payload == hex("f07f")) {  // the online report: the dump request comes next
                device.hangMidAnswer(400);
                hungAt = device.nowMs();
            }
        });
        startProgram(busyHeartbeatMs);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 30000);
        const qint64 reportedAfter = device.nowMs() - hungAt;
        QCOMPARE(hungOn.toHex(), dumpRead.toHex());
        QVERIFY2(reportedAfter <= 20000, qPrintable(QString::number(reportedAfter)));
        QVERIFY(!boxTexts().contains(updated()));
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
