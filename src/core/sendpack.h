#pragma once

#include <QByteArray>
#include <QMetaType>

// A frame ready to send and the acknowledgement (FD 32 E2 seq) that ends its resends.
//
// A pack without a frame but with a report ticket is a report request: it
// travels the frames' road and asks the link to report (with the ticket) once
// every frame queued before it for the same destination has been
// acknowledged, or that it was lost (a time-out, a closed link, no
// destination). The ticket is the asker's; 0 means "no report".
struct SendPack
{
    QByteArray frame;
    QByteArray ackKey;
    quint32 reportTicket = 0;

    bool isReportRequest() const { return frame.isEmpty() && reportTicket != 0; }
};
Q_DECLARE_METATYPE(SendPack)
