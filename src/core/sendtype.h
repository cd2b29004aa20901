#pragma once

#include <QMetaType>
#include <QString>

// Endpoint of a frame. An empty portType means no endpoint.
struct SendType
{
    QString portType;  // "SERIAL_PORT" or "UDPSOCKET_PORT"
    QString ip;        // IPv4 address for UDP, port name for serial

    bool isEmpty() const { return portType.isEmpty(); }
    friend bool operator==(const SendType &a, const SendType &b)
    {
        return a.portType == b.portType && a.ip == b.ip;
    }
    friend bool operator!=(const SendType &a, const SendType &b) { return !(a == b); }
};
Q_DECLARE_METATYPE(SendType)

namespace PortType {
inline const QString serial = QStringLiteral("SERIAL_PORT");
inline const QString udp = QStringLiteral("UDPSOCKET_PORT");
}
