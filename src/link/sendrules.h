#pragma once

#include "core/sendtype.h"

#include <QByteArray>

// How the send stage treats a framed request: its reply time-out and the key
// under which a waiting request is superseded by a newer one.
namespace SendRules {

// 2500 ms for the whole-state read FF F2 00, 1000 for a preset load (F3),
// 100 for the read FF F8, else 500.
int replyTimeoutMs(const QByteArray &frame);

// The merge key: port type, address and the payload's addressing prefix
// (wire type, then the sub-selector, channel, band or crosspoint where the
// command has them). Requests with equal keys set the same thing at the same
// device, so only the newer needs to go out. Empty for requests that never
// merge: FIR coefficient reads and writes and bypass lists.
QByteArray mergeKey(const SendType &type, const QByteArray &frame);

}
