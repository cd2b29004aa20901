/*
 * Picks the port by walking the whole list and letting each adapter replace the one before,
 * matching by description and, outside Windows, by USB ids too.
 */
#include "link/updateport.h"

bool UpdatePort::isAdapter(const SerialPortEntry &entry)
{
    if (entry.description.contains(QLatin1String("CH340"), Qt::CaseSensitive))
        return true;
#ifdef Q_OS_WIN
    return false;
#else
    return entry.hasUsbIds && entry.vendorId == adapterVendorId
           && entry.productId == adapterProductId;
#endif
}

QString UpdatePort::choose(const QList<SerialPortEntry> &ports, const QString &previous)
{
    QString chosen = previous;
    for (const SerialPortEntry &entry : ports) {
        if (isAdapter(entry))
            chosen = entry.portName;
    }
    return chosen;
}
