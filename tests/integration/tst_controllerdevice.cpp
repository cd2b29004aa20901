// The controller wired to the real send stage and communication worker as the
// bridge wires them, talking over loopback UDP to the device simulator (and,
// where a test needs exact bytes from a device, to scripted devices on other
// loopback addresses).

#include "core/dispatchcases.h"
#include "core/threadstop.h"
#include "link/communicationexecute.h"
#include "link/linktestsupport.h"
#include "support/devicetestcase.h"

#include <QSet>

#include <cstring>

namespace {
const SendType stranger{PortType::udp, QStringLiteral("127.0.0.2")};
const SendType scripted{PortType::udp, QStringLiteral("127.0.0.3")};

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// A copy of a channel, read under the model's lock: the controller writes
// the meters in its own thread.
ChannelRecord channel(int i)
{
    AllData::Guard guard;
    return AllData::channels[i];
}

// Answers every host frame: the identify request with F7 A4 08, the
// read-everything request with an empty dump, anything else with `other`
// (a bare acknowledgement when empty).
void answerLikeADevice(LinkTest::FakeUdpDevice &fake, const QByteArray &other = QByteArray())
{
    fake.answer = LinkTest::answeringHostFrames([&fake, other](quint8 seq, const QByteArray &payload) {
        if (payload == hex("fff7"))
            fake.sendToHost(LinkTest::reply(seq, hex("f7a408")));
        else if (payload == hex("fff200"))
            fake.sendToHost(LinkTest::reply(seq, hex("f200e1")));
        else if (!other.isEmpty())
            fake.sendToHost(LinkTest::reply(seq, other));
        else
            fake.sendToHost(LinkTest::ack(seq));
    });
}
}

class TestControllerDevice : public DeviceTestCase
{
    Q_OBJECT

    static bool acknowledgedUpTo(const LinkTest::FakeUdpDevice &fake, quint8 last)
    {
        QSet<QByteArray> got;
        for (const LinkTest::FakeUdpDevice::Datagram &d : fake.received)
            got.insert(d.bytes);
        for (quint8 seq = 1; seq <= last; ++seq)
            if (!got.contains(LinkTest::ack(seq)))
                return false;
        return true;
    }

    void bindScripted(LinkTest::FakeUdpDevice &fake, const SendType &at)
    {
        QVERIFY(fake.bind(at.ip, devicePort));
    }

private slots:
    void initTestCase() { QVERIFY(startSimulator()); }
    void init() { beginSession(8); }
    void cleanup() { endSession(); }

    // FF F7 -> F7 A4 n -> F0 7F, heart-beat, FF F2 00 -> dump parsed, link
    // groups rebuilt, FIR reads 500 ms later, "RECV_DATA" 64.
    void connectSequence()
    {
        device->setOutputCount(6);
        SimState &sim = device->state();
        sim.channels[3].gain = 77;
        // A group the device holds: inputs A and C.
        sim.linkGroups[0] = {TypeNumCH{0, 0}, TypeNumCH{0, 2}};
        sim.channels[0].linkGroup = sim.channels[2].linkGroup = 1;
        for (int i : {5, 8}) {  // outputs 2 and 5 hold coefficients
            sim.channels[i].fir.mode = 5;
            sim.channels[i].fir.coefCount = quint16(i == 5 ? 300 : 512);
            for (int k = 0; k < 600; ++k)
                sim.channels[i].fir.coefficients[k] = float(i) + float(k) / 1000.0f;
        }
        {
            // An old group the device does not hold.
            AllData::Guard guard;
            AllData::channels[4].linkGroup = AllData::channels[5].linkGroup = 5;
            AllData::linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{1, 1}};
        }
        const int heartbeatMs = 300;  // the real interval: heartbeatEveryTwoSeconds (core)
        h->core->setHeartbeatInterval(heartbeatMs);
        h->core->setFirReadDelay(ControlCore::defaultFirReadDelayMs);

