/*
 * Opens a pseudo-terminal, keeps both ends and plays the boot loader on the master. The notifier
 * calls onReadable, which collects the waiting bytes, runs them through the engine and queues the
 * replies; drain and writeOut then put them on the line, with a timer for a chunk that has to
 * wait. A master of -1 marks the line as closed, and closeMaster and writeOut test for it before
 * they touch the descriptor.
 */
#include "bootloaderpty.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

BootLoaderPty::BootLoaderPty(BootLoader::Script script, QObject *parent)
    : QObject(parent)
    , m_engine(script)
{
    m_clock.start();
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        // Without a terminal there is no notifier either; isOpen and the destructor rely on the
        // -1.
        m_master = m_slave = -1;
        return;
    }
    m_slaveName = QString::fromLocal8Bit(name);
    // Raw on both sides: no echo, no line discipline, bytes as they are.
    for (int fd : {m_master, m_slave}) {
        termios tio {};
        if (::tcgetattr(fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &BootLoaderPty::onReadable);
}

BootLoaderPty::~BootLoaderPty()
{
    // closeMaster leaves the slave open, so that end is closed separately.
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

void BootLoaderPty::setSplit(int splitAfter, int gapMs)
{
    m_splitAfter = splitAfter;
    m_gapMs = gapMs;
}

void BootLoaderPty::closeMaster()
{
    if (m_master < 0)
        return;
    // May run from a handler of the notifier's own signal.
    m_notifier->setEnabled(false);
    // The notifier is stopped before the descriptor is closed, since the system may hand the same
    // number out again.
    m_notifier->deleteLater();
    m_notifier = nullptr;
    ::close(m_master);
    m_master = -1;
}

void BootLoaderPty::onReadable()
{
    QByteArray bytes;
    char buffer[4096];
    // Reads until nothing is left, which ends the loop only because the master is nonblocking; an
    // interrupted read is simply repeated.
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (bytes.isEmpty())
        return;
    const int before = m_engine.packets().size();
    const QList<QByteArray> replies = m_engine.feed(bytes);
    for (int i = before; i < m_engine.packets().size(); ++i) {
        m_arrivals.append(m_clock.elapsed());
        emit packetReceived(m_engine.packets().at(i));
    }
    for (const QByteArray &reply : replies)
        queueReply(reply);
    drain();
}

void BootLoaderPty::queueReply(const QByteArray &reply)
{
    if (m_splitAfter <= 0 || m_splitAfter >= reply.size()) {
        m_outgoing.append({reply, 0});
        return;
    }
    m_outgoing.append({reply.left(m_splitAfter), 0});
    m_outgoing.append({reply.mid(m_splitAfter), m_gapMs});
}

// Writes the queued chunks in order, waiting where a chunk asks for a gap.
void BootLoaderPty::drain()
{
    while (!m_waiting && !m_outgoing.isEmpty()) {
        Chunk &next = m_outgoing.first();
        // The chunk stays at the head of the queue while its gap runs. The timer then zeroes its
        // delay, so the next pass sends it instead of waiting again.
        if (next.delayMs > 0) {
            m_waiting = true;
            QTimer::singleShot(next.delayMs, this, [this] {
                m_waiting = false;
                if (!m_outgoing.isEmpty())
                    m_outgoing.first().delayMs = 0;
                drain();
            });
            return;
        }
        writeOut(m_outgoing.takeFirst().bytes);
    }
}

void BootLoaderPty::writeOut(const QByteArray &bytes)
{
    // closeMaster may have run since the chunk was queued, from a packetReceived handler or during
    // a gap.
    if (m_master < 0)
        return;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_master, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        // write may take fewer bytes than offered; the next pass offers the rest.
        data += n;
        left -= n;
    }
}
