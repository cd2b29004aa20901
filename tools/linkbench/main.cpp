// linkbench: how fast the device link talks to the simulated device over
// loopback UDP. Prints round trips per second for single commands (queued
// back to back, and one at a time from the caller's thread) and the time a
// whole-state write takes to the device's acknowledgement.

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/messagetypes.h"
#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simudplink.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/krsenddatahandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The caller's end of the link: it sends frames by a signal and counts what comes back. Both
// counters only grow, so the measurements compare them with a value noted before sending.
class Host : public QObject
{
    Q_OBJECT
public:
    const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
    int replies = 0;
    // Not reset between measurements: after one time-out every later wait fails at once.
    int timeouts = 0;

    // Builds the frame in this thread and emits it. Nothing is sent until main has connected the
    // signal to the send handler.
    void send(int command, int a1 = -1, int a2 = -1, int a3 = -1, int a4 = -1)
    {
        SendPack pack;
        AllData::buildCommandFrame(pack, command, a1, a2, a3, a4);
        emit sigDisposeData(device, pack);
    }
    // Identify requests answer with data, so the caller sees each round trip.
    bool waitForReplies(int count)
    {
        // The count is a total since the start, not a number of new replies, which is why callers
        // pass their earlier count plus one.
        QElapsedTimer clock;
        clock.start();
        // Events must be processed while waiting, or signals queued for this object would never
        // reach the counting slots. The loop ends at the first time-out or after 60 seconds.
        while (replies < count && timeouts == 0 && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        return replies >= count && timeouts == 0;
    }

signals:
    void sigDisposeData(SendType, SendPack);

public slots:
    void onReadyRead(SendType, QByteArray) { ++replies; }
    void onWriteTimeout(SendMesStr) { ++timeouts; }
};

// Takes a copy so that the caller keeps the order of its runs. The list must not be empty; five
// values give index 2, the true middle, and an even number gives the upper of the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// PEQ band edits of every channel and band: 180 commands that never merge.
double queuedRoundTripsPerSecond(Host &host)
{
    QElapsedTimer clock;
    clock.start();
    const int before = host.replies;
    int sent = 0;
    for (int channel = 0; channel < 12; ++channel) {
        for (int band = 0; band < 15; ++band) {
            // Splits the running channel into a group and an index within it: channel 3 becomes 0
            // and 3, channel 4 becomes 1 and 0, channel 11 becomes 1 and 7.
            host.send(CMD_PEQ, 7, band, channel < 4 ? 0 : 1, channel < 4 ? channel : channel - 4);
            ++sent;
        }
    }
    // Marks the end of the batch: its reply is the one waited for, and it counts as a command too.
    // 181 commands in half a second give 362 per second.
    host.send(CMD_READ, 0xF7);
    ++sent;
    if (!host.waitForReplies(before + 1))
        return 0;
    return sent / (clock.nsecsElapsed() / 1e9);
}

// Sends the next request only after the previous reply was counted, so the rate includes the way
// back to the caller each time. A failed wait gives 0, which then enters the median like any other
// run.
double callerRoundTripsPerSecond(Host &host, int count)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        const int before = host.replies;
        host.send(CMD_READ, 0xF7);
        if (!host.waitForReplies(before + 1))
            return 0;
    }
    return count / (clock.nsecsElapsed() / 1e9);
}

struct BulkTiming
{
    // Both times start at -1, which stays in place if the event they wait for is not seen.
    double takenMs = -1;     // until the device has the whole frame
    double answeredMs = -1;  // until the reply of an identify queued behind it
};

BulkTiming wholeStateWrite(Host &host, SimDevice &device)
{
    BulkTiming timing;
    QElapsedTimer clock;
    // Connected before the write is sent, so that the frame cannot pass unnoticed. The lambda
    // holds references to the local timing and clock.
    const QMetaObject::Connection taken = QObject::connect(
        &device, &SimDevice::sigFrameTaken, &host, [&](quint8, const QByteArray &payload) {
            if (payload.startsWith("\xF2\x00\xE1"))
                timing.takenMs = clock.nsecsElapsed() / 1e6;
        });
    clock.start();
    const int before = host.replies;
    host.send(CMD_BULK, 0);
    // Queued directly behind the write, so the wait for its reply covers the write as well.
    host.send(CMD_READ, 0xF7);
    if (host.waitForReplies(before + 1))
        timing.answeredMs = clock.nsecsElapsed() / 1e6;
    // The connection must go before the locals do; left in place, it would write into a dead
    // object on the next run.
    QObject::disconnect(taken);
    return timing;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    // Qt can carry custom argument types across threads only once they are registered, so this
    // precedes the connections and the first send.
    registerMessageTypes();

    SimDevice device;
    {
        // The host holds what a device fresh from the factory holds.
        AllData::Guard guard;
        // The guard covers just this block and is released before the measurements start.
        SimModelLease::copyToModel(SimState::factoryDefaults());
    }
    auto *udp = new SimUdpLink;
    // Port 0 lets the system pick a free port; localPort() then tells the host side which one,
    // before anything is sent.
    if (!udp->bind(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "linkbench: cannot bind the simulated device\n");
        return 1;
    }
    device.addLink(udp);
    CommunicationSocket::setDevicePort(udp->localPort());

    CommunicationExecute *worker = CommunicationExecute::getInstance();
    worker->frameParser = &AllData::unpackFrame;
    Host host;
    QObject::connect(&host, &Host::sigDisposeData, KRSendDatahandle::getInstance(), &KRSendDatahandle::onDisposeData);
    QObject::connect(worker, &CommunicationExecute::sigReadyRead, &host, &Host::onReadyRead);
    QObject::connect(worker, &CommunicationExecute::sigWriteTimeout, &host, &Host::onWriteTimeout);

    // The result is dropped, so first-use costs stay out of the figures.
    callerRoundTripsPerSecond(host, 50);  // warm-up
    std::vector<double> queued, caller, bulkTaken, bulkAnswered;
    // Each run takes all three measurements in turn, so a slow spell of the machine is spread over
    // them rather than hitting one figure alone.
    for (int run = 0; run < 5; ++run) {
        queued.push_back(queuedRoundTripsPerSecond(host));
        caller.push_back(callerRoundTripsPerSecond(host, 500));
        const BulkTiming timing = wholeStateWrite(host, device);
        bulkTaken.push_back(timing.takenMs);
        bulkAnswered.push_back(timing.answeredMs);
    }
    // The datagram count below adds 7 bytes to this size and rounds up: with a limit of 1000, a
    // body of 2000 would need 3 datagrams.
    const int bodyBytes = int(AllData::encodeCommand(CMD_BULK, 0).size());
    std::printf("single commands, queued back to back: %.0f round trips/s (median of 5)\n", median(queued));
    std::printf("single requests, one at a time from the caller: %.0f round trips/s (median of 5)\n", median(caller));
    std::printf("whole-state write (%d payload bytes, %d datagrams): %.2f ms until the device has it, "
                "%.2f ms until the reply of a request queued behind it (medians of 5)\n",
                bodyBytes, (bodyBytes + 7 + CommunicationSocket::maxDatagram - 1) / CommunicationSocket::maxDatagram,
                median(bulkTaken), median(bulkAnswered));
    std::printf("write time-outs: %d, frames the device applied: %d\n", host.timeouts, device.framesApplied());
    // A single time-out makes the tool fail, even though the figures have been printed.
    return host.timeouts == 0 ? 0 : 1;
}

#include "main.moc"
