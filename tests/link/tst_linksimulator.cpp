/*
 * Runs the host's link end to end against a simulated device and compares what each side holds
 * afterwards. A test picks a transport, changes the host's model or the device's state, and queues
 * command frames built from the model; the worker's signals then fill a recorder that the checks
 * read. An identify request goes behind the others as a fence: once its answer is in, the device's
 * state can be compared. The transport must be chosen before the first send, and both sides are
 * reset before each test row.
 */
#include "core/alldata.h"
#include "core/commandids.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/hoststatescramble.h"
#include "link/krsenddatahandle.h"
#include "link/linktestsupport.h"
#include "support/simulateddevice.h"

#include <QRandomGenerator>
#include <QtTest>

// Its slots run in the test's thread, called from the worker through queued connections, so the
// lists need no lock but grow only while the test runs its event loop, as in QTest::qWait.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QList<QByteArray> frames;
    QList<SendMesStr> timeouts;
    QList<QString> statuses;
    void clear()
    {
        frames.clear();
        timeouts.clear();
        statuses.clear();
    }
public slots:
    void onReadyRead(SendType, QByteArray data) { frames << data; }
    void onWriteTimeout(SendMesStr str) { timeouts << str; }
    void onDeviceStatus(SendType, QString status) { statuses << status; }
};

// The whole link against the simulated device, over loopback UDP and over a
// pseudo-terminal: the host's model on one side, the device's state on the
// other, and what travels between them.
class TestLinkSimulator : public QObject, protected SimulatedDevice
{
    Q_OBJECT

    CommunicationExecute *worker = nullptr;
    Recorder recorder;
    // Where send() addresses its requests. It outlives a test, since QtTest runs them all on one
    // object, so each test calls chooseTransport() first.
    SendType target;

    void send(int command, int a1 = -1, int a2 = -1, int a3 = -1, int a4 = -1)
    {
        SendPack pack;
        AllData::buildCommandFrame(pack, command, a1, a2, a3, a4);
        LinkTest::queueRequest(target, pack);
    }

    // Every request before it is answered or given up once this one is.
    bool identifyAndWait(int timeoutMs)
    {
        // Answers are looked for from here on, so that an identify answer recorded earlier can't
        // be taken for this one.
        const int before = int(recorder.frames.size());
        send(CMD_READ, 0xF7);
        QElapsedTimer clock;
        clock.start();
        // Any recorded time-out ends the wait, also one of an earlier request. False therefore
        // means either that a request was given up or that the time ran out; the recorder's
        // timeouts tell which.
        while (clock.elapsed() < timeoutMs && recorder.timeouts.isEmpty()) {
            for (int i = before; i < recorder.frames.size(); ++i)
                if (recorder.frames.at(i) == QByteArray::fromHex("F7A408"))
                    return true;
            QTest::qWait(10);
        }
        return false;
    }

    void chooseTransport(const QString &transport)
    {
        if (transport == QLatin1String("udp")) {
            target = SendType{PortType::udp, QStringLiteral("127.0.0.1")};
            return;
        }
        target = SendType{PortType::serial, ptyName};
        // The call is queued to the worker's thread, so the port is usable only once the status
        // has come back. init() has cleared the statuses, so one from an earlier row can't satisfy
        // the wait.
        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, ptyName), Q_ARG(int, 115200));
        QTRY_VERIFY(recorder.statuses.contains(QStringLiteral("INIT_DONE")));
    }

    static void transports()
    {
        QTest::addColumn<QString>("transport");
        QTest::newRow("udp") << QStringLiteral("udp");
        QTest::newRow("pty") << QStringLiteral("pty");
    }

