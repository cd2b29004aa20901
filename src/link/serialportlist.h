#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One serial port as the system lists it, as plain data.
struct SerialPortEntry
{
    QString portName;
    QString description;
    bool hasUsbIds = false;
    quint16 vendorId = 0;
    quint16 productId = 0;
};

// The serial ports the connection flow and the firmware update look at, in
// the system's order.
namespace SerialPortList {

QList<SerialPortEntry> availablePorts();
QStringList availablePortNames();

// Test seam, not for users: replaces the system's list (pseudo-terminals,
// which tests use, are not listed by QSerialPortInfo, and QSerialPortInfo
// cannot be made up). clearOverride() returns to the system's list.
void setOverride(const QStringList &names);
void setOverride(const QList<SerialPortEntry> &ports);
void clearOverride();

}
