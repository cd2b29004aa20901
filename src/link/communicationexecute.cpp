#include "link/communicationexecute.h"

#include "core/replystructure.h"
#include "core/threadhandover.h"
#include "core/threadstop.h"
#include "link/communicationserialport.h"
#include "link/communicationsocket.h"
#include "link/endpointmatch.h"
#include "link/linklogging.h"

#include <QElapsedTimer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QVector>

namespace {

bool isSendable(const SendMesStr &message)
{
    return !message.frame.isEmpty() && !message.portType.isEmpty()
        && quint32(message.timeoutMs) > 9;
}

QString sourceKey(const SendType &type)
{
    return type.ip.isEmpty() ? type.portType : type.portType + QLatin1Char(':') + type.ip;
}

}  // namespace

CommunicationExecute *CommunicationExecute::getInstance()
{
    static CommunicationExecute *instance = nullptr;
    if (!instance)
        instance = new CommunicationExecute;
    return instance;
}

CommunicationExecute::CommunicationExecute()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("communication worker"));
    moveToThread(m_thread);
    resendTimer = new QTimer;
    resendTimer->setSingleShot(true);
    resendTimer->moveToThread(m_thread);
    connect(resendTimer, &QTimer::timeout, this, &CommunicationExecute::onTimeoutRewrite);
    frameWaitTimer = new QTimer;
    frameWaitTimer->setSingleShot(true);
    frameWaitTimer->setTimerType(Qt::PreciseTimer);
    frameWaitTimer->moveToThread(m_thread);
    connect(frameWaitTimer, &QTimer::timeout, this, &CommunicationExecute::onFrameWaitOver);
    clock.start();
    m_thread->start(QThread::InheritPriority);
    stopThreadAtQuit(this, [this] { shutdown(); });
}

void CommunicationExecute::shutdown()
{
    if (m_thread->isRunning())
        stopAndJoin(this, m_thread, [this] { releaseTransports(); });
}

void CommunicationExecute::releaseTransports()
{
    resendTimer->stop();
    frameWaitTimer->stop();
    sendsLeft = 0;
    replyWait.clear();
    delete serialPort;
    serialPort = nullptr;
    delete udpSocket;
    udpSocket = nullptr;
}

// A frame is in flight from its first send until it is answered, the
// time-out after its last send has been handled, or the link is closed.
bool CommunicationExecute::isIdle() const
{
    return !replyWait.waiting();
}

void CommunicationExecute::clearSerialBuffers()
{
    for (auto it = rxSources.begin(); it != rxSources.end(); ++it) {
        if (it.key() == PortType::serial || it.key().startsWith(PortType::serial + QLatin1Char(':')))
            it.value().cut.clear();
    }
    reviewReply(0);  // an answer that was coming there is gone
}

void CommunicationExecute::clearAllBuffers()
{
    for (Received &source : rxSources)
        source.cut.clear();
    scheduleFrameWait();
}

bool CommunicationExecute::canWrite(const SendMesStr &message) const
{
    if (message.portType != PortType::serial)
        return true;  // the UDP transport is made on the first write
    return serialPort && serialPort->port() && serialPort->port()->isOpen()
        && serialPort->portName() == message.ip;
}

// A request for a serial port that is not the open one is never written:
// it ends at once as one that got no answer, and what waits for its
// destination is lost with it.
void CommunicationExecute::dropUnwritable()
{
    qCDebug(lcLinkFrames) << "port not open, request dropped" << current.ip << hexText(current.frame);
    sendsLeft = 0;
    emit sigWriteTimeout(current);
    reportLost(m_sendQueue.clearFor(current.portType, current.ip));
}

void CommunicationExecute::takeNextMessage()
{
    replyWait.clear();
    for (;;) {
        // A close request first stays in the queue: onUpdateWrite, which the
        // send stage asks for behind it, closes the link.
        current = m_sendQueue.takeFirst();
        if (current.isReportRequest()) {
            // Everything queued before it for its destination went out and was
            // acknowledged: one frame is in flight at a time, and a time-out
            // or a drop clears the destination's queue, this request included.
            qCDebug(lcLinkFrames) << "report" << current.reportTicket << current.ip;
            emit sigWriteReport(current.reportTicket, !current.portType.isEmpty());
            continue;
        }
        if (!isSendable(current) || canWrite(current))
            break;
        dropUnwritable();
    }
    sendsLeft = isSendable(current) ? sendsPerMessage : 0;
    if (sendsLeft > 0) {
        --sendsLeft;
        sendMessage(current);
    }
}

void CommunicationExecute::sendMessage(const SendMesStr &message)
{
    qCDebug(lcLinkFrames) << "检查延时1" << message.timeoutMs;
    writeToPort(message);
    replyWait.sent(nowMs(), message.timeoutMs);
    resendTimer->start(message.timeoutMs);
}

