/*
 * Turns send, report and close requests into SendMesStr entries for the worker's queue. Each slot
 * adds its entry first and then emits sigUpdateWrite, so the entry is already there when the
 * worker wakes. The slots run in this object's own thread when reached through queued signals,
 * which keeps requests from one sender in the order they were made.
 */
#include "link/krsenddatahandle.h"

#include "core/threadhandover.h"
#include "core/threadstop.h"
#include "link/communicationexecute.h"
#include "link/linklogging.h"
#include "link/sendqueue.h"
#include "link/sendrules.h"

#include <QThread>

KRSendDatahandle *KRSendDatahandle::getInstance()
{
    static KRSendDatahandle *instance = nullptr;
    if (!instance) {
        CommunicationExecute *worker = CommunicationExecute::getInstance();
        instance = new KRSendDatahandle(worker->sendQueue());
        UnrecordedHandover handover;  // the worker's thread runs already
        // Sender and worker live in different threads, so both connections are queued and the
        // worker's slots run in its own thread.
        connect(instance, &KRSendDatahandle::sigUpdateWrite, worker, &CommunicationExecute::onUpdateWrite);
        connect(instance, &KRSendDatahandle::sigOpenPort, worker, &CommunicationExecute::onDeviceInit);
    }
    return instance;
}

KRSendDatahandle::KRSendDatahandle(SendQueue &queue)
    : m_queue(queue)
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("send stage"));
    // Moved before the thread starts; from here on queued calls to this object wait for that
    // thread's event loop.
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    stopThreadAtQuit(this, [this] { shutdown(); });
}

void KRSendDatahandle::shutdown()
{
    stopAndJoin(this, m_thread);
}

void KRSendDatahandle::onDisposeData(SendType type, SendPack pack)
{
    qCDebug(lcLinkFrames) << "ip地址:" << type.ip;
    // Tested before the length and port checks below, which could otherwise drop a report without
    // an answer.
    if (pack.isReportRequest()) {
        // Queued whatever its destination: the worker answers every one, a
        // request without a destination with "lost".
        SendMesStr report;
        report.portType = type.portType;
        report.ip = type.ip;
        report.reportTicket = pack.reportTicket;
        qCDebug(lcLinkFrames) << "queue: report request" << pack.reportTicket;
        m_queue.add(report, QByteArray());
        emit sigUpdateWrite();
        return;
    }
    // Frames of six bytes or fewer, and those without a port type, are dropped here without a
    // signal.
    if (pack.frame.size() <= 6 || type.portType.isEmpty())
        return;

    SendMesStr request;
    request.portType = type.portType;
    request.ip = type.ip;
    request.frame = pack.frame;
    request.ackKey = pack.ackKey;
    request.timeoutMs = SendRules::replyTimeoutMs(pack.frame);

    qCDebug(lcLinkFrames) << "queue:" << hexText(request.frame);
    m_queue.add(request, SendRules::mergeKey(type, request.frame));
    emit sigUpdateWrite();
}

void KRSendDatahandle::onCloseLink()
{
    SendMesStr close;
    // The entry names no port and carries no frame; the flag alone marks it as a close.
    close.closesLink = true;
    qCDebug(lcLinkFrames) << "queue: close";
    m_queue.add(close, QByteArray());
    emit sigUpdateWrite();
}

void KRSendDatahandle::onOpenPort(QString port, int rate)
{
    // Relayed instead of sent straight to the worker: queued signals from one thread to one
    // receiver arrive in order, so the opening comes behind the wake-ups emitted before it.
    emit sigOpenPort(port, rate);
}
