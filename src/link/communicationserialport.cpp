/*
 * Owns one QSerialPort and relays what it reads and its errors, tagged with the port type and the
 * name last given to init(). The port object is made on the first init() and kept until close(),
 * so opening again neither makes a second one nor repeats its connections.
 */
#include "link/communicationserialport.h"

#include "link/serialportsettings.h"

CommunicationSerialPort::CommunicationSerialPort(const QString &portType, QObject *parent)
    : PDCommunicationBase(portType, parent)
{
}

CommunicationSerialPort::~CommunicationSerialPort()
{
    // The QSerialPort has no parent, so close() is what deletes it.
    close();
}

bool CommunicationSerialPort::init(const QString &portName, int baudRate)
{
    m_portName = portName;
    if (!m_port) {
        m_port = new QSerialPort;
        connect(m_port, &QSerialPort::readyRead, this, &CommunicationSerialPort::readData);
        connect(m_port, &QSerialPort::errorOccurred, this, &CommunicationSerialPort::SerialError);
    }
    return openWithDeviceSettings(*m_port, portName, baudRate);
}

void CommunicationSerialPort::close()
{
    if (!m_port)
        return;
    m_port->close();
    delete m_port;
    m_port = nullptr;
}

void CommunicationSerialPort::readData()
{
    QByteArray data;
    while (m_port && m_port->bytesAvailable() > 0)
        data += m_port->readAll();
    emit sigReadyRead(SendType{portType, m_portName}, data);
}

void CommunicationSerialPort::SerialError(QSerialPort::SerialPortError error)
{
    // The error travels as its enum number in text form.
    emit sigCommunicationError(SendType{portType, m_portName}, QString::number(int(error)));
}
