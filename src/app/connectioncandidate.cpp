/*
 * Compares the endpoint of a timed-out request with the candidate first, then with the stored
 * connection.
 */
#include "app/connectioncandidate.h"

namespace ConnectionCandidate {

SendType endpointOf(const SendMesStr &request)
{
    return SendType{request.portType, request.ip};
}

bool timeoutCounts(const SendMesStr &request, const SendType &candidate, const SendType &connection)
{
    const SendType endpoint = endpointOf(request);
    if (endpoint.isEmpty())
        return true;
    if (!candidate.isEmpty() && endpoint == candidate)
        return true;
    // Only the ip decides here whether a connection is stored; a port type alone matches nothing.
    return !connection.ip.isEmpty() && endpoint == connection;
}

}
