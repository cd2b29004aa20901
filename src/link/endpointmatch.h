#pragma once

#include "core/sendtype.h"

// Whether bytes that arrived from one endpoint can answer a frame sent to
// another: the same port type and the same serial port, or the same device
// address however its text was written.
namespace EndpointMatch {

bool sameEndpoint(const SendType &receivedFrom, const SendType &sentTo);

}
