#include "link/updatetransfer.h"

#include "core/regularfile.h"
#include "link/linklogging.h"
#include "link/serialportsettings.h"

#include <QMetaEnum>
#include <QThread>
#include <QTimer>

namespace {

// The report of an image that could not be taken.
int imageError(RegularFile::Status status)
{
    switch (status) {
    case RegularFile::Status::NotRegular: return UpdateSession::NotAFile;
    case RegularFile::Status::TooLarge: return UpdateSession::ImageTooLarge;
    // An image that changed during its read (a copy writing to it) cannot
    // be read as it stands: the same report as an unreadable one.
    default: return UpdateSession::BadImage;
    }
}

} // namespace

UpdateTransfer::UpdateTransfer()
{
    m_resendTimer = new QTimer(this);  // a child: moves into the thread with this object
    m_resendTimer->setSingleShot(true);
    m_resendTimer->setTimerType(Qt::PreciseTimer);
    connect(m_resendTimer, &QTimer::timeout, this, &UpdateTransfer::onRewrite);
}

void UpdateTransfer::setPending(const QString &flag, const QString &portName, int baudRate)
{
    std::lock_guard<std::mutex> lock(m_pendingLock);
    m_pending.append(Pending{flag, portName, baudRate});
}

void UpdateTransfer::startPending()
{
    Pending next;
    {
        std::lock_guard<std::mutex> lock(m_pendingLock);
        if (m_pending.isEmpty())
            return;
        next = m_pending.takeFirst();
    }
    init(next.flag, next.portName, next.baudRate);
}

void UpdateTransfer::init(const QString &flag, const QString &portName, int baudRate)
{
    m_session.abort();
    m_resendTimer->stop();

    // A regular file of at most the cap, opened without blocking: a FIFO or
    // a device is refused at once instead of holding the worker (and the
    // dialog that waits for it) until something writes to it.
    QByteArray image;
    m_imagePath = flag;
    const RegularFile::Status read = RegularFile::read(flag, UpdateSession::maxImageBytes, image, &m_imageStamp);
    if (read != RegularFile::Status::Ok || image.isEmpty()) {
        qCWarning(lcLinkUpdate) << "image refused:"
                                << (read == RegularFile::Status::Ok ? "empty" : RegularFile::statusText(read)) << flag;
        emit error(imageError(read));
        return;
    }
    if (!openSerial(portName, baudRate)) {
        qCWarning(lcLinkUpdate) << "cannot open" << portName;
        emit error(UpdateSession::NoAnswer);
        return;
    }
    qCDebug(lcLinkUpdate) << "sending" << image.size() << "bytes to" << portName;
    carryOut(m_session.start(image));
}

bool UpdateTransfer::openSerial(const QString &portName, int baudRate)
{
    if (!m_port) {
        m_port = new QSerialPort(this);
        connect(m_port, &QSerialPort::readyRead, this, &UpdateTransfer::onReadData);
        connect(m_port, &QSerialPort::errorOccurred, this, &UpdateTransfer::onSerialError);
    }
    return openWithDeviceSettings(*m_port, portName, baudRate);
}

void UpdateTransfer::closeSerial()
{
    m_session.abort();
    m_resendTimer->stop();
    if (!m_port)
        return;
    m_port->close();
    delete m_port;
    m_port = nullptr;
}

void UpdateTransfer::onRewrite()
{
    carryOut(m_session.onTimeout());
}

void UpdateTransfer::onReadData()
{
    if (!m_port)
        return;
    QByteArray bytes = m_port->readAll();
    while (m_port->bytesAvailable() > 0)
        bytes += m_port->readAll();
    qCDebug(lcLinkUpdate) << "received" << bytes.toHex(' ');
    carryOut(m_session.onReply(bytes));
}

void UpdateTransfer::onSerialError(QSerialPort::SerialPortError er)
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

void UpdateTransfer::carryOut(const UpdateSession::Step &next)
{
    using Timer = UpdateSession::Step::Timer;
    UpdateSession::Step step = next;
    // The read saw the image whole only while it was read: a copy still
    // going on may have added to it since. The end packet tells the boot
    // loader the image is complete, so the file is looked at once more, and
    // a changed one ends the update instead (the share acknowledged is
    // still reported).
    if (step.endPacketFirst && RegularFile::stampOf(m_imagePath) != m_imageStamp) {
        qCWarning(lcLinkUpdate) << "image changed since it was read; no end packet:" << m_imagePath;
        const int acknowledged = step.progress;
        step = m_session.imageChanged();
        step.progress = acknowledged;
    }
    if (step.timer == Timer::Stop || step.pauseFirst)
        m_resendTimer->stop();
    if (step.progress >= 0)
        emit progress(step.progress);
    if (step.pauseFirst)  // the boot loader erases its flash after the handshake
        QThread::msleep(static_cast<unsigned long>(qMax(0, erasePauseMs.load())));
    if (!step.write.isEmpty() && m_port) {
        qCDebug(lcLinkUpdate) << "send" << step.write.toHex(' ');
        m_port->write(step.write);
    }
    if (step.timer == Timer::Start)
        m_resendTimer->start(resendIntervalMs.load());
    if (step.error != 0)
        emit error(step.error);
}
