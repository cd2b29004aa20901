/*
 * Tests the rules that damage, pace and pause a simulated device's serial output, using byte
 * arrays and no real port. Small builders make sample frames and fault settings, and two more
 * helpers compute the damaged bytes a row expects. Those expectations are therefore worked out
 * separately from the code under test. Most tests are table driven: a data slot fills rows and its
 * partner checks one row at a time. The damage tests feed writes through a stateful object, so the
 * order of calls matters there, while the remaining checks call stateless rule functions.
 */
#include "core/wireframes.h"
#include "devicesim/engine/simlinefaults.h"

#include <QtTest>

// Test columns travel through QVariant, so both types must be declared here, at global scope,
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(SimFrameKind)
Q_DECLARE_METATYPE(SimLineFaults)

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// At most six bytes long: the rows that aim at offset 6 rely on that offset lying outside this
// frame.
const QByteArray ack5 = WireFrames::ack(5);
// A function rather than a constant, because the sequence number makes each meter distinct. A
// comparison then shows which meter was hit, not just that one was.
QByteArray meter(quint8 seq) { return WireFrames::framed("\xAD\x21\x56", seq, hex("f2f5") + QByteArray(64, '\x10')); }
const QByteArray identifyReply = WireFrames::reply(6, hex("f7a408"));
// Shares its three header bytes with the meter and differs in the payload (f2fb against f2f5), so
// telling the two kinds apart takes more than the header.
const QByteArray push = WireFrames::framed("\xAD\x21\x56", 9, hex("f2fb0102"));

// nth counts from 1, while byte and bit count from 0. The other fault fields keep their defaults,
// so a row built from this expects no other damage.
SimLineFaults bitError(SimFrameKind kind, int nth, int byte, int bit)
{
    SimLineFaults f;
    f.bitErrorIn = SimFramePick{kind, nth};
    f.bitErrorByte = byte;
    f.bitErrorBit = bit;
    return f;
}

SimLineFaults lostByte(SimFrameKind kind, int nth, int byte)
{
    SimLineFaults f;
    f.loseByteIn = SimFramePick{kind, nth};
    f.lostByte = byte;
    return f;
}

// Takes its own copy, so the shared sample frames stay intact. The bytes behind the gap move up:
// after removing offset 4, the old byte 5 sits at offset 4.
QByteArray without(QByteArray bytes, int byte)
{
    return bytes.remove(byte, 1);
}

SimLineFaults strayAfter(SimFrameKind kind, int nth, const QByteArray &bytes)
{
    SimLineFaults f;
    f.strayAfter = SimFramePick{kind, nth};
    f.strayBytes = bytes;
    return f;
}

// XOR turns exactly one bit over, whichever value it had: bit 3 of 0x10 gives 0x18. The cast
// brings the promoted int back to a single byte.
QByteArray flipped(QByteArray bytes, int byte, int bit)
{
    bytes[byte] = char(bytes.at(byte) ^ (1 << bit));
    return bytes;
}

}  // namespace

