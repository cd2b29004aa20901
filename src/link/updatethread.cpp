#include "link/updatethread.h"

#include "core/threadstop.h"
#include "link/updatetransfer.h"

#include <QThread>

UpdateThread::UpdateThread(QObject *parent)
    : QObject(parent)
{
    m_transfer = new UpdateTransfer;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("UpdateThread"));
    m_transfer->moveToThread(m_thread);
    // Deleted in its thread as the thread ends: port and timer go with it.
    connect(m_thread, &QThread::finished, m_transfer, &QObject::deleteLater);
    // Queued: the reports arrive in this object's thread.
    connect(m_transfer, &UpdateTransfer::progress, this, &UpdateThread::progress);
    connect(m_transfer, &UpdateTransfer::error, this, &UpdateThread::error);
    m_thread->start(QThread::InheritPriority);
}

UpdateThread::~UpdateThread()
{
    stopThread(m_thread);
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
    UpdateTransfer *transfer = m_transfer;
    QMetaObject::invokeMethod(
        transfer, [transfer, flag, PortName, BaudRate] { transfer->init(flag, PortName, BaudRate); },
        Qt::QueuedConnection);
}

void UpdateThread::closeSerial()
{
    UpdateTransfer *transfer = m_transfer;
    QMetaObject::invokeMethod(transfer, [transfer] { transfer->closeSerial(); }, Qt::QueuedConnection);
}