private slots:
    void initTestCase()
    {
        // Comes before the connections: SendType and SendMesStr cross threads in queued signals,
        // which Qt can carry only for registered types.
        registerMessageTypes();
        const quint16 port = listenUdp();
        QVERIFY(port != 0);
        CommunicationSocket::setDevicePort(port);
        QVERIFY(servePty());

        worker = CommunicationExecute::getInstance();
        worker->frameParser = &AllData::unpackFrame;
        connect(worker, &CommunicationExecute::sigReadyRead, &recorder, &Recorder::onReadyRead);
        connect(worker, &CommunicationExecute::sigWriteTimeout, &recorder, &Recorder::onWriteTimeout);
        connect(worker, &CommunicationExecute::sigDeviceStatus, &recorder, &Recorder::onDeviceStatus);
    }

    // Host and device must start out equal: the edits touch a few fields only, while the tests
    // compare the whole state.
    void init()
    {
        recorder.clear();
        resetDevice();
        AllData::Guard guard;
        SimModelLease::copyToModel(SimState::factoryDefaults());
    }

    void cleanup()
    {
        // Blocks until the worker has closed, so the next test doesn't start with this one's
        // requests still queued.
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTest::qWait(30);  // late answers of this test land here
    }

    void identifyAndWholeStateRead_data() { transports(); }
    void identifyAndWholeStateRead()
    {
        QFETCH(QString, transport);
        chooseTransport(transport);
        // Set in the device alone, not in the host's model, so these values can reach the recorder
        // only through the read.
        device->state().channels[5].gain = 123;
        device->state().channels[0].name = QStringLiteral("Vocal");
        send(CMD_READ, 0xF2, 0);
        QVERIFY(identifyAndWait(5000));
        QCOMPARE(recorder.frames.size(), 2);
        QCOMPARE(recorder.frames.at(0), device->dumpReply());
        // The comparison above would also hold for two empty dumps; the size rules that out.
        QVERIFY(recorder.frames.at(0).size() > 2600);
    }

    // With 5 % of the host's frames and 5 % of the answers lost, and every
    // write cut at random points, a hundred edits of different channels end
    // with the device holding the host's state, or with a reported write
    // time-out; never silently different.
    void editsSurviveLostFramesAndAnswers_data() { transports(); }
    void editsSurviveLostFramesAndAnswers()
    {
        QFETCH(QString, transport);
        chooseTransport(transport);
        SimFaults faults;
        faults.dropHostFrames = 0.05;
        faults.dropAnswers = 0.05;
        faults.splitWrites = true;
        device->setFaults(faults);
        device->setSeed(transport == QLatin1String("udp") ? 11 : 12);

        QRandomGenerator random(2024);
        for (int i = 0; i < 100; ++i) {
            const int index = i % 12;
            // The first four channels are type 0, numbers 0 to 3; the other eight are type 1,
            // numbers 0 to 7. Edit 17 gives index 5, so type 1, number 1.
            const quint8 type = index < 4 ? 0 : 1, number = quint8(index < 4 ? index : index - 4);
            // Held over the change and the building of its frame, so both see the same model, and
            // released after each edit.
            AllData::Guard guard;
            ChannelRecord &r = AllData::channels[index];
            switch (random.bounded(5)) {
            case 0:
                r.gain = quint8(random.bounded(256));
                send(CMD_GAIN, type, number);
                break;
            case 1:
                r.delay = qint16(random.bounded(20000));
                send(CMD_DELAY, type, number);
                break;
            case 2: {
                const int band = random.bounded(15);
                r.peq.gain[band] = qint16(random.bounded(800));
                // The upper bound is exclusive: 20 to 19999. One request follows two changed
                // fields, so the final comparison also shows whether both arrived.
                r.peq.freq[band] = random.bounded(20, 20000);
                send(CMD_PEQ, 7, band, type, number);
                break;
            }
            case 3:
                r.mute = quint8(random.bounded(2));
                send(CMD_MUTE, type, number);
                break;
            default:
                if (index < 4) {
                    const int output = random.bounded(8);
                    r.matrix[output] = quint8(random.bounded(2));
                    send(CMD_MATRIX, type, number, 1, output);
                } else {
                    r.comp[0] = quint8(random.bounded(100));
                    send(CMD_COMP, 2, type, number);
                }
            }
        }
        const bool answered = identifyAndWait(60000);
        QVERIFY(answered || !recorder.timeouts.isEmpty());
        const QByteArray host = AllData::fullStateDump();
        const QByteArray simulated = device->stateDump();
        // Equality is demanded only when every write was answered. A write given up may rightly
        // leave the two apart, so that case is just logged.
        if (recorder.timeouts.isEmpty())
            QCOMPARE(simulated, host);
        else
            qInfo() << "write time-out reported; states equal:" << (simulated == host);
        // Counts the faults that really fell, each match adding 1. With none, the test would pass
        // without having tried a resend.
        int lost = 0;
        for (const SimEvent &e : device->events())
            lost += e.kind == SimEvent::Ignored || e.kind == SimEvent::AnswerDropped;
        QVERIFY(lost > 0);  // the resends were put to work
        device->clearEvents();
    }

    // The whole state goes out in one frame (three datagrams over UDP), cut
    // at random points on the way back and forth.
    void aWholeStateWriteArrivesWhole_data() { transports(); }
    void aWholeStateWriteArrivesWhole()
    {
        QFETCH(QString, transport);
        chooseTransport(transport);
        SimFaults faults;
        faults.splitWrites = true;
        device->setFaults(faults);
        QRandomGenerator random(77);
        {
            AllData::Guard guard;
            scrambleHostState(random);
        }
        send(CMD_BULK, 0);
        QVERIFY(identifyAndWait(5000));
        QCOMPARE(device->stateDump(), AllData::fullStateDump());
        // And read back whole.
        recorder.clear();
        send(CMD_READ, 0xF2, 0);
        QVERIFY(identifyAndWait(5000));
        QCOMPARE(recorder.frames.first(), device->dumpReply());
        // The reply is the two bytes F2 00, then the state. This ties it to the host's model,
        // where the line above ties it to the device.
        QVERIFY(recorder.frames.first().startsWith(QByteArray::fromHex("F200") + AllData::fullStateDump()));
    }

    void firCoefficientsTravelBothWays()
    {
        chooseTransport(QStringLiteral("udp"));
        {
            AllData::Guard guard;
            AllData::channels[7].fir.mode = 5;
            // Bit patterns of the floats 1.0, -0.5 and 0.25. The buffer holds a two-byte count,
            // 0003, then four big-endian bytes for each, 14 in all.
            const qint32 patterns[3] = {0x3F800000, qint32(0xBF000000), 0x3E800000};
            AllData::firSendBuffer = QByteArray::fromHex("0003");
            AllData::appendInt32BE(patterns, AllData::firSendBuffer, 3);
        }
        send(CMD_FIR, 1, 3, 84);
        send(CMD_BULK, 91, 1, 3);
        send(CMD_READ, 0xD4, 1, 3);
        QVERIFY(identifyAndWait(5000));
        // The two writes must leave no frame in the recorder, as the read's answer has to be the
        // first. mid(2) skips the buffer's count, which the expected head already contains.
        QCOMPARE(recorder.frames.first(), QByteArray::fromHex("F2D401030003") + AllData::firSendBuffer.mid(2));
        // Type 1, number 3 is channel 4 + 3 = 7, and its third coefficient is 0.25.
        QCOMPARE(device->state().channels[7].fir.coefficients[2], 0.25f);
    }

    void metersArriveAndAreAcknowledged_data() { transports(); }
    void metersArriveAndAreAcknowledged()
    {
        QFETCH(QString, transport);
        chooseTransport(transport);
        QVERIFY(identifyAndWait(5000));  // the device now knows where the host is
        recorder.clear();
        device->setMeterInterval(15);
        QTRY_VERIFY(recorder.frames.size() >= 5);
        // Stopped before the frames are checked, so that the identify below isn't competing with
        // new meters.
        device->setMeterInterval(0);
        for (const QByteArray &frame : recorder.frames) {
            QCOMPARE(frame.size(), 66);
            QVERIFY(frame.startsWith("\xF2\xF5"));
        }
        // Acknowledged at once: no write of the host is held up meanwhile.
        send(CMD_GAIN, 0, 0);
        QVERIFY(identifyAndWait(5000));
    }
};

QTEST_GUILESS_MAIN(TestLinkSimulator)
#include "tst_linksimulator.moc"
