/*
 * Plays the device's side against UpdateSession, with no port and no clock. Each event (start, a
 * reply, a time-out, a port error, a changed image) returns a Step that says what to write, what
 * to do with the timer, and any progress or error to report. A transfer runs in a fixed order:
 * start, two handshake answers, one acknowledgement for each data packet, then one for the end
 * packet. The tests feed these in by hand, with ack() building the device's answers, and check the
 * Step and the session's counters after them.
 */
#include "link/updatesession.h"

#include "link/linktestsupport.h"

#include <QtTest>

using Step = UpdateSession::Step;
using Timer = UpdateSession::Step::Timer;

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Builds the five-byte acknowledgement: 01 01, sequence, extra, check. A negative check asks for
// the right value from ackCheck; any other value is sent as given, which lets a test spoil it. For
// sequence 1 and extra 0 the result is 01 01 01 00 fd.
QByteArray ack(int sequence, quint8 extra, int check = -1)
{
    QByteArray reply = hex("0101");
    reply.append(char(sequence));
    reply.append(char(extra));
    reply.append(char(check >= 0 ? check : UpdateSession::ackCheck(sequence, extra)));
    return reply;
}

// The bytes step by 7, so a chunk differs from the one after it and a repeated or shifted chunk
// shows up when the sent data is compared.
QByteArray image(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}


// Runs a session through both handshakes; returns the first data packet's step.
Step throughHandshake(UpdateSession &session, const QByteArray &data)
{
    // The order matters: the first answer brings the second handshake, whose Step is dropped here,
    // and only the second answer brings data.
    session.start(data);
    session.onReply(hex("99557f01"));
    return session.onReply(hex("99557fff"));
}
}

// The tests share no state: each session is local to its test, and ackCheck and percent are called
// without one.
class TestUpdateSession : public QObject
{
    Q_OBJECT

private slots:
    void handshakeOnTheWire()
    {
        UpdateSession session;
        Step step = session.start(image(10));
        QCOMPARE(step.write, hex("99553800047f017fff"));
        QCOMPARE(step.timer, Timer::Start);
        QCOMPARE(session.tries(), 1);

        step = session.onReply(hex("99557f01"));
        QCOMPARE(step.write, hex("99553800047fff7f7d"));
        QCOMPARE(step.timer, Timer::Start);

        step = session.onReply(hex("99557fff"));
        // The Step only asks for the pause before this write; waiting is left to the caller.
        QVERIFY(step.pauseFirst);
        QCOMPARE(step.timer, Timer::Start);
        QCOMPARE(session.sequence(), 1);
        // Sequence 1, then the payload length: 0x0a for the 10 bytes of the image.
        QCOMPARE(step.write.left(4), hex("0101010a"));
    }

    // 300 bytes: 128, 128, 44, then the end packet; 0, 42, 85, 100 percent.
    void threeHundredBytes()
    {
        const QByteArray data = image(300);
        UpdateSession session;
        Step step = throughHandshake(session, data);
        // An extra other than zero makes the acknowledgement's check byte, and so the end packet's
        // last byte, depend on it.
        const quint8 extra = 0x20;
        const QList<int> lengths{128, 128, 44};
        QList<int> reported;
        QByteArray sent;
        for (int i = 0; i < lengths.size(); ++i) {
            const QByteArray &packet = step.write;
            // Four header bytes, the payload and one check byte: 133 for a full chunk, 49 for the
            // last 44 bytes.
            QCOMPARE(packet.size(), 4 + lengths[i] + 1);
            QCOMPARE(packet.left(4), hex("0101") + char(i + 1) + char(lengths[i]));
            // The check byte is chosen so that the whole packet, itself included, sums to zero in
            // eight bits.
            QCOMPARE(LinkTest::sumOf(packet), quint8(0));
            sent += packet.mid(4, lengths[i]);
            step = session.onReply(ack(i + 1, extra));
            // Progress lags one packet behind: the answer to packet 1 reports 0, to packet 2 128 *
            // 100 / 300 = 42, to packet 3 256 * 100 / 300 = 85. Only the answer to the end packet
            // gives 100.
            reported << step.progress;
        }
        QCOMPARE(sent, data);
        // End packet: no check byte; its last byte is the previous k - 1.
        const quint8 k = UpdateSession::ackCheck(3, extra);
        QCOMPARE(step.write, hex("01010400") + char(quint8(k - 1)));
        step = session.onReply(ack(4, extra));
        reported << step.progress;
        QCOMPARE(reported, (QList<int>{0, 42, 85, 100}));
        QCOMPARE(step.timer, Timer::Stop);
        QVERIFY(step.write.isEmpty());
        QVERIFY(!session.isRunning());
    }

