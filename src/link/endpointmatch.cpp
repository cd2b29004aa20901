/*
 * Compares port types first, then the address texts as they stand, and for UDP also in the
 * transport's normalised form.
 */
#include "link/endpointmatch.h"

#include "link/communicationsocket.h"

#include <QHostAddress>

namespace EndpointMatch {

bool sameEndpoint(const SendType &receivedFrom, const SendType &sentTo)
{
    if (receivedFrom.portType != sentTo.portType || receivedFrom.portType.isEmpty() || sentTo.ip.isEmpty())
        return false;
    if (receivedFrom.ip == sentTo.ip)
        return true;
    if (receivedFrom.portType != PortType::udp)
        return false;
    // The transport names a sender in its own form ("a.b.c.d").
    const QHostAddress address(sentTo.ip);
    return !address.isNull() && CommunicationSocket::addressText(address) == receivedFrom.ip;
}

}
