#pragma once

#include "link/pdcommunicationbase.h"

#include <QAbstractSocket>
#include <QSet>

class QHostAddress;
class QUdpSocket;

// The UDP transport: sends frames to the device's port as datagrams of at
// most 1000 bytes and delivers what comes back, a datagram at a time with
// its sender. Only datagrams from an address this transport has sent to are
// taken; anything else on the socket is dropped.
class CommunicationSocket : public PDCommunicationBase
{
    Q_OBJECT

public:
    static constexpr int maxDatagram = 1000;
    static constexpr quint16 defaultDevicePort = 8080;

    CommunicationSocket(const QString &portType, QObject *parent);
    ~CommunicationSocket() override;

    bool init();
    void write(const SendType &type, QByteArray data);
    void close() override;

    // Test seam, not for users: the UDP port the device listens on (8080).
    // Tests point it at a simulator on an ephemeral loopback port.
    static void setDevicePort(quint16 port);
    static quint16 devicePort();

    // "a.b.c.d" for IPv4 and IPv4-mapped IPv6 addresses, else Qt's text.
    static QString addressText(const QHostAddress &address);

signals:
    void sigUDPScoketState(QString sta);

public slots:
    void onReadData();
    void onConnected();
    void onDisconnected();
    void onUdpError(QAbstractSocket::SocketError error);
    void onUdpStateChanged(QAbstractSocket::SocketState state);

private:
    void reportError(const QString &text);

    QUdpSocket *m_socket = nullptr;
    QString m_lastSenderIp;
    QSet<QString> m_sentTo;  // addresses written to; the only accepted senders
};
