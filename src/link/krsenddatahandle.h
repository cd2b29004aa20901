#pragma once

#include "core/sendpack.h"
#include "core/sendtype.h"

#include <QObject>

class QThread;
class SendQueue;

// The send stage: the single entry for frames to the device. Runs in a
// thread of its own; gives each request its reply time-out and merge key,
// puts it into the worker's queue (SendQueue, which merges it with a waiting
// request that sets the same thing at the same device) and wakes the
// communication worker. Report requests (SendPack::isReportRequest) are
// queued as they come, never merged and never dropped. The link's close and
// the opening of a serial port come the same road, so that the worker sees
// them behind every frame handed over before them.
class KRSendDatahandle : public QObject
{
    Q_OBJECT

public:
    // The process-wide instance, made on the first call (GUI thread, start-up).
    static KRSendDatahandle *getInstance();

    // Stops and joins the thread; run on QCoreApplication::aboutToQuit and, for
    // programs that never enter the event loop, when the application object
    // goes. Idempotent.
    void shutdown();

signals:
    void sigUpdateWrite();
    void sigOpenPort(QString port, int rate);

public slots:
    void onDisposeData(SendType type, SendPack pack);
    // A close request behind the frames queued so far.
    void onCloseLink();
    // Passed on to the worker (CommunicationExecute::onDeviceInit).
    void onOpenPort(QString port, int rate);

private:
    explicit KRSendDatahandle(SendQueue &queue);

    SendQueue &m_queue;
    QThread *m_thread = nullptr;
};
