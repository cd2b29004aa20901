#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framescan.h"
#include "core/threadhandover.h"
#include "core/threadstop.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/krsenddatahandle.h"
#include "link/linktestsupport.h"
#include "link/sendqueue.h"

#include <QtTest>

#include <QSemaphore>

#include <algorithm>
#include <functional>
#include <memory>

using LinkTest::FakeUdpDevice;
using LinkTest::hostFrame;
using LinkTest::hostPack;

// What the worker reports, collected in the test's thread.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QList<QPair<SendType, QByteArray>> frames;
    QList<SendMesStr> timeouts;
    QList<QPair<SendType, QString>> statuses;
    QList<QPair<quint32, bool>> reports;
    QList<qint64> reportAtMs;
    QList<int> unsentAtClose;
    QElapsedTimer clock;
    qint64 timeoutAtMs = -1;
    std::function<void()> onReport;  // runs as each report comes in

    void clear()
    {
        frames.clear();
        timeouts.clear();
        statuses.clear();
        reports.clear();
        reportAtMs.clear();
        unsentAtClose.clear();
        timeoutAtMs = -1;
        onReport = nullptr;
    }

public slots:
    void onReadyRead(SendType type, QByteArray data) { frames << qMakePair(type, data); }
    void onWriteTimeout(SendMesStr str)
    {
        timeouts << str;
        timeoutAtMs = clock.elapsed();
    }
    void onDeviceStatus(SendType type, QString status) { statuses << qMakePair(type, status); }
    void onUnsentAtClose(int frames) { unsentAtClose << frames; }
    void onWriteReport(quint32 ticket, bool answered)
    {
        reports << qMakePair(ticket, answered);
        reportAtMs << clock.elapsed();
        if (onReport)
            onReport();
    }
};

// The worker on its real road: requests enter through the send stage, the
// frame cutter is the state model's, and scripted devices answer over
// loopback UDP and a pseudo-terminal.
class TestCommunicationExecute : public QObject
{
    Q_OBJECT

    CommunicationExecute *worker = nullptr;
    Recorder recorder;
    FakeUdpDevice device;     // 127.0.0.1
    FakeUdpDevice other;      // 127.0.0.2, same port
    FakeUdpDevice stranger;   // 127.0.0.3, never written to
    const SendType toDevice{PortType::udp, QStringLiteral("127.0.0.1")};
    const SendType toOther{PortType::udp, QStringLiteral("127.0.0.2")};

    void dispose(const SendType &type, const SendPack &pack) { LinkTest::queueRequest(type, pack); }
    void askForReport(const SendType &type, quint32 ticket)
    {
        SendPack report;
        report.reportTicket = ticket;
        dispose(type, report);
    }

    // The worker's reports of one serial port (the port's own error codes,
    // NoError among them, come too and are not counted).
    int statusCount(const QString &port, const QString &status) const
    {
        return int(recorder.statuses.count(qMakePair(SendType{PortType::serial, port}, status)));
    }

