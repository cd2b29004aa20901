#include "link/krsenddatahandle.h"

#include "core/threadstop.h"
#include "link/communicationexecute.h"
#include "link/linklogging.h"
#include "link/sendqueue.h"
#include "link/sendrules.h"

#include <QMutexLocker>
#include <QThread>

KRSendDatahandle *KRSendDatahandle::getInstance()
{
    static KRSendDatahandle *instance = nullptr;
    if (!instance) {
        instance = new KRSendDatahandle;
        connect(instance, &KRSendDatahandle::sigUpdateWrite, CommunicationExecute::getInstance(),
                &CommunicationExecute::onUpdateWrite);
    }
    return instance;
}

KRSendDatahandle::KRSendDatahandle()
{
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("send stage"));
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
    stopThreadAtQuit(this, [this] { shutdown(); });
}

void KRSendDatahandle::shutdown()
{
    stopThread(m_thread);
}

void KRSendDatahandle::onDisposeData(SendType type, SendPack pack)
{
    qCDebug(lcLinkFrames) << "ip地址:" << type.ip;
    QMutexLocker locker(&sendQueueMutex);

    SendMesStr request;
    request.portType = type.portType;
    request.ip = type.ip;
    request.frame = pack.frame;
    request.ackKey = pack.ackKey;
    request.timeoutMs = SendRules::replyTimeoutMs(pack.frame);
    if (request.frame.size() <= 6 || request.portType.isEmpty())
        return;

    qCDebug(lcLinkFrames) << "queue:" << hexText(request.frame);
    const QByteArray key = SendRules::mergeKey(type, request.frame);
    const int waiting = key.isEmpty() ? -1 : int(sendKeyList.indexOf(key));
    if (waiting >= 0) {
        sendQueue[waiting] = request;
    } else {
        sendQueue.append(request);
        sendKeyList.append(key);
    }
    emit sigUpdateWrite();
}
