#include "link/serialportsettings.h"

#include <QSerialPort>

bool openWithDeviceSettings(QSerialPort &port, const QString &portName, int baudRate)
{
    if (port.isOpen())
        port.close();
    port.setPortName(portName);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // The results are not used: a port that takes these settings badly shows
    // it through its error signal.
    port.setBaudRate(baudRate, QSerialPort::AllDirections);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    return true;
}
