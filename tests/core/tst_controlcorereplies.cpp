// Reply road: identification, status, dumps, FIR reads, meters, heart-beat.

#include "core/controlcorefixture.h"

#include <QTimer>

#include <cstring>

namespace {
// Endpoints that differ in address or in port type, so that a test can tell which of the two an
// answer is matched on.
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
const SendType stranger{PortType::udp, QStringLiteral("127.0.0.2")};
const SendType serialDevice{PortType::serial, QStringLiteral("/dev/ttyUSB0")};

// Adjacent string literals join before the call, so hex("fff2" "00") gives the three bytes FF F2
// 00; the gaps in the literals only mark off the fields for the reader.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// These are bare payloads, to be compared with what payloads() and payloadOf() take out of a
// frame. The heart-beat's FA, for instance, sits in a longer frame that ends in 00 02 FA FA.
const QByteArray identifyRequest = hex("fff7");
const QByteArray online = hex("f07f");
const QByteArray readEverything = hex("fff2" "00");
const QByteArray heartbeat = hex("fa");

// Builds `count` floats as they travel, four bytes each with the highest byte first. The first is
// 0.001, with the bits 3A83126F, and goes out as 3A 83 12 6F; a count of 0 gives an empty array.
QByteArray coefficientBytes(int count)
{
    QByteArray bytes;
    for (int k = 0; k < count; ++k) {
        // firCoefficientReplies() computes its expected values with this same expression, so the
        // two have to change together.
        const float value = 0.001f * float(k + 1);
        quint32 bits;
        // Copying the bytes gets at the float's bits without a pointer cast, which would break the
        // aliasing rules.
        std::memcpy(&bits, &value, 4);
        // Shifting from 24 down to 0 puts the highest byte first whatever the byte order of the
        // host.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char(bits >> shift));
    }
    return bytes;
}

// Argument 0 of the signal is the text key and argument 1 the message. The spy must hold at least
// one emission, because last() on an empty list is not allowed.
MessageCtl lastMessage(const QSignalSpy &spy) { return spy.last().at(1).value<MessageCtl>(); }
}

// Each test feeds raw reply payloads through the harness and then looks at two things: the shared
// model in AllData, and what the harness captured, namely sent frames and emitted signals. Most
// tests connect first and then call clearCaptured(), so that the frames of the connection itself
// do not count in their checks.
class TestControlCoreReplies : public QObject
{
    Q_OBJECT

    std::unique_ptr<ControllerHarness> h;

    // Goes through the real exchange instead of setting the connection directly, so it leaves
    // three captured frames and one mode change behind. A failing QCOMPARE in here returns from
    // this helper only; the calling test carries on. The default variant 8 gives the reply F7 A4
    // 08.
    void connectDevice(const SendType &endpoint = device, char variant = 8)
    {
        // The request has to come first: a reply from an endpoint that was not asked is ignored.
        h->sendIdentify(endpoint);
        h->reply(endpoint, hex("f7a4") + QByteArray(1, variant));
        QCOMPARE(AllData::connectionCopy(), endpoint);
    }

    // Whether the controller has a one-off timer still to run: the FIR
    // reads after a dump wait for one (the heart-beat's repeats). Asked in
    // the controller's thread, where its timers live; once none is left,
    // the reads' turn has come and gone.
    bool delayedReadsWaiting()
    {
        // The raw pointer is taken in the test's thread, so the lambda does not touch the harness
        // from the controller's thread.
        ControlCore *core = h->core.get();
        bool waiting = false;
        // The blocking call returns after the lambda has run, which makes writing to the local by
        // reference sound. It also queues behind events already posted to the controller. Called
        // from the controller's own thread it would deadlock.
        QMetaObject::invokeMethod(
            core,
            [core, &waiting] {
                // The single-shot test is what leaves out the heart-beat, which repeats and would
                // otherwise keep the answer true for as long as a device is connected.
                for (const QTimer *timer : core->findChildren<QTimer *>())
                    waiting = waiting || (timer->isSingleShot() && timer->isActive());
            },
            Qt::BlockingQueuedConnection);
        return waiting;
    }

    // Whether a timer of the controller runs: the heart-beat or the reads
    // after a dump. Asked in the controller's thread, where its timers live.
    bool timerRunning()
    {
        ControlCore *core = h->core.get();
        bool running = false;
        QMetaObject::invokeMethod(
            core,
            [core, &running] {
                // Unlike delayedReadsWaiting() this does not filter on single-shot, so a running
                // heart-beat counts as well.
                for (const QTimer *timer : core->findChildren<QTimer *>())
                    running = running || timer->isActive();
            },
            Qt::BlockingQueuedConnection);
        return running;
    }

    // A device dump of the current model state, as F2 00 E1 sections.
    static QByteArray dumpPayload(const QByteArray &extraSections = QByteArray())
    {
        // The guard is held until the returned array has been built, so the dump is one consistent
        // picture of the model. Callers set up the model first, take the payload, and then change
        // the model back to see what the reply restores.
        AllData::Guard guard;
        return hex("f200") + AllData::fullStateDump() + extraSections;
    }

private slots:
    void initTestCase() { registerMessageTypes(); }

