#include "link/updatethread.h"

#include "core/threadstop.h"
#include "link/linklogging.h"
#include "link/serialportsettings.h"

#include <QFile>
#include <QMetaEnum>
#include <QThread>
#include <QTimer>

namespace {
// The boot loader erases its flash after the handshake before it takes data.
constexpr unsigned long erasePauseMs = 1000;
}

UpdateThread::UpdateThread(QObject *parent)
    : QObject(parent)
{
    // An object with a parent cannot change threads; the owner deletes it.
    setParent(nullptr);
    m_resendTimer = new QTimer(this);  // a child: moves into the thread with this object
    m_resendTimer->setSingleShot(true);
    m_resendTimer->setTimerType(Qt::PreciseTimer);
    m_resendTimer->setInterval(UpdateSession::resendIntervalMs);
    connect(m_resendTimer, &QTimer::timeout, this, &UpdateThread::onRewrite);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("UpdateThread"));
    moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

UpdateThread::~UpdateThread()
{
    // Port and timer live in the worker's thread: release them there, then join.
    QMetaObject::invokeMethod(this, [this] { shutdown(); }, Qt::BlockingQueuedConnection);
    stopThread(m_thread);
    delete m_thread;
}

void UpdateThread::shutdown()
{
    m_session.abort();
    m_resendTimer->stop();
    closeSerial();
}

void UpdateThread::init(QString flag, QString PortName, int BaudRate)
{
    m_session.abort();
    m_resendTimer->stop();

    // Read-only: the image is never written to.
    QByteArray image;
    QFile file(flag);
    if (file.open(QIODevice::ReadOnly)) {
        image = file.readAll();
        file.close();
    }
    if (image.isEmpty()) {
        qCWarning(lcLinkUpdate) << "image missing, unreadable or empty:" << flag;
        emit error(UpdateSession::BadImage);
        return;
    }
    if (!openSerial(PortName, BaudRate)) {
        qCWarning(lcLinkUpdate) << "cannot open" << PortName;
        emit error(UpdateSession::NoAnswer);
        return;
    }
    qCDebug(lcLinkUpdate) << "sending" << image.size() << "bytes to" << PortName;
    carryOut(m_session.start(image));
}

bool UpdateThread::openSerial(const QString &portName, int baudRate)
{
    if (!m_port) {
        m_port = new QSerialPort(this);
        connect(m_port, &QSerialPort::readyRead, this, &UpdateThread::onReadData);
        connect(m_port, &QSerialPort::errorOccurred, this, &UpdateThread::onSerialError);
    }
    return openWithDeviceSettings(*m_port, portName, baudRate);
}

void UpdateThread::closeSerial()
{
    if (!m_port)
        return;
    m_session.abort();
    m_resendTimer->stop();
    m_port->close();
    delete m_port;
    m_port = nullptr;
}

void UpdateThread::onRewrite()
{
    carryOut(m_session.onTimeout());
}

void UpdateThread::onReadData()
{
    if (!m_port)
        return;
    QByteArray bytes = m_port->readAll();
    while (m_port->bytesAvailable() > 0)
        bytes += m_port->readAll();
    qCDebug(lcLinkUpdate) << "received" << bytes.toHex(' ');
    carryOut(m_session.onReply(bytes));
}

void UpdateThread::onSerialError(QSerialPort::SerialPortError er)
{
    if (er == QSerialPort::NoError)
        return;
    qCWarning(lcLinkUpdate) << "UpdateThread::onSerialError"
                        << QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(er);
    carryOut(m_session.onPortError());
    // A port whose device went away keeps signalling; it is of no more use.
    const bool lost = er == QSerialPort::ResourceError || er == QSerialPort::ReadError
                      || er == QSerialPort::WriteError;
    if (lost && m_port && m_port->isOpen())
        m_port->close();
}

void UpdateThread::carryOut(const UpdateSession::Step &step)
{
    using Timer = UpdateSession::Step::Timer;
    if (step.timer == Timer::Stop || step.pauseFirst)
        m_resendTimer->stop();
    if (step.progress >= 0)
        emit progress(step.progress);
    if (step.pauseFirst)
        QThread::msleep(erasePauseMs);
    if (!step.write.isEmpty() && m_port) {
        qCDebug(lcLinkUpdate) << "send" << step.write.toHex(' ');
        m_port->write(step.write);
    }
    if (step.timer == Timer::Start)
        m_resendTimer->start();
    if (step.error != 0)
        emit error(step.error);
}