void CommunicationExecute::writeToPort(const SendMesStr &message)
{
    if (message.frame.isEmpty())
        return;
    qCDebug(lcLinkFrames) << "data.type.prot" << udpSocket << message.portType << hexText(message.frame);
    if (message.portType == PortType::serial) {
        if (canWrite(message))  // only to the port it names
            serialPort->port()->write(message.frame);
    } else if (message.portType == PortType::udp) {
        if (!udpSocket)
            onUdpSocketInit();
        udpSocket->write(SendType{message.portType, message.ip}, message.frame);
        qCDebug(lcLinkFrames) << "data.type.prot" << message.frame.size() << message.ip << message.portType
                        << hexText(message.frame);
    }
}

void CommunicationExecute::onUpdateWrite()
{
    bool closes = false;
    const QList<SendMesStr> beforeClose = m_sendQueue.takeThroughClose(&closes);
    if (closes) {
        closeLink(beforeClose);
        takeNextMessage();  // what was queued behind the close
        return;
    }
    const bool idle = isIdle();
    qCDebug(lcLinkFrames) << "准备发送数据" << idle;
    if (!idle)
        return;
    qCDebug(lcLinkFrames) << "准备发送数据2";
    takeNextMessage();
    qCDebug(lcLinkFrames) << "准备发送数据3" << hexText(current.frame);
}

void CommunicationExecute::onTimeoutRewrite()
{
    const qint64 due = replyWait.resendAtMs();
    if (due < 0)
        return;  // nothing in flight, or its answer is coming
    if (nowMs() < due) {
        scheduleResend();  // early, as a coarse timer may be, or counting from the answer's last bytes
        return;
    }
    qCDebug(lcLinkFrames) << "重发";
    if (sendsLeft > 0 && !canWrite(current)) {  // its port was closed or another opened
        dropUnwritable();
        takeNextMessage();
        return;
    }
    if (sendsLeft > 0) {
        --sendsLeft;
        sendMessage(current);
        return;
    }
    qCDebug(lcLinkFrames) << "重发超时";
    emit sigWriteTimeout(current);
    // Only this destination is lost; requests for another one go on.
    reportLost(m_sendQueue.clearFor(current.portType, current.ip));
    takeNextMessage();
}

void CommunicationExecute::reportLost(const QList<SendMesStr> &reports)
{
    for (const SendMesStr &report : reports)
        emit sigWriteReport(report.reportTicket, false);
}

void CommunicationExecute::onReadData(SendType type, QByteArray data)
{
    if (type.portType.isEmpty())
        return;
    qCDebug(lcLinkFrames) << "接收数据" << data.size() << hexText(data);
    const QString key = sourceKey(type);
    const FrameParser parser = frameParser.load();
    if (!parser) {
        const QByteArray buffer = rxSources.value(key).cut.bytes() + data;
        if (!buffer.isEmpty())
            passOn(type, buffer);
        return;
    }
    Received &source = rxSources[key];
    source.from = type;
    // The UDP transport passes each datagram on its own.
    source.cut.setLine(type.portType == PortType::udp ? FrameCutting::Line::Datagrams : FrameCutting::Line::Serial);
    markAwaitedAnswer();
    source.cut.receive(data, nowMs(), [&](const QByteArray &ack, const QByteArray &frame, const QByteArray &reply) {
        onCut(type, ack, frame, reply);
    });
    reviewReply(EndpointMatch::sameEndpoint(type, SendType{current.portType, current.ip}) ? int(data.size()) : 0);
    scheduleFrameWait();
}

void CommunicationExecute::onCut(const SendType &from, const QByteArray &ack, const QByteArray &frame,
                                 const QByteArray &reply)
{
    // A reply answers the frame in flight, and only from where it went. One
    // that answers nothing in flight (a late one to a frame answered or
    // given up before, a second one to a frame sent again, one to a frame
    // of a link closed since) is dropped with its payload: a reply is
    // handled once.
    const bool answersCurrent = !ack.isEmpty() && ack == current.ackKey
        && EndpointMatch::sameEndpoint(from, SendType{current.portType, current.ip});
    if (!ack.isEmpty() && !answersCurrent) {
        if (!frame.isEmpty())
            qCDebug(lcLinkFrames) << "reply to no frame in flight dropped" << hexText(ack) << frame.size();
        return;
    }
    if (refusesStructure(from, frame))
        return;
    if (!reply.isEmpty())
        writeToPort(SendMesStr{from.portType, from.ip, reply, QByteArray(), 0});
    if (!frame.isEmpty())
        passOn(from, frame);
    if (answersCurrent) {
        resendTimer->stop();
        takeNextMessage();
    }
}

