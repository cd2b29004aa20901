/*
 * Pins the exact bytes that the frame builders in AllData produce and what HostFrame::payload
 * reads back from a frame. A successful build takes the next value of the shared
 * AllData::frameSequence, puts it into the frame and stores an ack key with the same number in the
 * SendPack. A frame is ad2156, the sequence byte, a two-byte big-endian length, the payload and a
 * sum byte. Tests that compare whole frames or keys set frameSequence first, since the expected
 * bytes depend on it.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/hostframe.h"

#include <QtTest>

using namespace CodecFixture;

class TestFrames : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetState();
    }

    void firstFrameAfterStartCarriesOne()
    {
        // The counter is advanced before use, so 0 gives frame 1. Length 0003 counts two payload
        // bytes plus the sum byte, and ff + f7 = 1f6 is cut to f6.
        AllData::frameSequence = 0;
        SendPack pack;
        AllData::buildCommandFrame(pack, CMD_READ, 0xF7);
        QCOMPARE(pack.frame, QByteArray::fromHex("ad2156 01 0003 fff7 f6"));
        QCOMPARE(pack.ackKey, QByteArray::fromHex("fd32e2 01"));
    }

    void sequenceWrapsAfter201()
    {
        // Four builds from 199 cross the wrap: 201 is followed by 1, so 0 is skipped although it
        // can be the start value.
        AllData::frameSequence = 199;
        QList<int> seen;
        for (int i = 0; i < 4; ++i) {
            SendPack pack;
            AllData::buildHeartbeatFrame(pack, bytes({0xFA}));
            QCOMPARE(pack.frame.at(3), pack.ackKey.at(3));
            seen << quint8(pack.frame.at(3));
        }
        QCOMPARE(seen, (QList<int>{200, 201, 1, 2}));
    }

    void allBuildersShareTheSequence()
    {
        AllData::frameSequence = 10;
        // With one counter for all builders, consecutive frames get different ack keys whichever
        // builder made them.
        SendPack a, b, c;
        AllData::buildCommandFrame(a, CMD_HEARTBEAT);
        AllData::buildHeartbeatFrame(b, bytes({0xFA}));
        AllData::buildBypassFrame(c, CMD_BYPASS_LIST, 0, 1, {});
        QCOMPARE(a.ackKey, QByteArray::fromHex("fd32e20b"));
        QCOMPARE(b.ackKey, QByteArray::fromHex("fd32e20c"));
        QCOMPARE(c.ackKey, QByteArray::fromHex("fd32e20d"));
    }

    // The one reader of a built frame's payload (the controller and the send
    // rules use it): header and length must agree with the frame.
    void hostFramePayload_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("gain") << QByteArray::fromHex("ad2156 07 0005 01000010 11") << QByteArray::fromHex("01000010");
        // The length includes the sum byte, so 1 is the smallest valid value. An empty result
        // stands both for this frame and for a malformed one; callers cannot tell them apart.
        QTest::newRow("empty payload") << QByteArray::fromHex("ad2156 07 0001 00") << QByteArray();
        QTest::newRow("wrong header") << QByteArray::fromHex("fd32e2 07 0003 fff7 f6") << QByteArray();
        QTest::newRow("length zero") << QByteArray::fromHex("ad2156 07 0000 00") << QByteArray();
        // Length 9 calls for eight payload bytes and a sum, but only three bytes follow the
        // six-byte head.
        QTest::newRow("shorter than its length") << QByteArray::fromHex("ad2156 07 0009 fff7 f6") << QByteArray();
        QTest::newRow("head only") << QByteArray::fromHex("ad2156 07 0003") << QByteArray();
        QTest::newRow("bytes after the frame ignored")
            << QByteArray::fromHex("ad2156 07 0003 fff7 f6 99") << QByteArray::fromHex("fff7");
    }
    void hostFramePayload()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, payload);
        QCOMPARE(HostFrame::payload(frame).toHex(), payload.toHex());
    }

    void builtFramesReadBack()
    {
        SendPack pack;
        AllData::buildCommandFrame(pack, CMD_READ, 0xF2, 0);
        QCOMPARE(HostFrame::payload(pack.frame), QByteArray::fromHex("fff200"));
    }

    void frameLayout_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("length");
        QTest::addColumn<char>("sum");
        QTest::newRow("heart-beat") << bytes({0xFA}) << bytes({0x00, 0x02}) << char(0xFA);
        QTest::newRow("empty") << QByteArray() << bytes({0x00, 0x01}) << char(0x00);
        // ff + 02 + 80 + 80 = 201, of which the low byte 01 is kept.
        QTest::newRow("sum wraps") << bytes({0xFF, 0x02, 0x80, 0x80}) << bytes({0x00, 0x05}) << char(0x01);
        QByteArray long255(255, char(0x11));
        // 255 payload bytes plus the sum make 256, the smallest length that needs the high byte.
        QTest::newRow("255 bytes") << long255 << bytes({0x01, 0x00}) << char(quint8(255 * 0x11));
        QByteArray long600(600, char(0x03));
        QTest::newRow("600 bytes") << long600 << bytes({0x02, 0x59}) << char(quint8(600 * 3));
    }
    void frameLayout()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, length);
        QFETCH(char, sum);
        AllData::frameSequence = 41;
        SendPack pack;
        AllData::buildHeartbeatFrame(pack, payload);
        // The sum covers the payload alone: the empty row expects 00 in spite of the non-zero
        // header and sequence.
        QCOMPARE(pack.frame.toHex(), (bytes({0xAD, 0x21, 0x56, 42}) + length + payload + sum).toHex());
    }

    void commandFrameCarriesTheEncodedPayload()
    {
        // FF F2 00 (read everything) and the 4-byte block write of a long FIR buffer.
        AllData::frameSequence = 0;
        SendPack pack;
        AllData::buildCommandFrame(pack, CMD_READ, 0xF2, 0);
        QCOMPARE(pack.frame, QByteArray::fromHex("ad2156 01 0004 fff200 f1"));

        // Four command bytes and 251 buffer bytes give a payload of 255, hence length 0100. The
        // same pack is reused, so the size check also shows that a build replaces the old frame
        // instead of appending to it.
        AllData::firSendBuffer = QByteArray(251, char(0x01));
        AllData::buildCommandFrame(pack, CMD_BULK, CMD_FIR_COEFFS, 1, 2);
        QCOMPARE(pack.frame.size(), 6 + 255 + 1);
        QCOMPARE(pack.frame.left(10), QByteArray::fromHex("ad2156 02 0100 f2d40102"));
        QCOMPARE(quint8(pack.frame.back()), quint8(0xF2 + 0xD4 + 1 + 2 + 251));
    }

    void bypassFrame()
    {
        AllData::frameSequence = 0;
        SendPack pack;
        // The three pairs become 03 followed by their second values 01 07 03; the first values do
        // not appear in the frame.
        AllData::buildBypassFrame(pack, CMD_BYPASS_LIST, 0, 2, {{0, 1}, {1, 7}, {0, 3}});
        QCOMPARE(pack.frame, QByteArray::fromHex("ad2156 01 0008 f6 00 02 03 01 07 03 06"));
        QCOMPARE(pack.ackKey, QByteArray::fromHex("fd32e201"));
    }

    void bypassFrameOnlyForItsCommand()
    {
        AllData::frameSequence = 5;
        SendPack pack{QByteArray("kept"), QByteArray("key")};
        // A command other than CMD_BYPASS_LIST must leave the pack as it was and use up no
        // sequence number, or the next frame would skip one.
        AllData::buildBypassFrame(pack, CMD_GAIN, 0, 2, {{0, 1}});
        QCOMPARE(pack.frame, QByteArray("kept"));
        QCOMPARE(pack.ackKey, QByteArray("key"));
        QCOMPARE(AllData::frameSequence.load(), quint8(5));
    }
};

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
