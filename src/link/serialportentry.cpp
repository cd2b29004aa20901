/*
 * Builds the port list from QSerialPortInfo, unless a replacement function is set, whose result is
 * then returned unchanged.
 */
#include "serialportentry.h"

#include <QSerialPortInfo>

namespace {
SerialPortEntry::Lister &testLister()
{
    // Built on first use, so a call during static initialisation finds it ready.
    static SerialPortEntry::Lister lister;
    return lister;
}
}

QList<SerialPortEntry> SerialPortEntry::available()
{
    if (testLister())
        return testLister()();
    QList<SerialPortEntry> entries;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        SerialPortEntry entry;
        entry.portName = info.portName();
        entry.description = info.description();
        // Needs both identifiers; a port with only one counts as having none.
        entry.hasUsbIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        entry.vendorId = info.vendorIdentifier();
        entry.productId = info.productIdentifier();
        entries.append(entry);
    }
    return entries;
}

void SerialPortEntry::setListerForTests(Lister lister)
{
    testLister() = std::move(lister);
}
