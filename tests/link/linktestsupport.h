#pragma once

// Helpers shared by the device-link tests: hand-built frames, a raw
// pseudo-terminal pair, and a recorder that collects the worker's signals in
// the test's thread.

#include "core/messagetypes.h"
#include "core/wireframes.h"
#include "link/krsenddatahandle.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace LinkTest {

using WireFrames::ack;
using WireFrames::framed;
using WireFrames::hostFrame;
using WireFrames::reply;
using WireFrames::sumOf;

inline SendPack hostPack(quint8 seq, const QByteArray &payload)
{
    return SendPack{hostFrame(seq, payload), QByteArray("\xFD\x32\xE2", 3) + char(seq)};
}

// Hands a request to the send stage the way the controller's queued
// sigDisposeData does: as an event into the stage's thread.
inline void queueRequest(const SendType &type, const SendPack &pack)
{
    QMetaObject::invokeMethod(KRSendDatahandle::getInstance(), "onDisposeData", Qt::QueuedConnection,
                              Q_ARG(SendType, type), Q_ARG(SendPack, pack));
}

// A raw pseudo-terminal pair; the transport under test opens slaveName, the
// test plays the device on the master end.
class PtyPair
{
public:
    PtyPair()
    {
        struct termios raw;
        std::memset(&raw, 0, sizeof raw);
        cfmakeraw(&raw);
        char name[256] = {};
        if (::openpty(&master, &slave, name, &raw, nullptr) == 0) {
            slaveName = QString::fromLocal8Bit(name);
            ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~PtyPair()
    {
        if (master >= 0)
            ::close(master);
        if (slave >= 0)
            ::close(slave);
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isOpen() const { return master >= 0; }
    void write(const QByteArray &bytes) { (void)!::write(master, bytes.constData(), size_t(bytes.size())); }
    QByteArray readAvailable()
    {
        QByteArray out;
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(master, chunk, sizeof chunk)) > 0)
            out.append(chunk, int(n));
        return out;
    }

    int master = -1;
    int slave = -1;  // kept open so that the master never sees a hang-up
    QString slaveName;
};

}  // namespace LinkTest

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <functional>

namespace LinkTest {

// A host frame (AD 21 56) cut into its sequence number and payload; false
// for any other datagram.
inline bool cutHostFrame(const QByteArray &frame, quint8 &seq, QByteArray &payload)
{
    if (frame.size() < 7 || !frame.startsWith("\xAD\x21\x56"))
        return false;
    seq = quint8(frame[3]);
    payload = frame.mid(6, frame.size() - 7);
    return true;
}

// A scripted device on a loopback address: logs every datagram with its
// arrival time and lets the test (or an answering rule) reply to the host.
class FakeUdpDevice : public QObject
{
public:
    struct Datagram
    {
        qint64 atMs;
        QByteArray bytes;
    };

    bool bind(const QString &address, quint16 port)
    {
        connect(&socket, &QUdpSocket::readyRead, this, [this] { onReadyRead(); });
        clock.start();
        return socket.bind(QHostAddress(address), port);
    }
    quint16 port() const { return socket.localPort(); }
    void sendToHost(const QByteArray &bytes)
    {
        socket.writeDatagram(bytes, hostAddress, hostPort);
    }
    void sendTo(quint16 port, const QByteArray &bytes)
    {
        socket.writeDatagram(bytes, QHostAddress::LocalHost, port);
    }
    quint16 hostPortSeen() const { return hostPort; }
    // Reads what waits in the socket now, without waiting for the event loop.
    void readPending() { onReadyRead(); }
    void clear()
    {
        received.clear();
        answer = nullptr;
    }

    // The payloads of the host frames taken, in order.
    QList<QByteArray> hostPayloads() const
    {
        QList<QByteArray> out;
        quint8 seq = 0;
        QByteArray payload;
        for (const Datagram &d : received)
            if (cutHostFrame(d.bytes, seq, payload))
                out << payload;
        return out;
    }

    QList<Datagram> received;
    // Called for each datagram; may answer with sendToHost.
    std::function<void(const QByteArray &)> answer;
    QElapsedTimer clock;

private:
    void onReadyRead()
    {
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            hostAddress = d.senderAddress();
            hostPort = quint16(d.senderPort());
            received << Datagram{clock.elapsed(), d.data()};
            if (answer)
                answer(d.data());
        }
    }

    QUdpSocket socket;
    QHostAddress hostAddress;
    quint16 hostPort = 0;
};

// An answering rule of a FakeUdpDevice that sees each host frame (AD 21 56)
// as its sequence number and payload; other datagrams go unanswered.
inline std::function<void(const QByteArray &)>
answeringHostFrames(const std::function<void(quint8 seq, const QByteArray &payload)> &rule)
{
    return [rule](const QByteArray &frame) {
        quint8 seq = 0;
        QByteArray payload;
        if (cutHostFrame(frame, seq, payload))
            rule(seq, payload);
    };
}

}  // namespace LinkTest