    // Runs before every test function and again before each data row, so no row sees the model or
    // the captured frames of the one before.
    void init()
    {
        resetModel();
        // cleanup() has already emptied `h`. That matters because reset() builds the new harness
        // before it deletes an old one, and two controllers would then share the global model.
        h.reset(new ControllerHarness);
        // One hour in milliseconds, far longer than a test runs, so no beat slips into the exact
        // frame lists compared below.
        h->core->setHeartbeatInterval(60 * 60 * 1000);  // out of the way unless a test wants it
    }

    // Runs after a failed row too. Deleting the controller joins its thread, so nothing still
    // writes to the model when init() resets it for the next row.
    void cleanup() { h.reset(); }

    // ---- identification -----------------------------------------------------
    void identifyCompletesTheConnection_data()
    {
        QTest::addColumn<SendType>("endpoint");
        QTest::addColumn<int>("variant");
        QTest::newRow("udp, 6 outputs") << device << 6;
        QTest::newRow("udp, 4 outputs") << device << 4;
        QTest::newRow("serial, 8 outputs") << serialDevice << 8;
    }
    // A good answer sets off the whole opening: the controller stores the endpoint and the model
    // code, then says it is online and asks for a full dump.
    void identifyCompletesTheConnection()
    {
        QFETCH(SendType, endpoint);
        QFETCH(int, variant);
        h->sendIdentify(endpoint);
        h->reply(endpoint, hex("f7a4") + QByteArray(1, char(variant)));

        QCOMPARE(AllData::connectionCopy(), endpoint);
        // The model code is the reply without its type byte: F7 A4 06 is stored as A4 06.
        QCOMPARE(AllData::modelCodeCopy(), hex("a4") + QByteArray(1, char(variant)));
        // The list is compared in order, so it also proves that the online command goes out before
        // the read request.
        QCOMPARE(h->payloads(), (QList<QByteArray>{identifyRequest, online, readEverything}));
        // qAsConst keeps the range-for from detaching, and so copying, the shared Qt list.
        for (const SentFrame &f : qAsConst(h->sent)) {
            QCOMPARE(f.target, endpoint);
            QVERIFY(wellFormedHostFrame(f.pack));
        }
        QCOMPARE(h->modeChanges.count(), 1);
        QCOMPARE(h->hints.count(), 0);
    }

