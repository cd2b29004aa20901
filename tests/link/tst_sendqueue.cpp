/*
 * Drives the send queue with real host frames and checks the order in which requests wait, leave
 * and are dropped. Each frame is added under the key SendRules::mergeKey gives for its
 * destination, while reports and closes are added under an empty key. The fixed scenarios compare
 * what is left in the queue, or what add, takeFirst, takeThroughClose and the clearing calls
 * return. The last test joins the queue to a simulated device and compares that device's state
 * with the program's model once the queue is drained.
 */
#include "core/alldata.h"
#include "core/hostframe.h"
#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simlink.h"
#include "link/linktestsupport.h"
#include "link/sendqueue.h"
#include "link/sendrules.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

namespace {

// The two destinations share a port type and differ only in address, so a merge across them would
// show that the address is missing from the key.
const SendType device{PortType::udp, QStringLiteral("192.168.1.100")};
const SendType otherDevice{PortType::udp, QStringLiteral("192.168.1.101")};

// Fills in the request as it waits in the queue. The reply timeout is worked out from the frame
// itself, so a test does not have to know it.
SendMesStr request(const SendType &to, const QByteArray &frame)
{
    return SendMesStr{to.portType, to.ip, frame, QByteArray(), SendRules::replyTimeoutMs(frame)};
}

// A step of a placement scenario: a request named by a label, its payload
// (none: a report request) and destination.
struct Add
{
    // The label stands for the request in the expected queue, so a row can be read without
    // decoding frames.
    const char *label;
    // Hex digits of the payload alone; placement() adds the framing. A null pointer, not an empty
    // string, marks a report request.
    const char *payload;
    // Defaults to false, so that a row spells out a destination only where a second device
    // matters.
    bool toOtherDevice = false;
};

// A report has no frame to send, so the ticket is what tells one from another. The other fields
// keep their defaults.
SendMesStr reportRequest(const SendType &to, quint32 ticket)
{
    SendMesStr report;
    report.portType = to.portType;
    report.ip = to.ip;
    report.reportTicket = ticket;
    return report;
}

// A link that swallows the device's answers.
class QuietLink : public SimLink
{
public:
    // The queue test looks at the device's state and not at its acknowledgements, so there is
    // nothing to keep here.
    void send(const QString &, const QByteArray &) override {}
    QString description() const override { return QStringLiteral("quiet"); }
    // Emitting received hands the bytes to the device as if a peer named "host" had sent them.
    void fromHost(const QByteArray &bytes) { emit received(QStringLiteral("host"), bytes); }
};

}  // namespace

// QTest carries a column's type through QVariant, which needs the list declared as a metatype. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Add>)

