#include "core/controlcore.h"

#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/hostframe.h"
#include "core/threadstop.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <limits>

namespace {
// Plain bytes, not QByteArrays: nothing the thread reads dies with static data.
constexpr char identifyRequest[] = {char(WireType::read), char(WireType::identify)};
constexpr char disconnectRequest[] = {char(WireType::online), char(0x00)};

bool payloadIs(const QByteArray &payload, const char (&bytes)[2])
{
    return payload.size() == 2 && payload[0] == bytes[0] && payload[1] == bytes[1];
}

}

ControlCore::ControlCore(QObject *parent)
    : QObject(parent)
{
    // Created before the move so that it follows the object into its thread.
    m_firReadTimer = new QTimer(this);
    m_firReadTimer->setSingleShot(true);
    // The reads wait at least the delay after a dump: a coarse timer may
    // fire up to 5 % early.
    m_firReadTimer->setTimerType(Qt::PreciseTimer);
    connect(m_firReadTimer, &QTimer::timeout, this, &ControlCore::onFirReadTimer);

    // Direct: runs in whichever thread emits, before any queued receiver sees the frame.
    connect(this, &ControlCore::sigDisposeData, this, &ControlCore::noteOutgoingFrame,
            Qt::DirectConnection);

    if (QCoreApplication::instance())
        m_stopAtQuit = stopThreadAtQuit(this, [this] { shutdown(); });
    else
        qCWarning(lcControlEdits) << "ControlCore created without an application; call shutdown() yourself";

    // Made now, before the thread can use them, so that they outlive it at exit.
    lcControlEdits();
    lcControlReplies();
    lcControlHeart();

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("ControlCore"));
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

ControlCore::~ControlCore()
{
    cancelStopAtQuit(m_stopAtQuit);
    shutdown();
}

void ControlCore::shutdown()
{
    if (!m_thread)
        return;
    m_stopped = true;
    QThread *worker = m_thread;
    m_thread = nullptr;
    if (QThread::currentThread() == worker) {
        // Cannot join ourselves: stop and let the thread object go once it has finished.
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        stopAndJoin(this, worker, [this] { stopTimers(); });
        return;
    }
    stopAndJoin(this, worker, [this] { stopTimers(); });
    delete worker;
}

void ControlCore::stopTimers()
{
    if (heartTimer)
        heartTimer->stop();
    m_firReadTimer->stop();
    m_firReadOutputs.clear();
}

// ---- heart-beat ---------------------------------------------------------------

void ControlCore::StartHeart()
{
    if (m_stopped)
        return;
    if (QThread::currentThread() != thread()) {
        // The timer must be created and started in the controller's thread.
        QMetaObject::invokeMethod(this, &ControlCore::StartHeart, Qt::QueuedConnection);
        return;
    }
    if (AllData::connectionCopy().isEmpty())
        return;
    if (!heartTimer) {
        heartTimer = new QTimer(this);
        connect(heartTimer, &QTimer::timeout, this, &ControlCore::onTimeoutHeart);
    }
    heartTimer->start(m_heartbeatMs.load());
}

void ControlCore::onTimeoutHeart()
{
    if (m_stopped)
        return;
    const SendType peer = AllData::connectionCopy();
    if (peer.isEmpty()) {
        if (heartTimer)
            heartTimer->stop();
        qCDebug(lcControlHeart) << "heart-beat stopped: no connection";
        return;
    }
    SendPack pack;
    AllData::buildHeartbeatFrame(pack, QByteArray(1, char(WireType::heartbeat)));
    emitFrame(peer, pack);
}

// ---- frames out ---------------------------------------------------------------

void ControlCore::emitFrame(const SendType &target, const SendPack &pack)
{
    emit sigDisposeData(target, pack);
    askAfterBusy(target, pack);
}

void ControlCore::onSendPayload(const SendType &target, const QByteArray &payload)
{
    if (m_stopped)
        return;
    SendPack pack;
    AllData::buildPayloadFrame(pack, payload);
    emitFrame(target, pack);
    // Nothing follows the goodbye: the edits made before it went ahead of it.
    if (payloadIs(payload, disconnectRequest))
        forgetPeer();
}

void ControlCore::onCloseLink()
{
    if (m_stopped)
        return;
    emit sigCloseLink();
}

void ControlCore::onOpenPort(const QString &port, int rate)
{
    if (m_stopped)
        return;
    emit sigOpenPort(port, rate);
}

// ---- busy reports ---------------------------------------------------------------

void ControlCore::watchBusy()
{
    m_lastOwnTicket = m_lastOwnTicket < firstOwnTicket || m_lastOwnTicket == std::numeric_limits<quint32>::max()
                          ? firstOwnTicket
                          : m_lastOwnTicket + 1;
    m_busyTicket = m_lastOwnTicket;
    m_busyAsked = false;
}

void ControlCore::askAfterBusy(const SendType &target, const SendPack &pack)
{
    if (m_busyTicket == 0 || m_busyAsked || pack.isReportRequest() || !isConnectedPeer(target))
        return;
    // Answered once the frame just sent (and anything before it) has been
    // acknowledged; lost when the device stops answering.
    SendPack report;
    report.reportTicket = m_busyTicket;
    m_busyAsked = true;
    emit sigDisposeData(target, report);
}

void ControlCore::onWriteReport(quint32 ticket, bool answered)
{
    if (m_stopped || m_busyTicket == 0 || ticket != m_busyTicket)
        return;  // another asker's, or one a later busy report replaced
    endBusyWatch();
    // A lost one: the device stopped answering, and its time-out says so.
    if (answered)
        emit sigDeviceAnswered();
}

void ControlCore::endBusyWatch()
{
    m_busyTicket = 0;
    m_busyAsked = false;
}

// ---- identification ---------------------------------------------------------------

void ControlCore::onConnectionDropped()
{
    if (m_stopped)
        return;
    {
        std::lock_guard<std::mutex> locker(m_identifyLock);
        m_identifyTargets.clear();
    }
    // The window cleared the connection already; an identify reply taken
    // before this message may have stored its endpoint again.
    AllData::clearConnection();
    forgetPeer();
    qCDebug(lcControlReplies) << "connection dropped: earlier identify requests no longer count";
}

void ControlCore::forgetPeer()
{
    m_peer = SendType();
    if (heartTimer)
        heartTimer->stop();
    m_firReadTimer->stop();
    m_firReadOutputs.clear();
    endBusyWatch();
}

SendType ControlCore::editTarget()
{
    const SendType connected = AllData::connectionCopy();
    if (!connected.isEmpty())
        m_peer = connected;
    return m_peer;
}

void ControlCore::noteOutgoingFrame(const SendType &target, const SendPack &pack)
{
    const QByteArray payload = HostFrame::payload(pack.frame);
    std::lock_guard<std::mutex> locker(m_identifyLock);
    if (payloadIs(payload, identifyRequest) && !target.isEmpty()) {
        if (!m_identifyTargets.contains(target))
            m_identifyTargets.append(target);
    } else if (payloadIs(payload, disconnectRequest)) {
        // The user disconnected: answers to earlier identify requests no longer count.
        m_identifyTargets.clear();
    }
}

bool ControlCore::isIdentifyTarget(const SendType &sender)
{
    std::lock_guard<std::mutex> locker(m_identifyLock);
    return m_identifyTargets.contains(sender);
}

bool ControlCore::isConnectedPeer(const SendType &sender) const
{
    const SendType peer = AllData::connectionCopy();
    return !peer.isEmpty() && peer == sender;
}
