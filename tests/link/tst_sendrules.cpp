/*
 * Checks two rules worked out from a frame's bytes: how long to wait for its reply, and whether a
 * newer request may replace a waiting one. Both tests are tables of payloads in hex, which
 * hostFrame wraps into full frames before SendRules sees them. The merge table builds a key for
 * each side and compares the two, which is how requests come to share a place in the send queue.
 */
#include "link/linktestsupport.h"
#include "link/sendrules.h"

#include <QtTest>

using LinkTest::hostFrame;

namespace {
// Two devices of one port type and one on a serial port, so that rows can send the same payload to
// different destinations.
const SendType udpA{PortType::udp, QStringLiteral("192.168.1.100")};
const SendType udpB{PortType::udp, QStringLiteral("192.168.1.101")};
const SendType serial{PortType::serial, QStringLiteral("/dev/ttyUSB0")};

// QByteArray::fromHex skips characters that are not hex digits, so a typing slip in a row gives a
// shorter payload and no error.
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// A whole-state write: F2 00 E1, the inputs' gain section, then more sections.
QByteArray wholeState(char gain)
{
    // The byte before the values is one less than their number: 03 before four gains, 07 before
    // eight. The first ten bytes are the same as in a write of the input gains alone, so a key has
    // to look beyond the first section to tell the two apart.
    return bytes("F200E1F0F1F201000003") + QByteArray(4, gain) + bytes("F0F1F2010100070000000000000000");
}
}

