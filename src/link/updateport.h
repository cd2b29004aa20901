#pragma once

#include "link/serialportlist.h"

// Finds the USB-serial adapter that the device's boot loader is reached through.
class UpdatePort
{
public:
    static constexpr quint16 adapterVendorId = 0x1A86;
    static constexpr quint16 adapterProductId = 0x7523;

    // On Windows the adapter's driver names it "... CH340 ..."; elsewhere the
    // description is the USB product string, so its USB ids count as well.
    static bool isAdapter(const SerialPortEntry &entry);
    // The last adapter in the list, or `previous` when there is none.
    static QString choose(const QList<SerialPortEntry> &ports, const QString &previous);
};
