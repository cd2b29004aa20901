#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One request waiting in the send queue or in flight.
struct SendMesStr
{
    QString portType;
    QString ip;
    QByteArray frame;
    QByteArray ackKey;
    qint32 timeoutMs = 0;
};
Q_DECLARE_METATYPE(SendMesStr)