    // Only the first send of the end packet asks for a look at the image;
    // an image changed by then ends the transfer with nothing written, and
    // a late answer finds it idle.
    void endPacketAsksForALookAtTheImage()
    {
        UpdateSession session;
        Step step = throughHandshake(session, image(300));
        QVERIFY(!step.endPacketFirst);
        step = session.onReply(ack(1, 0));
        QVERIFY(!step.endPacketFirst);
        step = session.onReply(ack(2, 0));
        QVERIFY(!step.endPacketFirst);
        // The third acknowledgement covers the last 44 bytes, so this Step carries the end packet.
        step = session.onReply(ack(3, 0));
        QVERIFY(step.endPacketFirst);
        QCOMPARE(step.write.left(4), hex("01010400"));
        QVERIFY(!session.onTimeout().endPacketFirst);  // a resend of it

        step = session.imageChanged();
        QCOMPARE(step.error, int(UpdateSession::ImageChanged));
        QVERIFY(step.write.isEmpty());
        QCOMPARE(step.timer, Timer::Stop);
        QVERIFY(!session.isRunning());
        // This would have completed the transfer; -1 means there is no progress to report.
        QCOMPARE(session.onReply(ack(4, 0)).progress, -1);
        QCOMPARE(session.imageChanged().error, 0);  // idle: nothing to end
    }

    // An image that fills its last chunk gets no empty data packet: after 128 bytes the next
    // packet, sequence 2 with length 0, is already the end packet.
    void exactChunkThenEndPacket()
    {
        UpdateSession session;
        Step step = throughHandshake(session, image(128));
        QCOMPARE(step.write.size(), 133);
        QCOMPARE(quint8(step.write.at(3)), quint8(0x80));
        step = session.onReply(ack(1, 0));
        QCOMPARE(step.write.left(4), hex("01010200"));
        QVERIFY(step.endPacketFirst);
    }

    // The check byte is the negated eight-bit sum of 2, the sequence and the extra: 2 + 1 + 0 = 3
    // gives 253, and 2 + 3 + 252 = 257 gives 0xFF.
    void checkByte_data()
    {
        QTest::addColumn<int>("sequence");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("check");
        QTest::newRow("small") << 1 << 0 << 253;
        QTest::newRow("sum 256 gives 0") << 3 << 251 << 0;
        QTest::newRow("sum 257 gives FF") << 3 << 252 << 0xFF;
        QTest::newRow("largest sequence") << 255 << 0 << 0xFF;
        QTest::newRow("254 exactly") << 254 << 0 << 0;
    }
    void checkByte()
    {
        QFETCH(int, sequence);
        QFETCH(int, extra);
        QFETCH(int, check);
        QCOMPARE(int(UpdateSession::ackCheck(sequence, quint8(extra))), check);
    }

    // A check byte of 00 makes the end packet's last byte FF.
    void endByteWrapsBelowZero()
    {
        UpdateSession session;
        throughHandshake(session, image(10));
        const Step step = session.onReply(ack(1, 253));  // 2 + 1 + 253 = 256: k = 0
        QCOMPARE(step.write, hex("01010200ff"));
    }

    // 256 * 128 + 5 bytes make 256 full packets and one of 5 bytes, enough to pass 255. The number
    // after 255 is 1, as 0 is left out, and the end packet takes its number from the same run.
    void sequenceWrapsFrom255To1()
    {
        UpdateSession session;
        Step step = throughHandshake(session, image(256 * 128 + 5));
        QList<int> sequences;
        while (session.isRunning()) {
            // Without the cast, numbers above 127 would come out negative where char is signed.
            // Echoing the packet's own number keeps the loop going until the end packet is
            // acknowledged.
            const int q = quint8(step.write.at(2));
            sequences << q;
            step = session.onReply(ack(q, 1));
        }
        QCOMPARE(sequences.size(), 256 + 2);  // 257 data packets, then the end packet
        QCOMPARE(sequences.at(254), 255);
        QCOMPARE(sequences.at(255), 1);
        QCOMPARE(sequences.at(256), 2);
        QCOMPARE(sequences.at(257), 3);
        QVERIFY(!sequences.contains(0));
    }