    // The worker opens that serial port at 115200 baud; false when it
    // reported no INIT_DONE.
    bool openSerialPort(const QString &port)
    {
        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, port), Q_ARG(int, 115200));
        return QTest::qWaitFor([&] { return statusCount(port, QStringLiteral("INIT_DONE")) == 1; }, 5000);
    }

    static int queueLength() { return CommunicationExecute::getInstance()->sendQueue().size(); }

    // Sends `marker` to `d` behind the frames under test, `d` acknowledging
    // it, and waits until it arrives: one frame is in flight at a time and
    // loopback keeps the order, so whatever the worker sent `d` before has
    // arrived by then. Returns how many datagrams came before it, -1 when
    // it never came.
    int datagramsBeforeMarker(FakeUdpDevice &d, const SendType &to, const SendPack &marker)
    {
        d.answer = acknowledging(d);
        dispose(to, marker);
        const auto at = [&d, &marker] {
            for (int i = 0; i < d.received.size(); ++i)
                if (d.received.at(i).bytes == marker.frame)
                    return i;
            return -1;
        };
        return QTest::qWaitFor([&] { return at() >= 0; }, 10000) ? at() : -1;
    }

    // Answers every host frame with its acknowledgement.
    static std::function<void(const QByteArray &)> acknowledging(FakeUdpDevice &d)
    {
        return [&d](const QByteArray &bytes) {
            if (bytes.startsWith("\xAD\x21\x56") && bytes.size() > 3)
                d.sendToHost(LinkTest::ack(quint8(bytes.at(3))));
        };
    }

    // A serial line's reads on the worker's clock: the tests below set it,
    // run the worker's give-up timer as it would fire, and read bytes in.
    static std::atomic<qint64> fakeNowMs;
    static qint64 fakeClock() { return fakeNowMs.load(); }
    QList<qint64> passedAtMs;  // on the worker's clock, when each payload the recorder has came out

    SendType openFakeClockedSerial(LinkTest::PtyPair &pty)
    {
        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, pty.slaveName), Q_ARG(int, 115200));
        if (!QTest::qWaitFor([&] { return statusCount(pty.slaveName, QStringLiteral("INIT_DONE")) == 1; }, 5000))
            return SendType();
        startFakeClock();
        return SendType{PortType::serial, pty.slaveName};
    }
    void startFakeClock()
    {
        fakeNowMs = 1000 * 1000 * 1000;  // far beyond what earlier tests left waiting, which goes
        worker->setClock(&fakeClock);
        QMetaObject::invokeMethod(worker, "onFrameWaitOver", Qt::BlockingQueuedConnection);
        QCoreApplication::sendPostedEvents();
        recorder.clear();
        passedAtMs.clear();
    }
    // Bytes read at `atMs` after the start, the give-ups and resends due by
    // then first, as the worker's timers would run them.
    void readAt(const SendType &from, const QByteArray &bytes, qint64 atMs)
    {
        fakeNowMs = 1000 * 1000 * 1000 + atMs;
        QMetaObject::invokeMethod(worker, "onFrameWaitOver", Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, "onTimeoutRewrite", Qt::BlockingQueuedConnection);
        if (!bytes.isEmpty())
            QMetaObject::invokeMethod(worker, "onReadData", Qt::BlockingQueuedConnection, Q_ARG(SendType, from),
                                      Q_ARG(QByteArray, bytes));
        QCoreApplication::sendPostedEvents();
        while (passedAtMs.size() < recorder.frames.size())
            passedAtMs << atMs;
    }

    // What the worker wrote to the pseudo-terminal up to `marker`, sent to
    // the same port behind it: the worker writes one frame at a time, in
    // order, so whatever it wrote before has arrived when the marker has.
    QByteArray writtenBeforeMarker(LinkTest::PtyPair &pty, const SendType &to, QByteArray written = QByteArray())
    {
        const SendPack marker = hostPack(250, QByteArray::fromHex("FA"));
        dispose(to, marker);
        if (!QTest::qWaitFor([&] { return (written += pty.readAvailable()).contains(marker.frame); }, 5000))
            return "no marker: " + written.toHex();
        return written.left(written.indexOf(marker.frame));
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        QVERIFY(device.bind(QStringLiteral("127.0.0.1"), 0));
        QVERIFY(other.bind(QStringLiteral("127.0.0.2"), device.port()));
        QVERIFY(stranger.bind(QStringLiteral("127.0.0.3"), device.port()));
        CommunicationSocket::setDevicePort(device.port());

        worker = CommunicationExecute::getInstance();
        worker->frameParser = &AllData::unpackFrame;
        KRSendDatahandle::getInstance();
        connect(worker, &CommunicationExecute::sigReadyRead, &recorder, &Recorder::onReadyRead);
        connect(worker, &CommunicationExecute::sigWriteTimeout, &recorder, &Recorder::onWriteTimeout);
        connect(worker, &CommunicationExecute::sigDeviceStatus, &recorder, &Recorder::onDeviceStatus);
        connect(worker, &CommunicationExecute::sigWriteReport, &recorder, &Recorder::onWriteReport);
        connect(worker, &CommunicationExecute::sigUnsentAtClose, &recorder, &Recorder::onUnsentAtClose);
    }

    void init()
    {
        recorder.clear();
        recorder.clock.start();
        device.clear();
        other.clear();
        stranger.clear();
        device.clock.start();
    }

    void cleanup()
    {
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        worker->setClock(nullptr);
        worker->frameParser = &AllData::unpackFrame;
        QTest::qWait(20);
    }

    // Must run first: the first UDP request makes the UDP transport, and it
    // gets its five sends like every other (mend).
    void silentDeviceGetsFiveSendsThenTheWriteTimesOut()
    {
        const SendPack gain = hostPack(1, QByteArray::fromHex("01000010"));
        const qint64 start = device.clock.elapsed();
        dispose(toDevice, gain);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.timeouts.size(), 1, 5000);
        QCOMPARE(device.received.size(), 5);
        qint64 previous = start;
        for (const FakeUdpDevice::Datagram &d : device.received) {
            QCOMPARE(d.bytes, gain.frame);  // the same frame, same sequence number
            if (&d != &device.received.first())
                QVERIFY2(d.atMs - previous >= 450 && d.atMs - previous < 900,
                         qPrintable(QString::number(d.atMs - previous)));
            previous = d.atMs;
        }
        QCOMPARE(recorder.timeouts.at(0).frame, gain.frame);
        QCOMPARE(queueLength(), 0);
    }

    void anAcknowledgementWithAnotherSequenceNumberLetsTheResendsGoOn()
    {
        const SendPack read = hostPack(40, QByteArray::fromHex("FFF8"));  // 100 ms
        const SendPack next = hostPack(41, QByteArray::fromHex("02000101"));
        device.answer = [this](const QByteArray &bytes) {
            const quint8 seq = quint8(bytes.at(3));
            // The first two sends get a wrong number, the third its own.
            device.sendToHost(LinkTest::ack(device.received.size() < 3 ? quint8(seq + 1) : seq));
        };
        dispose(toDevice, read);
        dispose(toDevice, next);
        QTRY_COMPARE(device.received.size(), 4);
        QCOMPARE(device.received.at(0).bytes, read.frame);
        QCOMPARE(device.received.at(2).bytes, read.frame);
        QCOMPARE(device.received.at(3).bytes, next.frame);
        QTest::qWait(150);
        QVERIFY(recorder.timeouts.isEmpty());
    }

    void oneFrameIsInFlightAtATime()
    {
        QList<QString> log;
        device.answer = [this, &log](const QByteArray &bytes) {
            const quint8 seq = quint8(bytes.at(3));
            log << QStringLiteral("rx %1").arg(seq);
            QTimer::singleShot(20, &device, [this, &log, seq] {
                log << QStringLiteral("ack %1").arg(seq);
                device.sendToHost(LinkTest::ack(seq));
            });
        };
        for (int i = 0; i < 6; ++i)  // six different channels: nothing merges
            dispose(toDevice, hostPack(quint8(50 + i), QByteArray::fromHex("0101") + char(i) + char(i)));
        QTRY_COMPARE(log.size(), 12);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(log.at(2 * i), QStringLiteral("rx %1").arg(50 + i));
            QCOMPARE(log.at(2 * i + 1), QStringLiteral("ack %1").arg(50 + i));
        }
        QCOMPARE(device.received.size(), 6);  // no resends
    }

    void aDeviceFrameWhileAFrameIsInFlightIsAcknowledgedAtOnce()
    {
        const SendPack request = hostPack(60, QByteArray::fromHex("01000033"));
        dispose(toDevice, request);
        QTRY_COMPARE(device.received.size(), 1);
        const QByteArray meters = QByteArray::fromHex("F2F5") + QByteArray(64, '\x11');
        device.sendToHost(hostFrame(77, meters));
        QTRY_COMPARE_WITH_TIMEOUT(device.received.size(), 2, 300);  // well before the resend at 500 ms
        QCOMPARE(device.received.at(1).bytes, LinkTest::ack(77));
        QTRY_COMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.at(0).first, toDevice);
        QCOMPARE(recorder.frames.at(0).second, meters);
        device.sendToHost(LinkTest::ack(60));
        QTest::qWait(600);
        QCOMPARE(device.received.size(), 2);  // answered: no resend
    }

    void aReplySplitAcrossDatagramsIsCompleted()
    {
        const SendPack identify = hostPack(70, QByteArray::fromHex("FFF7"));
        const QByteArray answer = LinkTest::reply(70, QByteArray::fromHex("F7A408"));
        device.answer = [this, answer](const QByteArray &) {
            if (device.received.size() > 1)
                return;
            device.sendToHost(answer.left(2));
            QTimer::singleShot(10, &device, [this, answer] { device.sendToHost(answer.mid(2, 5)); });
            QTimer::singleShot(20, &device, [this, answer] { device.sendToHost(answer.mid(7)); });
        };
        dispose(toDevice, identify);
        dispose(toDevice, hostPack(71, QByteArray::fromHex("FFF200")));
        QTRY_COMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.at(0).second, QByteArray::fromHex("F7A408"));
        QTRY_COMPARE(device.received.size(), 2);  // acknowledged: the next request goes out
        QCOMPARE(device.received.at(1).bytes, hostPack(71, QByteArray::fromHex("FFF200")).frame);
    }

    void datagramsFromAnAddressNeverSentToAreDropped()
    {
        device.answer = acknowledging(device);
        dispose(toDevice, hostPack(80, QByteArray::fromHex("FA")));
        QTRY_COMPARE(device.received.size(), 1);
        const QByteArray meters = QByteArray::fromHex("F2F5") + QByteArray(64, '\x22');
        stranger.sendTo(device.hostPortSeen(), hostFrame(81, meters));
        // The device's own frame behind it: the worker reads the datagrams
        // in order, so the stranger's is handled before it, and an
        // acknowledgement to the stranger would leave before the device's.
        device.sendToHost(hostFrame(82, meters));
        QTRY_COMPARE(device.received.size(), 2);
        QCOMPARE(device.received.at(1).bytes, LinkTest::ack(82));
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        stranger.readPending();
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.at(0).first, toDevice);  // nothing of the stranger's before it
        QCOMPARE(stranger.received.size(), 0);  // and it gets no acknowledgement
    }

    // Mend: after the fifth unanswered send only that destination's waiting
    // requests are dropped; another device's requests still go out.
    void givingUpDiscardsOnlyThatDestinationsRequests()
    {
        device.answer = acknowledging(device);
        const SendPack toSilent = hostPack(90, QByteArray::fromHex("FFF8"));       // 100 ms time-out
        const SendPack toSilentToo = hostPack(91, QByteArray::fromHex("01000011"));
        const SendPack toLive = hostPack(92, QByteArray::fromHex("01000012"));
        dispose(toOther, toSilent);
        dispose(toOther, toSilentToo);
        dispose(toDevice, toLive);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.timeouts.size(), 1, 3000);
        QCOMPARE(recorder.timeouts.at(0).ip, toOther.ip);
        QTRY_COMPARE(device.received.size(), 1);
        QCOMPARE(device.received.at(0).bytes, toLive.frame);
        QCOMPARE(other.received.size(), 5);
        for (const FakeUdpDevice::Datagram &d : other.received)
            QCOMPARE(d.bytes, toSilent.frame);  // the second request never went out
        QCOMPARE(queueLength(), 0);
    }

    void aRequestQueuedWhileTheLastSendWaitsIsDiscardedWithIt()
    {
        const SendPack first = hostPack(95, QByteArray::fromHex("FFF8"));
        dispose(toDevice, first);
        QTRY_COMPARE_WITH_TIMEOUT(device.received.size(), 5, 2000);
        dispose(toDevice, hostPack(96, QByteArray::fromHex("01000044")));
        QTRY_COMPARE(recorder.timeouts.size(), 1);
        // The time-out's handling ends in the worker's thread: the discard,
        // then the next request, if one were left, sent.
        syncWithThreadOf(worker);
        QCOMPARE(queueLength(), 0);
        QCOMPARE(datagramsBeforeMarker(device, toDevice, hostPack(97, QByteArray::fromHex("FA"))), 5);
    }

    // A report comes once the frames queued before it are acknowledged, and
    // not before.
    void aReportFollowsTheAcknowledgements()
    {
        QList<int> receivedAtReport;
        recorder.onReport = [this, &receivedAtReport] { receivedAtReport << device.received.size(); };
        device.answer = [this](const QByteArray &bytes) {
            const quint8 seq = quint8(bytes.at(3));
            QTimer::singleShot(30, &device, [this, seq] { device.sendToHost(LinkTest::ack(seq)); });
        };
        dispose(toDevice, hostPack(110, QByteArray::fromHex("01000010")));
        dispose(toDevice, hostPack(111, QByteArray::fromHex("01000110")));
        askForReport(toDevice, 5);
        askForReport(toDevice, 6);  // nothing between them: at once after
        QTRY_COMPARE(recorder.reports.size(), 2);
        QCOMPARE(recorder.reports, (QList<QPair<quint32, bool>>{{5, true}, {6, true}}));
        QCOMPARE(receivedAtReport, (QList<int>{2, 2}));
        QCOMPARE(device.received.size(), 2);  // a report sends nothing
        QVERIFY(recorder.timeouts.isEmpty());
    }

    void aReportWithNothingBeforeItComesAtOnce()
    {
        askForReport(toDevice, 9);
        QTRY_COMPARE(recorder.reports, (QList<QPair<quint32, bool>>{{9, true}}));
        QCOMPARE(device.received.size(), 0);
    }

    // Lost: the destination timed out, the link was closed, or there was no
    // destination (the send stage dropped its frames).
    void lostReports()
    {
        dispose(toDevice, hostPack(120, QByteArray::fromHex("FFF8")));  // 100 ms, unanswered
        askForReport(toDevice, 21);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 3000);
        QCOMPARE(recorder.timeouts.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(21u, false));

        dispose(toDevice, hostPack(121, QByteArray::fromHex("01000010")));
        askForReport(toDevice, 22);
        QTRY_COMPARE(device.received.size(), 6);
        // The request has passed the send stage's thread before the link
        // closes, so the close finds it queued behind the frame in flight.
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTRY_COMPARE(recorder.reports.size(), 2);
        QCOMPARE(recorder.reports.last(), qMakePair(22u, false));

        askForReport(SendType(), 23);
        QTRY_COMPARE(recorder.reports.size(), 3);
        QCOMPARE(recorder.reports.last(), qMakePair(23u, false));
        QCOMPARE(recorder.timeouts.size(), 1);
    }

    void closeWhileAFrameIsInFlightEndsTheResends()
    {
        dispose(toDevice, hostPack(100, QByteArray::fromHex("FFF8")));
        QTRY_COMPARE(device.received.size(), 1);
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTest::qWait(700);
        QCOMPARE(device.received.size(), 1);
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // The link closes while a frame is in flight, two wait behind it and a
    // device frame has come halfway: the two go out at once, each once, the
    // report behind them is lost (nothing acknowledged them), and nothing
    // of the closed link reaches the controller afterwards: neither the
    // answer to the frame that was in flight nor the device frame's rest.
    void theCloseSendsWhatWaitsAndLeavesNothingOfTheClosedLink()
    {
        const SendPack read = hostPack(180, QByteArray::fromHex("FFF200"));  // 2500 ms: no resend here
        const SendPack gain = hostPack(181, QByteArray::fromHex("01000010"));
        const SendPack mute = hostPack(182, QByteArray::fromHex("02000100"));
        dispose(toDevice, read);
        dispose(toDevice, gain);
        dispose(toDevice, mute);
        askForReport(toDevice, 80);
        QTRY_COMPARE(device.received.size(), 1);
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
        const QByteArray pushed = hostFrame(90, QByteArray::fromHex("F2FB") + QByteArray(1200, '\x01'));
        device.sendToHost(pushed.left(1000));
        QTest::qWait(50);  // the worker has read it
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTRY_COMPARE(device.received.size(), 3);
        QCOMPARE(device.received.at(1).bytes, gain.frame);
        QCOMPARE(device.received.at(2).bytes, mute.frame);
        QTRY_COMPARE(recorder.reports, (QList<QPair<quint32, bool>>{{80, false}}));

        device.sendToHost(LinkTest::reply(180, QByteArray::fromHex("F200E1F0F1F20100000301020304")));
        device.sendToHost(pushed.mid(1000));
        device.sendToHost(LinkTest::ack(181));
        QTest::qWait(600);
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QVERIFY(recorder.frames.isEmpty());
        QCOMPARE(device.received.size(), 3);  // no resend, no acknowledgement of the device frame
        QVERIFY(recorder.timeouts.isEmpty());
        QVERIFY(recorder.unsentAtClose.isEmpty());
    }

    // The send stage's close request closes the link behind what was queued
    // before it: that goes out at the close, and what is queued behind it
    // goes on the usual road afterwards, never merged into what went before.
    void aCloseRequestClosesBehindTheFramesBeforeIt()
    {
        const SendPack read = hostPack(185, QByteArray::fromHex("FFF200"));  // left unanswered
        const SendPack before = hostPack(186, QByteArray::fromHex("01000010"));
        const SendPack after = hostPack(187, QByteArray::fromHex("01000020"));  // the same field
        device.answer = [this, after](const QByteArray &bytes) {
            if (bytes == after.frame)
                device.sendToHost(LinkTest::ack(187));
        };
        dispose(toDevice, read);
        QTRY_COMPARE(device.received.size(), 1);
        dispose(toDevice, before);
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), "onCloseLink", Qt::QueuedConnection);
        dispose(toDevice, after);
        askForReport(toDevice, 81);
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(81u, true));
        QCOMPARE(device.received.size(), 3);
        QCOMPARE(device.received.at(1).bytes, before.frame);
        QCOMPARE(device.received.at(2).bytes, after.frame);
        QTest::qWait(600);
        QCOMPARE(device.received.size(), 3);
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // The answer to the frame in flight comes just as a close request is
    // queued: taking the next request after it reaches the close, which
    // still closes the link (the serial port here: a request for it then
    // ends at once as unanswered and is never written).
    void anAnswerJustBeforeTheCloseLeavesTheCloseToCome()
    {
        LinkTest::PtyPair pty;
        QVERIFY(openSerialPort(pty.slaveName));
        const SendType port{PortType::serial, pty.slaveName};
        const SendPack read = hostPack(195, QByteArray::fromHex("FFF200"));
        dispose(port, read);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()) == read.frame);
        // The worker waits while the answer and then the close request line up for it.
        QSemaphore held;
        {
            UnrecordedHandover handover;
            QMetaObject::invokeMethod(worker, [&held] { held.acquire(); }, Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(worker, "onReadData", Qt::QueuedConnection, Q_ARG(SendType, port),
                                  Q_ARG(QByteArray, LinkTest::ack(195)));
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), "onCloseLink", Qt::BlockingQueuedConnection);
        held.release();
        syncWithThreadOf(worker);
        const SendPack gain = hostPack(196, QByteArray::fromHex("01000010"));
        dispose(port, gain);
        QTRY_COMPARE(recorder.timeouts.size(), 1);
        QCOMPARE(recorder.timeouts.first().frame, gain.frame);
        QTest::qWait(50);
        QCOMPARE(pty.readAvailable(), QByteArray());
    }

    // A frame the close cannot write (its serial port is not the open one)
    // is reported, not dropped without a word.
    void aFrameTheCloseCannotSendIsReported()
    {
        dispose(toDevice, hostPack(188, QByteArray::fromHex("FFF200")));  // in flight, unanswered
        QTRY_COMPARE(device.received.size(), 1);
        dispose(SendType{PortType::serial, QStringLiteral("/dev/no-such-dsp-port")},
                hostPack(189, QByteArray::fromHex("01000010")));
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTRY_COMPARE(recorder.unsentAtClose, QList<int>{1});
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // A serial port that does not take what the close writes within its
    // bound (the device end reads nothing): the frames it kept are reported.
    void framesTheSerialPortDoesNotTakeAtTheCloseAreReported()
    {
        LinkTest::PtyPair pty;
        QVERIFY(openSerialPort(pty.slaveName));
        const SendType port{PortType::serial, pty.slaveName};
        const SendPack read = hostPack(197, QByteArray::fromHex("FFF200"));
        dispose(port, read);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()) == read.frame);
        constexpr int frames = 8;
        QByteArray tables;
        for (int k = 0; k < frames; ++k) {
            const SendPack table = hostPack(quint8(198 + k), QByteArray::fromHex("F2D40100") + QByteArray(60000, char(k)));
            tables += table.frame;
            dispose(port, table);
        }
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTRY_COMPARE(recorder.unsentAtClose.size(), 1);
        // What the device end finds is every frame the report leaves out.
        const int unsent = recorder.unsentAtClose.first();
        const int frameSize = tables.size() / frames;
        const QByteArray taken = pty.readAvailable();
        QVERIFY2(unsent >= 1 && unsent <= frames, qPrintable(QString::number(unsent)));
        QVERIFY2(taken.size() >= (frames - unsent) * frameSize && taken.size() < (frames - unsent + 1) * frameSize,
                 qPrintable(QStringLiteral("%1 bytes, %2 frames unsent").arg(taken.size()).arg(unsent)));
        QVERIFY(tables.startsWith(taken));
    }

    // Over a serial line the close writes what waits before the port closes.
    void theCloseWritesWhatWaitsToTheSerialPortBeforeItCloses()
    {
        LinkTest::PtyPair pty;
        QVERIFY(openSerialPort(pty.slaveName));
        const SendType port{PortType::serial, pty.slaveName};
        const SendPack read = hostPack(190, QByteArray::fromHex("FFF200"));
        const SendPack gain = hostPack(191, QByteArray::fromHex("01000010"));
        const SendPack goodbye = hostPack(192, QByteArray::fromHex("F000"));
        dispose(port, read);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()) == read.frame);
        dispose(port, gain);
        dispose(port, goodbye);
        QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), [] {}, Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QTRY_COMPARE((written += pty.readAvailable()).toHex(), (read.frame + gain.frame + goodbye.frame).toHex());
        QVERIFY(recorder.unsentAtClose.isEmpty());
    }

    // An answer whose structure is broken is taken as one with a wrong sum:
    // nothing of it is passed on, its request is sent again at its time-out,
    // and the whole answer that comes then is passed on, once.
    void anAnswerWithABrokenStructureIsAskedForAgain()
    {
        const SendPack dumpRead = hostPack(193, QByteArray::fromHex("FFF200"));  // 2500 ms
        const QByteArray gains = QByteArray::fromHex("F0F1F20100000301020304");
        const QByteArray dump = QByteArray::fromHex("F200") + gains + gains;
        const QByteArray broken = QByteArray::fromHex("F200") + gains.left(9) + gains;  // a section cut short
        device.answer = [this, dumpRead, dump, broken](const QByteArray &bytes) {
            if (bytes == dumpRead.frame)
                device.sendToHost(LinkTest::reply(193, device.received.size() == 1 ? broken : dump));
        };
        dispose(toDevice, dumpRead);
        askForReport(toDevice, 82);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 8000);
        QCOMPARE(recorder.reports.first(), qMakePair(82u, true));
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), dump.toHex());
        QCOMPARE(device.received.size(), 2);
        QVERIFY2(device.received.at(1).atMs - device.received.at(0).atMs >= 2450,
                 qPrintable(QString::number(device.received.at(1).atMs - device.received.at(0).atMs)));
    }

    // A frame of the device's own whose sections are broken is neither
    // passed on nor acknowledged, as one with a wrong sum; a whole one is.
    void aDeviceFrameWithBrokenSectionsIsNotAcknowledged()
    {
        device.answer = acknowledging(device);
        dispose(toDevice, hostPack(194, QByteArray::fromHex("FA")));  // the device is one the worker wrote to
        askForReport(toDevice, 83);
        QTRY_COMPARE(recorder.reports.size(), 1);
        device.clear();
        const QByteArray gains = QByteArray::fromHex("F0F1F20100000301020304");
        const QByteArray broken = QByteArray::fromHex("F2FB") + gains.left(9) + gains;
        const QByteArray whole = QByteArray::fromHex("F2FB") + gains + gains;
        device.sendToHost(hostFrame(95, broken));
        device.sendToHost(hostFrame(96, whole));
        QTRY_COMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second, whole);
        QTRY_COMPARE(device.received.size(), 1);
        QCOMPARE(device.received.first().bytes, LinkTest::ack(96));
    }

    void withoutAFrameCutterChunksPassUnchanged()
    {
        worker->frameParser = nullptr;
        device.answer = [this](const QByteArray &) { device.sendToHost("raw bytes"); };
        dispose(toDevice, hostPack(110, QByteArray::fromHex("FA")));
        QTRY_COMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.at(0).second, QByteArray("raw bytes"));
    }

    // A reply longer than a datagram, holding reply and frame headers all
    // through its payload, arrives in three datagrams and comes out once;
    // it ends its frame's wait.
    void aLongReplyHoldingHeadersComesOutWhole()
    {
        const SendPack dumpRead = hostPack(125, QByteArray::fromHex("FFF200"));
        QByteArray payload = QByteArray::fromHex("F200");
        for (int i = 0; payload.size() < 2600; ++i)
            payload += i % 3 == 0 ? QByteArray::fromHex("01FD32E2") : i % 3 == 1 ? QByteArray::fromHex("AD2156")
                                                                             : QByteArray(1, char(i));
        const QByteArray answer = LinkTest::reply(125, payload);
        device.answer = [this, answer](const QByteArray &bytes) {
            if (bytes.startsWith("\xAD\x21\x56") && quint8(bytes.at(3)) == 125)
                for (int at = 0; at < answer.size(); at += 1000)
                    device.sendToHost(answer.mid(at, 1000));
        };
        dispose(toDevice, dumpRead);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.frames.size(), 1, 5000);
        QCOMPARE(recorder.frames.at(0).second.toHex(), payload.toHex());
        QCOMPARE(datagramsBeforeMarker(device, toDevice, hostPack(126, QByteArray::fromHex("FA"))), 1);
        QCOMPARE(recorder.frames.size(), 1);
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // Over UDP a cut-off reply in a datagram of its own holds back nothing:
    // the acknowledgement behind it, in its own datagram, counts at once,
    // before any resend.
    void aCutOffReplyHoldsNothingBehindItOverUdp()
    {
        const SendPack request = hostPack(130, QByteArray::fromHex("FFF200"));  // 2500 ms
        device.answer = [this](const QByteArray &) {
            if (device.received.size() > 1)
                return;
            device.sendToHost(QByteArray::fromHex("FD32E2820040010203"));  // 64 bytes announced
            device.sendToHost(LinkTest::ack(130));
        };
        dispose(toDevice, request);
        askForReport(toDevice, 31);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 5000);
        QCOMPARE(recorder.reports.first(), qMakePair(31u, true));
        QCOMPARE(device.received.size(), 1);  // no resend
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // Over a serial line a cut-off reply announcing 16 KB (1.4 s of line
    // time) holds the acknowledgement inside its length until the bytes
    // have stopped for the quiet gap; then its header goes and the
    // acknowledgement counts.
    void aCutOffReplyOnASerialLineIsGivenUpOnceItsBytesStop()
    {
        LinkTest::PtyPair pty;
        QVERIFY(openSerialPort(pty.slaveName));
        const SendType toSerial{PortType::serial, pty.slaveName};
        const SendPack request = hostPack(131, QByteArray::fromHex("FFF200"));  // 2500 ms
        dispose(toSerial, request);
        askForReport(toSerial, 33);
        QByteArray got;
        QTRY_VERIFY((got += pty.readAvailable()).size() >= request.frame.size());
        const qint64 answeredAt = recorder.clock.elapsed();
        pty.write(QByteArray::fromHex("FD32E2834000010203") + LinkTest::ack(131));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 5000);
        QCOMPARE(recorder.reports.first(), qMakePair(33u, true));
        QVERIFY2(recorder.reportAtMs.first() - answeredAt >= FrameCutting::quietGapMs,
                 qPrintable(QString::number(recorder.reportAtMs.first() - answeredAt)));
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // Over UDP, around a long reply in three datagrams: a stray header in a
    // datagram of its own before it, or a meter frame in its own between its
    // datagrams. The reply comes out once, at once (no resend), and so does
    // the meter frame.
    void aLongReplyAmongOtherDatagrams_data()
    {
        QTest::addColumn<QString>("around");
        QTest::newRow("a stray host header before it") << QStringLiteral("ad2156057f00");
        QTest::newRow("a stray reply header before it") << QStringLiteral("fd32e2057f00");
        QTest::newRow("a meter frame between its datagrams") << QStringLiteral("meters");
    }
    void aLongReplyAmongOtherDatagrams()
    {
        QFETCH(QString, around);
        const SendPack dumpRead = hostPack(127, QByteArray::fromHex("FFF200"));
        QByteArray payload = QByteArray::fromHex("F200E1");
        for (int i = 0; payload.size() < 2600; ++i)
            payload += i % 4 ? QByteArray(1, char(i)) : QByteArray::fromHex("01FD32E2");
        const QByteArray answer = LinkTest::reply(127, payload);
        const QByteArray meters = QByteArray::fromHex("F2F5") + QByteArray(64, '\x44');
        device.answer = [this, around, answer, meters](const QByteArray &bytes) {
            if (!bytes.startsWith("\xAD\x21\x56") || quint8(bytes.at(3)) != 127)
                return;
            if (around != QLatin1String("meters"))
                device.sendToHost(QByteArray::fromHex(around.toLatin1()));
            for (int at = 0; at < answer.size(); at += 1000) {
                device.sendToHost(answer.mid(at, 1000));
                if (at == 0 && around == QLatin1String("meters"))
                    device.sendToHost(hostFrame(19, meters));
            }
        };
        dispose(toDevice, dumpRead);
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.frames.isEmpty() && recorder.frames.last().second == payload, 5000);
        QCOMPARE(datagramsBeforeMarker(device, toDevice, hostPack(128, QByteArray::fromHex("FA"))),
                 around == QLatin1String("meters") ? 2 : 1);  // the dump read once, the meter frame's acknowledgement
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QList<QByteArray> payloads;
        for (const auto &f : qAsConst(recorder.frames))
            payloads << f.second;
        QCOMPARE(payloads.count(payload), 1);
        QCOMPARE(payloads.count(meters), around == QLatin1String("meters") ? 1 : 0);
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // Meter frames every 100 ms on a serial line, one of them broken or
    // behind stray bytes: every other comes out, in order, none later than
    // a second after it was read (the fault's bytes fall behind the slowest
    // pace about 0.7 s after it), and each is acknowledged.
    void aFaultOnASerialLineHoldsTheMetersBehindItBriefly_data()
    {
        QTest::addColumn<int>("flipAt");  // the byte of the fourth meter frame taking a bit error; -1: none
        QTest::addColumn<QByteArray>("stray");  // in front of the fourth
        QTest::newRow("a bit error in a meter's length") << 4 << QByteArray();
        QTest::newRow("a stray host header") << -1 << QByteArray::fromHex("AD2156057F00");
        QTest::newRow("a stray reply header") << -1 << QByteArray::fromHex("FD32E2057F00");
    }
    void aFaultOnASerialLineHoldsTheMetersBehindItBriefly()
    {
        QFETCH(int, flipAt);
        QFETCH(QByteArray, stray);
        LinkTest::PtyPair pty;
        const SendType from = openFakeClockedSerial(pty);
        QVERIFY(!from.ip.isEmpty());
        constexpr int periodMs = 100, faulty = 3;
        QList<QByteArray> sent;
        QList<qint64> readAtMs;
        QByteArray acks;
        for (int m = 0; m < 12; ++m) {
            const QByteArray meters = QByteArray::fromHex("F2F5") + QByteArray(64, char(0x50 + m));
            QByteArray bytes = hostFrame(quint8(0x60 + m), meters);
            if (m == faulty && flipAt >= 0)
                bytes[flipAt] = char(bytes.at(flipAt) ^ 0x80);
            else if (m == faulty)
                bytes.prepend(stray);
            if (m != faulty || flipAt < 0) {
                sent << meters;
                readAtMs << m * periodMs;
                acks += LinkTest::ack(quint8(0x60 + m));
            }
            readAt(from, bytes, m * periodMs);
        }
        QList<QByteArray> passed;
        for (const auto &f : qAsConst(recorder.frames))
            passed << f.second;
        QCOMPARE(passed, sent);
        for (int i = 0; i < sent.size(); ++i)
            QVERIFY2(passedAtMs.at(i) - readAtMs.at(i) <= 1000,
                     qPrintable(QStringLiteral("meter %1 held %2 ms").arg(i).arg(passedAtMs.at(i) - readAtMs.at(i))));
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()).size() >= acks.size());
        QCOMPARE(written.toHex(), acks.toHex());
    }

    // A long reply whose bytes keep coming, slowly or with pauses shorter
    // than the quiet gap, is taken whole and answers its request; while it
    // comes, its request is not sent again, even when it takes longer than
    // the request's time-out (2500 ms for the dump): a resend would have the
    // device send the whole dump again. Over UDP the same for a long reply
    // in datagrams of 1000 bytes.
    void aSlowOrPausingReplyComesWholeAndIsAskedForOnce_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("payloadSize");
        QTest::addColumn<int>("bytesPerSecond");
        QTest::addColumn<int>("firstAfterMs");  // its first bytes after the request
        QTest::addColumn<int>("pauses");        // evenly inside it
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("the dump, pausing 400 ms in its middle") << "serial" << 2660 << 11520 << 10 << 1 << 400;
        QTest::newRow("19 KB at 8,000 bytes a second") << "serial" << 19112 << 8000 << 10 << 0 << 0;
        QTest::newRow("19.7 KB at 8,000 bytes a second, begun after 100 ms: 2.56 s")
            << "serial" << 19700 << 8000 << 100 << 0 << 0;
        QTest::newRow("19.7 KB at a quarter of the line's rate: 6.8 s") << "serial" << 19700 << 2880 << 10 << 0 << 0;
        QTest::newRow("19.7 KB at the line's rate, pausing twice 400 ms: 2.6 s")
            << "serial" << 19700 << 11520 << 100 << 2 << 400;
        QTest::newRow("UDP: 19.7 KB in datagrams, 6,000 bytes a second: 3.3 s") << "udp" << 19700 << 6000 << 10 << 0 << 0;
    }
    void aSlowOrPausingReplyComesWholeAndIsAskedForOnce()
    {
        QFETCH(QString, line);
        QFETCH(int, payloadSize);
        QFETCH(int, bytesPerSecond);
        QFETCH(int, firstAfterMs);
        QFETCH(int, pauses);
        QFETCH(int, pauseMs);
        const bool serial = line == QLatin1String("serial");
        LinkTest::PtyPair pty;
        SendType from = toDevice;
        if (serial)
            from = openFakeClockedSerial(pty);
        else
            startFakeClock();
        QVERIFY(!from.ip.isEmpty());
        const SendPack dumpRead = hostPack(160, QByteArray::fromHex("FFF200"));
        dispose(from, dumpRead);
        askForReport(from, 60);
        QByteArray written;
        if (serial)
            QTRY_VERIFY((written += pty.readAvailable()).size() >= dumpRead.frame.size());
        else
            QTRY_COMPARE(device.received.size(), 1);

        QByteArray payload = QByteArray::fromHex("F200E1");
        for (int i = 0; payload.size() < payloadSize; ++i)
            payload += i % 5 ? QByteArray(1, char(i * 7)) : QByteArray::fromHex("AD2156");
        payload.truncate(payloadSize);
        const QByteArray answer = LinkTest::reply(160, payload);
        // A read every 10 ms on a serial line; a datagram of 1000 bytes at the pace over UDP.
        const int perRead = serial ? bytesPerSecond / 100 : 1000;
        const int readEveryMs = serial ? 10 : 1000 * 1000 / bytesPerSecond;
        qint64 at = firstAfterMs - readEveryMs;
        for (int pos = 0; pos < answer.size(); pos += perRead) {
            at += readEveryMs;
            for (int k = 1; k <= pauses; ++k) {
                const int pauseAt = int(qint64(answer.size()) * k / (pauses + 1));
                if (pos <= pauseAt && pos + perRead > pauseAt)
                    at += pauseMs;
            }
            readAt(from, answer.mid(pos, perRead), at);
            if (pos + perRead < answer.size())
                QCOMPARE(recorder.frames.size(), 0);
        }
        QVERIFY2(at >= firstAfterMs + qint64(answer.size()) * 1000 / bytesPerSecond - readEveryMs,
                 qPrintable(QString::number(at)));
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), payload.toHex());
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(60u, true));
        QVERIFY(recorder.timeouts.isEmpty());
        if (serial)
            QCOMPARE(writtenBeforeMarker(pty, from, written).toHex(), dumpRead.frame.toHex());  // sent once
        else
            QCOMPARE(datagramsBeforeMarker(device, toDevice, hostPack(161, QByteArray::fromHex("FA"))), 1);
    }

    // An answer on a serial line that stops halfway: once its bytes have
    // stopped for the quiet gap it is given up, and the request goes out
    // again at its time-out counted from the answer's last bytes (at once
    // for a time-out shorter than the gap), not before; the answer to that
    // send is taken, once.
    void anAnswerThatStopsHalfwayIsAskedForAgain_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("answerSize");
        QTest::addColumn<int>("resendAfterMs");  // after its last bytes
        QTest::newRow("the dump (2500 ms)") << QByteArray::fromHex("FFF200") << 19700 << 2500;
        QTest::newRow("a coefficient table (500 ms)") << QByteArray::fromHex("FFD40101") << 2058 << 500;
        QTest::newRow("FF F8 (100 ms): when the answer is given up")
            << QByteArray::fromHex("FFF8") << 400 << FrameCutting::quietGapMs;
    }
    void anAnswerThatStopsHalfwayIsAskedForAgain()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, answerSize);
        QFETCH(int, resendAfterMs);
        LinkTest::PtyPair pty;
        const SendType from = openFakeClockedSerial(pty);
        QVERIFY(!from.ip.isEmpty());
        const SendPack read = hostPack(162, request);
        dispose(from, read);
        askForReport(from, 62);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()).size() >= read.frame.size());
        QCOMPARE(written.toHex(), read.frame.toHex());

        QByteArray payload = request.mid(1);
        for (int i = 0; payload.size() < answerSize; ++i)
            payload += char(i * 13);
        const QByteArray answer = LinkTest::reply(162, payload);
        constexpr int perRead = 115;  // the line's rate, a read every 10 ms
        qint64 at = 0;
        for (int pos = 0; pos < answer.size() / 2; pos += perRead)
            readAt(from, answer.mid(pos, qMin(perRead, answer.size() / 2 - pos)), at += 10);
        const qint64 lastBytesAt = at;
        while (at < lastBytesAt + resendAfterMs - 10)
            readAt(from, QByteArray(), at += 10);
        QTest::qWait(50);
        QCOMPARE(pty.readAvailable().toHex(), QByteArray());  // not yet sent again
        QVERIFY(recorder.frames.isEmpty());
        readAt(from, QByteArray(), at += 10);
        QTRY_VERIFY((written += pty.readAvailable()).size() >= 2 * read.frame.size());
        QCOMPARE(written.toHex(), (read.frame + read.frame).toHex());

        for (int pos = 0; pos < answer.size(); pos += perRead)
            readAt(from, answer.mid(pos, perRead), at += 10);
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), payload.toHex());
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(62u, true));
        QVERIFY(recorder.timeouts.isEmpty());
        QCOMPARE(writtenBeforeMarker(pty, from).toHex(), QByteArray());  // two sends only
    }

    // An ordinary answer behind a stray reply header on a serial line: the
    // stray's announced 32 KB hold the answer until its bytes stop. A stray
    // with another sequence number shows no answer coming: the request goes
    // out again at its time-out, once, as a stray costs. One with the
    // frame's own number is the answer's head as far as the bytes show: no
    // resend while it waits, and the answer it held answers the request.
    void anAnswerBehindAStrayHeader_data()
    {
        QTest::addColumn<quint8>("straySequence");
        QTest::addColumn<int>("sends");
        QTest::newRow("another sequence number") << quint8(5) << 2;
        QTest::newRow("the frame's own") << quint8(163) << 1;
    }
    void anAnswerBehindAStrayHeader()
    {
        QFETCH(quint8, straySequence);
        QFETCH(int, sends);
        LinkTest::PtyPair pty;
        const SendType from = openFakeClockedSerial(pty);
        QVERIFY(!from.ip.isEmpty());
        const SendPack gain = hostPack(163, QByteArray::fromHex("01000021"));  // 500 ms
        dispose(from, gain);
        askForReport(from, 63);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()).size() >= gain.frame.size());
        readAt(from, QByteArray::fromHex("FD32E2") + char(straySequence) + QByteArray::fromHex("7F00"), 10);
        readAt(from, LinkTest::ack(163), 20);
        for (qint64 at = 30; recorder.reports.isEmpty() && at < 3000; at += 10)
            readAt(from, QByteArray(), at);
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(63u, true));
        QVERIFY(recorder.frames.isEmpty());  // an acknowledgement passes nothing on
        QVERIFY(recorder.timeouts.isEmpty());
        QCOMPARE(writtenBeforeMarker(pty, from, written).toHex(), gain.frame.repeated(sends).toHex());
    }

    // A device that keeps sending broken answers to the frame in flight,
    // back to back at the line's rate: each holds the request only while no
    // more bytes came than the longest answer; the request still goes out
    // five times and its destination is given up.
    void brokenAnswersWithoutEndStillGiveTheRequestUp()
    {
        LinkTest::PtyPair pty;
        const SendType from = openFakeClockedSerial(pty);
        QVERIFY(!from.ip.isEmpty());
        const SendPack read = hostPack(164, QByteArray::fromHex("FFF8"));  // 100 ms
        dispose(from, read);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()).size() >= read.frame.size());
        QByteArray broken = LinkTest::reply(164, QByteArray(2000, '\x5A'));
        broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0x01);  // a wrong sum
        QByteArray stream;
        qint64 at = 0;
        constexpr int perRead = 1152;  // the line's rate, a read every 100 ms
        // Five sends, each held for the longest answer's line time, then a read and its time-out.
        const qint64 bound = 5 * (qint64(FrameScan::maxFrameSize) * 1000 / (perRead * 10) + 100 + 100);
        while (recorder.timeouts.isEmpty() && at < bound + 5000) {
            while (stream.size() < perRead)
                stream += broken;
            readAt(from, stream.left(perRead), at += 100);
            stream.remove(0, perRead);
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(recorder.timeouts.size(), 1);
        QVERIFY2(at <= bound, qPrintable(QString::number(at)));
        QVERIFY(recorder.frames.isEmpty());
        QCOMPARE(writtenBeforeMarker(pty, from, written).toHex(), read.frame.repeated(5).toHex());
    }

    // An answer whose bytes come slower than the slowest pace a frame comes
    // at (the 3.2 KB dump at 1,000 bytes a second) falls behind it: it is
    // given up, and the request goes out again at its time-out, counted
    // from the bytes that came as it fell behind; the answer to that send,
    // at the line's rate, is taken, once.
    void anAnswerSlowerThanTheSlowestPaceIsAskedAgain()
    {
        LinkTest::PtyPair pty;
        const SendType from = openFakeClockedSerial(pty);
        QVERIFY(!from.ip.isEmpty());
        const SendPack dumpRead = hostPack(165, QByteArray::fromHex("FFF200"));  // 2500 ms
        dispose(from, dumpRead);
        askForReport(from, 65);
        QByteArray written;
        QTRY_VERIFY((written += pty.readAvailable()).size() >= dumpRead.frame.size());
        QByteArray payload = QByteArray::fromHex("F200E1");
        for (int i = 0; payload.size() < 3200; ++i)
            payload += char(i & 0x7f);
        const QByteArray answer = LinkTest::reply(165, payload);
        qint64 at = 0;
        qint64 sentAgainAt = -1;
        for (int pos = 0; pos < answer.size(); pos += 10) {  // 1,000 bytes a second
            readAt(from, answer.mid(pos, 10), at += 10);
            if (sentAgainAt < 0 && (written += pty.readAvailable()).size() > dumpRead.frame.size())
                sentAgainAt = at;
        }
        while (sentAgainAt < 0 && at < 10000) {
            readAt(from, QByteArray(), at += 10);
            QTest::qWait(1);
            if ((written += pty.readAvailable()).size() > dumpRead.frame.size())
                sentAgainAt = at;
        }
        QTRY_VERIFY((written += pty.readAvailable()).size() >= 2 * dumpRead.frame.size());
        QCOMPARE(written.toHex(), dumpRead.frame.repeated(2).toHex());
        QVERIFY(recorder.frames.isEmpty());
        // Fallen behind after about 0.77 s; the time-out counts from there.
        QVERIFY2(sentAgainAt >= 700 + 2500 && sentAgainAt <= 900 + 2500, qPrintable(QString::number(sentAgainAt)));
        for (int pos = 0; pos < answer.size(); pos += 115)
            readAt(from, answer.mid(pos, 115), at += 10);
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), payload.toHex());
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(65u, true));
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // A device that hangs mid-answer: the head of an answer announcing
    // 32,512 bytes, then one noise byte every 400 or 300 ms and nothing
    // more; over UDP its meters still flow. The answer falls behind the
    // slowest pace and is given up; the request goes out five times and its
    // destination is given up within seconds (the program's network box),
    // the edit queued behind it reported lost, never sent.
    void aDeviceThatHangsMidAnswerIsGivenUp_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("noiseEveryMs");
        QTest::newRow("serial, a noise byte every 400 ms") << "serial" << 400;
        QTest::newRow("serial, a noise byte every 300 ms") << "serial" << 300;
        QTest::newRow("UDP, a noise byte every 400 ms, meters flowing") << "udp" << 400;
    }
    void aDeviceThatHangsMidAnswerIsGivenUp()
    {
        QFETCH(QString, line);
        QFETCH(int, noiseEveryMs);
        const bool serial = line == QLatin1String("serial");
        LinkTest::PtyPair pty;
        SendType from = toDevice;
        if (serial)
            from = openFakeClockedSerial(pty);
        else
            startFakeClock();
        QVERIFY(!from.ip.isEmpty());
        const SendPack heartbeat = hostPack(166, QByteArray::fromHex("FA"));  // 500 ms
        const SendPack edit = hostPack(167, QByteArray::fromHex("01000021"));
        dispose(from, heartbeat);
        dispose(from, edit);
        askForReport(from, 66);
        QByteArray written;
        const auto sends = [&] {
            if (!serial)
                return int(std::count_if(device.received.begin(), device.received.end(),
                                         [&](const FakeUdpDevice::Datagram &d) { return d.bytes == heartbeat.frame; }));
            return int((written += pty.readAvailable()).count(heartbeat.frame));
        };
        QTRY_VERIFY(sends() > 0);
        readAt(from, QByteArray::fromHex("FD32E2A67F00"), 10);
        qint64 at = 10;
        int meters = 0;
        while (recorder.timeouts.isEmpty() && at < 30000) {
            at += 10;
            QByteArray bytes;
            if ((at - 10) % noiseEveryMs == 0)
                bytes += char(0x5A);
            if (!serial && at % 100 == 0) {
                readAt(from, hostFrame(quint8(at / 100), QByteArray::fromHex("F2F5") + QByteArray(64, '\x21')), at);
                ++meters;
            }
            readAt(from, bytes, at);
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(recorder.timeouts.size(), 1);
        QCOMPARE(recorder.frames.size(), meters);  // over UDP every meter came out
        // Fallen behind half a second after the head, then five sends 500 ms apart.
        QVERIFY2(at <= 4000, qPrintable(QString::number(at)));
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(66u, false));
        if (serial) {
            QCOMPARE(writtenBeforeMarker(pty, from, written).toHex(), heartbeat.frame.repeated(5).toHex());
        } else {
            QTRY_COMPARE(sends(), 5);
            for (const FakeUdpDevice::Datagram &d : qAsConst(device.received))
                QVERIFY(d.bytes != edit.frame);
        }
    }

    // Over UDP the bytes of another device while the answer comes (70 KB,
    // more than the longest answer) are not the answer's: the 19.7 KB dump
    // at 6,000 bytes a second, past its time-out, is asked for once.
    void anotherDevicesBytesDoNotEndTheWaitForAnAnswer()
    {
        startFakeClock();
        const SendPack dumpRead = hostPack(168, QByteArray::fromHex("FFF200"));  // 2500 ms
        dispose(toDevice, dumpRead);
        askForReport(toDevice, 68);
        QTRY_COMPARE(device.received.size(), 1);
        QByteArray payload = QByteArray::fromHex("F200E1");
        for (int i = 0; payload.size() < 19700; ++i)
            payload += char(i & 0x7f);
        const QByteArray answer = LinkTest::reply(168, payload);
        qint64 at = 0;
        for (int pos = 0; pos < answer.size(); pos += 1000) {
            readAt(toDevice, answer.mid(pos, 1000), at += 166);
            if (pos == 0)
                for (int k = 0; k < 70; ++k)
                    readAt(toOther, QByteArray(1000, '\0'), at + 1);
        }
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), payload.toHex());
        QTRY_COMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports.first(), qMakePair(68u, true));
        QCOMPARE(datagramsBeforeMarker(device, toDevice, hostPack(169, QByteArray::fromHex("FA"))), 1);
    }

    // Over UDP the dump reply whose coefficients put its own head (header,
    // its request's number and its length) at a datagram's start: the
    // worker tells the cutter the answer it awaits and when it sent the
    // request, and the reply, begun after that send, is taken whole, once.
    void theAwaitedAnswersOwnHeadAtADatagramsStartIsItsPayload()
    {
        const SendPack dumpRead = hostPack(171, QByteArray::fromHex("FFF200"));
        QByteArray payload = QByteArray::fromHex("F200E1") + QByteArray(2400, '\x21');
        const QByteArray head = LinkTest::reply(171, payload).left(6);
        payload.replace(1000 - 6, head.size(), head);
        const QByteArray answer = LinkTest::reply(171, payload);
        QVERIFY(answer.mid(1000).startsWith(head));
        device.answer = [this, dumpRead, answer](const QByteArray &bytes) {
            if (bytes == dumpRead.frame)
                for (int at = 0; at < answer.size(); at += 1000)
                    device.sendToHost(answer.mid(at, 1000));
        };
        dispose(toDevice, dumpRead);
        askForReport(toDevice, 71);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 5000);
        QCOMPARE(recorder.reports.first(), qMakePair(71u, true));
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), payload.toHex());
        QCOMPARE(device.received.size(), 1);
    }

    // Over UDP a table's answer loses its middle datagram; the request is
    // sent again at its time-out, and the new answer's first datagram is
    // exactly as long as what the first misses, its last byte the sum the
    // first would need: it begins with the first's own head, so it is not
    // the first's rest. The new table alone is passed on, once.
    void aResentAnswerIsNotTheRestOfTheFirst()
    {
        const SendPack tableRead = hostPack(170, QByteArray::fromHex("FFD40101"));  // 500 ms
        const auto table = [](int step) {
            QByteArray t = QByteArray::fromHex("F2D401010201");
            for (int i = 0; t.size() < 2058; ++i)
                t += char((i * step) & 0x7f);
            return t;
        };
        const QByteArray first = LinkTest::reply(170, table(7));
        QByteArray secondTable = table(11);
        constexpr int head = 6;
        quint8 mixed = LinkTest::sumOf(first.mid(head, 1000 - head));
        mixed = quint8(mixed + LinkTest::sumOf(first.mid(2000, 65)));
        mixed = quint8(mixed + LinkTest::sumOf(LinkTest::reply(170, secondTable).left(999)));
        secondTable[999 - head] = char(mixed);
        const QByteArray second = LinkTest::reply(170, secondTable);
        device.answer = [this, tableRead, first, second](const QByteArray &bytes) {
            if (bytes != tableRead.frame)
                return;
            if (device.received.size() == 1) {
                device.sendToHost(first.left(1000));
                device.sendToHost(first.mid(2000));  // the middle one is lost
            } else if (device.received.size() == 2) {
                for (int at = 0; at < second.size(); at += 1000)
                    device.sendToHost(second.mid(at, 1000));
            }
        };
        dispose(toDevice, tableRead);
        askForReport(toDevice, 70);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 5000);
        QCOMPARE(recorder.reports.first(), qMakePair(70u, true));
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second.toHex(), secondTable.toHex());
        QCOMPARE(device.received.size(), 2);
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // A reply is handled once: a request answered only after its resend gets
    // both answers, the second while the next request is in flight; only
    // the first is passed on, and the next request's own acknowledgement
    // still counts.
    void aReplyIsPassedOnOnce()
    {
        const SendPack read = hostPack(150, QByteArray::fromHex("FFF8"));  // 100 ms
        const SendPack next = hostPack(151, QByteArray::fromHex("01000021"));
        const QByteArray answer = LinkTest::reply(150, QByteArray::fromHex("F8AB"));
        device.answer = [this, read, next, answer](const QByteArray &bytes) {
            if (bytes == read.frame && device.received.size() == 2) {
                device.sendToHost(answer);  // late, for the first send
            } else if (bytes == next.frame) {
                device.sendToHost(answer);  // for the second send, later still
                device.sendToHost(LinkTest::ack(151));
            }
        };
        dispose(toDevice, read);
        dispose(toDevice, next);
        askForReport(toDevice, 51);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 5000);
        QCOMPARE(recorder.reports.first(), qMakePair(51u, true));
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.first().second, QByteArray::fromHex("F8AB"));
        const QList<QByteArray> taken = device.hostPayloads();
        QVERIFY(taken.size() >= 3 && taken.count(read.frame.mid(6, 2)) == taken.size() - 1);
        QCOMPARE(taken.last(), next.frame.mid(6, 4));
        QVERIFY(recorder.timeouts.isEmpty());
    }

    // With nothing in flight, a device frame cut off, a frame inside its
    // datagram (its payload's), and a meter frame in a datagram of its own
    // beside it (held: it may be the cut-off frame's bytes): the cut-off
    // frame waits until its bytes have stopped for the quiet gap and goes
    // with its payload; the meter frame is then passed on and answered,
    // what its payload held never.
    void aCutOffDeviceFrameIsGivenUpWhileNothingIsInFlight()
    {
        device.answer = acknowledging(device);
        dispose(toDevice, hostPack(132, QByteArray::fromHex("FA")));  // the device is one the worker wrote to
        askForReport(toDevice, 32);
        QTRY_COMPARE(recorder.reports.size(), 1);
        device.clear();
        const QByteArray inside = QByteArray::fromHex("F2FB") + QByteArray(20, '\x44');
        const QByteArray meters = QByteArray::fromHex("F2F5") + QByteArray(20, '\x33');
        const qint64 sentAt = recorder.clock.elapsed();
        device.sendToHost(QByteArray::fromHex("AD21561100C80102") + hostFrame(17, inside));
        QTest::qWait(100);
        device.sendToHost(hostFrame(18, meters));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.frames.size(), 1, 3000);
        const qint64 passedAt = recorder.clock.elapsed();
        QCOMPARE(recorder.frames.at(0).second, meters);
        QVERIFY2(passedAt - sentAt >= FrameCutting::quietGapMs, qPrintable(QString::number(passedAt - sentAt)));
        QTRY_COMPARE(device.received.size(), 1);
        QCOMPARE(device.received.at(0).bytes, LinkTest::ack(18));
        QTest::qWait(FrameCutting::quietGapMs);
        QCOMPARE(recorder.frames.size(), 1);
        QCOMPARE(device.received.size(), 1);
    }

    // Over UDP an acknowledgement from another device, with the number of
    // the frame in flight, leaves that frame waiting.
    void anAcknowledgementFromAnotherDeviceLeavesTheFrameWaiting()
    {
        other.answer = acknowledging(other);
        dispose(toOther, hostPack(135, QByteArray::fromHex("FA")));  // both are devices the worker wrote to
        askForReport(toOther, 35);
        QTRY_COMPARE(recorder.reports.size(), 1);
        const SendPack request = hostPack(136, QByteArray::fromHex("01000077"));
        device.answer = [this](const QByteArray &) {
            if (device.received.size() == 1)
                other.sendTo(device.hostPortSeen(), LinkTest::ack(136));  // the device itself stays silent
        };
        dispose(toDevice, request);
        askForReport(toDevice, 36);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 2, 5000);
        QCOMPARE(recorder.reports.last(), qMakePair(36u, false));
        QCOMPARE(recorder.timeouts.size(), 1);
        QTRY_COMPARE(device.received.size(), 5);
    }

    // Two pseudo-terminals: a request for A and a report behind it wait
    // while A stays silent, and the worker is opened on B, as a search does
    // when it moves on. Nothing of A's is written to B, B's acknowledgement
    // with the number of A's frame does not end it, and the report comes
    // back lost; a request for B then goes to B and its acknowledgement
    // counts.
    void aSerialRequestGoesOnlyToItsPortAndOnlyItsPortAnswersIt()
    {
        LinkTest::PtyPair a, b;
        QVERIFY(a.isOpen() && b.isOpen());
        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, a.slaveName), Q_ARG(int, 115200));
        QTRY_COMPARE(statusCount(a.slaveName, QStringLiteral("INIT_DONE")), 1);
        const SendType toA{PortType::serial, a.slaveName}, toB{PortType::serial, b.slaveName};
        const SendPack forA = hostPack(140, QByteArray::fromHex("01000066"));
        dispose(toA, forA);
        askForReport(toA, 41);
        QByteArray atA;
        QTRY_VERIFY((atA += a.readAvailable()).size() >= forA.frame.size());
        QCOMPARE(atA, forA.frame);

        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, b.slaveName), Q_ARG(int, 115200));
        QTRY_COMPARE(statusCount(b.slaveName, QStringLiteral("INIT_DONE")), 1);
        a.readAvailable();  // a resend written before A closed
        b.write(LinkTest::ack(140));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.reports.size(), 1, 5000);
        QCOMPARE(recorder.reports.first(), qMakePair(41u, false));
        QCOMPARE(recorder.timeouts.size(), 1);
        QCOMPARE(recorder.timeouts.first().ip, a.slaveName);
        syncWithThreadOf(worker);
        QCOMPARE(b.readAvailable().toHex(), QByteArray());

        const SendPack forB = hostPack(141, QByteArray::fromHex("01000067"));
        dispose(toB, forB);
        askForReport(toB, 42);
        QByteArray atB;
        QTRY_VERIFY((atB += b.readAvailable()).size() >= forB.frame.size());
        QCOMPARE(atB, forB.frame);
        b.write(LinkTest::ack(141));
        QTRY_COMPARE(recorder.reports.size(), 2);
        QCOMPARE(recorder.reports.last(), qMakePair(42u, true));
        QCOMPARE(a.readAvailable().toHex(), QByteArray());  // nothing more for A: it is not open
    }

    void serialPortOverAPseudoTerminal()
    {
        LinkTest::PtyPair pty;
        QVERIFY(pty.isOpen());
        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, QStringLiteral("/dev/no-such-port")),
                                  Q_ARG(int, 115200));
        QVERIFY(openSerialPort(pty.slaveName));
        QCOMPARE(statusCount(QStringLiteral("/dev/no-such-port"), QStringLiteral("INIT_ERROR")), 1);

        const SendType toSerial{PortType::serial, pty.slaveName};
        const SendPack first = hostPack(120, QByteArray::fromHex("FFF7"));
        const SendPack second = hostPack(121, QByteArray::fromHex("01010203"));
        dispose(toSerial, first);
        dispose(toSerial, second);
        QByteArray got;
        QTRY_VERIFY((got += pty.readAvailable()).size() >= first.frame.size());
        QCOMPARE(got, first.frame);
        // The reply arrives in two writes; the payload comes out whole.
        const QByteArray answer = LinkTest::reply(120, QByteArray::fromHex("F7A406"));
        pty.write(answer.left(4));
        QTest::qWait(30);
        pty.write(answer.mid(4));
        QTRY_COMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.at(0).first, toSerial);
        QCOMPARE(recorder.frames.at(0).second, QByteArray::fromHex("F7A406"));
        got.clear();
        QTRY_VERIFY((got += pty.readAvailable()).size() >= second.frame.size());
        QCOMPARE(got, second.frame);
    }

    // Mend: a partial frame left by one session never prefixes the next.
    void serialReceiveBufferIsClearedOnCloseAndInit()
    {
        LinkTest::PtyPair pty;
        QVERIFY(openSerialPort(pty.slaveName));
        pty.write(QByteArray::fromHex("AD215605000AF2F5"));  // a frame cut short
        QTest::qWait(50);
        QMetaObject::invokeMethod(worker, "Close", Qt::BlockingQueuedConnection);
        QMetaObject::invokeMethod(worker, "onDeviceInit", Q_ARG(QString, pty.slaveName), Q_ARG(int, 115200));
        QTRY_COMPARE(statusCount(pty.slaveName, QStringLiteral("INIT_DONE")), 2);
        pty.readAvailable();
        const QByteArray payload = QByteArray::fromHex("F1007E");
        pty.write(hostFrame(33, payload));
        QTRY_COMPARE(recorder.frames.size(), 1);
        QCOMPARE(recorder.frames.at(0).second, payload);
        QByteArray got;
        QTRY_VERIFY((got += pty.readAvailable()).size() >= 6);
        QCOMPARE(got, LinkTest::ack(33));
        // The acknowledgement leaves while the worker cuts what it read; once
        // it has done so, every frame it passes on has reached the recorder.
        syncWithThreadOf(worker);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(recorder.frames.size(), 1);
    }
};

std::atomic<qint64> TestCommunicationExecute::fakeNowMs{0};

QTEST_GUILESS_MAIN(TestCommunicationExecute)
#include "tst_communicationexecute.moc"
