#pragma once

#include "core/sendmesstr.h"
#include "core/sendtype.h"

// Which unanswered requests count for the connection flow.
namespace ConnectionCandidate {

// The endpoint a request was sent to.
SendType endpointOf(const SendMesStr &request);

// Whether the time-out of `request` concerns the attempt in hand: the
// candidate a search is trying, or the device that is stored (while the dump
// loads, the controller's requests go to the endpoint that answered). A
// time-out that names no request (the watchdog's) always does. An endpoint
// tried before times out late, while another is tried: it moves nothing on.
bool timeoutCounts(const SendMesStr &request, const SendType &candidate, const SendType &connection);

}
