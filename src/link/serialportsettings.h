#pragma once

#include <QString>

class QSerialPort;

// Opens the port (closing it first when it is open) for reading and writing
// and sets 8 data bits, no parity, one stop bit, no flow control and the
// baud rate in both directions: the settings of the device and of its boot
// loader. False when the open fails; nothing is set then.
bool openWithDeviceSettings(QSerialPort &port, const QString &portName, int baudRate);
