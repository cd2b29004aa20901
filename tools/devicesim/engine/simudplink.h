#pragma once

#include "devicesim/engine/simlink.h"

#include <QHostAddress>

class QUdpSocket;

// The device's UDP side: bound to an address and port (127.0.0.1:8080 by
// default), answering each sender at its own address and port. Peers are
// "address:port" texts.
class SimUdpLink : public SimLink
{
    Q_OBJECT

public:
    static constexpr int maxDatagram = 1000;

    explicit SimUdpLink(QObject *parent = nullptr);

    // Port 0 takes an ephemeral port; localPort() tells which.
    bool bind(const QHostAddress &address, quint16 port);
    quint16 localPort() const;
    QString errorText() const;

    void send(const QString &peer, const QByteArray &bytes) override;
    QString description() const override;
    FrameCutting::Line line() const override { return FrameCutting::Line::Datagrams; }

private:
    void onReadyRead();

    QUdpSocket *m_socket;
};
