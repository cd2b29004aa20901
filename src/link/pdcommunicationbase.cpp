/*
 * Stores the port type, which is const and so stays fixed for the transport's lifetime.
 */
#include "link/pdcommunicationbase.h"

PDCommunicationBase::PDCommunicationBase(const QString &portType, QObject *parent)
    : QObject(parent), portType(portType)
{
}
