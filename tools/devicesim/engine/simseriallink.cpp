#include "devicesim/engine/simseriallink.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {
constexpr int pieceGapMs = 3;
}

SimSerialLink::SimSerialLink(QObject *parent) : SimLink(parent), m_gap(new QTimer(this))
{
    m_gap->setSingleShot(true);
    connect(m_gap, &QTimer::timeout, this, &SimSerialLink::flush);
}

SimSerialLink::~SimSerialLink()
{
#ifndef Q_OS_WIN
    delete m_readNotifier;
    delete m_writeNotifier;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
#endif
}

bool SimSerialLink::openPort(const QString &name, int baudRate)
{
    m_port = new QSerialPort(name, this);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_error = m_port->errorString();
        return false;
    }
    m_port->setBaudRate(baudRate);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    connect(m_port, &QSerialPort::readyRead, this,
            [this] { emit received(QStringLiteral("serial"), m_port->readAll()); });
    return true;
}

bool SimSerialLink::openPty()
{
#ifdef Q_OS_WIN
    m_error = QStringLiteral("pseudo-terminals need a Unix system");
    return false;
#else
    struct termios raw;
    std::memset(&raw, 0, sizeof raw);
    cfmakeraw(&raw);
    cfsetispeed(&raw, B115200);
    cfsetospeed(&raw, B115200);
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slaveName = QString::fromLocal8Bit(name);
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &SimSerialLink::readPty);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &SimSerialLink::flush);
    return true;
#endif
}

QString SimSerialLink::description() const
{
    return m_port ? QStringLiteral("serial %1").arg(m_port->portName())
                  : QStringLiteral("pty %1").arg(m_slaveName);
}

void SimSerialLink::send(const QString &, const QByteArray &bytes)
{
    m_pending += pieces(bytes);
    if (!m_gap->isActive())
        flush();
}

void SimSerialLink::readPty()
{
#ifndef Q_OS_WIN
    QByteArray bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN: drained
    }
    if (!bytes.isEmpty())
        emit received(QStringLiteral("serial"), bytes);
#endif
}

// Writes what the line takes now; false when it must wait.
bool SimSerialLink::writeSome(QByteArray &bytes)
{
    if (m_port) {
        m_port->write(bytes);
        bytes.clear();
        return true;
    }
#ifndef Q_OS_WIN
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(m_master, bytes.constData(), size_t(bytes.size()));
        if (n > 0) {
            bytes.remove(0, int(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
#endif
    return true;
}

void SimSerialLink::flush()
{
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    while (!m_pending.isEmpty()) {
        if (!writeSome(m_pending.first())) {
            if (m_writeNotifier)
                m_writeNotifier->setEnabled(true);
            return;
        }
        m_pending.removeFirst();
        if (!m_pending.isEmpty()) {
            // A pause, so that the host reads the pieces separately.
            m_gap->start(pieceGapMs);
            return;
        }
    }
}
