#include "serialportlist.h"

#include <QMutex>
#include <QSerialPortInfo>

namespace SerialPortList {
namespace {
QMutex g_mutex;
bool g_overridden = false;
QStringList g_override;
}

QStringList availablePortNames()
{
    {
        QMutexLocker locker(&g_mutex);
        if (g_overridden)
            return g_override;
    }
    QStringList names;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports)
        names << info.portName();
    return names;
}

void setOverride(const QStringList &names)
{
    QMutexLocker locker(&g_mutex);
    g_overridden = true;
    g_override = names;
}

void clearOverride()
{
    QMutexLocker locker(&g_mutex);
    g_overridden = false;
    g_override.clear();
}

}  // namespace SerialPortList