    void percentInSixtyFourBits_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<int>("percent");
        QTest::newRow("start") << qint64(300) << qint64(300) << 0;
        // 128 of 300 bytes are done: 12800 / 300 = 42.67, cut to 42, not rounded.
        QTest::newRow("truncated") << qint64(300) << qint64(172) << 42;
        QTest::newRow("done") << qint64(300) << qint64(0) << 100;
        // A total of zero gives 0 percent instead of a division by zero.
        QTest::newRow("empty image") << qint64(0) << qint64(0) << 0;
        // (total - remaining) * 100 passes 2^31 here.
        QTest::newRow("large image") << qint64(100000000) << qint64(1) << 99;
        QTest::newRow("large half") << qint64(60000000) << qint64(30000000) << 50;
    }
    void percentInSixtyFourBits()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, remaining);
        QFETCH(int, percent);
        QCOMPARE(UpdateSession::percent(total, remaining), percent);
    }

    // A refused start leaves the session idle, so a later time-out or reply writes nothing.
    void emptyImageStartsNothing()
    {
        UpdateSession session;
        const Step step = session.start(QByteArray());
        QVERIFY(step.write.isEmpty());
        QCOMPARE(step.error, int(UpdateSession::BadImage));
        QVERIFY(!session.isRunning());
        QVERIFY(session.onTimeout().write.isEmpty());
        QVERIFY(session.onReply(hex("99557fff")).write.isEmpty());
    }

    // Pieces of a reply are gathered until it is whole; the timer stays the fallback.
    void splitReplyIsGathered_data()
    {
        QTest::addColumn<bool>("dataPhase");
        QTest::addColumn<QByteArrayList>("pieces");
        QTest::newRow("handshake 2+2") << false << QByteArrayList{hex("9955"), hex("7f01")};
        QTest::newRow("handshake 1+1+1+1")
            << false << QByteArrayList{hex("99"), hex("55"), hex("7f"), hex("01")};
        QTest::newRow("ack 3+2") << true << QByteArrayList{hex("010101"), hex("00fd")};
        QTest::newRow("ack 4+1") << true << QByteArrayList{hex("01010100"), hex("fd")};
    }
    void splitReplyIsGathered()
    {
        QFETCH(bool, dataPhase);
        QFETCH(QByteArrayList, pieces);
        UpdateSession session;
        if (dataPhase)
            throughHandshake(session, image(300));
        else
            session.start(image(300));
        // Up to the last piece nothing is written and the timer is left running, so if the rest
        // never comes the time-out still brings a resend.
        for (int i = 0; i + 1 < pieces.size(); ++i) {
            const Step step = session.onReply(pieces.at(i));
            QVERIFY(step.write.isEmpty());
            QCOMPARE(step.timer, Timer::Keep);
        }
        const Step step = session.onReply(pieces.last());
        // Gathering pieces is not a new send, so the count stays at 1.
        QCOMPARE(session.tries(), 1);
        if (dataPhase) {
            QCOMPARE(step.progress, 0);
            QCOMPARE(step.write.left(3), hex("010102"));
        } else {
            QCOMPARE(step.write, UpdateSession::secondHandshake());
        }
    }

    // Bytes that cannot start the expected reply bring the resend at once.
    void unusableReplyResendsAtOnce_data()
    {
        // The rows differ in where the reply goes wrong. 98 and 0102 are refused before a whole
        // reply is in, while 99557f02 and the acknowledgement for sequence 2 have the full length
        // but do not fit what is awaited.
        QTest::addColumn<bool>("dataPhase");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("handshake, wrong start") << false << hex("98");
        QTest::newRow("handshake, unknown state") << false << hex("99557f02");
        QTest::newRow("ack, wrong sequence") << true << hex("0101020000");
        QTest::newRow("ack, wrong start piece") << true << hex("0102");
        QTest::newRow("ack, handshake bytes") << true << hex("99557fff");
    }
    void unusableReplyResendsAtOnce()
    {
        QFETCH(bool, dataPhase);
        QFETCH(QByteArray, reply);
        UpdateSession session;
        // Keeps the Step of the packet now waiting for its answer; the resend must repeat it byte
        // for byte.
        const Step first = dataPhase ? throughHandshake(session, image(300))
                                     : session.start(image(300));
        const Step step = session.onReply(reply);
        QCOMPARE(step.write, first.write);
        QCOMPARE(step.timer, Timer::Start);
        QCOMPARE(session.tries(), 2);
    }

    // Start and sequence fit here and only the check byte is wrong (0x11 for 0xfd). Unlike a wrong
    // sequence, this brings no resend: the session stays on packet 1, and the running timer
    // decides.
    void wrongCheckByteIsIgnored()
    {
        UpdateSession session;
        throughHandshake(session, image(300));
        const Step step = session.onReply(ack(1, 0, 0x11));
        QVERIFY(step.write.isEmpty());
        QCOMPARE(step.timer, Timer::Keep);
        QCOMPARE(step.progress, -1);
        QCOMPARE(session.tries(), 1);
        QCOMPARE(session.sequence(), 1);
    }

    // The first 01 answer moves on to the second handshake. The same answer again does not
    // advance; it repeats the second handshake and counts as another send.
    void secondOneAnswerCountsAsTry()
    {
        UpdateSession session;
        session.start(image(10));
        QCOMPARE(session.onReply(hex("99557f01")).write, UpdateSession::secondHandshake());
        QCOMPARE(session.tries(), 1);
        QCOMPARE(session.onReply(hex("99557f01")).write, UpdateSession::secondHandshake());
        QCOMPARE(session.tries(), 2);
    }

    void tenSendsThenNoAnswer()
    {
        UpdateSession session;
        session.start(image(10));
        // start() was send 1, so nine time-outs bring the count to 10; the next one gives up with
        // NoAnswer.
        for (int send = 2; send <= 10; ++send) {
            const Step step = session.onTimeout();
            QCOMPARE(step.write, UpdateSession::firstHandshake());
            QCOMPARE(session.tries(), send);
        }
        const Step step = session.onTimeout();
        QVERIFY(step.write.isEmpty());
        QCOMPARE(step.error, int(UpdateSession::NoAnswer));
        QCOMPARE(step.timer, Timer::Stop);
        QVERIFY(!session.isRunning());
        QVERIFY(session.onTimeout().write.isEmpty());
    }

    // The device's answer to the tenth send still counts; an unusable one ends it.
    void answerToTheTenthSend()
    {
        UpdateSession session;
        session.start(image(10));
        for (int send = 2; send <= 10; ++send)
            session.onTimeout();
        // Copied before either reply is given, so both outcomes start from the same state after
        // the tenth send.
        UpdateSession second = session;
        QCOMPARE(session.onReply(hex("99557f01")).write, UpdateSession::secondHandshake());
        const Step step = second.onReply(hex("99557f02"));
        QCOMPARE(step.error, int(UpdateSession::NoAnswer));
        QVERIFY(step.write.isEmpty());
    }

    // Ten bytes need one data packet, so the end packet has sequence 2. Its acknowledgement
    // finishes the transfer, and a second copy finds the session idle: no progress, no write, no
    // error.
    void lateDuplicateAckReportsNothing()
    {
        UpdateSession session;
        throughHandshake(session, image(10));
        session.onReply(ack(1, 0));
        QCOMPARE(session.onReply(ack(2, 0)).progress, 100);
        const Step late = session.onReply(ack(2, 0));
        QCOMPARE(late.progress, -1);
        QVERIFY(late.write.isEmpty());
        QCOMPARE(late.error, 0);
        QCOMPARE(session.onTimeout().error, 0);
    }

    void portErrorEndsOnlyARunningTransfer()
    {
        UpdateSession session;
        // With no transfer running there is nothing to end, so the error stays 0.
        QCOMPARE(session.onPortError().error, 0);
        throughHandshake(session, image(300));
        const Step step = session.onPortError();
        QCOMPARE(step.error, int(UpdateSession::PortFault));
        QCOMPARE(step.timer, Timer::Stop);
        QVERIFY(!session.isRunning());
    }

    void restartBeginsAgain()
    {
        UpdateSession session;
        throughHandshake(session, image(300));
        session.onReply(ack(1, 0));
        // Starting in the middle of a transfer drops it: the handshake begins anew, and the
        // sequence is back at 0 until the first data packet.
        const Step step = session.start(image(5));
        QCOMPARE(step.write, UpdateSession::firstHandshake());
        QCOMPARE(session.sequence(), 0);
        QCOMPARE(session.tries(), 1);
    }
};

// No application object is needed, since the session only asks for timers in its Steps and runs
// none.
QTEST_APPLESS_MAIN(TestUpdateSession)
#include "tst_updatesession.moc"
