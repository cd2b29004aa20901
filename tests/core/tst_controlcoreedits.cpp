// Edit road: page messages to device frames, byte for byte.

#include "core/controlcorefixture.h"
#include "core/dispatchcases.h"

#include <QSemaphore>

#include <cstring>

using namespace DispatchCases;

namespace {
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};

// Links the flat channels `members` (ascending) into one group led by the first.
void link(const QList<int> &members)
{
    // Both sides of a link are written under one lock: the member's group number and the leader's
    // list. The edit road reads the two together.
    AllData::Guard guard;
    const int leader = members.first();
    for (int m : members) {
        // Group numbers are one above the leader's flat index, so that 0 can mean unlinked. For
        // members 5, 7 and 9 each channel gets 6, and the list is linkGroups[5].
        AllData::channels[m].linkGroup = quint8(leader + 1);
        AllData::linkGroups[leader].append(channelToTypeNum(m));
    }
}
}

// Drives the controller through a harness that posts page messages and records what comes out:
// sent for frames, messageData for the redraw notes of linked edits, dataChange for messages
// handed back. Each test starts with a fresh model and harness, so the counts cover that test
// alone.
class TestControlCoreEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<ControllerHarness> h;

    // Returns the payload when exactly one frame was sent. Otherwise it returns a text that
    // matches no expected payload, so the caller's comparison fails and the real count appears in
    // the log.
    QByteArray onlyPayload()
    {
        if (h->sent.size() != 1) {
            qWarning() << "frames sent:" << h->sent.size();
            return QByteArray("<not exactly one frame>");
        }
        return payloadOf(h->sent.first().pack.frame);
    }