    // Each row breaks the reply in one way: a variant other than the 4, 6 and 8 used elsewhere, a
    // wrong model byte, a missing variant, and no data at all.
    void unusableIdentifyReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("variant 5") << hex("f7a405");
        QTest::newRow("model byte a5") << hex("f7a508");
        QTest::newRow("one byte") << hex("f7a4");
        QTest::newRow("bare type") << hex("f7");
    }
    void unusableIdentifyReplies()
    {
        QFETCH(QByteArray, reply);
        h->sendIdentify(device);
        h->reply(device, reply);
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(AllData::modelCodeCopy(), QByteArray(AllData::initialModelCode));
        // The identify request stays the sole frame: after a refused reply neither the online
        // command nor the read request goes out.
        QCOMPARE(h->payloads(), QList<QByteArray>{identifyRequest});
        // A bad answer from an endpoint that was asked is reported to the user, once, as hint 22.
        // Compare the next test, where an endpoint that was not asked causes no hint.
        QCOMPARE(h->hints.count(), 1);
        QCOMPARE(h->hints.first().at(0).toInt(), 22);
        QCOMPARE(h->modeChanges.count(), 0);
        // The request still stands: a good answer after a bad one connects.
        h->reply(device, hex("f7a408"));
        QCOMPARE(AllData::connectionCopy(), device);
    }

    void identifyFromAnEndpointNeverAskedChangesNothing_data()
    {
        QTest::addColumn<SendType>("askedFirst");
        QTest::addColumn<SendType>("replier");
        QTest::newRow("other address") << device << stranger;
        // The address is the same and the port type differs, so this row fails if requests are
        // matched on the address alone.
        QTest::newRow("same name, other port type") << SendType{PortType::serial, device.ip} << device;
        QTest::newRow("nothing asked") << SendType{} << device;
    }
    void identifyFromAnEndpointNeverAskedChangesNothing()
    {
        QFETCH(SendType, askedFirst);
        QFETCH(SendType, replier);
        // The empty endpoint stands for the case where no request is outstanding.
        if (!askedFirst.isEmpty())
            h->sendIdentify(askedFirst);
        // Removes the identify request from the capture, so that any frame found below was caused
        // by the reply.
        h->clearCaptured();
        h->reply(replier, hex("f7a408"));
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(AllData::modelCodeCopy(), QByteArray(AllData::initialModelCode));
        QCOMPARE(h->sent.size(), 0);
        QCOMPARE(h->hints.count(), 0);
        QCOMPARE(h->modeChanges.count(), 0);
    }

    void identifyRequestIsUsedUp()
    {
        connectDevice(device, 8);
        h->clearCaptured();
        // Once connected, a repeated answer without a new request is not taken,
        // nor is a late answer from another endpoint asked before.
        h->reply(device, hex("f7a404"));
        // Had the repeated answer been taken, the code would now read A4 04.
        QCOMPARE(AllData::modelCodeCopy(), hex("a408"));
        QCOMPARE(h->sent.size(), 0);

        // The user's disconnect request withdraws pending requests.
        h->sendIdentify(stranger);
        // The goodbye goes to the connected device, yet it also cancels the request still open at
        // the other endpoint.
        h->sendPayload(device, AllData::encodeCommand(CMD_ONLINE, 0));
        // Lets the controller work through the goodbye before the late answer comes in.
        h->flush();
        h->reply(stranger, hex("f7a406"));
        // The goodbye alone does not clear the stored connection; that is left to the window. The
        // device is therefore still expected here.
        QCOMPARE(AllData::connectionCopy(), device);
        QCOMPARE(AllData::modelCodeCopy(), hex("a408"));
    }

    // After the window dropped the device (a give-up, a disconnect, a lock,
    // the search moving on), nothing the device sends connects it or loads:
    // neither a late answer to an identify request sent before, nor its dump.
    void aDroppedConnectionTakesNoLateAnswer_data()
    {
        QTest::addColumn<bool>("identified");
        QTest::addColumn<QByteArray>("late");
        QTest::newRow("asked: identify reply") << false << hex("f7a408");
        QTest::newRow("identified: identify reply") << true << hex("f7a406");
        // After F2 00 E1 comes one gain section, F0 F1 F2 01 00 00 03, with the value 9 for
        // channels 0 to 3. If it were loaded, channel 0's gain would become 9 and the check below
        // would see it.
        QTest::newRow("identified: dump") << true << hex("f200e1f0f1f20100000309090909");
        QTest::newRow("identified: read again") << true << hex("f1007f");
        QTest::newRow("identified: busy") << true << hex("f1007e");
        // If these meters were taken, channel 0's level would become 0x33, which is 51.
        QTest::newRow("identified: meters") << true << hex("f2f5") + QByteArray(64, 0x33);
    }
    void aDroppedConnectionTakesNoLateAnswer()
    {
        QFETCH(bool, identified);
        QFETCH(QByteArray, late);
        h->sendIdentify(device);
        if (identified)
            h->reply(device, hex("f7a408"));
        // Read after the optional identification, because the expected value differs by row: the
        // initial code where the device was merely asked, A4 08 where it had answered.
        const QByteArray model = AllData::modelCodeCopy();
        const quint8 gain = AllData::channels[0].gain;
        // From here on the endpoint's replies must be ignored, whether it had been identified or
        // not. The capture is cleared after the drop so that the counts below cover the late reply
        // alone.
        h->dropConnection();
        h->clearCaptured();

        h->reply(device, late);
        QVERIFY(AllData::connectionCopy().isEmpty());
        QCOMPARE(AllData::modelCodeCopy(), model);
        QCOMPARE(AllData::channels[0].gain, gain);
        QVERIFY(AllData::channels[0].level != 0x33);
        QCOMPARE(h->sent.size(), 0);
        QCOMPARE(h->dataChange.count(), 0);
        QCOMPARE(h->modeChanges.count(), 0);
        QCOMPARE(h->detection.count(), 0);

        // A new request makes the endpoint's answer count again.
        h->sendIdentify(device);
        // Variant 4 differs from both earlier variants, 8 and 6, so A4 04 in the model can come
        // from this answer alone.
        h->reply(device, hex("f7a404"));
        QCOMPARE(AllData::connectionCopy(), device);
        QCOMPARE(AllData::modelCodeCopy(), hex("a404"));
    }

    // An identify reply the controller takes just before the window's drop
    // reaches it stores the device for a moment; the drop takes it away
    // again, with its heart-beat and its coefficient reads.
    void aDropUndoesAnIdentificationTakenJustBefore()
    {
        h->core->setHeartbeatInterval(40);
        h->core->setFirReadDelay(40);
        {
            AllData::Guard guard;
            // Channel 6 is output 3, since outputs start at channel 4. Its coefficient read would
            // be FF D4 01 02, the frame looked for at the end.
            AllData::channels[6].fir.mode = 5;
        }
        // The braces above have released the guard before dumpPayload() takes one of its own.
        const QByteArray dump = dumpPayload();
        h->sendIdentify(device);
        // The window gives up while the reply and the dump wait in the
        // controller's queue, ahead of its word.
        AllData::clearConnection();
        // queueReply() is used so that both replies stay in the queue. The order matters: reply,
        // dump, then the drop signal, so the drop finds a stored device, a started heart-beat and
        // a planned read to undo.
        h->queueReply(device, hex("f7a408"));
        h->queueReply(device, dump);
        emit h->window.sigConnectionDropped();
        h->flush();
        QCOMPARE(h->modeChanges.count(), 1);  // the reply was taken, before the drop
        QVERIFY(AllData::connectionCopy().isEmpty());
        // No timer left to run: no heart-beat and no coefficient read follows.
        QVERIFY(!timerRunning());
        QCOMPARE(h->framesWith(heartbeat).size(), 0);
        QCOMPARE(h->framesWith(hex("ffd40102")).size(), 0);
    }

    // ---- status -------------------------------------------------------------
    void statusReplies()
    {
        connectDevice();
        h->clearCaptured();
        // F1 00 7E is the busy report: the window is told true along with the number 6000.
        h->reply(device, hex("f1007e"));
        QCOMPARE(h->detection.count(), 1);
        QCOMPARE(h->detection.first().at(0).toBool(), true);
        QCOMPARE(h->detection.first().at(1).toInt(), 6000);

        // F1 00 7F makes the controller request everything again, with the same payload that
        // follows an identification.
        h->reply(device, hex("f1007f"));
        QCOMPARE(h->payloads(), QList<QByteArray>{readEverything});
        QCOMPARE(h->sent.first().target, device);

        h->clearCaptured();
        // One row of near misses: a wrong second byte, a missing value, the bare type, and a value
        // that is neither 7E nor 7F.
        for (const char *ignored : {"f1017f", "f100", "f1", "f10080"})
            h->reply(device, hex(ignored));
        // Status from anyone but the connected device is not taken.
        h->reply(stranger, hex("f1007f"));
        h->reply(stranger, hex("f1007e"));
        QCOMPARE(h->sent.size(), 0);
        QCOMPARE(h->detection.count(), 0);
    }

    // A busy device is busy until it answers: the first frame sent to it
    // after the report is followed by a report request, whose answer tells
    // the window that the device answers again.
    void busyUntilTheNextAnswer_data()
    {
        // `answers` is the number of answered signals expected after the first report. With
        // sameTicket false that report carries ticket 7 instead of the controller's own.
        QTest::addColumn<bool>("deviceAnswered");
        QTest::addColumn<bool>("sameTicket");
        QTest::addColumn<int>("answers");
        QTest::newRow("answered") << true << true << 1;
        QTest::newRow("lost") << false << true << 0;
        QTest::newRow("another asker's ticket") << true << false << 0;
    }
    void busyUntilTheNextAnswer()
    {
        QFETCH(bool, deviceAnswered);
        QFETCH(bool, sameTicket);
        QFETCH(int, answers);
        connectDevice();
        h->clearCaptured();
        h->reply(device, hex("f1007e"));
        QCOMPARE(h->sent.size(), 0);  // nothing asked before a frame goes

        h->sendIdentify(stranger);  // not to the device: no report behind it
        // The two gain commands show where the report request goes. The captured order is
        // identify, gain 1, report request, gain 2: it follows the first frame to the device and
        // is not repeated after the second.
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 1}));
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 2}));
        QCOMPARE(h->sent.size(), 4);
        QCOMPARE(payloadOf(h->sent.at(0).pack.frame), identifyRequest);
        QCOMPARE(payloadOf(h->sent.at(1).pack.frame), AllData::encodeCommand(CMD_GAIN, 0, 1));
        const SentFrame report = h->sent.at(2);
        QVERIFY(report.pack.isReportRequest());
        QCOMPARE(report.target, device);
        // The controller's tickets start at firstOwnTicket, which lets it tell its own reports
        // from those of other askers.
        QVERIFY(report.pack.reportTicket >= ControlCore::firstOwnTicket);
        QCOMPARE(payloadOf(h->sent.at(3).pack.frame), AllData::encodeCommand(CMD_GAIN, 0, 2));

        // Ticket 7 must leave the wait open, and a lost report must not count as an answer.
        h->report(sameTicket ? report.pack.reportTicket : 7u, deviceAnswered);
        QCOMPARE(h->answered.count(), answers);
        h->report(report.pack.reportTicket, true);  // once only
        // By row: "answered" stays at 1, as the ticket is used up; "lost" stays at 0 for the same
        // reason; with the foreign ticket the wait was still open, so the right one now brings the
        // count to 1.
        QCOMPARE(h->answered.count(), sameTicket ? answers : 1);
    }

    // A second busy report before the answer: the first one's answer comes
    // from before it and ends nothing; the next frame asks anew. The dump
    // ends the wait.
    void aLaterBusyReportAsksAnew()
    {
        connectDevice();
        h->clearCaptured();
        h->reply(device, hex("f1007e"));
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 1}));
        h->reply(device, hex("f1007e"));
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 2}));
        // Each busy report led to one request, behind the gain command that came after it. Their
        // tickets have to differ, or the first answer could not be told from the second.
        const QList<SentFrame> reports = h->reports();
        QCOMPARE(reports.size(), 2);
        QVERIFY(reports.at(0).pack.reportTicket != reports.at(1).pack.reportTicket);
        h->report(reports.at(0).pack.reportTicket, true);
        QCOMPARE(h->answered.count(), 0);
        h->report(reports.at(1).pack.reportTicket, true);
        QCOMPARE(h->answered.count(), 1);

        // Busy again, but this time the dump arrives before any command is sent. The gain command
        // below must then go out without a report request behind it.
        h->reply(device, hex("f1007e"));
        h->reply(device, dumpPayload());
        h->clearCaptured();
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 1}));
        QCOMPARE(h->reports().size(), 0);
    }

    // ---- full dump ----------------------------------------------------------
    void fullDumpRebuildsStateAndReadsFirCoefficients()
    {
        // Long enough for the checks right after the reply to run before the reads go out.
        h->core->setFirReadDelay(150);
        {
            AllData::Guard guard;
            AllData::channels[5].fir.mode = 5;  // output 2
            AllData::channels[8].fir.mode = 5;  // output 5
            // Mode 3 is the counter-example: this output must not be read.
            AllData::channels[6].fir.mode = 3;
            AllData::channels[2].gain = 33;
        }
        // The dump links inputs A and B; an older group of outputs 1 and 2
        // that the dump does not hold must be gone afterwards.
        const QByteArray payload = dumpPayload(hex("f0f1f2f9" "00" "02" "0000" "0001"));
        {
            AllData::Guard guard;
            // Wipes all twelve records, so the values checked after the reply can come from the
            // dump alone. Without this the gain of 33 would still be there from the setup.
            for (int i = 0; i < 12; ++i)
                AllData::channels[i] = ChannelRecord();
            AllData::channels[4].linkGroup = AllData::channels[5].linkGroup = 5;
            // Group index 4 matches the linkGroup value 5 set on its two members; 0 means that a
            // channel is in no group.
            AllData::linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{1, 1}};
        }
        connectDevice();
        h->clearCaptured();
        QElapsedTimer sinceDump;
        // Started before the reply is fed in, so the measured time can only be longer than the
        // real delay and the check for at least 150 ms cannot fail by timing.
        sinceDump.start();
        h->reply(device, payload);

        QCOMPARE(AllData::channels[2].gain, quint8(33));
        QCOMPARE(AllData::channels[0].linkGroup, quint8(1));
        QCOMPARE(AllData::channels[1].linkGroup, quint8(1));
        QCOMPARE(AllData::linkGroups[0], (QList<TypeNumCH>{TypeNumCH{0, 0}, TypeNumCH{0, 1}}));
        QCOMPARE(AllData::channels[4].linkGroup, quint8(0));
        QCOMPARE(AllData::channels[5].linkGroup, quint8(0));
        QVERIFY(AllData::linkGroups[4].isEmpty());

        QCOMPARE(h->hints.count(), 1);
        QCOMPARE(h->hints.first().at(0).toInt(), 2);
        QCOMPARE(h->detection.count(), 1);
        QCOMPARE(h->detection.first().at(0).toBool(), false);
        QCOMPARE(h->connectIcon.count(), 1);
        QCOMPARE(h->connectIcon.first().at(0).toBool(), false);
        QCOMPARE(h->dataChange.count(), 1);
        QCOMPARE(h->dataChange.first().at(0).toString(), QStringLiteral("RECV_DATA"));
        const MessageCtl posted = lastMessage(h->dataChange);
        // A full load is announced once for everything, with channel FF FF and value -1 rather
        // than a real channel and value.
        QCOMPARE(int(posted.command), 64);
        QCOMPARE(posted.channel, (TypeNumCH{0xFF, 0xFF}));
        QCOMPARE(posted.value, -1);

        // The FIR reads come later, for the outputs in coefficient mode only.
        QVERIFY(h->sent.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(h->sent.size(), 2, 3000);
        QVERIFY(sinceDump.elapsed() >= 150);
        // The address counts outputs from 0: output 2 is 01 01 and output 5 is 01 04. Output 3, in
        // mode 3, is missing.
        QCOMPARE(h->payloads(), (QList<QByteArray>{hex("ffd40101"), hex("ffd40104")}));
        for (const SentFrame &f : qAsConst(h->sent))
            QCOMPARE(f.target, device);
    }

    void firReadsOnlyForOutputsOfTheModel_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QList<QByteArray>>("reads");
        // Outputs 2, 6 and 8 have the addresses 01 01, 01 05 and 01 07. The 6-output model drops
        // the last, and the 4-output model keeps just the first.
        QTest::newRow("8 outputs") << 8 << QList<QByteArray>{hex("ffd40101"), hex("ffd40105"), hex("ffd40107")};
        QTest::newRow("6 outputs") << 6 << QList<QByteArray>{hex("ffd40101"), hex("ffd40105")};
        QTest::newRow("4 outputs") << 4 << QList<QByteArray>{hex("ffd40101")};
    }
    // A dump of a smaller model may show its absent outputs in coefficient
    // mode: they are not asked for (a device need not answer for them).
    void firReadsOnlyForOutputsOfTheModel()
    {
        QFETCH(int, outputs);
        QFETCH(QList<QByteArray>, reads);
        h->core->setFirReadDelay(20);
        {
            AllData::Guard guard;
            for (int i : {5, 9, 11})
                AllData::channels[i].fir.mode = 5;  // outputs 2, 6 and 8
        }
        const QByteArray payload = dumpPayload();
        connectDevice(device, char(outputs));
        h->clearCaptured();
        h->reply(device, payload);
        // Waits for the timer instead of a fixed time: comparing the list too early could miss a
        // read, and a fixed wait would be a guess on a slow machine. The flush then delivers what
        // the timer sent.
        QVERIFY(QTest::qWaitFor([this] { return !delayedReadsWaiting(); }, 5000));
        h->flush();
        QCOMPARE(h->payloads(), reads);
    }

    void delayedFirReadsNeedTheSameConnection_data()
    {
        QTest::addColumn<SendType>("laterConnection");
        QTest::newRow("cleared") << SendType{};
        QTest::newRow("another device") << stranger;
    }
    void delayedFirReadsNeedTheSameConnection()
    {
        QFETCH(SendType, laterConnection);
        // Leaves time to change the connection between the dump and the reads it planned.
        h->core->setFirReadDelay(80);
        {
            AllData::Guard guard;
            AllData::channels[4].fir.mode = 5;
        }
        const QByteArray payload = dumpPayload();
        connectDevice();
        h->clearCaptured();
        h->reply(device, payload);
        // Changes the stored connection without telling the controller, so its planned reads have
        // to compare the connection when their turn comes. They must not go to the new device
        // either, as the second row shows.
        AllData::setConnection(laterConnection);
        QVERIFY(QTest::qWaitFor([this] { return !delayedReadsWaiting(); }, 5000));
        h->flush();
        QCOMPARE(h->sent.size(), 0);
    }

    void parameterDataOnlyFromTheConnectedDevice()
    {
        {
            AllData::Guard guard;
            // The gain of 10 goes into the payload; the model is then set back to 0 so that a
            // loaded dump would show.
            AllData::channels[0].gain = 10;
        }
        const QByteArray payload = dumpPayload();
        {
            AllData::Guard guard;
            AllData::channels[0].gain = 0;
            // A level comes from an unsigned byte, so a meter reply can never produce -7.
            AllData::channels[0].level = -7;
        }
        connectDevice();
        h->clearCaptured();
        h->reply(stranger, payload);
        h->reply(stranger, hex("f2f5") + QByteArray(64, 1));
        h->reply(stranger, hex("f2fb" "f0f1f201000003" "0a141e28"));
        // The count 01 01 is 257, with all 257 values present. From the connected device this
        // would be stored, so the stranger's address is the one reason to refuse it.
        h->reply(stranger, hex("f2d40100" "0101") + coefficientBytes(257));
        QCOMPARE(AllData::channels[0].gain, quint8(0));
        QCOMPARE(AllData::channels[0].level, -7);
        QCOMPARE(AllData::channels[4].fir.coefCount, quint16(0));
        QCOMPARE(h->dataChange.count(), 0);
        QCOMPARE(h->sent.size(), 0);
        // The same bytes from the device itself are taken.
        h->reply(device, payload);
        QCOMPARE(AllData::channels[0].gain, quint8(10));
    }

    // ---- other F2 replies ---------------------------------------------------
    void equalizerBlockReply()
    {
        {
            AllData::Guard guard;
            // Fifteen bands make index 14, the last one, part of the section, so the check covers
            // both ends of the block.
            for (int i = 4; i < 12; ++i)
                AllData::channels[i].peq.bandCount = 15;
            AllData::channels[4].peq.hpFreq = 120;
            AllData::channels[4].peq.gain[14] = -30;
        }
        QByteArray section;
        {
            AllData::Guard guard;
            // The section is taken and the two values are cleared under one guard; the reply must
            // bring both back.
            section = AllData::sectionPacket(WireType::peq, 1);
            AllData::channels[4].peq.hpFreq = 0;
            AllData::channels[4].peq.gain[14] = 0;
        }
        connectDevice();
        h->clearCaptured();
        h->reply(device, hex("f204") + section);
        QCOMPARE(AllData::channels[4].peq.hpFreq, 120);
        QCOMPARE(AllData::channels[4].peq.gain[14], qint16(-30));
        QCOMPARE(h->dataChange.count(), 1);
        QCOMPARE(h->dataChange.first().at(0).toString(), QStringLiteral("RECV_EQRESET"));
        const MessageCtl posted = lastMessage(h->dataChange);
        QCOMPARE(int(posted.command), 35);
        // The announced channel is read from the section itself: type 1, number 0, the first
        // output.
        QCOMPARE(posted.channel, (TypeNumCH{1, 0}));
        QCOMPARE(h->hints.count(), 1);
        QCOMPARE(h->hints.first().at(0).toInt(), 15);

        // Too short to name a channel: the missing bytes count as 0.
        h->clearCaptured();
        h->reply(device, hex("f204f0f1"));
        QCOMPARE(lastMessage(h->dataChange).channel, (TypeNumCH{0, 0}));
    }

    void sectionsSentByTheDevice()
    {
        connectDevice();
        h->clearCaptured();
        h->reply(device, hex("f2fb" "f0f1f201000003" "0a141e28"));
        // The section names channels 0 to 3 and carries 0A 14 1E 28, which are the gains 10, 20,
        // 30 and 40.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::channels[i].gain, quint8(10 * (i + 1)));
        QCOMPARE(h->dataChange.count(), 1);
        QCOMPARE(h->dataChange.first().at(0).toString(), QStringLiteral("RECV_DATA"));
        // Loose sections are announced with command 0, not with the 64 of a full dump, though both
        // use the RECV_DATA key.
        QCOMPARE(int(lastMessage(h->dataChange).command), 0);
    }

    void ignoredPayloads_data()
    {
        // Every row must leave the model, the wire and the window as they were. The meter row
        // carries a full set of 64 values, so nothing but the missing F2 in front keeps it out.
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unhandled wire type") << hex("010000ff");
        QTest::newRow("bare F2") << hex("f2");
        QTest::newRow("unlisted F2 selector") << hex("f299000102");
        QTest::newRow("meter type outside F2") << hex("f5") + QByteArray(64, 9);
        QTest::newRow("read request") << hex("fff7");
        QTest::newRow("FIR reply without address") << hex("f2d401");
    }
    void ignoredPayloads()
    {
        QFETCH(QByteArray, payload);
        connectDevice();
        h->clearCaptured();
        h->reply(device, payload);
        QCOMPARE(h->sent.size(), 0);
        QCOMPARE(h->dataChange.count(), 0);
        QCOMPARE(h->hints.count(), 0);
        QCOMPARE(AllData::channels[0].level, 0);
    }

    // ---- FIR coefficient replies --------------------------------------------
    void firCoefficientReplies_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<int>("count");
        // This is the count written in the reply, which may disagree with the number of values
        // that follow; -1 leaves the two count bytes out.
        QTest::addColumn<int>("coefficientCount");  // bytes carried = 4 x this
        QTest::addColumn<int>("storedCount");        // -1: coefCount unchanged
        QTest::addColumn<bool>("valuesStored");
        QTest::newRow("512 with all bytes") << hex("0101") << 512 << 512 << 512 << true;
        QTest::newRow("257 with all bytes") << hex("0107") << 257 << 257 << 257 << true;
        QTest::newRow("513 with all bytes") << hex("0100") << 513 << 513 << 513 << true;
        // 513 values need 2052 bytes and 2048 are sent. The count is still stored, but none of the
        // values is.
        QTest::newRow("513 one short") << hex("0100") << 513 << 512 << 513 << false;
        // Together with the 257 row this marks the lower edge: 256 values are complete here and
        // still not stored.
        QTest::newRow("256") << hex("0101") << 256 << 256 << 256 << false;
        QTest::newRow("600 keeps only the count") << hex("0101") << 600 << 600 << 600 << false;
        // Together with the 600 row this marks the upper limit for the count itself: at 601 the
        // old count stays.
        QTest::newRow("601 is not stored") << hex("0101") << 601 << 601 << -1 << false;
        QTest::newRow("65535 is not stored") << hex("0101") << 65535 << 0 << -1 << false;
        // C8 is 200, far beyond the channel table, so the reply must not write anywhere.
        QTest::newRow("address outside the table") << hex("00c8") << 300 << 300 << -1 << false;
        // Missing count bytes read as 0, and that 0 replaces the old count.
        QTest::newRow("no count bytes") << hex("0101") << -1 << 0 << 0 << false;
    }
    void firCoefficientReplies()
    {
        QFETCH(QByteArray, address);
        QFETCH(int, count);
        QFETCH(int, coefficientCount);
        QFETCH(int, storedCount);
        QFETCH(bool, valuesStored);
        const int i = typeNumToChannel(quint8(address[0]), quint8(address[1]));
        // For the address outside the table there is no record to look at, so channel 5 is watched
        // instead to see that it stays untouched.
        const int record = i < ChannelIndex::tableSize ? i : 5;
        {
            AllData::Guard guard;
            // Marker values: no row sends a count of 7, and coefficientBytes() yields positive
            // numbers only, so 7 and -1 mean "not written".
            AllData::channels[record].fir.coefCount = 7;
            for (float &c : AllData::channels[record].fir.coefficients)
                c = -1.0f;
        }
        QByteArray payload = hex("f2d4") + address;
        // The count goes high byte first: 513 becomes 02 01.
        if (count >= 0)
            payload += QByteArray(1, char(count >> 8)) + QByteArray(1, char(count));
        payload += coefficientBytes(coefficientCount);
        connectDevice();
        h->clearCaptured();
        h->reply(device, payload);

        const FirBlock &fir = AllData::channels[record].fir;
        QCOMPARE(int(fir.coefCount), storedCount < 0 ? 7 : storedCount);
        if (valuesStored) {
            QCOMPARE(fir.coefficients[0], 0.001f);
            QCOMPARE(fir.coefficients[count - 1], 0.001f * float(count));
            // The entry just past the count must still hold the marker. For 512 values, index 511
            // is 0.512 and index 512 is still -1.
            QCOMPARE(fir.coefficients[count], -1.0f);
            QCOMPARE(h->dataChange.count(), 1);
            QCOMPARE(int(lastMessage(h->dataChange).command), 91);
        } else {
            QCOMPARE(fir.coefficients[0], -1.0f);
            // No message is posted unless values were stored, even in the rows where the count
            // changed.
            QCOMPARE(h->dataChange.count(), 0);
        }
    }

    // ---- meters -------------------------------------------------------------
    void meterReplies_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("64 bytes, every meter") << 64;
        QTest::newRow("12 bytes, levels only") << 12;
        QTest::newRow("11 bytes, nothing") << 11;
        QTest::newRow("31 bytes, levels and nine band meters") << 31;
        QTest::newRow("60 bytes, four output meters") << 60;
        QTest::newRow("100 bytes, the rest ignored") << 100;
    }
    void meterReplies()
    {
        // Builds the longest reply, 100 bytes, and cuts it to size. Bytes 0 to 11 are levels, 12
        // to 51 are twenty two-byte band meters, 52 to 55 are filler, 56 to 63 are output meters,
        // and the last 36 must be ignored.
        QFETCH(int, size);
        QByteArray meters;
        for (int k = 0; k < 12; ++k)
            meters.append(char(0xF0 + k));          // unsigned levels
        // Each pair is a signed 16-bit number with the high byte first: FF 00 is -256 and FF 13 is
        // -237.
        for (int k = 0; k < 20; ++k)
            meters += hex("ff") + QByteArray(1, char(k));  // -256 + k
        meters += hex("eeeeeeee");
        for (int k = 0; k < 8; ++k)
            meters.append(char(0xC0 + k));
        meters += QByteArray(36, char(0x55));
        meters.truncate(size);
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i) {
                // Markers that no reply here can produce: levels and output meters are unsigned
                // bytes, and the band meters lie between -256 and -237.
                AllData::channels[i].level = -5;
                AllData::channels[i].compMeter = -5;
                for (qint16 &m : AllData::channels[i].deqMeter)
                    m = 1234;
            }
        }
        connectDevice();
        h->clearCaptured();
        h->reply(device, hex("f2f5") + meters);

        for (int i = 0; i < 12; ++i)
            QCOMPARE(AllData::channels[i].level, size >= 12 ? 0xF0 + i : -5);
        for (int k = 0; k < 20; ++k) {
            // A band meter counts only when both its bytes arrived. With 31 bytes, 19 follow the
            // levels: nine whole pairs, and the odd byte is dropped. Five meters belong to each of
            // channels 0 to 3.
            const bool present = size >= 12 && 12 + 2 * (k + 1) <= size;
            QCOMPARE(AllData::channels[k / 5].deqMeter[k % 5], qint16(present ? -256 + k : 1234));
        }
        for (int k = 0; k < 8; ++k) {
            // The output meters start at byte 56, so 60 bytes hold the first four, for channels 4
            // to 7.
            const bool present = size >= 56 + k + 1;
            QCOMPARE(AllData::channels[4 + k].compMeter, present ? 0xC0 + k : -5);
        }
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::channels[i].compMeter, -5);
        // The window is told once in every row, even for 11 bytes where nothing was stored.
        QCOMPARE(h->dataChange.count(), 1);
        QCOMPARE(h->dataChange.first().at(0).toString(), QStringLiteral("RECV_DATA"));
        QCOMPARE(int(lastMessage(h->dataChange).command), 72);
    }

    // ---- heart-beat ---------------------------------------------------------
    // The goodbye ends the heart-beat where it is framed, before the window
    // has cleared the connection: no beat follows it to the device.
    void noHeartbeatFollowsTheGoodbye()
    {
        h->core->setHeartbeatInterval(20);
        connectDevice();
        // Two beats prove that the heart-beat really repeats; otherwise the silence afterwards
        // would show nothing.
        QTRY_VERIFY_WITH_TIMEOUT(h->framesWith(heartbeat).size() >= 2, 5000);
        h->sendPayload(device, hex("f000"));
        QTest::qWait(200);
        h->flush();
        // The connection is still stored, so it is the goodbye and not a missing device that
        // stopped the beats.
        QCOMPARE(AllData::connectionCopy(), device);
        int goodbye = -1;
        for (int k = 0; k < h->sent.size(); ++k)
            if (payloadOf(h->sent.at(k).pack.frame) == hex("f000"))
                goodbye = k;
        QVERIFY(goodbye >= 0);
        // Beats before the goodbye are allowed, so the search starts behind it. A failure prints
        // the index of the stray frame.
        for (int k = goodbye + 1; k < h->sent.size(); ++k)
            QVERIFY2(payloadOf(h->sent.at(k).pack.frame) != heartbeat, qPrintable(QString::number(k)));
    }

    void heartbeatWhileConnectedOnly()
    {
        h->core->setHeartbeatInterval(40);
        connectDevice();
        QTRY_VERIFY_WITH_TIMEOUT(h->framesWith(heartbeat).size() >= 3, 5000);
        for (const SentFrame &f : h->framesWith(heartbeat)) {
            QCOMPARE(f.target, device);
            // Compares the frame from its fifth byte on, as hex text, so that a mismatch is
            // readable in the test output.
            QCOMPARE(f.pack.frame.mid(4).toHex(' '), hex("0002fafa").toHex(' '));
            QVERIFY(wellFormedHostFrame(f.pack));
        }

        AllData::clearConnection();
        h->flush();
        // Counted after the flush, because a beat may already have been on its way when the
        // connection was cleared. The wait that follows spans six intervals.
        const int beats = h->framesWith(heartbeat).size();
        QTest::qWait(250);
        h->flush();
        QCOMPARE(h->framesWith(heartbeat).size(), beats);
        for (const SentFrame &f : qAsConst(h->sent))
            QVERIFY(!f.target.isEmpty());

        // A new identification restarts it.
        connectDevice(stranger);
        QTRY_VERIFY_WITH_TIMEOUT(h->framesWith(heartbeat).size() > beats, 5000);
        QCOMPARE(h->framesWith(heartbeat).last().target, stranger);
    }

    void heartbeatNeverStartsWithoutConnection()
    {
        h->core->setHeartbeatInterval(30);
        // Started by name through the queue and then by a direct call from the test's thread. With
        // no connection stored neither may send a beat, even after more than six intervals.
        QMetaObject::invokeMethod(h->core.get(), "StartHeart", Qt::QueuedConnection);
        h->core->StartHeart();  // from the wrong thread: handed over, same result
        QTest::qWait(200);
        h->flush();
        QCOMPARE(h->sent.size(), 0);
    }

    // The real interval, once.
    void heartbeatEveryTwoSeconds()
    {
        h->core->setHeartbeatInterval(ControlCore::defaultHeartbeatIntervalMs);
        connectDevice();
        // The last frame of the connection is the read request; its time stands in for the start
        // of the heart-beat.
        const qint64 start = h->sent.last().atMs;
        // Beats are due at 2000 and 4000 ms and the third at 6000, so 4600 ms leaves room on both
        // sides for exactly two.
        QTest::qWait(4600);
        h->flush();
        const QList<SentFrame> beats = h->framesWith(heartbeat);
        QCOMPARE(beats.size(), 2);
        // The 300 ms allow for timer and scheduling delay. The second beat is measured from the
        // first, so a late start does not count twice.
        QVERIFY2(qAbs(beats[0].atMs - start - 2000) < 300, qPrintable(QString::number(beats[0].atMs - start)));
        QVERIFY2(qAbs(beats[1].atMs - beats[0].atMs - 2000) < 300,
                 qPrintable(QString::number(beats[1].atMs - beats[0].atMs)));
    }
};

// Creates a QCoreApplication, which gives the tests the event loop they wait in without needing a
// display.
QTEST_GUILESS_MAIN(TestControlCoreReplies)
#include "tst_controlcorereplies.moc"
#include "moc_controlcorefixture.cpp"
