#pragma once

#include <QStringList>

// The serial ports the connection flow tries, in the system's order.
namespace SerialPortList {

QStringList availablePortNames();

// Test seam, not for users: replaces the system's list (pseudo-terminals,
// which tests use, are not listed by QSerialPortInfo). clearOverride()
// returns to the system's list.
void setOverride(const QStringList &names);
void clearOverride();

}
