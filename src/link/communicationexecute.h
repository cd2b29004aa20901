#pragma once

#include "core/framecutting.h"
#include "core/sendmesstr.h"
#include "core/sendtype.h"
#include "link/replywait.h"
#include "link/sendqueue.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <atomic>

class CommunicationSerialPort;
class CommunicationSocket;
class QThread;
class QTimer;

// The communication worker: the only object that writes to the transports and
// reads from them, in a thread of its own. Sends the queued requests one frame
// at a time, each only to the port or address it names, waits for each
// frame's acknowledgement from there, resends at the request's time-out and
// gives up after the fifth send. Cuts received bytes into frames per source,
// answers device-initiated frames at once and passes data frames on, and a
// reply's payload only when the reply answers the frame in flight. Each
// source's bytes are cut by a FrameCutting::FrameCutter, told the answer
// the frame in flight awaits from there; it gives up a waiting frame once
// its bytes have stopped (on the worker's clock), or once they fell behind
// the slowest pace a link takes while it is the awaited answer or, on a
// serial line, while whole frames stand behind it. A frame whose answer is
// visibly coming is not sent again (ReplyWait), its time-out on the same
// clock. A payload whose structure is broken (core/replystructure.h) is
// taken as a frame with a wrong sum.
//
// The link closes where a close request waits in the queue (the send stage
// queues one behind the frames before it), or at Close: what waits before
// it goes out at once, each frame once, and nothing of the closed link
// reaches the controller afterwards.
class CommunicationExecute : public QObject
{
    Q_OBJECT

public:
    // The shape of AllData::unpackFrame, one step of the cut: fills at most
    // one frame's worth of ack, frame and reply; true means "call again".
    using FrameParser = bool (*)(QByteArray &buffer, QByteArray &ack, QByteArray &frame, QByteArray &reply);
    // The clock the give-up times are on, in ms; null for the worker's own.
    using Clock = qint64 (*)();

    static constexpr int sendsPerMessage = 5;
    // How long a close waits for the serial port to take what it writes.
    static constexpr int closeDrainMs = 1000;

    // The process-wide worker, made on the first call (GUI thread, start-up).
    static CommunicationExecute *getInstance();

    // Releases the transports in the worker's thread, then stops and joins
    // it; run when the application quits. Idempotent.
    void shutdown();

    // A switch, set once by the main window before any transport exists:
    // while it is null each received chunk is passed on as it came; once it
    // is set, each source's bytes are cut by a FrameCutting::FrameCutter of
    // its own as the bytes come. The step it points to is never called: the
    // cutter holds the whole rule.
    std::atomic<FrameParser> frameParser{nullptr};

    // A test's clock in place of the worker's own (null restores it); the
    // give-ups and the reply time-outs are on it.
    void setClock(Clock clock) { m_clock = clock; }

    // The requests waiting to be sent; the send stage adds to it.
    SendQueue &sendQueue() { return m_sendQueue; }

signals:
    void sigReadyRead(SendType type, QByteArray data);
    void sigCheck(SendType type, QByteArray data);
    void sigDeviceStatus(SendType type, QString status);
    // The request whose fifth send went unanswered, or that could not be
    // written because the serial port it names is not the open one.
    void sigWriteTimeout(SendMesStr str);
    // The answer to a report request (SendPack::isReportRequest): answered
    // when every frame queued before it for its destination was
    // acknowledged; false when they were lost: a time-out gave that
    // destination up, the link was closed, or the request had no destination.
    void sigWriteReport(quint32 ticket, bool answered);
    // A close could not write this many of the frames that waited for it
    // (their serial port was not the open one, or did not take their
    // bytes in time).
    void sigUnsentAtClose(int frames);
    void sigUDPScoketState(QString sta);

public slots:
    void onUpdateWrite();
    // Closes the link at once: everything queued goes out first.
    void Close();
    void onReadData(SendType type, QByteArray data);
    void onTimeoutRewrite();
    void SerialError(QSerialPort::SerialPortError error);
    void onDeviceInit(QString Port, int Rate);
    void onUdpSocketInit();
    void onUdpSocketError(SendType type, QString error);

private slots:
    // Gives up the waiting frames whose time has come (the give-up timer).
    void onFrameWaitOver();

private:
    CommunicationExecute();

    // A source's bytes and where they came from.
    struct Received
    {
        SendType from;
        FrameCutting::FrameCutter cut;
    };

    bool isIdle() const;
    bool canWrite(const SendMesStr &message) const;
    void takeNextMessage();
    void dropUnwritable();
    // Writes the frames that waited for the close once each, answers the
    // reports among them, closes the serial port and forgets the frame in
    // flight and every byte received so far.
    void closeLink(const QList<SendMesStr> &waiting);
    // How many of the frames just written to the serial port it has not
    // taken within closeDrainMs, counted from the last.
    int undrainedFrames(const QList<int> &frameSizes);
    void onCut(const SendType &from, const QByteArray &ack, const QByteArray &frame, const QByteArray &reply);
    // A reply to the frame in flight, or a frame of the device's own, whose
    // payload is broken: dropped as one with a wrong sum would be.
    bool refusesStructure(const SendType &from, const QByteArray &frame) const;
    // A payload for the controller, through sigReadyRead.
    void passOn(const SendType &from, const QByteArray &payload);
    void scheduleFrameWait();
    // Tells each source's cutter the answer it awaits: the frame in
    // flight's, at the sources it went to; none elsewhere.
    void markAwaitedAnswer();
    // What the cutters of its destination show of the answer to the frame
    // in flight, after a read of bytesRead bytes from there (0 after a
    // give-up, a cleared buffer or a read from elsewhere); the resend follows.
    void reviewReply(int bytesRead);
    void scheduleResend();
    qint64 nowMs() const;
    void reportLost(const QList<SendMesStr> &reports);
    void clearSerialBuffers();
    void clearAllBuffers();
    void sendMessage(const SendMesStr &message);
    void writeToPort(const SendMesStr &message);
    void releaseTransports();

    SendMesStr current;
    int sendsLeft = 0;
    ReplyWait replyWait;  // for the frame in flight
    CommunicationSerialPort *serialPort = nullptr;
    CommunicationSocket *udpSocket = nullptr;
    QTimer *resendTimer = nullptr;
    QTimer *frameWaitTimer = nullptr;  // the next give-up of a waiting frame
    QElapsedTimer clock;               // the give-up times' clock
    std::atomic<Clock> m_clock{nullptr};
    QHash<QString, Received> rxSources;
    QThread *m_thread = nullptr;
    SendQueue m_sendQueue;
};
