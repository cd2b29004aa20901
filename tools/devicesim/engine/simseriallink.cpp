/*
 * Queues what the device sends as chunks and writes them from the event loop, to a real port
 * through QSerialPort or to a pseudo-terminal's master end at a simulated line rate. send() runs
 * the bytes through the line damage, queueWrite() cuts them, and flush() writes until the line's
 * allowance is used up, the terminal is full or a chunk ends; a timer or the write notifier then
 * calls it again. One of the open functions has to succeed before anything is sent.
 */
#include "devicesim/engine/simseriallink.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>

#include <limits>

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
constexpr int paceTickMs = 4;  // about 46 bytes at 115200 baud, as a USB adapter delivers them
}

SimSerialLink::SimSerialLink(QObject *parent)
    : SimLink(parent), m_gap(new QTimer(this)), m_pace(new QTimer(this))
{
    m_gap->setSingleShot(true);
    m_gap->setTimerType(Qt::PreciseTimer);  // a pause asked for lasts as long as asked
    connect(m_gap, &QTimer::timeout, this, [this] {
        m_lineIdle = true;  // the line rested between the pieces
        flush();
    });
    m_pace->setSingleShot(true);
    m_pace->setTimerType(Qt::PreciseTimer);
    connect(m_pace, &QTimer::timeout, this, &SimSerialLink::flush);
    m_clock.start();
}

SimSerialLink::~SimSerialLink()
{
#ifndef Q_OS_WIN
    // The notifiers watch m_master and have no parent, so they are deleted here, before the
    // descriptor is closed.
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
    m_baudRate = baudRate;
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
    // Raw mode turns off echo and newline translation, which would alter binary frames.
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
    // A descriptor with room would fire this notifier continually, so it is on only while flush()
    // waits for room.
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
    // An allowance above one byte means that the line has been silent since its last byte. Without
    // the new start that silence would count as carrying time, and this send would leave in a
    // burst.
    if (m_pending.isEmpty() && !m_gap->isActive() && lineTakes() > 1)
        m_lineIdle = true;  // it has carried all that was written: it starts anew
    for (const QByteArray &write : m_damage.apply(bytes))
        queueWrite(write);
    if (m_damage.damagedLast())
        emit sigLineDamaged();
    // A running timer calls flush() itself; calling it here as well would cut the rest between
    // chunks short.
    if (!m_gap->isActive() && !m_pace->isActive())
        flush();
}

bool SimSerialLink::isSending() const
{
    return !m_pending.isEmpty();
}

// The write's pieces (split at random on request) and its pauses inside.
void SimSerialLink::queueWrite(const QByteArray &write)
{
    const SimLineFaults &faults = m_damage.faults();
    const QVector<int> pauses = SimLineFaultRules::pauseOffsets(faults, int(write.size()));
    int next = 0;  // the next pause
    int offset = 0;
    for (const QByteArray &piece : pieces(write)) {
        int from = 0;
        int pauseBefore = 0;
        // Pause offsets count from the start of the write, cut from the start of the piece. Pieces
        // of 600 and 600 bytes with pauses at 400 and 800 give chunks of 400, 200, 200 and 400
        // bytes, the second and fourth with the pause before them.
        for (; next < pauses.size() && pauses.at(next) < offset + piece.size(); ++next) {
            const int cut = pauses.at(next) - offset;
            // A pause that falls on the start of a piece adds no empty chunk; it only delays the
            // chunk that follows.
            if (cut > from) {
                m_pending << Chunk{piece.mid(from, cut - from), pauseBefore};
                from = cut;
            }
            pauseBefore = faults.pauseMs;
        }
        m_pending << Chunk{piece.mid(from), pauseBefore};
        offset += int(piece.size());
    }
}

int SimSerialLink::lineTakes()
{
    // With 8N1 a byte takes ten bits on the wire, so 115200 baud is 11520 bytes a second.
    const int pace = SimLineFaultRules::paceOf(m_damage.faults(), m_port ? 0 : m_baudRate / 10);
    if (pace <= 0)
        return std::numeric_limits<int>::max();  // a real port's own rate
    const qint64 now = m_clock.nsecsElapsed();
    if (m_lineIdle) {
        m_lineStartNs = now;
        m_lineBytes = 0;
        m_lineIdle = false;
    }
    // At 11520 bytes a second, 4 ms carry about 46 bytes. If one byte was written at the start,
    // the line then takes 46 + 1 - 1 = 46 more.
    const qint64 carried = SimLineFaultRules::bytesCarried(now - m_lineStartNs, pace);
    // A byte goes out once the one before it is on the wire.
    return int(qMin<qint64>(std::numeric_limits<int>::max(), carried + 1 - m_lineBytes));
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
    // Written bytes come off the front, so flush() can tell from what remains how much went out,
    // also when the terminal fills up midway.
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
        QByteArray &piece = m_pending.first().bytes;
        const int takes = lineTakes();
        if (takes <= 0) {
            m_pace->start(paceTickMs);
            return;
        }
        // The unwritten rest stays at the head of the queue, which keeps the bytes in order across
        // the waits.
        QByteArray part = piece.left(takes);
        const int offered = int(part.size());
        const bool wroteAll = writeSome(part);
        const int written = offered - int(part.size());
        m_lineBytes += written;
        piece.remove(0, written);
        if (!wroteAll) {
            if (m_writeNotifier)
                m_writeNotifier->setEnabled(true);
            return;
        }
        // The allowance is used up before the chunk is: the next tick goes on with the same chunk.
        if (!piece.isEmpty()) {
            m_pace->start(paceTickMs);
            return;
        }
        m_pending.removeFirst();
        if (!m_pending.isEmpty()) {
            // A rest, so that the host reads the chunks separately, or the
            // pause asked for.
            m_gap->start(qMax(pieceGapMs, m_pending.first().pauseBeforeMs));
            return;
        }
    }
}