// An answer with a broken structure leaves its frame in flight, sent again
// at its time-out; a device's own frame so broken is not acknowledged.
// Either way nothing of it reaches the controller, as with a wrong sum.
bool CommunicationExecute::refusesStructure(const SendType &from, const QByteArray &frame) const
{
    if (frame.isEmpty() || ReplyStructure::whole(frame))
        return false;
    qCDebug(lcLinkFrames) << "payload with a broken structure dropped, as with a wrong sum" << from.ip
                          << frame.size() << hexText(frame.left(8));
    return true;
}

void CommunicationExecute::passOn(const SendType &from, const QByteArray &payload)
{
    // The controller's copy ends inside Qt, where ThreadSanitizer does not
    // see it, so this thread's last reference could look unordered against
    // the controller's reads: the controller gets bytes of its own, whose
    // reference here goes unrecorded (core/threadhandover.h).
    UnrecordedHandover handover;
    const QByteArray own(payload.constData(), payload.size());
    emit sigReadyRead(from, own);
}

void CommunicationExecute::onFrameWaitOver()
{
    if (frameParser.load()) {
        const qint64 now = nowMs();
        markAwaitedAnswer();
        for (auto it = rxSources.begin(); it != rxSources.end(); ++it) {
            const SendType from = it->from;
            const bool gaveUp = it->cut.giveUpIfDue(
                now, [&](const QByteArray &ack, const QByteArray &frame, const QByteArray &reply) {
                    onCut(from, ack, frame, reply);
                });
            if (gaveUp)
                qCDebug(lcLinkFrames) << "waiting frame given up" << it.key();
        }
        reviewReply(0);
    }
    scheduleFrameWait();
}

// The answer to the frame in flight is coming while a frame with its head
// (FD 32 E2 and the frame's sequence number) waits at the front of the
// cutter of the source the frame went to: its time-out waits (ReplyWait).
void CommunicationExecute::reviewReply(int bytesRead)
{
    if (!replyWait.waiting() || current.ackKey.isEmpty())
        return;
    const SendType to{current.portType, current.ip};
    bool answerWaits = false;
    qint64 bytesAtMs = -1;
    for (const Received &source : qAsConst(rxSources)) {
        if (EndpointMatch::sameEndpoint(source.from, to) && source.cut.waitingHead().startsWith(current.ackKey)) {
            answerWaits = true;
            bytesAtMs = qMax(bytesAtMs, source.cut.waitingBytesAtMs());
        }
    }
    const bool held = replyWait.holds();
    const qint64 before = replyWait.resendAtMs();
    replyWait.observe(nowMs(), answerWaits, bytesAtMs, bytesRead);
    if (held != replyWait.holds())
        qCDebug(lcLinkFrames) << (held ? "answer no longer coming" : "answer coming, no resend while it does")
                              << hexText(current.ackKey);
    if (replyWait.resendAtMs() != before)
        scheduleResend();
}

// A cutter gives the awaited answer up once its bytes fell behind the
// slowest pace (a device that hangs mid-answer), and keeps its payload
// from being cut into frames; over UDP it tells the answer's own head in a
// datagram from the answer to a later send.
void CommunicationExecute::markAwaitedAnswer()
{
    const SendType to{current.portType, current.ip};
    const bool awaits = replyWait.waiting() && !current.ackKey.isEmpty();
    // The worker's own copy: the cutters keep it past the frame, whose
    // bytes the thread that built it may free.
    const QByteArray key = awaits ? QByteArray(current.ackKey.constData(), int(current.ackKey.size())) : QByteArray();
    for (Received &source : rxSources) {
        const bool there = awaits && EndpointMatch::sameEndpoint(source.from, to);
        source.cut.awaitAnswer(there ? key : QByteArray(), there ? replyWait.sentAtMs() : -1);
    }
}

void CommunicationExecute::scheduleResend()
{
    const qint64 at = replyWait.resendAtMs();
    if (at < 0)
        resendTimer->stop();
    else
        resendTimer->start(int(qBound<qint64>(0, at - nowMs(), 24 * 60 * 60 * 1000)));
}

qint64 CommunicationExecute::nowMs() const
{
    const Clock test = m_clock.load();
    return test ? test() : clock.elapsed();
}

// The timer runs to the earliest give-up; one that fires early (Qt allows
// it) gives nothing up and runs to it again.
void CommunicationExecute::scheduleFrameWait()
{
    markAwaitedAnswer();
    QVector<qint64> giveUps;
    for (const Received &source : qAsConst(rxSources))
        giveUps.append(source.cut.giveUpAtMs());
    const int ms = FrameCutting::msToNextGiveUp(giveUps, nowMs());
    if (ms < 0)
        frameWaitTimer->stop();
    else
        frameWaitTimer->start(ms);
}

