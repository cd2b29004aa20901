/*
 * Sends frames over one QUdpSocket and passes the answers up, one signal for each non-empty
 * datagram. write() records each valid target in m_sentTo, and onReadData() accepts senders only
 * from that set, so a device is heard only after it has been written to. Both sides go through
 * addressText(), which makes the texts comparable. init() must come before write(), which sends
 * nothing while there is no socket.
 */
#include "link/communicationsocket.h"

#include "link/linklogging.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <atomic>

namespace {
// Shared by all instances and atomic, so that one thread can set it while another is in write().
std::atomic<quint16> g_devicePort{CommunicationSocket::defaultDevicePort};
}

CommunicationSocket::CommunicationSocket(const QString &portType, QObject *parent)
    : PDCommunicationBase(portType, parent)
{
}

CommunicationSocket::~CommunicationSocket()
{
    close();
}

void CommunicationSocket::setDevicePort(quint16 port)
{
    g_devicePort = port;
}

quint16 CommunicationSocket::devicePort()
{
    return g_devicePort;
}

QString CommunicationSocket::addressText(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

bool CommunicationSocket::init()
{
    // A repeated call keeps the socket; connecting its signals again would deliver every event
    // twice.
    if (m_socket)
        return true;
    m_socket = new QUdpSocket;
    connect(m_socket, &QUdpSocket::readyRead, this, &CommunicationSocket::onReadData);
    connect(m_socket, &QUdpSocket::hostFound, this, &CommunicationSocket::onReadData);
    connect(m_socket, &QUdpSocket::connected, this, &CommunicationSocket::onConnected);
    connect(m_socket, &QUdpSocket::disconnected, this, &CommunicationSocket::onDisconnected);
    connect(m_socket, &QUdpSocket::stateChanged, this, &CommunicationSocket::onUdpStateChanged);
    connect(m_socket, &QUdpSocket::errorOccurred, this, &CommunicationSocket::onUdpError);
    return true;
}

void CommunicationSocket::write(const SendType &type, QByteArray data)
{
    qCDebug(lcLinkFrames) << "write:" << hexText(data) << (type.ip.isEmpty() ? "true" : "false");
    if (type.ip.isEmpty()) {
        reportError(QStringLiteral("UDPSocket_Communication_Error:target_ip_Addr_is_null!"));
        return;
    }
    if (!m_socket)
        return;
    // Text that is not an address parses to a null QHostAddress, which is kept out of the accepted
    // senders.
    const QHostAddress target(type.ip);
    if (!target.isNull())
        m_sentTo.insert(addressText(target));
    const quint16 port = devicePort();
    // With 2500 bytes the loop sends 1000 and 1000, and the last call sends 500. The test is
    // strict, so 2000 bytes go as two full datagrams with no empty one behind them. data is a
    // copy, so cutting it leaves the caller's bytes alone.
    while (data.size() > maxDatagram) {
        m_socket->writeDatagram(data.left(maxDatagram), target, port);
        data.remove(0, maxDatagram);
    }
    m_socket->writeDatagram(data, target, port);
}

void CommunicationSocket::close()
{
    // m_sentTo outlives the socket: after a new init() the addresses written to earlier are still
    // accepted.
    if (!m_socket)
        return;
    m_socket->close();
    delete m_socket;
    m_socket = nullptr;
}

void CommunicationSocket::onReadData()
{
    // Each datagram on its own: a device sends each frame in datagrams of its
    // own, and the frame cutter keeps their boundaries where they decide a cut.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        // Taken off the socket before the sender is checked; a refused datagram left there would
        // keep the loop from ending.
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        const QString sender = addressText(datagram.senderAddress());
        if (!m_sentTo.contains(sender)) {
            qCDebug(lcLinkFrames) << "dropped datagram from" << sender;
            continue;
        }
        m_lastSenderIp = sender;
        if (!datagram.data().isEmpty())
            emit sigReadyRead(SendType{portType, sender}, datagram.data());
    }
}

void CommunicationSocket::onConnected()
{
}

void CommunicationSocket::onDisconnected()
{
}

void CommunicationSocket::onUdpError(QAbstractSocket::SocketError error)
{
    reportError(QStringLiteral("UDPSocket_Communication_Error_CODE:%1").arg(int(error)));
}

void CommunicationSocket::onUdpStateChanged(QAbstractSocket::SocketState state)
{
    // Indexed by the value of QAbstractSocket::SocketState, so the order must follow that enum:
    // BoundState is 4 and picks the fifth text. A value outside the table is not reported.
    static const char *const texts[] = {
        "The UDP socket is not connected",
        "The UDP socket is performing a host name lookup",
        "The UDP socket has started establishing a connection.",
        "A connection is established",
        "The socket is bound to an address and port",
        "For internal use only",
        "The socket is about to close (data may still be waiting to be written)",
    };
    const int index = int(state);
    if (index >= 0 && index < int(sizeof texts / sizeof texts[0]))
        emit sigUDPScoketState(QString::fromLatin1(texts[index]));
}

void CommunicationSocket::reportError(const QString &text)
{
    // The tag is the last accepted sender, not the target of a failed write; its address is empty
    // until a first datagram has been accepted.
    emit sigCommunicationError(SendType{portType, m_lastSenderIp}, text);
}