private slots:
    void initTestCase() { registerMessageTypes(); }

    // The shared state and the connection are in place before the controller is created, so it
    // starts with a device to send to.
    void init()
    {
        resetModel();
        seedState();
        AllData::setConnection(device);
        h.reset(new ControllerHarness);
    }

    // Ends the controller before the next init resets the records it works on.
    void cleanup() { h.reset(); }

    // ---- dispatch table: one frame per message, unlinked channels ------------
    void dispatchTable_data() { addRows(); }
    // On unlinked channels an edit leaves as one frame and nothing else: no redraw note for a
    // group and no message handed back.
    void dispatchTable()
    {
        QFETCH(int, command);
        QFETCH(TypeNumCH, channel);
        QFETCH(int, value);
        QFETCH(TypeNumCH, channel2);
        QFETCH(QByteArray, payload);
        h->post(QStringLiteral("UI_TEST"), message(command, channel, value, channel2));
        QCOMPARE(onlyPayload().toHex(' '), payload.toHex(' '));
        QCOMPARE(h->sent.first().target, device);
        QVERIFY(wellFormedHostFrame(h->sent.first().pack));
        QCOMPARE(h->messageData.count(), 0);
        QCOMPARE(h->dataChange.count(), 0);
    }

    // Block writes whose bodies are long: the block and the channel's direction.
    void dispatchedBlockWrites_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<TypeNumCH>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("head");
        // The full length: 3 bytes of prefix, 4 of section start and type, 4 of header and band
        // count, then a fixed number of bytes per channel. For the eight outputs of 36 this is 11
        // + 8 * 97 = 787.
        QTest::addColumn<int>("size");
        // head: F2 00 E1, then the first section's start, type, header (and count)
        QTest::newRow("36 write peq, outputs") << 36 << out(3) << -1 << hex("f200e1f0f1f204010007" "0f") << 3 + 4 + 4 + 8 * 97;
        QTest::newRow("37 write deq, inputs") << 37 << in(1) << -1 << hex("f200e1f0f1f2d1000003" "05") << 3 + 4 + 4 + 4 * 60;
        QTest::newRow("38 write geq, inputs") << 38 << in(1) << -1 << hex("f200e1f0f1f2d0000003" "1f") << 3 + 4 + 4 + 4 * 156;
        // The whole state has no E1, so 2 bytes of prefix stand before its first section.
        QTest::newRow("5/0 whole state") << 5 << in(0) << 0 << hex("f200e1f0f1f201000003" "11111111") << 2 + 2520;
    }
    void dispatchedBlockWrites()
    {
        QFETCH(int, command);
        QFETCH(TypeNumCH, channel);
        QFETCH(int, value);
        QFETCH(QByteArray, head);
        QFETCH(int, size);
        h->post(QStringLiteral("UI_COPY"), message(command, channel, value));
        const QByteArray payload = onlyPayload();
        QCOMPARE(payload.left(head.size()).toHex(' '), head.toHex(' '));
        QCOMPARE(payload.size(), size);
        // The mapping is the encoder's block write for this block and channel.
        const int block = command == 36 ? 30 : command == 37 ? 11 : command == 38 ? 10 : value;
        // The head and size checks above use literal numbers; this one covers the rest of the body
        // by comparing it with the encoder's own block write.
        QCOMPARE(payload, AllData::encodeCommand(CMD_BULK, block, channel.type, channel.number));
    }

    void bypassList()
    {
        // The edited channel gives 00 01, and its list of two channels gives the count 02 followed
        // by the numbers 02 and 03.
        h->post(QStringLiteral("UI_PEQ"), message(73, in(1), -1, {}, {in(2), in(3)}));
        QCOMPARE(onlyPayload().toHex(' '), hex("f60001020203").toHex(' '));
        QCOMPARE(h->sent.first().target, device);
    }

    // A report request follows the frames of the messages before it on
    // their road, to the same destination; a linked channel changes nothing.
    void writeReportFollowsTheWrite_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("unlinked") << false;
        QTest::newRow("linked") << true;
    }
    void writeReportFollowsTheWrite()
    {
        QFETCH(bool, linked);
        // Flat channels 6 and 7 are outputs 2 and 3, so the channel of both messages belongs to
        // the group.
        if (linked)
            link({6, 7});
        h->post(QStringLiteral("UI_FIR"), message(CMD_BULK, out(2), CMD_FIR));
        h->post(QStringLiteral("UI_FIR"), message(CMD_WRITE_REPORT, out(2), 42));
        QCOMPARE(h->sent.size(), 2);
        QCOMPARE(payloadOf(h->sent.first().pack.frame).left(8), hex("f200e1f0f1f2d401"));
        const SentFrame &report = h->sent.last();
        QCOMPARE(report.target, device);
        // A report request travels as a pack without a frame: the ticket from the message's value
        // is all it carries, so nothing of it goes onto the wire.
        QVERIFY(report.pack.isReportRequest());
        QCOMPARE(report.pack.reportTicket, 42u);
        QVERIFY(report.pack.frame.isEmpty());
        QCOMPARE(h->messageData.count(), 0);
    }

    // The main window's own payloads are framed by the controller where
    // they come in its queue: behind the frames of the messages sent before
    // them, numbered in that order, byte for byte.
    void windowPayloadsFramedInOrder()
    {
        const SendType candidate{PortType::serial, QStringLiteral("/dev/ttyUSB1")};
        // The first frame gets 201, the last number of the cycle. The next one starts again at 1,
        // leaving out 0.
        AllData::frameSequence = 200;
        emit h->window.sigDataChange(QStringLiteral("UI_GAIN"), message(CMD_GAIN, in(1)));
        h->sendPayload(candidate, hex("fff7"));
        h->sendPayload(device, hex("f000"));
        h->flush();
        QCOMPARE(h->sent.size(), 3);
        QCOMPARE(h->sent.at(0).pack.frame.left(4), hex("ad2156c9"));  // 201
        QCOMPARE(h->sent.at(1).target, candidate);
        // Behind the head and the sequence number come the length 00 03, which covers the two
        // payload bytes and the closing byte, then the payload. The closing byte is the low byte
        // of the payload's sum: FF + F7 = 1F6 gives F6.
        QCOMPARE(h->sent.at(1).pack.frame.toHex(), hex("ad215601" "0003" "fff7" "f6").toHex());
        // The key for the awaited answer ends in the frame's own sequence number, so two frames
        // with the same payload can still be told apart.
        QCOMPARE(h->sent.at(1).pack.ackKey.toHex(), hex("fd32e201").toHex());
        QCOMPARE(h->sent.at(2).target, device);
        QCOMPARE(h->sent.at(2).pack.frame.toHex(), hex("ad215602" "0003" "f000" "f0").toHex());
        QCOMPARE(h->sent.at(2).pack.ackKey.toHex(), hex("fd32e202").toHex());
    }

    // The window drops the device while an edit made before still waits in
    // the controller's queue, ahead of the goodbye: the edit goes to the
    // device, then the goodbye; an edit made after the goodbye goes nowhere.
    void anEditMadeBeforeTheDropGoesAheadOfTheGoodbye()
    {
        // Goes through identify and its reply instead of setting the connection directly, so that
        // the controller itself has accepted the device and knows it as its target.
        AllData::clearConnection();
        h->sendIdentify(device);
        h->reply(device, hex("f7a408"));
        QCOMPARE(AllData::connectionCopy(), device);
        // Drops whatever the identify exchange produced, so the three frames counted below come
        // from this test's own steps.
        h->clearCaptured();
        QSemaphore held;
        {
            UnrecordedHandover handover;
            // A queued call that waits on the semaphore holds up everything queued behind it. The
            // edit, the goodbye and the drop are thus all waiting before the first of them is
            // handled.
            QMetaObject::invokeMethod(h->core.get(), [&held] { held.acquire(); }, Qt::QueuedConnection);
        }
        // When this edit is handled, the shared connection has already been cleared. It can reach
        // the device only if the controller goes by the order of its queue and not by the shared
        // connection at that moment.
        emit h->window.sigDataChange(QStringLiteral("UI_GAIN"), message(CMD_GAIN, in(1)));
        // The window's disconnect, in its order.
        h->sendPayload(device, hex("f000"));
        AllData::clearConnection();
        emit h->window.sigConnectionDropped();
        // Must come before flush, which could not get past the blocked call. The semaphore is
        // captured by reference, so that call also has to finish before this function returns.
        held.release();
        h->flush();
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, in(2)));
        QCOMPARE(h->sent.size(), 3);
        QCOMPARE(h->sent.at(0).target, device);
        QCOMPARE(payloadOf(h->sent.at(0).pack.frame).toHex(), AllData::encodeCommand(CMD_GAIN, 0, 1).toHex());
        QCOMPARE(h->sent.at(1).target, device);
        QCOMPARE(payloadOf(h->sent.at(1).pack.frame).toHex(), hex("f000").toHex());
        // The edit made after the drop still gives a frame, but one without a target.
        QVERIFY(h->sent.at(2).target.isEmpty());
    }

    void withoutConnection()
    {
        AllData::clearConnection();
        h->post(QStringLiteral("UI_PEQ"), message(73, in(1), -1, {}, {in(2)}));
        QCOMPARE(h->sent.size(), 0);  // bypass lists need a connection
        h->post(QStringLiteral("UI_GAIN"), message(2, in(1)));
        QCOMPARE(h->sent.size(), 1);  // everything else goes to the send stage, which drops it
        QVERIFY(h->sent.first().target.isEmpty());
    }

    void keysWithoutUiComeBackUnchanged_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("RECV_DATA") << QStringLiteral("RECV_DATA");
        QTest::newRow("RECV_EQRESET") << QStringLiteral("RECV_EQRESET");
        QTest::newRow("lower case ui_") << QStringLiteral("ui_GAIN");
    }
    // Page messages are recognised by an upper-case UI_ in the key. Other keys give no frame, and
    // the message comes back once with all its fields intact.
    void keysWithoutUiComeBackUnchanged()
    {
        QFETCH(QString, key);
        // Each field gets a value of its own choosing, so one lost or swapped on the way back
        // would show.
        const MessageCtl msg = message(64, TypeNumCH{0xFF, 0xFF}, 17, in(2), {out(1)});
        h->post(key, msg);
        QCOMPARE(h->sent.size(), 0);
        QCOMPARE(h->dataChange.count(), 1);
        QCOMPARE(h->dataChange.first().at(0).toString(), key);
        const MessageCtl back = h->dataChange.first().at(1).value<MessageCtl>();
        QCOMPARE(back.command, msg.command);
        QCOMPARE(back.channel, msg.channel);
        QCOMPARE(back.value, msg.value);
        QCOMPARE(back.channel2, msg.channel2);
        QCOMPARE(back.channelList, msg.channelList);
    }

    void uiAnywhereInTheKeyIsAPageKey()
    {
        // The match is made anywhere in the key, not just at its start: X_UI_GAIN is encoded like
        // UI_GAIN.
        h->post(QStringLiteral("X_UI_GAIN"), message(2, in(1)));
        QCOMPARE(onlyPayload(), hex("01000111"));
        QCOMPARE(h->dataChange.count(), 0);
    }

    // ---- link road ----------------------------------------------------------
    void linkedGainCopiesAndWritesTheDirection()
    {
        // Edits the second member and not the leader: values flow from the edited channel to the
        // rest of the group, whoever leads it.
        link({0, 1});
        {
            AllData::Guard guard;
            AllData::channels[1].gain = 0x2C;
        }
        h->post(QStringLiteral("UI_GAIN"), message(2, in(1)));
        QCOMPARE(AllData::channels[0].gain, quint8(0x2C));
        QCOMPARE(AllData::channels[2].gain, quint8(0x11));  // not a member
        // One note goes back for the whole group, naming the edited channel, so the page can
        // redraw the members.
        QCOMPARE(h->messageData.count(), 1);
        QCOMPARE(h->messageData.first().at(0).toString(), QStringLiteral("LINK_GAIN"));
        QCOMPARE(h->messageData.first().at(1).value<MessageCtl>().channel, in(1));
        // The frame holds the gains of all four inputs, so the two unlinked ones are sent with the
        // values they already had.
        QCOMPARE(onlyPayload().toHex(' '),
                 (hex("f200e1f0f1f201000003") + hex("2c2c1111")).toHex(' '));
        QCOMPARE(h->sent.first().target, device);
    }

    // A group read from the device may hold outputs the model lacks: they
    // follow no edit and keep their values, which the direction's block
    // carries as they are.
    void membersTheModelLacksFollowNoEdit_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QByteArray>("gains");
        QTest::newRow("8 outputs") << 8 << hex("11" "2c" "2c" "11" "2c" "11" "11" "2c");
        QTest::newRow("6 outputs") << 6 << hex("11" "2c" "2c" "11" "2c" "11" "11" "11");
        QTest::newRow("4 outputs") << 4 << hex("11" "2c" "2c" "11" "11" "11" "11" "11");
    }
    void membersTheModelLacksFollowNoEdit()
    {
        QFETCH(int, outputs);
        QFETCH(QByteArray, gains);
        // Given as flat indexes; less 4 they are the output numbers 1, 2, 4 and 7. With 6 outputs
        // number 7 falls away, and with 4 outputs number 4 as well, so just 1 and 2 share the
        // edit.
        link({5, 6, 8, 11});  // outputs 2, 3, 5 and 8
        {
            AllData::Guard guard;
            for (int i = 4; i < 12; ++i)
                AllData::channels[i].gain = 0x11;
            AllData::channels[5].gain = 0x2C;
        }
        // The second byte of the model code sets how many outputs the model has.
        AllData::setModelCode(QByteArray("\xA4", 1) + char(outputs));
        h->post(QStringLiteral("UI_GAIN"), message(2, out(1)));
        // Put back before the first comparison, because a failing QCOMPARE leaves the function at
        // once and later tests would run with the smaller model.
        AllData::setModelCode(AllData::initialModelCode);
        QCOMPARE(onlyPayload().toHex(' '), (hex("f200e1f0f1f201010007") + gains).toHex(' '));
        QByteArray model;
        {
            AllData::Guard guard;
            for (int i = 4; i < 12; ++i)
                model += char(AllData::channels[i].gain);
        }
        // The records must agree with the frame: an excluded output keeps 11 in the model too, not
        // just on the wire.
        QCOMPARE(model.toHex(' '), gains.toHex(' '));
    }

    // A group among the inputs does not matter as long as the edited channel is not in it: number
    // 1 lies between the members 0 and 2 and is sent alone.
    void unlinkedGainSendsTheChannelAlone()
    {
        link({0, 2});
        h->post(QStringLiteral("UI_GAIN"), message(2, in(1)));
        QCOMPARE(onlyPayload(), hex("01000111"));
        QCOMPARE(h->messageData.count(), 0);
    }

    void linkedDelayOnOutputs()
    {
        // Edits out(3), which is flat channel 7. The members 5 and 9 take over its 0x1388, and the
        // block then shows that word at positions 1, 3 and 5 of the eight outputs.
        link({5, 7, 9});
        {
            AllData::Guard guard;
            AllData::channels[7].delay = 0x1388;
        }
        h->post(QStringLiteral("UI_DELAY"), message(49, out(3)));
        for (int j : {5, 9})
            QCOMPARE(AllData::channels[j].delay, qint16(0x1388));
        QCOMPARE(AllData::channels[4].delay, qint16(0x0456));
        QCOMPARE(h->messageData.count(), 1);
        QCOMPARE(h->messageData.first().at(0).toString(), QStringLiteral("LINK_DELAY"));
        QCOMPARE(onlyPayload().toHex(' '),
                 (hex("f200e1f0f1f207010007") + hex("0456" "1388" "0456" "1388" "0456" "1388" "0456" "0456")).toHex(' '));
    }

    // Which fields follow a linked edit, and the block that carries them.
    void linkedEditsCopyTheirFields()
    {
        link({4, 6});
        {
            AllData::Guard guard;
            ChannelRecord &edited = AllData::channels[6];
            for (int k = 0; k < 7; ++k)
                edited.comp[k] = quint8(0xE0 + k);
            edited.peq.gain[3] = 0x0777;
            edited.peq.freq[3] = 999;
            edited.peq.q[3] = 77;
            edited.fir.mode = 4;
            edited.fir.taps = 512;
            edited.fir.attenuationIndex = 9;
            edited.fir.coefCount = 300;
            edited.fir.coefficients[0] = 1.5f;
        }
        // A reference into the shared records, not a copy, so the checks after each post see what
        // that edit changed.
        const ChannelRecord &member = AllData::channels[4];

        // An edit of one compressor sub copies the other fields along with it. The byte at index 4
        // is the exception and keeps the member's 75.
        h->post(QStringLiteral("UI_COMP"), message(46, out(2), 2));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(member.comp), 7).toHex(' '),
                 hex("e0e1e2e375e5e6").toHex(' '));  // not the sub-1 byte
        QCOMPARE(payloadOf(h->sent.last().pack.frame), AllData::encodeCommand(CMD_BULK, 46, 1, 2));

        // Just the band named by the message's value is copied; band 2 of the member keeps its own
        // gain.
        h->post(QStringLiteral("UI_PEQ"), message(31, out(2), 3));
        QCOMPARE(member.peq.gain[3], qint16(0x0777));
        QCOMPARE(member.peq.freq[3], 999);
        QCOMPARE(member.peq.q[3], quint8(77));
        QCOMPARE(member.peq.gain[2], qint16(0x0202));
        QCOMPARE(payloadOf(h->sent.last().pack.frame), AllData::encodeCommand(CMD_BULK, 30, 1, 2));

        // Carries the FIR parameters to the member but not the coefficients or their count, which
        // stay at the member's zeros although the edited channel has 300.
        h->post(QStringLiteral("UI_FIR"), message(5, out(2), 83));
        QCOMPARE(member.fir.mode, quint8(4));
        QCOMPARE(member.fir.taps, quint16(512));
        QCOMPARE(member.fir.attenuationIndex, quint8(9));
        QCOMPARE(member.fir.coefCount, quint16(0));      // coefficients stay
        QCOMPARE(member.fir.coefficients[0], 0.0f);
        QCOMPARE(payloadOf(h->sent.last().pack.frame), AllData::encodeCommand(CMD_BULK, 83, 1, 2));

        QCOMPARE(h->sent.size(), 3);
        QCOMPARE(h->messageData.count(), 0);  // only gain and delay redraw the group
    }

    void linkedMatrixEditWritesTheWholeMatrix()
    {
        // The message names a single crosspoint, but on a linked channel the members' values may
        // have changed too, so the block with the whole matrix is sent.
        link({0, 1});
        h->post(QStringLiteral("UI_MATRIX"), message(7, in(1), -1, out(3)));
        QCOMPARE(onlyPayload().toHex(' '), matrixBlock().toHex(' '));
    }

    // Commands without a block of their own go out on a linked channel exactly
    // as they do on an unlinked one.
    void linkedChannelWithoutLinkBlockIsDispatched_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("command");
        QTest::addColumn<TypeNumCH>("channel");
        QTest::addColumn<int>("value");
        QTest::addColumn<TypeNumCH>("channel2");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("93 coefficient read") << "UI_FIR" << 93 << out(1) << 212 << TypeNumCH{} << hex("ffd40101");
        QTest::newRow("95 matrix reset") << "UI_MATRIX" << 95 << in(0) << -1 << out(0) << matrixBlock();
        QTest::newRow("5/91 coefficient write") << "UI_FIR" << 5 << out(1) << 91 << TypeNumCH{}
                                                << hex("f2d40101") + hex("00023f80000040000000");
        QTest::newRow("83 fir mode") << "UI_FIR" << 83 << out(1) << 84 << TypeNumCH{} << hex("d401010102");
        QTest::newRow("97 crosspoint") << "UI_MATRIX" << 97 << in(0) << -1 << out(1) << hex("210000010101");
        // QtTest builds these rows before init and before the test links anything, so the payload
        // given here lacks the new group and the test computes it again.
        QTest::newRow("79 link") << "UI_GAIN" << 79 << in(0) << -1 << TypeNumCH{}
                                 << AllData::encodeCommand(CMD_BULK, 79);
    }
    void linkedChannelWithoutLinkBlockIsDispatched()
    {
        QFETCH(QString, key);
        QFETCH(int, command);
        QFETCH(TypeNumCH, channel);
        QFETCH(int, value);
        QFETCH(TypeNumCH, channel2);
        QFETCH(QByteArray, payload);
        // Picks a group that contains the edited channel: in(0) is flat 0, and out(1) is flat 5.
        const int i = typeNumToChannel(channel);
        link(i < 4 ? QList<int>{0, 1} : QList<int>{4, 5});
        h->post(key, message(command, channel, value, channel2));
        QByteArray expected = payload;
        if (command == 79)  // the link groups just made are in it
            expected = AllData::encodeCommand(CMD_BULK, 79);
        QCOMPARE(onlyPayload().toHex(' '), expected.toHex(' '));
        QCOMPARE(h->messageData.count(), 0);
    }

    // These keys bypass the link handling. The key must match as a whole: UI_COPY_ALL contains one
    // of them and still follows the group.
    void escapingKeysAreDispatched_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("followsGroup");
        for (const char *key : {"UI_SIGNAL", "UI_CALL_MODE", "UI_LODAMODE", "UI_COPY", "UI_DEVICE"})
            QTest::newRow(key) << QString::fromLatin1(key) << false;
        QTest::newRow("longer key only contains one") << QStringLiteral("UI_COPY_ALL") << true;
        QTest::newRow("ordinary page key") << QStringLiteral("UI_GAIN") << true;
    }
    void escapingKeysAreDispatched()
    {
        QFETCH(QString, key);
        QFETCH(bool, followsGroup);
        // Input 1 is edited while input 0 shows whether the group followed: it either takes over
        // 7F or keeps 22.
        link({0, 1});
        {
            AllData::Guard guard;
            AllData::channels[1].mute = 0x7F;
        }
        h->post(key, message(3, in(1)));
        if (followsGroup) {
            QCOMPARE(onlyPayload(), hex("f200e1f0f1f202000003") + hex("7f7f2222"));
            QCOMPARE(AllData::channels[0].mute, quint8(0x7F));
        } else {
            QCOMPARE(onlyPayload(), hex("0200017f"));
            QCOMPARE(AllData::channels[0].mute, quint8(0x22));
        }
    }

    // This command writes the EQ block even without a group, so the frame is the same kind as on a
    // linked channel, but no member is touched.
    void unlinkedEqWritesTakeTheBlockWrite()
    {
        h->post(QStringLiteral("UI_PEQ"), message(36, in(2)));
        QCOMPARE(onlyPayload(), AllData::encodeCommand(CMD_BULK, 30, 0, 2));
        QCOMPARE(h->messageData.count(), 0);
    }

    // ---- indexes from a message stay inside their arrays ---------------------
    void outOfRangeIndexesCopyNothing_data()
    {
        // The bands are chosen at or past the ends of the arrays: 31 is the first one outside the
        // EQ blocks, 5 the first one outside the dynamics table, and negative values lie below
        // both.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("value");
        QTest::newRow("peq band 31") << 31 << 31;
        QTest::newRow("peq band -2") << 31 << -2;
        QTest::newRow("peq type band 200") << 34 << 200;
        QTest::newRow("deq band 40") << 20 << 40;
        QTest::newRow("deq type band 31") << 23 << 31;
        QTest::newRow("deq bypass band -1") << 24 << -1;
        QTest::newRow("deq mode band 5") << 25 << 5;
        QTest::newRow("deq threshold band 77") << 8 << 77;
        QTest::newRow("deq release band -3") << 28 << -3;
        QTest::newRow("geq band 31") << 13 << 31;
    }
    void outOfRangeIndexesCopyNothing()
    {
        QFETCH(int, command);
        QFETCH(int, value);
        link({0, 1});
        {
            AllData::Guard guard;
            ChannelRecord &edited = AllData::channels[1];
            // The edited channel gets contents unlike the seeded member's, so that a copy made
            // despite the bad index would change the member and show in the byte comparison.
            edited.peq = EqBlock();
            edited.deq = EqBlock();
            edited.geq = EqBlock();
            std::memset(edited.deqDynamics, 0xEE, sizeof edited.deqDynamics);
        }
        // A full copy taken before the edit, to compare with the live record afterwards.
        const ChannelRecord before = AllData::channels[0];
        h->post(QStringLiteral("UI_EQ"), message(command, in(1), value));
        const ChannelRecord &after = AllData::channels[0];
        QCOMPARE(std::memcmp(&after.peq, &before.peq, sizeof(EqBlock)), 0);
        QCOMPARE(std::memcmp(&after.deq, &before.deq, sizeof(EqBlock)), 0);
        QCOMPARE(std::memcmp(&after.geq, &before.geq, sizeof(EqBlock)), 0);
        QCOMPARE(std::memcmp(after.deqDynamics, before.deqDynamics, sizeof before.deqDynamics), 0);
        QCOMPARE(h->sent.size(), 1);  // the block write still goes out
    }

    // The number of bands copied is bandCount held between 0 and 31: 99 gives 31, -4 gives 0, and
    // 15 stays 15.
    void bandCountIsBoundedByTheArray_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("bandCount");
        QTest::addColumn<int>("copied");
        QTest::newRow("peq 99") << 36 << 99 << 31;
        QTest::newRow("deq 32") << 37 << 32 << 31;
        QTest::newRow("geq 1000") << 38 << 1000 << 31;
        QTest::newRow("peq negative") << 36 << -4 << 0;
        QTest::newRow("peq 15") << 36 << 15 << 15;
    }
    void bandCountIsBoundedByTheArray()
    {
        QFETCH(int, command);
        QFETCH(int, bandCount);
        QFETCH(int, copied);
        link({4, 5});
        {
            AllData::Guard guard;
            EqBlock &edited = command == 36 ? AllData::channels[4].peq
                            : command == 37 ? AllData::channels[4].deq : AllData::channels[4].geq;
            // Negative gains mark the edited channel's bands. The sign alone then tells for each
            // of the member's bands whether it was copied.
            for (int b = 0; b < ModelLimits::bandsPerBlock; ++b)
                edited.gain[b] = qint16(-100 - b);
            edited.bandCount = bandCount;
        }
        h->post(QStringLiteral("UI_EQ"), message(command, out(0)));
        const ChannelRecord &member = AllData::channels[5];
        const EqBlock &block = command == 36 ? member.peq : command == 37 ? member.deq : member.geq;
        // With a count of 15, bands 0 to 14 must be negative and bands 15 to 30 must not.
        for (int b = 0; b < ModelLimits::bandsPerBlock; ++b)
            QCOMPARE(block.gain[b] < 0, b < copied);
        QCOMPARE(h->sent.size(), 1);
    }

    void brokenGroupDataIsSkipped()
    {
        {
            AllData::Guard guard;
            // A group number without a list, and a list naming addresses
            // outside the linkable channels.
            AllData::channels[2].linkGroup = 40;
            // Group number 1 points to list 0, whose first entry is the channel itself; the other
            // three entries have to be passed over.
            AllData::channels[0].linkGroup = 1;
            AllData::channels[0].gain = 0x50;
            AllData::linkGroups[0] = {in(0), TypeNumCH{0, 200}, generatorChannel, TypeNumCH{0xFF, 0}};
        }
        // Group number 40 would mean list 39, which does not exist. The channel still counts as
        // linked, so its direction's block is sent, but nothing is copied.
        h->post(QStringLiteral("UI_GAIN"), message(2, in(2)));
        QCOMPARE(h->sent.size(), 1);
        QCOMPARE(payloadOf(h->sent.last().pack.frame), AllData::encodeCommand(CMD_BULK, 2, 0, 2));

        h->post(QStringLiteral("UI_GAIN"), message(2, in(0)));
        QCOMPARE(h->sent.size(), 2);
        // Addresses outside the table resolve to the sink record. The edited gain 50 must reach
        // neither it nor the generator, so both still hold 11.
        QCOMPARE(AllData::channels[ChannelIndex::sink].gain, quint8(0x11));
        QCOMPARE(AllData::channels[ChannelIndex::generator].gain, quint8(0x11));

        // A channel far outside the table is never looked up as linked.
        h->post(QStringLiteral("UI_GAIN"), message(2, TypeNumCH{1, 250}));
        QCOMPARE(h->sent.size(), 3);
        // The third edit adds no redraw note, which shows that it took the road of an unlinked
        // channel.
        QCOMPARE(h->messageData.count(), 2);  // the two linked gain edits
    }
};

QTEST_GUILESS_MAIN(TestControlCoreEdits)
#include "tst_controlcoreedits.moc"
#include "moc_controlcorefixture.cpp"
