#pragma once

#include "link/pdcommunicationbase.h"

#include <QSerialPort>

// The serial transport: opens a named port at the device's settings and
// passes every chunk it reads up with the port's identity. The worker writes
// frames straight to the port (see port()).
class CommunicationSerialPort : public PDCommunicationBase
{
    Q_OBJECT

public:
    CommunicationSerialPort(const QString &portType, QObject *parent);
    ~CommunicationSerialPort() override;

    // Opens portName (8N1, no flow control); closes a port opened before.
    bool init(const QString &portName, int baudRate);
    void close() override;

    QSerialPort *port() const { return m_port; }
    QString portName() const { return m_portName; }

public slots:
    void readData();
    void SerialError(QSerialPort::SerialPortError error);

private:
    QSerialPort *m_port = nullptr;
    QString m_portName;
};
