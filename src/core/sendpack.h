#pragma once

#include <QByteArray>
#include <QMetaType>

// A frame ready to send and the acknowledgement (FD 32 E2 seq) that ends its resends.
struct SendPack
{
    QByteArray frame;
    QByteArray ackKey;
};
Q_DECLARE_METATYPE(SendPack)
