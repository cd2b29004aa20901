// The program's own window leaving its device, against the simulator over
// loopback UDP and on a pseudo-terminal: an edit made just before the
// disconnect or the lock reaches the device ahead of the goodbye, however
// the threads are scheduled and however slowly the device answers; frames
// the close could not write are told; and a dump or a coefficient table
// whose datagrams changed places is asked for again, never stored.

#include "app/connectiontiming.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "core/threadhandover.h"
#include "link/communicationexecute.h"
#include "link/serialportlist.h"
#include "pages/striptestsupport.h"
#include "support/windowtestcase.h"

#include <QLineEdit>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <cstring>

namespace {

const QByteArray goodbye = QByteArray::fromHex("f000");
const QByteArray heartbeat(1, char(WireType::heartbeat));
const QByteArray dumpRead = QByteArray::fromHex("fff200");

// Holds the controller's thread until released: what the window hands it
// meanwhile waits in its queue, in the window's order, as on a busy
// machine where the click comes before the controller has taken the edit.
class ControllerHeld
{
public:
    explicit ControllerHeld(ControlCore *core)
    {
        UnrecordedHandover handover;  // posted to the controller's thread
        QMetaObject::invokeMethod(core, [this] { m_gate.acquire(); }, Qt::QueuedConnection);
    }
    ~ControllerHeld() { release(); }
    void release()
    {
        if (!m_released)
            m_gate.release();
        m_released = true;
    }

private:
    QSemaphore m_gate;
    bool m_released = false;
};

// `outputs` outputs from output 1 on in coefficient mode, each with a full
// table of 513 coefficients.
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

} // namespace

class TestWindowDisconnect : public WindowTestCase
{
    Q_OBJECT

    std::unique_ptr<SimulatedDevice> serialDevice;

    // The device on the line the row names, the program connected to it.
    SimulatedDevice &connectOver(const QString &line)
    {
        SimulatedDevice *device = udpDevice.get();
        if (line == QLatin1String("serial")) {
            udpDevice.reset();
            serialDevice = std::make_unique<SimulatedDevice>(8);
            if (!serialDevice->servePty())
                qFatal("no pseudo-terminal");
            SerialPortList::setOverride(QStringList{serialDevice->ptyName});
            device = serialDevice.get();
        }
        startProgram(60 * 60 * 1000);  // heart-beats only where a test asks for one
        w->resize(1500, 900);
        return *device;
    }