// The serial line's damage and pacing decisions, without a line.
class TestSimLineFaults : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its _data twin by name, so renaming one means renaming both. Row
    // values must follow the order and types of the columns.
    void framesAreToldApartByTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("write");
        QTest::addColumn<SimFrameKind>("kind");
        QTest::newRow("acknowledgement") << ack5 << SimFrameKind::Ack;
        QTest::newRow("reply") << identifyReply << SimFrameKind::Reply;
        QTest::newRow("meter") << meter(1) << SimFrameKind::Meter;
        QTest::newRow("frame of the device's own") << push << SimFrameKind::Push;
        // A header that announces bytes it does not carry is no frame.
        QTest::newRow("stray header") << hex("ad2156057f00") << SimFrameKind::Other;
        QTest::newRow("stray reply header") << hex("fd32e2057f00") << SimFrameKind::Other;
        // One write holding two complete frames counts as neither of them: a kind is given only
        // when the write is exactly one frame.
        QTest::newRow("frame and more") << meter(1) + ack5 << SimFrameKind::Other;
        QTest::newRow("short") << hex("fd32e205") << SimFrameKind::Other;
        QTest::newRow("boot loader") << hex("99557f0100") << SimFrameKind::Other;
    }
    void framesAreToldApartByTheirBytes()
    {
        QFETCH(QByteArray, write);
        QFETCH(SimFrameKind, kind);
        QCOMPARE(SimLineFaultRules::kindOf(write), kind);
    }

    // The line's output for a run of writes, byte for byte: the picked frame
    // damaged, once, counted among the frames of its kind.
    void theDamageHitsThePickedFrameOnce_data()
    {
        QTest::addColumn<SimLineFaults>("faults");
        QTest::addColumn<QList<QByteArray>>("writes");
        QTest::addColumn<QList<QByteArray>>("line");
        QTest::addColumn<QList<bool>>("damaged");
        const QList<QByteArray> writes{ack5, meter(1), identifyReply, meter(2), meter(3), push};
        // The pick counts within its kind. The second meter is the fourth write overall, and that
        // is the one hit.
        QTest::newRow("a meter's high length byte")
            << bitError(SimFrameKind::Meter, 2, 4, 7) << writes
            << QList<QByteArray>{ack5, meter(1), identifyReply, flipped(meter(2), 4, 7), meter(3), push}
            << QList<bool>{false, false, false, true, false, false};
        QTest::newRow("the first frame of any kind's header")
            << bitError(SimFrameKind::Any, 1, 0, 0) << writes
            << QList<QByteArray>{flipped(ack5, 0, 0), meter(1), identifyReply, meter(2), meter(3), push}
            << QList<bool>{true, false, false, false, false, false};
        // Any counts across kinds: acknowledgement, meter, reply. The hit lands on the reply
        // because it is third in line, though it is the first of its own kind. The offset is its
        // last byte.
        QTest::newRow("the third frame of any kind's sum")
            << bitError(SimFrameKind::Any, 3, int(identifyReply.size()) - 1, 3) << writes
            << QList<QByteArray>{ack5, meter(1), flipped(identifyReply, int(identifyReply.size()) - 1, 3),
                                 meter(2), meter(3), push}
            << QList<bool>{false, false, true, false, false, false};
        // An offset outside the picked frame changes nothing and is not reported as damage either.
        QTest::newRow("a byte beyond the frame")
            << bitError(SimFrameKind::Ack, 1, 6, 0) << writes << writes
            << QList<bool>{false, false, false, false, false, false};
        // Each pass over the writes holds one reply and the test makes two passes, so a third
        // reply is never reached. Asking for the second could strike during the repeat.
        QTest::newRow("no such frame") << bitError(SimFrameKind::Reply, 3, 0, 0) << writes << writes
                                       << QList<bool>{false, false, false, false, false, false};
        QTest::newRow("a meter's high length byte lost")
            << lostByte(SimFrameKind::Meter, 1, 4) << writes
            << QList<QByteArray>{ack5, without(meter(1), 4), identifyReply, meter(2), meter(3), push}
            << QList<bool>{false, true, false, false, false, false};
        QTest::newRow("a byte lost beyond the frame")
            << lostByte(SimFrameKind::Ack, 1, 6) << writes << writes
            << QList<bool>{false, false, false, false, false, false};
        // The stray bytes leave as a separate write behind the meter. The meter itself is
        // unchanged, yet its write is marked as damaged.
        QTest::newRow("stray header behind a meter")
            << strayAfter(SimFrameKind::Meter, 1, hex("ad2156057f00")) << writes
            << QList<QByteArray>{ack5, meter(1), hex("ad2156057f00"), identifyReply, meter(2), meter(3), push}
            << QList<bool>{false, true, false, false, false, false};
        SimLineFaults all = bitError(SimFrameKind::Meter, 3, 5, 1);
        all.strayAfter = SimFramePick{SimFrameKind::Push, 1};
        all.strayBytes = hex("fd32");
        all.loseByteIn = SimFramePick{SimFrameKind::Meter, 3};
        all.lostByte = 2;
        // Fixes the order when two faults meet in one frame: the bit flips first, then the byte
        // goes. The flip at offset 5 ends up at offset 4 once byte 2 is gone. Losing the byte
        // first would put the flip on what was byte 6.
        QTest::newRow("all three")
            << all << writes
            << QList<QByteArray>{ack5, meter(1), identifyReply, meter(2), without(flipped(meter(3), 5, 1), 2), push,
                                 hex("fd32")}
            << QList<bool>{false, false, false, false, true, true};
        // Stray bytes the device sends on purpose are no frame to count.
        const QList<QByteArray> withStray{hex("ad2156057f00"), meter(1), meter(2)};
        // Even Any passes over a write that is no frame. If it were counted, the stray header
        // would be first and its 0x7f would become 0xff, leaving the meter whole.
        QTest::newRow("a stray write is not counted")
            << bitError(SimFrameKind::Any, 1, 4, 7) << withStray
            << QList<QByteArray>{hex("ad2156057f00"), flipped(meter(1), 4, 7), meter(2)}
            << QList<bool>{false, true, false};
    }
    void theDamageHitsThePickedFrameOnce()
    {
        QFETCH(SimLineFaults, faults);
        QFETCH(QList<QByteArray>, writes);
        QFETCH(QList<QByteArray>, line);
        QFETCH(QList<bool>, damaged);
        // Created anew for each row, since it carries the frame counts and the record of faults
        // already spent.
        SimLineDamage damage;
        damage.setFaults(faults);
        QList<QByteArray> out;
        QList<bool> marks;
        for (const QByteArray &write : writes) {
            // apply returns a list and its elements are appended one by one, so a stray write
            // makes the output longer than the input. The marks stay at one per input write.
            out << damage.apply(write);
            // Speaks of the latest apply only, so it has to be read before the next write goes in.
            marks << damage.damagedLast();
        }
        QCOMPARE(out, line);
        QCOMPARE(marks, damaged);
        // The same writes again: the fault was once.
        for (const QByteArray &write : writes)
            QCOMPARE(damage.apply(write), QList<QByteArray>{write});
    }

    // New faults count the frames anew and may strike again.
    void newFaultsCountAnew()
    {
        SimLineDamage damage;
        damage.setFaults(bitError(SimFrameKind::Meter, 1, 4, 7));
        QCOMPARE(damage.apply(meter(1)), QList<QByteArray>{flipped(meter(1), 4, 7)});
        QCOMPARE(damage.apply(meter(2)), QList<QByteArray>{meter(2)});
        // Counting restarts here, making meter 3 the first and meter 4 the second. Had the old
        // count run on, they would be third and fourth and neither would be hit.
        damage.setFaults(bitError(SimFrameKind::Meter, 2, 4, 6));
        QCOMPARE(damage.apply(meter(3)), QList<QByteArray>{meter(3)});
        QCOMPARE(damage.apply(meter(4)), QList<QByteArray>{flipped(meter(4), 4, 6)});
    }

    void pausesGoInsideLongWrites_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("above");
        QTest::addColumn<QVector<int>>("at");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVector<int>>("offsets");
        // Pauses split the write into count + 1 nearly equal parts, rounded down: 2667 / 2 gives
        // 1333, and two pauses in 19000 bytes fall at 6333 and 12666.
        QTest::newRow("one in the middle") << 400 << 1 << 1000 << QVector<int>() << 2667 << QVector<int>{1333};
        QTest::newRow("two spread") << 400 << 2 << 1000 << QVector<int>() << 19000 << QVector<int>{6333, 12666};
        QTest::newRow("four spread") << 200 << 4 << 1000 << QVector<int>() << 5000
                                     << QVector<int>{1000, 2000, 3000, 4000};
        // The threshold is exclusive: 1000 bytes get no pause, 1001 bytes do.
        QTest::newRow("not long enough") << 400 << 1 << 1000 << QVector<int>() << 1000 << QVector<int>();
        QTest::newRow("just long enough") << 400 << 1 << 1000 << QVector<int>() << 1001 << QVector<int>{500};
        QTest::newRow("no pause asked") << 0 << 1 << 1000 << QVector<int>() << 5000 << QVector<int>();
        // Even spacing of five pauses over three bytes would give 0, 1, 1, 2, 2. Offset 0 is not
        // inside the write and repeats collapse, which leaves 1 and 2.
        QTest::newRow("more pauses than bytes") << 10 << 5 << 0 << QVector<int>() << 3 << QVector<int>{1, 2};
        // Chosen offsets replace the even spacing, and the count of 1 does not limit them. Of the
        // five given, 0 and 5000 fall outside the 3000 bytes and the second 700 is a repeat.
        QTest::newRow("chosen offsets, sorted, inside only")
            << 300 << 1 << 100 << QVector<int>{2000, 700, 5000, 700, 0} << 3000 << QVector<int>{700, 2000};
    }
    void pausesGoInsideLongWrites()
    {
        QFETCH(int, ms);
        QFETCH(int, count);
        QFETCH(int, above);
        QFETCH(QVector<int>, at);
        QFETCH(int, size);
        QFETCH(QVector<int>, offsets);
        SimLineFaults f;
        f.pauseMs = ms;
        f.pauseCount = count;
        f.pauseAbove = above;
        f.pauseAt = at;
        QCOMPARE(SimLineFaultRules::pauseOffsets(f, size), offsets);
    }

    // Zero means no limit from that side, not a standstill. The smaller of the nonzero rates wins,
    // and two zeros stay zero.
    void thePaceIsTheSlowerOfLineAndDevice_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("pace");
        QTest::newRow("the line's rate") << 0 << 11520 << 11520;
        QTest::newRow("a device writing byte by byte") << 8000 << 11520 << 8000;
        QTest::newRow("a device faster than the line") << 20000 << 11520 << 11520;
        QTest::newRow("a real port, its own rate") << 0 << 0 << 0;
        QTest::newRow("a real port, a slow device") << 8000 << 0 << 8000;
    }
    void thePaceIsTheSlowerOfLineAndDevice()
    {
        QFETCH(int, device);
        QFETCH(int, line);
        QFETCH(int, pace);
        SimLineFaults f;
        f.bytesPerSecond = device;
        QCOMPARE(SimLineFaultRules::paceOf(f, line), pace);
    }

    void bytesCarriedAtAPace()
    {
        // Elapsed time is in nanoseconds and needs 64 bits: a day times 11520 is about 1e18, far
        // past 32 bits but within qint64.
        const qint64 second = 1000LL * 1000 * 1000;
        QCOMPARE(SimLineFaultRules::bytesCarried(second, 11520), qint64(11520));
        QCOMPARE(SimLineFaultRules::bytesCarried(second / 4, 8000), qint64(2000));
        // At 8000 bytes a second one byte takes 125000 ns. One nanosecond short of that still
        // counts as none, so a byte is reported only once it has fully passed.
        QCOMPARE(SimLineFaultRules::bytesCarried(second / 8000 - 1, 8000), qint64(0));  // not yet the first
        QCOMPARE(SimLineFaultRules::bytesCarried(-5, 8000), qint64(0));
        // A day on the line: no overflow.
        QCOMPARE(SimLineFaultRules::bytesCarried(86400 * second, 11520), qint64(86400) * 11520);
    }

    void optionTextsAreRead_data()
    {
        // The string literals in the rows are stored as QString by Qt Test, so these columns must
        // have that type.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<SimLineFaults>("faults");
        SimLineFaults pause;
        pause.pauseMs = 400;
        SimLineFaults pauses = pause;
        pauses.pauseCount = 2;
        SimLineFaults at;
        at.pauseAt = {500, 1500};
        QTest::newRow("bit error") << "bit-error" << "meter:1:4:7" << true << bitError(SimFrameKind::Meter, 1, 4, 7);
        QTest::newRow("bit error, any") << "bit-error" << "any:12:0:0" << true << bitError(SimFrameKind::Any, 12, 0, 0);
        // Bits run from 0 to 7 and frames from 1, so 8 and the frame 0 of the next row are
        // refused, while byte 0 and bit 0 above are accepted.
        QTest::newRow("bit 8") << "bit-error" << "meter:1:4:8" << false << SimLineFaults();
        QTest::newRow("frame 0") << "bit-error" << "meter:0:4:7" << false << SimLineFaults();
        QTest::newRow("unknown kind") << "bit-error" << "dump:1:4:7" << false << SimLineFaults();
        QTest::newRow("too few parts") << "bit-error" << "meter:1:4" << false << SimLineFaults();
        QTest::newRow("lost byte") << "lose-byte" << "reply:2:5" << true << lostByte(SimFrameKind::Reply, 2, 5);
        QTest::newRow("lost byte, too many parts") << "lose-byte" << "reply:2:5:1" << false << SimLineFaults();
        QTest::newRow("stray") << "stray-after" << "meter:3:AD2156057F00" << true
                               << strayAfter(SimFrameKind::Meter, 3, hex("ad2156057f00"));
        // QByteArray::fromHex alone would not refuse these texts: it pads an odd digit and skips
        // characters that are not hex. The reader has to check the text itself.
        QTest::newRow("stray, odd hex") << "stray-after" << "meter:3:AD2" << false << SimLineFaults();
        QTest::newRow("stray, not hex") << "stray-after" << "meter:3:ADZZ" << false << SimLineFaults();
        QTest::newRow("stray, none") << "stray-after" << "meter:3:" << false << SimLineFaults();
        QTest::newRow("one pause") << "pause-inside" << "400" << true << pause;
        QTest::newRow("two pauses") << "pause-inside" << "400x2" << true << pauses;
        QTest::newRow("no pause") << "pause-inside" << "0" << false << SimLineFaults();
        QTest::newRow("no count") << "pause-inside" << "400x" << false << SimLineFaults();
        // Only the offsets are set. The length of the pause keeps its default and comes from the
        // other option.
        QTest::newRow("offsets") << "pause-at" << "500,1500" << true << at;
        QTest::newRow("offset 0") << "pause-at" << "0,1500" << false << SimLineFaults();
        QTest::newRow("offsets, gap") << "pause-at" << "500,,1500" << false << SimLineFaults();
    }
    void optionTextsAreRead()
    {
        QFETCH(QString, option);
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(SimLineFaults, faults);
        using namespace SimLineFaultRules;
        SimLineFaults got;
        // The last branch takes every other name, so a misspelt option in a row would be read as
        // pause-at.
        const bool ok = option == "bit-error"     ? readBitError(text, got)
                        : option == "lose-byte"   ? readLostByte(text, got)
                        : option == "stray-after" ? readStrayAfter(text, got)
                        : option == "pause-inside" ? readPauseInside(text, got)
                                                   : readPauseAt(text, got);
        QCOMPARE(ok, read);
        // Checked for refused texts too: their rows expect default faults, so a reader must not
        // leave half-read values behind when it returns false.
        QVERIFY(got == faults);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class lives in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSimLineFaults)
#include "tst_simlinefaults.moc"
