/*
 * Serves the device over one UDP socket. A datagram goes up with its sender written as text, and
 * send() takes that text apart again to find the way back, so no table of peers is needed.
 */
#include "devicesim/engine/simudplink.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

QString peerText(const QHostAddress &address, quint16 port)
{
    // An IPv4 sender may appear as an IPv4-mapped IPv6 address; both forms give the same text.
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return (isV4 ? QHostAddress(v4).toString() : address.toString()) + QLatin1Char(':')
        + QString::number(port);
}

}  // namespace

SimUdpLink::SimUdpLink(QObject *parent) : SimLink(parent), m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &SimUdpLink::onReadyRead);
}

bool SimUdpLink::bind(const QHostAddress &address, quint16 port)
{
    return m_socket->bind(address, port);
}

quint16 SimUdpLink::localPort() const
{
    return m_socket->localPort();
}

QString SimUdpLink::errorText() const
{
    return m_socket->errorString();
}

QString SimUdpLink::description() const
{
    return QStringLiteral("udp %1:%2").arg(m_socket->localAddress().toString()).arg(localPort());
}

void SimUdpLink::send(const QString &peer, const QByteArray &bytes)
{
    // The last colon, since an IPv6 address has colons of its own.
    const int colon = peer.lastIndexOf(QLatin1Char(':'));
    const QHostAddress address(peer.left(colon));
    const quint16 port = quint16(peer.mid(colon + 1).toUInt());
    for (QByteArray piece : pieces(bytes)) {
        // A piece of 2500 bytes leaves as datagrams of 1000, 1000 and 500.
        while (!piece.isEmpty()) {
            m_socket->writeDatagram(piece.left(maxDatagram), address, port);
            piece.remove(0, maxDatagram);
        }
    }
}

void SimUdpLink::onReadyRead()
{
    // One signal may stand for several datagrams, so the loop empties the socket.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        emit received(peerText(datagram.senderAddress(), quint16(datagram.senderPort())), datagram.data());
    }
}
