#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One request waiting in the send queue or in flight; a report request
// (SendPack::isReportRequest) waits in the queue without a frame, and so
// does a close request (closesLink), behind the frames that go before the
// link closes.
struct SendMesStr
{
    QString portType;
    QString ip;
    QByteArray frame;
    QByteArray ackKey;
    qint32 timeoutMs = 0;
    quint32 reportTicket = 0;
    bool closesLink = false;

    bool isReportRequest() const { return frame.isEmpty() && reportTicket != 0; }
};
Q_DECLARE_METATYPE(SendMesStr)