    static void lines()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("udp") << QStringLiteral("udp");
        QTest::newRow("serial") << QStringLiteral("serial");
    }

    QSlider *gainFader(const char *strip)
    {
        return child<QWidget>(QStringLiteral("page_Gain"))
            ->findChild<QWidget *>(QLatin1String(strip))
            ->findChild<QSlider *>(QStringLiteral("verticalSlider_gain"));
    }

    // Input A's gain moved on the gain page; the payload it sends.
    QByteArray moveInputAGain()
    {
        QSlider *fader = gainFader("widget_InA");
        fader->setValue(fader->value() > fader->minimum() + 10 ? fader->value() - 7 : fader->value() + 7);
        return AllData::encodeCommand(CMD_GAIN, 0, 0);
    }

    static quint8 gainOf(const SimulatedDevice &device, int channel)
    {
        return device.device->state().channels[channel].gain;
    }

    // The window leaves the device: the connect button, or the lock.
    void leave(const QString &how)
    {
        if (how == QLatin1String("lock"))
            w->setKeyState(true);
        else
            click(QStringLiteral("ToolBtn_connect"));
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

    // A gain moved, and the device left at once, while the controller has
    // not yet taken the edit (on a machine so busy that the close is due
    // before it has, too): the gain goes out, then the goodbye, and the
    // device holds the gain and is offline.
    void anEditJustBeforeLeavingReachesTheDevice_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("pastTheClose");
        for (const char *line : {"udp", "serial"})
            for (const char *how : {"disconnect", "lock"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(line, how))) << line << how << false;
        QTest::newRow("serial, disconnect, the controller held past the close") << "serial" << "disconnect" << true;
    }
    void anEditJustBeforeLeavingReachesTheDevice()
    {
        QFETCH(QString, line);
        QFETCH(QString, how);
        QFETCH(bool, pastTheClose);
        SimulatedDevice &device = connectOver(line);
        waitConnected();
        click(QStringLiteral("ToolButton_Gain"));
        device.clearTaken();

        ControllerHeld held(bridge->controlCore);
        const QByteArray gain = moveInputAGain();
        QSignalSpy closes(w, &MainWindow::sigClose);
        leave(how);
        QVERIFY(AllData::connectionCopy().isEmpty());
        if (pastTheClose)
            QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 1, 5000);
        held.release();

        QTRY_VERIFY_WITH_TIMEOUT(device.count(goodbye) == 1, 5000);
        QCOMPARE(hexList(device.requests()), hexList({gain, goodbye}));
        QCOMPARE(gainOf(device, 0), quint8(gain.at(3)));
        QVERIFY(!device.device->state().online);
        QVERIFY(!boxTexts().contains(networkError()));
    }

    // A value typed into a gain field, not yet confirmed, when the device is
    // left: leaving commits it, ahead of the goodbye.
    void aValueBeingTypedWhenLeavingReachesTheDevice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("disconnect") << QStringLiteral("disconnect");
        QTest::newRow("lock") << QStringLiteral("lock");
    }
    void aValueBeingTypedWhenLeavingReachesTheDevice()
    {
        QFETCH(QString, how);
        SimulatedDevice &device = connectOver(QStringLiteral("udp"));
        waitConnected();
        click(QStringLiteral("ToolButton_Gain"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *field = child<QWidget>(QStringLiteral("page_Gain"))
                          ->findChild<QWidget *>(QStringLiteral("widget_Out_2"))
                          ->findChild<QLineEdit *>(QStringLiteral("lineEdit_gain"));
        StripTest::typeInto(field, QStringLiteral("-7"));
        QVERIFY(field->hasFocus());
        device.clearTaken();

        leave(how);
        QTRY_VERIFY_WITH_TIMEOUT(device.count(goodbye) == 1, 5000);
        QCOMPARE(hexList(device.requests()), hexList({QByteArray::fromHex("01010149"), goodbye}));
        QCOMPARE(gainOf(device, ChannelIndex::firstOutput + 1), quint8(73));  // -7 dB
    }

    // A device that answers each frame 600 ms late, a heart-beat in flight
    // when the gain is moved and the device left at once: the gain and the
    // goodbye do not wait behind the heart-beat's answer and each other's;
    // they leave within the close delay, before the link closes.
    void aSlowDeviceGetsTheEditAndTheGoodbyeBeforeTheClose_data() { lines(); }
    void aSlowDeviceGetsTheEditAndTheGoodbyeBeforeTheClose()
    {
        QFETCH(QString, line);
        SimulatedDevice &device = connectOver(line);
        waitConnected();
        click(QStringLiteral("ToolButton_Gain"));
        constexpr int answerMs = 600;
        SimFaults slow;
        slow.answerDelayMs = answerMs;
        device.device->setFaults(slow);
        device.clearTaken();

        QMetaObject::invokeMethod(bridge->controlCore, "onTimeoutHeart", Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(!device.framesWith(heartbeat).isEmpty(), 5000);
        const qint64 beatAt = device.framesWith(heartbeat).first().atMs;
        const QByteArray gain = moveInputAGain();
        const qint64 clickAt = device.nowMs();
        click(QStringLiteral("ToolBtn_connect"));

        QTRY_VERIFY_WITH_TIMEOUT(device.count(goodbye) == 1, 5000);
        QCOMPARE(hexList(device.requests()), hexList({gain, goodbye}));
        // On the usual road the goodbye would leave once the heart-beat and
        // the gain were answered; it leaves by the close at the latest (its
        // coarse timer late by 5 % at most, the threads' hand-overs aside).
        const qint64 goodbyeAt = device.framesWith(goodbye).first().atMs;
        QVERIFY2(goodbyeAt - beatAt < 2 * answerMs, qPrintable(QString::number(goodbyeAt - beatAt)));
        QVERIFY2(goodbyeAt - clickAt < ConnectionTiming::closeDelayMs * 105 / 100 + 250,
                 qPrintable(QString::number(goodbyeAt - clickAt)));
        QCOMPARE(gainOf(device, 0), quint8(gain.at(3)));
        QVERIFY(!device.device->state().online);
        QVERIFY(!boxTexts().contains(networkError()));
    }

    // Frames the link could not write before it closed reach the window,
    // which tells the user the link failed.
    void framesTheCloseCouldNotWriteAreTold()
    {
        connectOver(QStringLiteral("udp"));
        waitConnected();
        click(QStringLiteral("ToolBtn_connect"));
        QVERIFY(!boxTexts().contains(networkError()));
        CommunicationExecute *worker = CommunicationExecute::getInstance();
        UnrecordedHandover handover;  // posted to the worker's thread
        QMetaObject::invokeMethod(worker, [worker] { emit worker->sigUnsentAtClose(1); }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), 5000);
    }

    // Two full datagrams of the 19 KB dump change places (the swaps that
    // stored wrong equalizer settings, graphic EQ gains or names): the dump
    // is not taken, its request goes again at its time-out, and the device
    // connects with the whole dump that comes then.
    void aDumpWhoseDatagramsChangedPlacesIsAskedForAgain_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("2-3") << 1 << 2;
        QTest::newRow("18-19") << 17 << 18;
    }
    void aDumpWhoseDatagramsChangedPlacesIsAskedForAgain()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        withCoefficientOutputs(udpDevice->device->state(), 8);
        for (int i = 0; i < ChannelIndex::generator; ++i)
            udpDevice->device->state().channels[i].name = QStringLiteral("Name %1").arg(i);
        SimFaults swapped;
        swapped.answers.request = dumpRead;
        swapped.answers.swapFirst = first;
        swapped.answers.swapSecond = second;
        udpDevice->device->setFaults(swapped);
        startProgram(60 * 60 * 1000);
        waitConnected();
        QCOMPARE(udpDevice->framesWith(dumpRead).size(), 2);
        QCOMPARE(AllData::fullStateDump().toHex(), deviceDump().toHex());
        verifyConnectedLook();
    }

    // The two full datagrams of output 1's coefficient table change places:
    // the frame's head moves, no whole frame comes, the read goes again at
    // its time-out, and the table the program holds is the device's.
    void aCoefficientTableWhoseDatagramsChangedPlacesIsAskedForAgain()
    {
        const QByteArray tableRead = QByteArray::fromHex("ffd40100");
        withCoefficientOutputs(udpDevice->device->state(), 1);
        SimFaults swapped;
        swapped.answers.request = tableRead;
        swapped.answers.swapFirst = 0;
        swapped.answers.swapSecond = 1;
        udpDevice->device->setFaults(swapped);
        startProgram(60 * 60 * 1000);
        bridge->controlCore->setFirReadDelay(20);
        waitConnected();
        QTRY_COMPARE_WITH_TIMEOUT(udpDevice->framesWith(tableRead).size(), 2, 10000);
        const FirBlock &sent = udpDevice->device->state().channels[ChannelIndex::firstOutput].fir;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                AllData::Guard guard;
                const FirBlock &held = AllData::channels[ChannelIndex::firstOutput].fir;
                return held.coefCount == 513 && std::memcmp(held.coefficients, sent.coefficients, 513 * sizeof(float)) == 0;
            }(),
            5000);
        QCOMPARE(udpDevice->framesWith(tableRead).size(), 2);
    }
};

QTEST_MAIN(TestWindowDisconnect)
#include "tst_windowdisconnect.moc"
