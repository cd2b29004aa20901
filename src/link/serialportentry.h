#pragma once

#include <QList>
#include <QString>

#include <functional>

// One serial port as the system lists it, as plain data so that tests can
// make up lists (QSerialPortInfo cannot be built by hand, and pseudo-terminals
// are not listed at all).
struct SerialPortEntry
{
    QString portName;
    QString description;
    bool hasUsbIds = false;
    quint16 vendorId = 0;
    quint16 productId = 0;

    // The ports the system lists, in its order, or the test hook's list.
    static QList<SerialPortEntry> available();

    // Test seam, not for users: replaces the system's list until reset with an
    // empty function.
    using Lister = std::function<QList<SerialPortEntry>()>;
    static void setListerForTests(Lister lister);
};
