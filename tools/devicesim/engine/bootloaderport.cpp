/*
 * Feeds the bytes that arrive on a serial link to the scripted boot loader and sends its replies
 * back, on request each in two writes with a pause between. Both open calls end in attach, which
 * takes over the link; from there onReceived runs the engine, queueReply cuts replies into chunks
 * and drain sends them. drain and its timer share the queue and the waiting flag, so a later reply
 * cannot overtake the held part of an earlier one.
 */
#include "devicesim/engine/bootloaderport.h"

#include "devicesim/engine/simseriallink.h"

#include <QTimer>

BootLoaderPort::BootLoaderPort(BootLoader::Script script, QObject *parent)
    : QObject(parent)
    , m_engine(script)
{
    m_clock.start();
}

BootLoaderPort::~BootLoaderPort() = default;

bool BootLoaderPort::openPty()
{
    auto *link = new SimSerialLink(this);
    const bool opened = link->openPty();
    return attach(link, opened, link->slaveName());
}

bool BootLoaderPort::openPort(const QString &name, int baudRate)
{
    auto *link = new SimSerialLink(this);
    const bool opened = link->openPort(name, baudRate);
    return attach(link, opened, name);
}

bool BootLoaderPort::attach(SimSerialLink *link, bool opened, const QString &name)
{
    // A failed open leaves an existing link in use, because hangUp runs only once the new link is
    // known to be open.
    if (!opened) {
        m_error = link->errorText();
        delete link;
        return false;
    }
    hangUp();
    m_link = link;
    m_portName = name;
    connect(m_link, &SimLink::received, this,
            [this](const QString &, const QByteArray &bytes) { onReceived(bytes); });
    return true;
}

void BootLoaderPort::setSplit(int splitAfter, int gapMs)
{
    m_splitAfter = splitAfter;
    m_gapMs = gapMs;
}

void BootLoaderPort::hangUp()
{
    if (!m_link)
        return;
    // May run from a handler of the link's own signal.
    m_link->disconnect(this);
    m_link->deleteLater();
    m_link = nullptr;
    m_outgoing.clear();
}

void BootLoaderPort::onReceived(const QByteArray &bytes)
{
    const int before = m_engine.packets().size();
    const QList<QByteArray> replies = m_engine.feed(bytes);
    for (int i = before; i < m_engine.packets().size(); ++i) {
        // The time is stored before the signal goes out, so a handler finds an arrival for the
        // packet it is given.
        m_arrivals.append(m_clock.elapsed());
        emit packetReceived(m_engine.packets().at(i));
    }
    for (const QByteArray &reply : replies)
        queueReply(reply);
    drain();
}

void BootLoaderPort::queueReply(const QByteArray &reply)
{
    // With splitAfter 2, a reply of 6 bytes becomes 2 bytes at once and 4 after the gap. A split
    // at or beyond the end would leave an empty second chunk, so such a reply stays whole.
    if (m_splitAfter <= 0 || m_splitAfter >= reply.size()) {
        m_outgoing.append({reply, 0});
        return;
    }
    m_outgoing.append({reply.left(m_splitAfter), 0});
    m_outgoing.append({reply.mid(m_splitAfter), m_gapMs});
}

// Sends the queued chunks in order, waiting where a chunk asks for a gap.
void BootLoaderPort::drain()
{
    while (m_link && !m_waiting && !m_outgoing.isEmpty()) {
        Chunk &next = m_outgoing.first();
        if (next.delayMs > 0) {
            m_waiting = true;
            QTimer::singleShot(next.delayMs, this, [this] {
                m_waiting = false;
                // hangUp may have emptied the queue during the gap.
                if (!m_outgoing.isEmpty())
                    m_outgoing.first().delayMs = 0;
                drain();
            });
            return;
        }
        m_link->send(QStringLiteral("serial"), m_outgoing.takeFirst().bytes);
    }
}
