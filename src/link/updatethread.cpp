#include "link/updatethread.h"

#include "core/threadstop.h"
#include "link/updatetransfer.h"

#include <QThread>

UpdateThread::UpdateThread(QObject *parent)
    : QObject(parent)
{
    m_transfer = new UpdateTransfer;
    // Queued: the reports arrive in this object's thread.
    connect(m_transfer, &UpdateTransfer::progress, this, &UpdateThread::progress);
    connect(m_transfer, &UpdateTransfer::error, this, &UpdateThread::error);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("UpdateThread"));
    m_transfer->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

UpdateThread::~UpdateThread()
{
    // The port goes in the worker's thread; the transfer object, and with it
    // its connections to this one, here once the worker is joined.
    UpdateTransfer *transfer = m_transfer;
    stopAndJoin(transfer, m_thread, [transfer] { transfer->closeSerial(); });
    delete m_transfer;
    delete m_thread;
}

void UpdateThread::setResendInterval(int ms)
{
    m_transfer->resendIntervalMs = ms;
}

void UpdateThread::setErasePause(int ms)
{
    m_transfer->erasePauseMs = ms;
}

void UpdateThread::init(QString flag, QString PortName, int BaudRate)
{
    m_transfer->setPending(flag, PortName, BaudRate);
    QMetaObject::invokeMethod(m_transfer, "startPending", Qt::QueuedConnection);
}

void UpdateThread::closeSerial()
{
    QMetaObject::invokeMethod(m_transfer, "closeSerial", Qt::QueuedConnection);
}
