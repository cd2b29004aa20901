#pragma once

#include "core/sendtype.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// What the communication worker sees of a transport: received bytes and
// errors tagged with their source, and a way to close the device.
class PDCommunicationBase : public QObject
{
    Q_OBJECT

public:
    PDCommunicationBase(const QString &portType, QObject *parent);

    virtual void close() = 0;

    const QString portType;

signals:
    void sigReadyRead(SendType type, QByteArray data);
    void sigCommunicationError(SendType type, QString error);
    void sigInitError(SendType type, QString error);
};