// Where a request lands in the send queue, and the guarantee the rule is for:
// the device ends with the last value the user set.
class TestSendQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMessageTypes(); }

    void placement_data()
    {
        QTest::addColumn<QList<Add>>("adds");
        QTest::addColumn<QStringList>("queue");
        // The three A payloads differ only in their last byte, the value, so they share a merge
        // key. B names the next channel in its third byte and gets a key of its own.
        const char *gainA1 = "01000010", *gainA2 = "01000020", *gainA3 = "01000030", *gainB = "01000110";
        const char *peqBlock1 = "F200E1F0F1F20400000301", *peqBlock2 = "F200E1F0F1F20400000302";
        const char *firRead = "FFD40100";
        QTest::newRow("different things keep their order")
            << QList<Add>{{"a", gainA1}, {"b", gainB}} << QStringList{"a", "b"};
        // a2 takes the slot of a1 and a3 then takes the slot of a2, so one request is left,
        // holding the newest value.
        QTest::newRow("a fader drag collapses in place")
            << QList<Add>{{"a1", gainA1}, {"a2", gainA2}, {"a3", gainA3}} << QStringList{"a3"};
        // x goes to the other device, so it does not count as a later request for this one, and a2
        // may keep the place of a1 ahead of it.
        QTest::newRow("in place ahead of another device's request")
            << QList<Add>{{"a1", gainA1}, {"x", gainB, true}, {"a2", gainA2}} << QStringList{"a2", "x"};
        // Left in the slot of a1, a2 would go out before b although the user set it after b. So a1
        // is dropped and a2 joins the end.
        QTest::newRow("behind a later request for the same device: to the back")
            << QList<Add>{{"a1", gainA1}, {"b", gainB}, {"a2", gainA2}} << QStringList{"b", "a2"};
        // The block here is a PEQ block and the edit a gain. The two need not overlap: a later
        // request for the same device is enough to send a2 to the back.
        QTest::newRow("a single edit never overtakes a block write")
            << QList<Add>{{"a1", gainA1}, {"block", peqBlock1}, {"a2", gainA2}} << QStringList{"block", "a2"};
        QTest::newRow("a block write never overtakes a single edit")
            << QList<Add>{{"block1", peqBlock1}, {"a", gainA1}, {"block2", peqBlock2}}
            << QStringList{"a", "block2"};
        // The queue goes a1; a1 b; b a2; b a2 block; b block a3. The key has to follow the request
        // to its new place, or a3 would not find a2.
        QTest::newRow("moved twice, still one")
            << QList<Add>{{"a1", gainA1}, {"b", gainB}, {"a2", gainA2}, {"block", peqBlock1}, {"a3", gainA3}}
            << QStringList{"b", "block", "a3"};
        // Both reads have the same payload and still stay apart, so equal bytes alone do not make
        // two requests merge.
        QTest::newRow("requests that never merge stay")
            << QList<Add>{{"r1", firRead}, {"r2", firRead}} << QStringList{"r1", "r2"};
        // A report waits for what was queued before it, or what replaced it.
        QTest::newRow("a report waits behind the requests before it")
            << QList<Add>{{"a1", gainA1}, {"report", nullptr}, {"b", gainB}} << QStringList{"a1", "report", "b"};
        // The report stands behind a1 but does not count as a later request, so a2 still merges in
        // place and the report goes on waiting for it.
        QTest::newRow("a merge in place stays ahead of the report")
            << QList<Add>{{"a1", gainA1}, {"report", nullptr}, {"a2", gainA2}} << QStringList{"a2", "report"};
        // Adding a2 removes a1 and puts a2 behind b. The report was waiting for a1, so it has to
        // move behind a2, or it would be reached before the value that replaced a1 was sent.
        QTest::newRow("moved to the back, the report follows it")
            << QList<Add>{{"a1", gainA1}, {"report", nullptr}, {"b", gainB}, {"a2", gainA2}}
            << QStringList{"b", "a2", "report"};
        QTest::newRow("another device's report stays")
            << QList<Add>{{"a1", gainA1}, {"other's report", nullptr, true}, {"b", gainB}, {"a2", gainA2}}
            << QStringList{"other's report", "b", "a2"};
        QTest::newRow("reports never merge")
            << QList<Add>{{"report 1", nullptr}, {"report 2", nullptr}} << QStringList{"report 1", "report 2"};
    }
    // Replays the steps of a row into an empty queue, then turns the waiting requests back into
    // labels and compares the order.
    void placement()
    {
        QFETCH(QList<Add>, adds);
        QFETCH(QStringList, queue);
        SendQueue sendQueue;
        // Labels are looked up by the whole frame. The sequence number keeps frames with equal
        // payloads apart, as in the row with two FIR reads.
        QHash<QByteArray, QString> labels;
        quint8 seq = 1;
        QHash<quint32, QString> reports;
        for (const Add &add : adds) {
            const SendType &to = add.toOtherDevice ? otherDevice : device;
            // The same counter serves as ticket and sequence number. The label is stored under its
            // value before the increment, which is the ticket the report then carries.
            if (!add.payload) {
                reports.insert(seq, QString::fromLatin1(add.label));
                sendQueue.add(reportRequest(to, seq++), QByteArray());
                continue;
            }
            const QByteArray frame = LinkTest::hostFrame(seq++, QByteArray::fromHex(add.payload));
            labels.insert(frame, QString::fromLatin1(add.label));
            sendQueue.add(request(to, frame), SendRules::mergeKey(to, frame));
        }
        QStringList got;
        // A request that was not added by this row would look up an empty label, and the
        // comparison would fail.
        for (const SendMesStr &waiting : sendQueue.requests())
            got << (waiting.isReportRequest() ? reports.value(waiting.reportTicket) : labels.value(waiting.frame));
        QCOMPARE(got, queue);
    }

    // Checks the value add returns: Appended for a new key, MergedInPlace when the slot is kept,
    // MovedToBack when a later request for the device stood in between. Here a2 replaces a1 in
    // place, b is appended, and a3 then has to pass b, which leaves b, a3.
    void placementIsReported()
    {
        SendQueue sendQueue;
        const QByteArray a1 = LinkTest::hostFrame(1, QByteArray::fromHex("01000010"));
        const QByteArray a2 = LinkTest::hostFrame(2, QByteArray::fromHex("01000020"));
        const QByteArray b = LinkTest::hostFrame(3, QByteArray::fromHex("01000110"));
        const QByteArray a3 = LinkTest::hostFrame(4, QByteArray::fromHex("01000030"));
        using P = SendQueue::Placement;
        QCOMPARE(sendQueue.add(request(device, a1), SendRules::mergeKey(device, a1)), P::Appended);
        QCOMPARE(sendQueue.add(request(device, a2), SendRules::mergeKey(device, a2)), P::MergedInPlace);
        QCOMPARE(sendQueue.add(request(device, b), SendRules::mergeKey(device, b)), P::Appended);
        QCOMPARE(sendQueue.add(request(device, a3), SendRules::mergeKey(device, a3)), P::MovedToBack);
        QCOMPARE(sendQueue.takeFirst().frame, b);
        QCOMPARE(sendQueue.takeFirst().frame, a3);
        // Taking from an empty queue gives a request with an empty frame. deliverNext in the
        // random test relies on this.
        QCOMPARE(sendQueue.takeFirst().frame, QByteArray());
    }

    // Two devices each have a gain and a report waiting. Clearing one device must leave the
    // other's two requests alone.
    void clearForOneDestination()
    {
        SendQueue sendQueue;
        const QByteArray a = LinkTest::hostFrame(1, QByteArray::fromHex("01000010"));
        const QByteArray x = LinkTest::hostFrame(2, QByteArray::fromHex("01000110"));
        sendQueue.add(request(device, a), SendRules::mergeKey(device, a));
        sendQueue.add(reportRequest(device, 7), QByteArray());
        sendQueue.add(request(otherDevice, x), SendRules::mergeKey(otherDevice, x));
        sendQueue.add(reportRequest(otherDevice, 8), QByteArray());
        // The reports dropped are handed back: their askers are told.
        const QList<SendMesStr> lost = sendQueue.clearFor(device.portType, device.ip);
        // Two requests were dropped, but only the report comes back. The gain is discarded without
        // a trace in the result.
        QCOMPARE(lost.size(), 1);
        QCOMPARE(lost.first().reportTicket, 7u);
        QCOMPARE(sendQueue.size(), 2);
        QCOMPARE(sendQueue.requests().first().ip, otherDevice.ip);
        // clear empties the queue for both destinations and follows the same rule: the gain x is
        // dropped and report 8 is handed back.
        const QList<SendMesStr> rest = sendQueue.clear();
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest.first().reportTicket, 8u);
        QCOMPARE(sendQueue.size(), 0);
        // A cleared key merges no more: the next request for it is appended.
        QCOMPARE(sendQueue.add(request(device, a), SendRules::mergeKey(device, a)), SendQueue::Placement::Appended);
    }

    // A close request marks where the link closes: a later edit does not
    // merge into one before it, and the worker takes the requests before it
    // with it, never past it one at a time.
    void aCloseRequestMarksWhereTheLinkCloses()
    {
        SendQueue sendQueue;
        const QByteArray a1 = LinkTest::hostFrame(1, QByteArray::fromHex("01000010"));
        const QByteArray b = LinkTest::hostFrame(2, QByteArray::fromHex("01000110"));
        const QByteArray a2 = LinkTest::hostFrame(3, QByteArray::fromHex("01000020"));
        // A close is a request with an empty frame and the flag set. It is added under an empty
        // key, so it does not merge.
        SendMesStr close = request(device, QByteArray());
        close.closesLink = true;
        sendQueue.add(request(device, a1), SendRules::mergeKey(device, a1));
        sendQueue.add(request(device, b), SendRules::mergeKey(device, b));
        sendQueue.add(close, QByteArray());
        // Without the close between them this would be MovedToBack, as a1 has the same key.
        // Appended shows that a1 was left in place, so the queue holds a1, b, close, a2.
        QCOMPARE(sendQueue.add(request(device, a2), SendRules::mergeKey(device, a2)), SendQueue::Placement::Appended);
        QCOMPARE(sendQueue.size(), 4);

        bool closes = false;
        // Takes a1 and b and removes the close with them, but returns only the two ahead of it. Of
        // four requests only a2 is left.
        const QList<SendMesStr> before = sendQueue.takeThroughClose(&closes);
        QVERIFY(closes);
        QCOMPARE(before.size(), 2);
        QCOMPARE(before.at(0).frame, a1);
        QCOMPARE(before.at(1).frame, b);
        QCOMPARE(sendQueue.size(), 1);
        // With no close waiting nothing is taken and the flag is set to false, so a2 stays for
        // takeFirst.
        QVERIFY(sendQueue.takeThroughClose(&closes).isEmpty());
        QVERIFY(!closes);
        QCOMPARE(sendQueue.size(), 1);

        // A close at the front stays there for the worker's close.
        sendQueue.add(close, QByteArray());
        QCOMPARE(sendQueue.takeFirst().frame, a2);
        // takeFirst stops at a close: it gives an empty request, as for an empty queue, and leaves
        // the close where it is.
        QVERIFY(sendQueue.takeFirst().frame.isEmpty());
        QCOMPARE(sendQueue.size(), 1);
        // The list is empty here too, as nothing stood before the close. Only the flag tells this
        // case from a queue without a close.
        QVERIFY(sendQueue.takeThroughClose(&closes).isEmpty());
        QVERIFY(closes);
        QCOMPARE(sendQueue.size(), 0);
    }

    // Random interleavings of single edits (PEQ bands and low-pass of the four
    // inputs), block writes of the inputs' PEQ block (encoded when queued, as
    // the link road does) and the worker taking the next request: whenever it
    // takes, the device (the simulator's state) ends where the program is.
    void theLastEditWinsOnTheDevice()
    {
        // The fixed seed makes each run play the same steps, so a failure can be repeated.
        QRandomGenerator random(13);
        for (int round = 0; round < 150; ++round) {
            SimDevice simulated;
            auto *link = new QuietLink;
            simulated.addLink(link);
            {
                // Host model and device start from the same state, so a difference at the end
                // comes from the queue's order.
                AllData::Guard guard;
                SimModelLease::copyToModel(SimState::factoryDefaults());
            }
            SendQueue sendQueue;
            // Builds the frame from the model as it is now. A later edit does not change a frame
            // already waiting, which is why a stale block write could undo a newer edit if the
            // order were wrong.
            auto queueFrame = [&](int command, int a1, int a2, int a3, int a4) {
                SendPack pack;
                AllData::buildCommandFrame(pack, command, a1, a2, a3, a4);
                sendQueue.add(request(device, pack.frame), SendRules::mergeKey(device, pack.frame));
            };
            auto deliverNext = [&] {
                const SendMesStr next = sendQueue.takeFirst();
                if (!next.frame.isEmpty())
                    link->fromHost(next.frame);
            };
            for (int step = 0; step < 40; ++step) {
                const int input = random.bounded(4);
                // Five values in ten edit a gain, two write a block and three deliver. More is
                // queued than taken, so requests pile up and merges happen often.
                const int what = random.bounded(10);
                if (what < 5) {
                    // Four inputs with three bands give only twelve gain keys, so repeats within
                    // 40 steps are frequent.
                    const int band = random.bounded(3);
                    AllData::Guard guard;
                    AllData::channels[input].peq.gain[band] = qint16(350 + random.bounded(100));
                    queueFrame(CMD_PEQ, 7, band, 0, input);
                } else if (what < 7) {
                    AllData::Guard guard;
                    // The new low-pass frequency travels in the input's PEQ block, the block the
                    // single gain edits belong to, so the order of the two kinds matters.
                    AllData::channels[input].peq.lpFreq = 1000 + random.bounded(19000);
                    queueFrame(CMD_BULK, CMD_PEQ, 0, input, -1);
                } else {
                    deliverNext();
                }
                // At most one waiting request per key.
                QSet<QByteArray> keys;
                // An empty key seen twice would fail as well, so the frames queued here must be of
                // kinds that merge.
                for (const SendMesStr &waiting : sendQueue.requests()) {
                    const QByteArray key = SendRules::mergeKey(device, waiting.frame);
                    QVERIFY(!keys.contains(key));
                    keys.insert(key);
                }
            }
            // Ends because each takeFirst removes one request. A close at the front would stay
            // there and keep this loop going, but none is queued here.
            while (sendQueue.size() > 0)
                deliverNext();
            QCOMPARE(simulated.stateDump(), AllData::fullStateDump());
        }
    }
};

QTEST_GUILESS_MAIN(TestSendQueue)
#include "tst_sendqueue.moc"
