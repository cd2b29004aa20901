/*
 * Answers port queries from the system, or from a list set through setOverride() until
 * clearOverride() drops it; g_mutex guards the override and its flag.
 */
#include "link/serialportlist.h"

#include <QMutex>
#include <QSerialPortInfo>

namespace SerialPortList {
namespace {
QMutex g_mutex;
// Kept apart from the list, so an empty override still counts and reports no ports.
bool g_overridden = false;
QList<SerialPortEntry> g_override;
}

QList<SerialPortEntry> availablePorts()
{
    {
        QMutexLocker locker(&g_mutex);
        if (g_overridden)
            return g_override;
    }
    QList<SerialPortEntry> entries;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        SerialPortEntry entry;
        entry.portName = info.portName();
        entry.description = info.description();
        entry.hasUsbIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        entry.vendorId = info.vendorIdentifier();
        entry.productId = info.productIdentifier();
        entries << entry;
    }
    return entries;
}

QStringList availablePortNames()
{
    QStringList names;
    const QList<SerialPortEntry> ports = availablePorts();
    for (const SerialPortEntry &port : ports)
        names << port.portName;
    return names;
}

void setOverride(const QStringList &names)
{
    QList<SerialPortEntry> ports;
    for (const QString &name : names) {
        // Entries made from names alone have no description or USB ids, so UpdatePort::isAdapter()
        // does not match them.
        SerialPortEntry entry;
        entry.portName = name;
        ports << entry;
    }
    // The lock is taken in the other overload; holding it here as well would deadlock.
    setOverride(ports);
}

void setOverride(const QList<SerialPortEntry> &ports)
{
    QMutexLocker locker(&g_mutex);
    g_overridden = true;
    g_override = ports;
}

void clearOverride()
{
    QMutexLocker locker(&g_mutex);
    g_overridden = false;
    g_override.clear();
}

}  // namespace SerialPortList