        h->sendIdentify(simulator);
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_FIR_COEFFS) == 2, 5000);

        QCOMPARE(AllData::connectionCopy(), simulator);
        QCOMPARE(AllData::modelCodeCopy(), hex("a406"));
        QCOMPARE(h->modeChanges.count(), 1);
        QList<QByteArray> connecting = payloads();
        connecting.removeAll(hex("fa"));  // the heart-beats in between
        QCOMPARE(connecting.mid(0, 5), (QList<QByteArray>{hex("fff7"), hex("f07f"), hex("fff200"),
                                                          hex("ffd40101"), hex("ffd40104")}));
        // The dump is in the model; the old group is gone, the device's is rebuilt.
        QCOMPARE(AllData::channels[3].gain, quint8(77));
        QCOMPARE(AllData::channels[5].fir.mode, quint8(5));
        QCOMPARE(AllData::channels[4].linkGroup, quint8(0));
        QCOMPARE(AllData::channels[5].linkGroup, quint8(0));
        QVERIFY(AllData::linkGroups[4].isEmpty());
        QCOMPARE(AllData::linkGroups[0], (QList<TypeNumCH>{TypeNumCH{0, 0}, TypeNumCH{0, 2}}));
        QCOMPARE(AllData::channels[0].linkGroup, quint8(1));
        QCOMPARE(AllData::channels[1].linkGroup, quint8(0));
        QCOMPARE(AllData::channels[2].linkGroup, quint8(1));
        // The window's side: hint, detection timer stopped, connected look, redraw.
        QCOMPARE(h->hints.first().at(0).toInt(), 2);
        QCOMPARE(h->detection.count(), 1);
        QCOMPARE(h->detection.first().at(0).toBool(), false);
        QCOMPARE(h->connectIcon.first().at(0).toBool(), false);
        QCOMPARE(dataChanges(CMD_DATA_RECEIVED), 1);
        // The reads waited at least the delay after the dump request (the
        // dump's transfer adds to it) and brought the coefficients.
        const qint64 dumpTaken = framesWith(hex("fff200")).first().atMs;
        const qint64 firstRead = framesWith(hex("ffd40101")).first().atMs;
        QVERIFY2(firstRead - dumpTaken >= ControlCore::defaultFirReadDelayMs && firstRead - dumpTaken < 1500,
                 qPrintable(QString::number(firstRead - dumpTaken)));
        QCOMPARE(int(AllData::channels[5].fir.coefCount), 300);
        QCOMPARE(int(AllData::channels[8].fir.coefCount), 512);
        QCOMPARE(AllData::channels[8].fir.coefficients[511], sim.channels[8].fir.coefficients[511]);
        QCOMPARE(AllData::channels[5].fir.coefficients[0], 5.0f);
        // The heart-beat runs: the first one an interval after identification.
        QTRY_VERIFY_WITH_TIMEOUT(!framesWith(hex("fa")).isEmpty(), 4000);
        const qint64 identified = framesWith(hex("f07f")).first().atMs;
        const qint64 firstBeat = framesWith(hex("fa")).first().atMs - identified;
        QVERIFY2(firstBeat >= heartbeatMs - 50 && firstBeat < heartbeatMs + 400, qPrintable(QString::number(firstBeat)));
    }

    // Identify replies, dumps, status and meters from endpoints other than
    // the connected device change nothing.
    void repliesFromAForeignAddress()
    {
        connectToSimulator();
        const QByteArray modelBefore = AllData::modelCodeCopy();
        const quint8 gainBefore = AllData::channels[2].gain;
        LinkTest::FakeUdpDevice fake;
        bindScripted(fake, stranger);
        answerLikeADevice(fake, hex("f7a404"));  // answers anything with an identify reply
        h->clearCaptured();
        clearTaken();

        // Something other than an identify request goes to the stranger, so
        // the link takes its datagrams; it answers F7 A4 04 and pushes data.
        h->sendPayload(stranger, AllData::encodeCommand(CMD_READ, 0xF8));
        QTRY_VERIFY(!fake.received.isEmpty());
        quint8 seq = 1;
        for (const QByteArray &payload : {hex("f200e1f0f1f20100000309090909"), hex("f1007f"),
                                          hex("f1007e"), hex("f2f5") + QByteArray(64, 0x33),
                                          hex("f2d40101010101") + QByteArray(4 * 257, 1)})
            fake.sendToHost(LinkTest::framed("\xAD\x21\x56", seq++, payload));
        // The link acknowledges each frame before it hands the frame on: once
        // all five are acknowledged and the link's and the controller's
        // queues are through, each has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(acknowledgedUpTo(fake, seq - 1), 10000);
        syncWithThreadOf(worker);
        h->flush();

        QCOMPARE(AllData::connectionCopy(), simulator);
        QCOMPARE(AllData::modelCodeCopy(), modelBefore);
        QCOMPARE(AllData::channels[2].gain, gainBefore);
        QVERIFY(AllData::channels[0].level != 0x33);
        QCOMPARE(int(AllData::channels[5].fir.coefCount), 0);
        QCOMPARE(h->dataChange.count(), 0);
        QCOMPARE(h->modeChanges.count(), 0);
        QCOMPARE(h->hints.count(), 0);
        QCOMPARE(h->detection.count(), 0);
        QVERIFY(frames.isEmpty());  // nothing went to the simulator on the stranger's word
        for (const SentFrame &f : qAsConst(h->sent))
            QCOMPARE(f.target, stranger);  // only the read that this test sent
        QCOMPARE(h->sent.size(), 1);
    }

    // Meter replies of 64, 12 and 11 bytes from a device that pushes them.
    void meterReplies()
    {
        LinkTest::FakeUdpDevice fake;
        bindScripted(fake, scripted);
        answerLikeADevice(fake);
        h->sendIdentify(scripted);
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_DATA_RECEIVED) == 1, 5000);
        QCOMPARE(AllData::connectionCopy(), scripted);

        QByteArray meters;
        for (int i = 0; i < 12; ++i)
            meters += char(10 + i);
        for (int k = 0; k < 20; ++k)
            meters += hex("ff") + QByteArray(1, char(0xF0 + k % 16));  // negative band meters
        meters += hex("00000000");
        for (int k = 0; k < 8; ++k)
            meters += char(0x40 + k);
        QCOMPARE(meters.size(), 64);

        fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 7, hex("f2f5") + meters));
        QTRY_COMPARE(dataChanges(CMD_METER), 1);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(channel(i).level, 10 + i);
        QCOMPARE(channel(0).deqMeter[0], qint16(-16));
        QCOMPARE(channel(3).deqMeter[4], qint16(-256 + 0xF0 + 19 % 16));
        QCOMPARE(channel(11).compMeter, 0x47);

        QByteArray twelve(12, char(0x63));
        fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 8, hex("f2f5") + twelve));
        QTRY_COMPARE(dataChanges(CMD_METER), 2);
        QCOMPARE(channel(7).level, 0x63);
        QCOMPARE(channel(0).deqMeter[0], qint16(-16));  // not in a 12-byte reply
        QCOMPARE(channel(11).compMeter, 0x47);

        fake.sendToHost(LinkTest::framed("\xAD\x21\x56", 9, hex("f2f5") + QByteArray(11, char(0x01))));
        QTRY_COMPARE(dataChanges(CMD_METER), 3);
        QCOMPARE(channel(7).level, 0x63);  // 11 bytes change nothing

    }

    // The simulator's own meter frames reach the pages the same way.
    void simulatorMeters()
    {
        connectToSimulator();
        device->setMeterInterval(20);
        QTRY_VERIFY(dataChanges(CMD_METER) >= 3);
        device->setMeterInterval(0);
        bool someLevel = false;
        for (int i = 0; i < 12; ++i)
            someLevel = someLevel || channel(i).level > 0;
        QVERIFY(someLevel);
    }

    // Every row of the dispatch table arrives at the device byte for byte.
    void dispatchTableOverTheLink_data() { DispatchCases::addRows(); }
    void dispatchTableOverTheLink()
    {
        QFETCH(int, command);
        QFETCH(TypeNumCH, channel);
        QFETCH(int, value);
        QFETCH(TypeNumCH, channel2);
        QFETCH(QByteArray, payload);
        connectToSimulator();
        DispatchCases::seedState();
        clearTaken();
        h->post(QStringLiteral("UI_TEST"), message(command, channel, value, channel2));
        QTRY_COMPARE(frames.size(), 1);
        QCOMPARE(frames.first().payload.toHex(' '), payload.toHex(' '));
    }

    // A linked gain or delay edit reaches every member on the device.
    void linkRoadForGainAndDelay()
    {
        connectToSimulator();
        {
            AllData::Guard guard;
            for (int i : {0, 1}) {
                AllData::channels[i].linkGroup = 1;
                AllData::linkGroups[0].append(channelToTypeNum(i));
            }
            for (int i : {4, 6}) {
                AllData::channels[i].linkGroup = 5;
                AllData::linkGroups[4].append(channelToTypeNum(i));
            }
            AllData::channels[1].gain = 0x2C;
            AllData::channels[6].delay = 1234;
        }
        clearTaken();
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{0, 1}));
        QTRY_COMPARE(frames.size(), 1);
        QCOMPARE(h->messageData.first().at(0).toString(), QStringLiteral("LINK_GAIN"));
        QCOMPARE(device->state().channels[0].gain, quint8(0x2C));
        QCOMPARE(device->state().channels[1].gain, quint8(0x2C));
        QCOMPARE(device->state().channels[2].gain, AllData::channels[2].gain);

        h->post(QStringLiteral("UI_DELAY"), message(CMD_DELAY, TypeNumCH{1, 2}));
        QTRY_COMPARE(frames.size(), 2);
        QCOMPARE(h->messageData.last().at(0).toString(), QStringLiteral("LINK_DELAY"));
        QCOMPARE(device->state().channels[4].delay, qint16(1234));
        QCOMPARE(device->state().channels[6].delay, qint16(1234));
        QCOMPARE(device->state().channels[5].delay, AllData::channels[5].delay);
        QCOMPARE(frames.last().payload.left(10), hex("f200e1f0f1f207010007"));
    }

    // A heart-beat every interval while connected, none once the connection
    // is cleared (the real 2000 ms: heartbeatEveryTwoSeconds of the core).
    void heartbeatUntilCleared()
    {
        const int heartbeatMs = 250;
        h->core->setHeartbeatInterval(heartbeatMs);
        connectToSimulator();
        const qint64 identified = framesWith(hex("f07f")).first().atMs;
        QTRY_VERIFY_WITH_TIMEOUT(framesWith(hex("fa")).size() >= 2, 6000);
        const QList<Frame> beats = framesWith(hex("fa"));
        QVERIFY2(qAbs(beats[0].atMs - identified - heartbeatMs) < 200, qPrintable(QString::number(beats[0].atMs - identified)));
        QVERIFY2(qAbs(beats[1].atMs - beats[0].atMs - heartbeatMs) < 200,
                 qPrintable(QString::number(beats[1].atMs - beats[0].atMs)));

        AllData::clearConnection();
        // A beat already on its way lands before the marker.
        QVERIFY(MarkerFrame::sendAndAwait([this] { h->sendPayload(simulator, MarkerFrame::payload()); },
                                          [this] { return payloads(); })
                >= 0);
        const int afterClear = framesWith(hex("fa")).size();
        QTest::qWait(3 * heartbeatMs);
        QCOMPARE(framesWith(hex("fa")).size(), afterClear);
        for (const SentFrame &f : qAsConst(h->sent))
            QVERIFY(!f.target.isEmpty());
    }

    // Input A is linked with C, so its edits travel as the whole input PEQ
    // block; input B is not. Quick edits of B's band 3 gain merge into one
    // waiting request; A's low-pass edit queues the block, which carries B's
    // gain as it is then; B's next gain must not overtake that block. The
    // device answers late, so requests wait; it ends where the program is.
    void aMergedEditNeverOvertakesALaterBlockWrite()
    {
        {
            // The band counts the main window's channel defaults set: block
            // writes carry every band.
            AllData::Guard guard;
            SimModelLease::copyToModel(SimState::factoryDefaults());
        }
        connectToSimulator();
        SimFaults faults;
        faults.answerDelayMs = 100;  // late enough that every edit below finds the first one in flight
        device->setFaults(faults);
        {
            AllData::Guard guard;
            AllData::linkGroups[0] = {TypeNumCH{0, 0}, TypeNumCH{0, 2}};
            AllData::channels[0].linkGroup = AllData::channels[2].linkGroup = 1;
        }
        clearTaken();
        const TypeNumCH inputA{0, 0}, inputB{0, 1};
        const int band = 3;
        auto editGainOfB = [&](int gain) {
            {
                AllData::Guard guard;
                AllData::channels[1].peq.gain[band] = qint16(gain);
            }
            h->post(QStringLiteral("UI_PEQ"), message(CMD_PEQ_GAIN, inputB, band));
        };
        for (int gain : {451, 452, 453, 454})
            editGainOfB(gain);
        {
            AllData::Guard guard;
            AllData::channels[0].peq.lpFreq = 12000;
        }
        h->post(QStringLiteral("UI_PEQ"), message(CMD_LP_FREQ, inputA));
        editGainOfB(455);

        // B's band edits as the device takes them: 04 07 00 01 03 gain q freq.
        const QByteArray bandOfB = hex("0407000103");
        auto singlesOfB = [&] {
            QList<int> gains;
            for (const Frame &t : frames)
                if (t.payload.startsWith(bandOfB))
                    gains << (quint8(t.payload.at(5)) << 8 | quint8(t.payload.at(6)));
            return gains;
        };
        auto blockAt = [&] {
            for (int i = 0; i < frames.size(); ++i)
                if (frames.at(i).payload.startsWith(hex("f200e1f0f1f20400")))
                    return i;
            return -1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(blockAt() >= 0 && singlesOfB().contains(455), 5000);
        // Behind everything the edits sent: once it is in, nothing else is on its way.
        QVERIFY(MarkerFrame::sendAndAwait(MarkerFrame::postedTo(*h), [this] { return payloads(); }) >= 0);
        QCOMPARE(singlesOfB().last(), 455);
        int lastSingle = -1;
        for (int i = 0; i < frames.size(); ++i)
            if (frames.at(i).payload.startsWith(bandOfB))
                lastSingle = i;
        QVERIFY2(lastSingle > blockAt(), "the last edit went out before the block that carries an older value");
        QVERIFY(singlesOfB().size() < 5);  // the quick edits merged
        QCOMPARE(device->state().channels[1].peq.gain[band], qint16(455));
        QCOMPARE(device->state().channels[2].peq.lpFreq, 12000);
        QCOMPARE(device->stateDump(), AllData::fullStateDump());
    }

    // A channel copy onto an output in coefficient mode: the whole-state
    // write, then the table of each output in mode 5, reach the device in
    // the order of their sequence numbers, each one above the one before,
    // with the bytes of the copy.
    void aCopyReachesTheDeviceInTheOrderOfItsNumbers()
    {
        ChannelRecord &out2 = device->state().channels[5];
        out2.fir.mode = 5;
        out2.fir.coefCount = 300;
        for (int k = 0; k < 600; ++k)
            out2.fir.coefficients[k] = 0.125f - float(k) / 4096.0f;
        h->core->setFirReadDelay(10);
        useDefaultBandCounts();  // the whole-state write carries every band
        connectAndClearTaken(1);
        {
            // What the copy dialog does in the model: Out2 onto Out6, but
            // for the name and the link group.
            AllData::Guard guard;
            ChannelRecord copy = AllData::channels[5];
            copy.name = AllData::channels[9].name;
            copy.linkGroup = AllData::channels[9].linkGroup;
            AllData::channels[9] = copy;
        }
        forward(QStringLiteral("UI_COPY"), message(CMD_BULK, TypeNumCH{0, 0}, 0));
        const int at = MarkerFrame::sendAndAwait(MarkerFrame::postedTo(*h), [this] { return requests(); });
        QVERIFY(at >= 0);

        const QList<Frame> sent = requestFrames().mid(0, at + 1);
        QVERIFY2(numberedInOrder(sent), qPrintable(numbersOf(sent)));
        QCOMPARE(hexList(requests().mid(0, at)), hexList(stateAndCoefficientWrites({{1, 1}, {1, 5}})));
        QCOMPARE(device->stateDump(), AllData::fullStateDump());
        QCOMPARE(int(device->state().channels[9].fir.coefCount), 300);
        QCOMPARE(device->state().channels[9].fir.coefficients[299], out2.fir.coefficients[299]);
    }
};

QTEST_GUILESS_MAIN(TestControllerDevice)
#include "tst_controllerdevice.moc"