class TestSendRules : public QObject
{
    Q_OBJECT

private slots:
    void replyTimeout_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("timeoutMs");
        // The longest wait in the table. The next row differs only in the third byte and gets 500,
        // so the first two bytes do not decide it.
        QTest::newRow("whole-state read FF F2 00") << hostFrame(1, bytes("FFF200")) << 2500;
        QTest::newRow("FF F2 01") << hostFrame(1, bytes("FFF201")) << 500;
        QTest::newRow("preset load F3 x y") << hostFrame(1, bytes("F30201")) << 1000;
        QTest::newRow("read FF F8") << hostFrame(1, bytes("FFF8")) << 100;
        // Framing adds seven bytes, so a payload of one byte makes a frame of eight.
        QTest::newRow("heart-beat, 8 bytes") << hostFrame(1, bytes("FA")) << 500;
        QTest::newRow("gain") << hostFrame(1, bytes("01000010")) << 500;
        // The type byte of a preset load without its two arguments gets the ordinary wait. The
        // rule must not read payload bytes that a short frame lacks.
        QTest::newRow("8-byte F3 frame") << hostFrame(1, bytes("F3")) << 500;
    }
    void replyTimeout()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, timeoutMs);
        QCOMPARE(SendRules::replyTimeoutMs(frame), timeoutMs);
    }

    // Two waiting requests merge exactly when they set the same thing at the
    // same device: then only the later needs to go out.
    void mergeTable_data()
    {
        QTest::addColumn<SendType>("typeA");
        QTest::addColumn<QByteArray>("payloadA");
        QTest::addColumn<SendType>("typeB");
        QTest::addColumn<QByteArray>("payloadB");
        QTest::addColumn<bool>("merges");

        // Only the value differs, so the key has to leave the value out.
        QTest::newRow("gain A, new value") << udpA << bytes("01000010") << udpA << bytes("01000020") << true;
        QTest::newRow("gain A vs gain B") << udpA << bytes("01000010") << udpA << bytes("01000110") << false;
        // The second byte tells inputs from outputs; the channel number is 0 on both sides.
        QTest::newRow("gain input 1 vs output 1") << udpA << bytes("01000010") << udpA << bytes("01010010") << false;
        QTest::newRow("gain, other device") << udpA << bytes("01000010") << udpB << bytes("01000010") << false;
        QTest::newRow("gain, serial vs udp") << serial << bytes("01000010") << udpA << bytes("01000010") << false;
        // Everything after the type byte is equal, so the type has to be part of the key.
        QTest::newRow("mute vs gain") << udpA << bytes("02000001") << udpA << bytes("01000001") << false;
        QTest::newRow("delay, same channel") << udpA << bytes("0701020010") << udpA << bytes("0701020020") << true;
        QTest::newRow("delay, other channel") << udpA << bytes("0701020010") << udpA << bytes("0701030010") << false;
        // Five bytes say what is set: type, sub-command, direction, channel, band. The five after
        // them are values, and a change there from 0190 to 01A0 still merges.
        QTest::newRow("PEQ band, new value") << udpA << bytes("040700020301900A03E8") << udpA << bytes("040700020301A00A03E8") << true;
        QTest::newRow("PEQ band 3 vs 4") << udpA << bytes("040700020301900A03E8") << udpA << bytes("040700020401900A03E8") << false;
        // Same channel and band, but sub-commands 07 and 06 set different things about the band,
        // so both have to go out.
        QTest::newRow("PEQ band edit vs band type") << udpA << bytes("0407000203019000") << udpA << bytes("0406000203") << false;
        QTest::newRow("PEQ bypass A vs B") << udpA << bytes("0401000001") << udpA << bytes("0401000101") << false;
        QTest::newRow("PEQ hp vs lp freq") << udpA << bytes("0404000000") << udpA << bytes("0405000000") << false;
        // The band is the fifth byte here too; 05 and 06 must not replace each other.
        QTest::newRow("GEQ band 5 vs 6") << udpA << bytes("D0020000050190") << udpA << bytes("D0020000060190") << false;
        QTest::newRow("GEQ band 5 twice") << udpA << bytes("D0020000050190") << udpA << bytes("D0020000050180") << true;
        QTest::newRow("DEQ band 0 vs 1") << udpA << bytes("D10400000001") << udpA << bytes("D10400000101") << false;
        QTest::newRow("DEQ threshold vs type") << udpA << bytes("D10200000001") << udpA << bytes("D10300000001") << false;
        QTest::newRow("DEQ same band and sub") << udpA << bytes("D10200010201") << udpA << bytes("D10200010205") << true;
        // A crosspoint is named by both ends. The rows below change the output and then the input,
        // and each change alone is enough to keep the requests apart.
        QTest::newRow("crosspoint, new value") << udpA << bytes("210000010201") << udpA << bytes("210000010200") << true;
        QTest::newRow("crosspoint, other output") << udpA << bytes("210000010201") << udpA << bytes("210000010301") << false;
        QTest::newRow("crosspoint, other input") << udpA << bytes("210000010201") << udpA << bytes("210001010201") << false;
        QTest::newRow("compressor threshold vs ratio") << udpA << bytes("0502010310") << udpA << bytes("0503010310") << false;
        QTest::newRow("gate, other channel") << udpA << bytes("0602000010") << udpA << bytes("0602000110") << false;
        QTest::newRow("FIR taps, two outputs") << udpA << bytes("D402010001") << udpA << bytes("D402010101") << false;
        // The generator has no channel, so type and sub-command name the setting, and the two
        // bytes after them, 1000 and then 2000, are the value.
        QTest::newRow("generator frequency twice") << udpA << bytes("FD0203E8") << udpA << bytes("FD0207D0") << true;
        QTest::newRow("generator type vs frequency") << udpA << bytes("FD0101") << udpA << bytes("FD0203E8") << false;
        // A heart-beat carries nothing that could differ, so one waiting is as good as two.
        QTest::newRow("heart-beats") << udpA << bytes("FA") << udpA << bytes("FA") << true;
        QTest::newRow("identify vs whole-state read") << udpA << bytes("FFF7") << udpA << bytes("FFF200") << false;
        QTest::newRow("whole-state reads") << udpA << bytes("FFF200") << udpA << bytes("FFF200") << true;
        // The payloads are equal, yet the requests must not merge. The kind of request decides
        // this, as it does for the coefficient writes and bypass lists below.
        QTest::newRow("FIR coefficient reads, same output") << udpA << bytes("FFD40100") << udpA << bytes("FFD40100") << false;
        QTest::newRow("FIR coefficient writes, same output") << udpA << bytes("F2D401000001AABBCCDD") << udpA << bytes("F2D401000001AABBCCDD") << false;
        QTest::newRow("bypass lists, same") << udpA << bytes("F60000020001") << udpA << bytes("F60000020001") << false;
        // Both write the same single section with other gains, so the later one covers the
        // earlier.
        QTest::newRow("input gain blocks") << udpA << bytes("F200E1F0F1F2010000030A141E28") << udpA << bytes("F200E1F0F1F2010000030B151F29") << true;
        QTest::newRow("input vs output gain block") << udpA << bytes("F200E1F0F1F2010000030A141E28") << udpA << bytes("F200E1F0F1F2010100070000000000000000") << false;
        // A whole state sets more than the gains. Were the keys equal, a later gain block could
        // replace it and the other sections would be lost; the next row checks the opposite order.
        QTest::newRow("whole state vs input gain block") << udpA << wholeState(1) << udpA << bytes("F200E1F0F1F2010000030A141E28") << false;
        QTest::newRow("input gain block vs whole state") << udpA << bytes("F200E1F0F1F2010000030A141E28") << udpA << wholeState(1) << false;
        QTest::newRow("whole states") << udpA << wholeState(1) << udpA << wholeState(2) << true;
        QTest::newRow("whole states, two devices") << udpA << wholeState(1) << udpB << wholeState(1) << false;
    }
    void mergeTable()
    {
        QFETCH(SendType, typeA);
        QFETCH(QByteArray, payloadA);
        QFETCH(SendType, typeB);
        QFETCH(QByteArray, payloadB);
        QFETCH(bool, merges);
        // The sequence numbers differ on purpose: a key that took in the sequence number or the
        // sum over the frame would not match in the rows that should merge.
        const QByteArray keyA = SendRules::mergeKey(typeA, hostFrame(7, payloadA));
        const QByteArray keyB = SendRules::mergeKey(typeB, hostFrame(8, payloadB));
        // An empty key means that a request does not merge, so two empty keys do not count as
        // equal.
        QCOMPARE(!keyA.isEmpty() && keyA == keyB, merges);
    }
};

QTEST_GUILESS_MAIN(TestSendRules)
#include "tst_sendrules.moc"