void CommunicationExecute::SerialError(QSerialPort::SerialPortError error)
{
    emit sigDeviceStatus(SendType{PortType::serial, QString()},
                         QStringLiteral("SERIAL_ERROR:%1").arg(int(error)));
}

void CommunicationExecute::onDeviceInit(QString Port, int Rate)
{
    if (!serialPort) {
        serialPort = new CommunicationSerialPort(PortType::serial, nullptr);
        connect(serialPort, &CommunicationSerialPort::sigReadyRead, this, &CommunicationExecute::onReadData);
        connect(serialPort, &CommunicationSerialPort::sigCommunicationError, this,
                &CommunicationExecute::sigDeviceStatus);
    }
    // Bytes left from an earlier port or session must not prefix this one's.
    clearSerialBuffers();
    const bool opened = serialPort->init(Port, Rate);
    qCDebug(lcLinkFrames) << "测试串口初始化数据" << opened;
    emit sigDeviceStatus(SendType{PortType::serial, Port},
                         opened ? QStringLiteral("INIT_DONE") : QStringLiteral("INIT_ERROR"));
}

void CommunicationExecute::onUdpSocketInit()
{
    if (!udpSocket) {
        udpSocket = new CommunicationSocket(PortType::udp, nullptr);
        connect(udpSocket, &CommunicationSocket::sigReadyRead, this, &CommunicationExecute::onReadData);
    }
    udpSocket->init();
    // The send count is left alone: the first UDP request gets its five sends too.
    connect(udpSocket, &CommunicationSocket::sigCommunicationError, this,
            &CommunicationExecute::onUdpSocketError, Qt::UniqueConnection);
    connect(udpSocket, &CommunicationSocket::sigUDPScoketState, this,
            &CommunicationExecute::sigUDPScoketState, Qt::UniqueConnection);
}

void CommunicationExecute::onUdpSocketError(SendType type, QString error)
{
    emit sigDeviceStatus(type, error);
}

void CommunicationExecute::Close()
{
    closeLink(m_sendQueue.takeAll());
}

void CommunicationExecute::closeLink(const QList<SendMesStr> &waiting)
{
    // The frame in flight is no longer waited for: no resend, and an answer
    // to it that comes later is passed on to nobody.
    const bool inFlight = replyWait.waiting();
    const SendMesStr wasInFlight = current;
    resendTimer->stop();
    replyWait.clear();
    sendsLeft = 0;
    current = SendMesStr();

    // Destinations with a frame written and not acknowledged: a report
    // behind one of them is lost, one behind none of them is answered.
    QSet<QString> unacknowledged;
    if (inFlight)
        unacknowledged.insert(sourceKey(SendType{wasInFlight.portType, wasInFlight.ip}));
    QList<int> serialFrames;
    int unsent = 0;
    for (const SendMesStr &message : waiting) {
        const QString to = sourceKey(SendType{message.portType, message.ip});
        if (message.isReportRequest()) {
            emit sigWriteReport(message.reportTicket, !message.portType.isEmpty() && !unacknowledged.contains(to));
            continue;
        }
        if (!isSendable(message))
            continue;  // a close request behind the first
        unacknowledged.insert(to);
        if (!canWrite(message)) {
            qCDebug(lcLinkFrames) << "close: port not open, frame not sent" << message.ip << hexText(message.frame);
            ++unsent;
            continue;
        }
        qCDebug(lcLinkFrames) << "close: sent before the link closes" << hexText(message.frame);
        writeToPort(message);
        if (message.portType == PortType::serial)
            serialFrames << int(message.frame.size());
    }
    unsent += undrainedFrames(serialFrames);

    if (serialPort) {
        serialPort->close();
        delete serialPort;
        serialPort = nullptr;
    }
    // What came from the closed link and is not cut yet goes with it.
    clearAllBuffers();
    if (unsent > 0)
        emit sigUnsentAtClose(unsent);
}

int CommunicationExecute::undrainedFrames(const QList<int> &frameSizes)
{
    if (frameSizes.isEmpty() || !serialPort || !serialPort->port())
        return 0;
    QSerialPort *port = serialPort->port();
    // What the port reads meanwhile belongs to the closed link.
    const QSignalBlocker quiet(serialPort);
    QElapsedTimer waited;
    waited.start();
    while (port->bytesToWrite() > 0 && waited.elapsed() < closeDrainMs) {
        if (!port->waitForBytesWritten(int(closeDrainMs - waited.elapsed())))
            break;
    }
    qint64 left = port->bytesToWrite();
    int undrained = 0;
    for (int k = int(frameSizes.size()) - 1; k >= 0 && left > 0; --k, ++undrained)
        left -= frameSizes.at(k);
    if (undrained > 0)
        qCDebug(lcLinkFrames) << "close: the serial port did not take" << port->bytesToWrite() << "bytes";
    return undrained;
}
