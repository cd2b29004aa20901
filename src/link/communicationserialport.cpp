#include "communicationserialport.h"

CommunicationSerialPort::CommunicationSerialPort(const QString &portType, QObject *parent)
    : PDCommunicationBase(portType, parent)
{
}

CommunicationSerialPort::~CommunicationSerialPort()
{
    close();
}

bool CommunicationSerialPort::init(const QString &portName, int baudRate)
{
    m_portName = portName;
    if (m_port) {
        if (m_port->isOpen())
            m_port->close();
    } else {
        m_port = new QSerialPort;
        connect(m_port, &QSerialPort::readyRead, this, &CommunicationSerialPort::readData);
        connect(m_port, &QSerialPort::errorOccurred, this, &CommunicationSerialPort::SerialError);
    }
    m_port->setPortName(portName);
    if (!m_port->open(QIODevice::ReadWrite))
        return false;
    m_port->setBaudRate(baudRate, QSerialPort::AllDirections);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return true;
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
    emit sigCommunicationError(SendType{portType, m_portName}, QString::number(int(error)));
}
