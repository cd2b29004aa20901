/*
 * Feeds hand-written byte streams to AllData's reply parser and checks what lands in its global
 * tables. A section starts with the marker F0 F1 F2 and a type byte; a channel section goes on
 * with a direction (0 input, 1 output), the first and last channel, and the values. Inputs are
 * records 0 to 3, outputs 4 to 11, the generator 12. The tests share these static tables, so
 * init() clears them before each one. The first tests cover well-formed data and round trips
 * through the encoder; the later ones send wrong counts, ranges and lengths and expect the rest of
 * the stream to be read.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QtTest>

#include <cstring>
#include <memory>
#include <vector>

using namespace CodecFixture;

namespace {

// fromHex() skips characters that are not hex digits, so the spaces in the literals only group the
// fields.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Takes its stream by value because parseDump() consumes the array it is given; this way a test
// can pass a temporary.
void parse(QByteArray stream)
{
    AllData::parseDump(stream);
}

// Comparing bits tells -0.0 from 0.0, which are equal as floats, and avoids QCOMPARE's tolerance
// for floats.
quint32 bitsOf(float value)
{
    quint32 bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The fields that travel in a full-state dump, compared one by one.
void compareBlock(const EqBlock &got, const EqBlock &want, int bands, bool crossover, bool types)
{
    QCOMPARE(got.bypass, want.bypass);
    // The graphic and dynamic equalizers are compared without these four fields; only the
    // parametric block asks for them.
    if (crossover) {
        QCOMPARE(got.hpType, want.hpType);
        QCOMPARE(got.lpType, want.lpType);
        QCOMPARE(got.hpFreq, want.hpFreq);
        QCOMPARE(got.lpFreq, want.lpFreq);
    }
    for (int b = 0; b < bands; ++b) {
        QCOMPARE(got.gain[b], want.gain[b]);
        QCOMPARE(got.q[b], want.q[b]);
        QCOMPARE(got.freq[b], want.freq[b]);
        if (types)
            QCOMPARE(got.type[b], want.type[b]);
    }
}

// `input` selects which half of the record is compared: gate, matrix and the two further
// equalizers for an input, compressor and FIR for an output. A failing QCOMPARE returns only from
// this helper, so the caller has to ask whether the test has failed.
void compareTravelling(const ChannelRecord &got, const ChannelRecord &want, bool input)
{
    QCOMPARE(got.gain, want.gain);
    QCOMPARE(got.mute, want.mute);
    QCOMPARE(got.phase, want.phase);
    QCOMPARE(got.delay, want.delay);
    QCOMPARE(got.delayBypass, want.delayBypass);
    QCOMPARE(got.name, want.name);
    compareBlock(got.peq, want.peq, 15, true, true);
    if (input) {
        // The small parameter arrays are compared as raw bytes, so one check covers the whole
        // array.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.gate), 5),
                 QByteArray(reinterpret_cast<const char *>(want.gate), 5));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.matrix), 8),
                 QByteArray(reinterpret_cast<const char *>(want.matrix), 8));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.deqDynamics), 25),
                 QByteArray(reinterpret_cast<const char *>(want.deqDynamics), 25));
        compareBlock(got.geq, want.geq, 31, false, false);
        QCOMPARE(got.deq.type[4], want.deq.type[4]);
        for (int b = 0; b < 5; ++b) {
            QCOMPARE(got.deq.gain[b], want.deq.gain[b]);
            QCOMPARE(got.deq.q[b], want.deq.q[b]);
            QCOMPARE(got.deq.freq[b], want.deq.freq[b]);
            QCOMPARE(got.deq.type[b], want.deq.type[b]);
            QCOMPARE(got.deq.bandBypass[b], want.deq.bandBypass[b]);
        }
    } else {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(got.comp), 7),
                 QByteArray(reinterpret_cast<const char *>(want.comp), 7));
        QCOMPARE(got.fir.mode, want.fir.mode);
        QCOMPARE(got.fir.taps, want.fir.taps);
        QCOMPARE(got.fir.window, want.fir.window);
        QCOMPARE(got.fir.lowFreq, want.fir.lowFreq);
        QCOMPARE(got.fir.highFreq, want.fir.highFreq);
        QCOMPARE(got.fir.attenuation, want.fir.attenuation);
        // Coefficients are compared only in mode 5, since the coefficient section carries tables
        // just for outputs in that mode.
        if (want.fir.mode == 5) {
            QCOMPARE(got.fir.coefCount, want.fir.coefCount);
            for (int k = 0; k < want.fir.coefCount; ++k)
                QCOMPARE(bitsOf(got.fir.coefficients[k]), bitsOf(want.fir.coefficients[k]));
        }
    }
}

} // namespace

class TestReplyParser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees what an
    // earlier one parsed.
    void init()
    {
        resetState();
    }

    void roundTrip()
    {
        fillDistinct();
        // A negative zero shows whether the sign bit survives; the comparison by bits would catch
        // its loss.
        AllData::channels[5].fir.coefficients[1] = -0.0f;
        // Copies of the records, since resetState() below clears the originals. The generator's
        // values are globals and are saved one by one.
        std::vector<ChannelRecord> before(AllData::channels, AllData::channels + 13);
        const quint8 level = AllData::generatorLevel, mute = AllData::generatorMute;
        const quint8 type = AllData::generatorType, sweep = AllData::sweepTime;
        const quint16 frequency = AllData::generatorFrequency;
        const QByteArray routing(reinterpret_cast<const char *>(AllData::generatorRouting), 8);

        QByteArray dump = AllData::fullStateDump();
        // Without this reset the old values would still be in place and the comparison would pass
        // even if nothing was parsed.
        resetState();
        AllData::parseDump(dump);

        // Record 12 is left out: the generator's values are compared through its globals below.
        for (int i = 0; i < 12; ++i) {
            compareTravelling(AllData::channels[i], before[i], i < 4);
            // Stops at the first differing record and names it, which the helper's own message
            // does not.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("record %1").arg(i)));
        }
        QCOMPARE(AllData::generatorLevel, level);
        QCOMPARE(AllData::generatorMute, mute);
        QCOMPARE(AllData::generatorType, type);
        QCOMPARE(AllData::sweepTime, sweep);
        QCOMPARE(AllData::generatorFrequency, frequency);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::generatorRouting), 8), routing);
        // The parser takes the sections off the caller's array, so nothing is left after a
        // complete dump.
        QVERIFY(dump.isEmpty());
    }

    void inputGainsAfterDumpStart()
    {
        // The E1 before the first marker is passed over. Type 01 is gain, for inputs 0 to 3: 0A,
        // 14, 1E and 28 are 10, 20, 30 and 40.
        parse(hex("e1 f0f1f2 01 000003 0a141e28"));
        QCOMPARE(AllData::channels[0].gain, quint8(10));
        QCOMPARE(AllData::channels[3].gain, quint8(40));
    }

    // Direction FD addresses the generator: its gain goes to generatorLevel, not to the gain field
    // of record 12.
    void generatorGainLeavesRecord12()
    {
        parse(hex("f0f1f2 01 fd0000 14"));
        QCOMPARE(AllData::generatorLevel, quint8(20));
        QCOMPARE(AllData::channels[12].gain, quint8(0));
    }

    // Four delays of two bytes need 8 bytes and only 6 are there. None is stored, not even the
    // three that are complete.
    void shortSectionIgnored()
    {
        parse(hex("f0f1f2 07 000003 000100020003"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::channels[i].delay, qint16(0));
    }

    void dynamicBandBypassStoredAsOne()
    {
        QByteArray body = hex("000000 01") + QByteArray(12, '\0');
        // Index 12: three address bytes, the band count, then the ninth of the band's 12 bytes.
        body[3 + 1 + 8] = 2;  // the band bypass byte
        parse(hex("f0f1f2 d1") + body);
        QCOMPARE(AllData::channels[0].deq.bandBypass[0], quint8(1));
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("name");
        QTest::newRow("ten bytes") << QByteArray("ABCDEFGHIJ") << "ABCDEFGHIJ";
        // The length is given because the literal holds a zero byte, at which the plain
        // constructor would stop.
        QTest::newRow("zero ends it") << QByteArray("AB\0DEFGHIJ", 10) << "AB";
        QTest::newRow("empty") << QByteArray(10, '\0') << "";
        QTest::newRow("UTF-8") << QStringLiteral("通道").toUtf8() + QByteArray(4, '\0') << QStringLiteral("通道");
    }
    void names()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, name);
        // An old name shows that the empty slot overwrites it rather than leaving it alone.
        AllData::channels[6].name = QStringLiteral("old");
        // Output 2 is record 4 + 2 = 6.
        parse(hex("f0f1f2 d2 010202") + slot);
        QCOMPARE(AllData::channels[6].name, name);
    }

    void linkGroups()
    {
        // A list section holds the list number, a member count and one direction and channel pair
        // per member.
        AllData::linkGroups[4] = {{1, 0}};
        parse(hex("f0f1f2 f9 0400"));  // count 0 changes nothing
        QCOMPARE(AllData::linkGroups[4].size(), 1);
        QCOMPARE(AllData::channels[4].linkGroup, quint8(0));

        // List 4 gets outputs 0 and 2, records 4 and 6. Each channel's linkGroup is the list
        // number plus one, so 5 here, and 0 stays free for a channel in no list.
        parse(hex("f0f1f2 f9 0402 0100 0102"));
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{{1, 0}, {1, 2}}));
        QCOMPARE(AllData::channels[4].linkGroup, quint8(5));
        QCOMPARE(AllData::channels[6].linkGroup, quint8(5));
    }

    void presetNames_data()
    {
        // The section is DA, the slot, the name's length in bytes and the name. An `entry` of -1
        // means that no slot may change.
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        // The slot byte names the entry itself, as the save command sends it.
        QTest::newRow("slot 0") << hex("f0f1f2 da 0003") + "Abc" << 0 << "Abc";
        QTest::newRow("slot 1") << hex("f0f1f2 da 0103") + "Abc" << 1 << "Abc";
        QTest::newRow("slot 31") << hex("f0f1f2 da 1f02") + "Zz" << 31 << "Zz";
        // 0x20 is 32, one past the last of the 32 slots.
        QTest::newRow("slot 32") << hex("f0f1f2 da 2003") + "Abc" << -1 << "";
        QTest::newRow("length beyond the bytes") << hex("f0f1f2 da 0105") + "Abc" << -1 << "";
    }
    void presetNames()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, entry);
        QFETCH(QString, name);
        parse(section);
        // Looks at all slots, so a name stored in a neighbouring one fails too.
        for (int s = 0; s < 32; ++s)
            QCOMPARE(AllData::presetNames[s], s == entry ? name : QString());
    }

    // The save command's own payload, read back as a reply section, names
    // the slot it was saved to.
    void savedNameReadsBackOnItsSlot_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("0") << 0;
        QTest::newRow("5") << 5;
        QTest::newRow("31") << 31;
    }
    void savedNameReadsBackOnItsSlot()
    {
        QFETCH(int, slot);
        // The two Chinese characters take three bytes each in UTF-8, so a length counted in
        // characters would cut the name.
        AllData::presetNames[slot] = QString::fromUtf8("Hall 音频");
        const QByteArray payload = AllData::encodeCommand(CMD_SAVE_PRESET, slot);
        // Cleared so that the name can come back only through the parser.
        AllData::presetNames[slot].clear();
        // The payload already begins with its type byte; only the marker has to be put in front.
        parse(hex("f0f1f2") + payload);
        for (int s = 0; s < 32; ++s)
            QCOMPARE(AllData::presetNames[s], s == slot ? QString::fromUtf8("Hall 音频") : QString());
    }

    void globals()
    {
        // The second section's type is F0, the marker's own first byte, and must still be taken as
        // a type. In the third, 1388 is 5000, high byte first.
        parse(hex("f0f1f2 dc 2a f0f1f2 f0 07 f0f1f2 fd 000000 02 1388 05"));
        QCOMPARE(AllData::deviceId, quint8(0x2A));
        QCOMPARE(AllData::currentMode, quint8(7));
        QCOMPARE(AllData::generatorType, quint8(2));
        QCOMPARE(AllData::generatorFrequency, quint16(5000));
        QCOMPARE(AllData::sweepTime, quint8(5));
    }

    void coefficientsFollowTheModesOfD4()
    {
        // D4 puts output 2 into mode 5; D5 then fills three coefficients.
        QByteArray fir = hex("f0f1f2 d4 010101 05 0100 02 0014 4e20 15");
        // D5 names no output, only a count of 3; the values go to the output in mode 5, so D4 must
        // be parsed first. The floats come low byte first: 0000803f is 1.0 and 000000bf is -0.5.
        QByteArray coefficients = hex("f0f1f2 d5 0003 0000803f 000000bf 00000000");
        parse(fir + coefficients);
        const FirBlock &block = AllData::channels[5].fir;
        QCOMPARE(block.mode, quint8(5));
        QCOMPARE(block.taps, quint16(256));
        QCOMPARE(block.window, quint8(2));
        QCOMPARE(block.lowFreq, 20);
        QCOMPARE(block.highFreq, 20000);
        QCOMPARE(block.attenuation, quint8(21));
        QCOMPARE(block.coefCount, quint16(3));
        QCOMPARE(block.coefficients[0], 1.0f);
        QCOMPARE(block.coefficients[1], -0.5f);
    }

    void firParamsRecord()
    {
        fillDistinct();
        // A copy, not a reference, because resetState() clears the record before the comparison.
        const FirBlock want = AllData::channels[7].fir;
        const QByteArray record = AllData::firParamsDump(7);
        resetState();
        AllData::parseFirParams(record, 7);
        const FirBlock &got = AllData::channels[7].fir;
        QCOMPARE(got.mode, want.mode);
        QCOMPARE(got.taps, want.taps);
        QCOMPARE(got.window, want.window);
        QCOMPARE(got.lowFreq, want.lowFreq);
        QCOMPARE(got.highFreq, want.highFreq);
        QCOMPARE(got.attenuation, want.attenuation);

        // A record cut to 16 bytes leaves channel 8 untouched. The two calls after it use indexes
        // outside the table and pass by returning without effect on the test.
        AllData::parseFirParams(record.left(16), 8);
        QCOMPARE(AllData::channels[8].fir.mode, quint8(0));
        AllData::parseFirParams(record, 100);
        AllData::parseFirParams(record, -1);
    }

    void readInt32BE()
    {
        // High byte first, unlike the coefficients of a D5 section: 3f800000 is 1.0 and c0000000
        // is -2.0.
        const QByteArray bytes = hex("3f800000 c0000000 0102");
        // Filled with 7 so that a value left unwritten can be told from one read as zero.
        float values[3] = {7.0f, 7.0f, 7.0f};
        AllData::readInt32BE(bytes, values, 3);  // the third group is incomplete
        QCOMPARE(values[0], 1.0f);
        QCOMPARE(values[1], -2.0f);
        QCOMPARE(values[2], 7.0f);
        qint32 words[2] = {};
        AllData::readInt32BE(bytes, words, 2);
        QCOMPARE(words[0], 0x3F800000);
        QCOMPARE(quint32(words[1]), 0xC0000000u);
    }

    // Each call removes one section from the stream and returns it without its marker, dropping
    // bytes that precede the marker. With no marker there, it returns an empty array and leaves
    // the stream as it was.
    void takeSection()
    {
        QByteArray stream = hex("e1 f0f1f2 01 000000 05 f0f1f2 02 000000 7f");
        QCOMPARE(AllData::takeSection(stream), hex("01 000000 05"));
        QCOMPARE(AllData::takeSection(stream), hex("02 000000 7f"));
        QCOMPARE(AllData::takeSection(stream), QByteArray());
        QByteArray none = hex("e1 0102");
        QCOMPARE(AllData::takeSection(none), QByteArray());
        QCOMPARE(none, hex("e1 0102"));
    }

    // ---- hostile sections ---------------------------------------------------

    void channelsOutsideTheirDirectionSkipped()
    {
        // Inputs 2..5: 4 and 5 are not inputs (they would be outputs 1 and 2).
        parse(hex("f0f1f2 01 000205 0a0b0c0d"));
        QCOMPARE(AllData::channels[2].gain, quint8(0x0A));
        QCOMPARE(AllData::channels[3].gain, quint8(0x0B));
        QCOMPARE(AllData::channels[4].gain, quint8(0));
        QCOMPARE(AllData::channels[5].gain, quint8(0));
        // Outputs 7..9: only output 8 exists; the bytes of 8 and 9 are consumed.
        parse(hex("f0f1f2 07 010709 0102 0304 0506 f0f1f2 01 000000 2a"));
        // Output index 7 is record 4 + 7 = 11. Record 12 would be next, but it belongs to the
        // generator and must stay untouched.
        QCOMPARE(AllData::channels[11].delay, qint16(0x0102));
        QCOMPARE(AllData::channels[12].delay, qint16(0));
        // This gain is read only if the parser stepped over all three delays, the two skipped ones
        // included.
        QCOMPARE(AllData::channels[0].gain, quint8(0x2A));
        // Far outside the table, and generator numbers other than 0.
        parse(hex("f0f1f2 d4 00f0ff") + QByteArray(16 * 9, char(0x11)));
        parse(hex("f0f1f2 01 fd0102 0102"));
        QCOMPARE(AllData::generatorLevel, quint8(0));
    }

    // Direction 07 does not exist. Both values go to record 30, which takes what belongs to no
    // channel, so the second, 22, is what remains.
    void unlistedTypeReachesSink()
    {
        parse(hex("f0f1f2 08 070001 1122"));
        QCOMPARE(AllData::channels[30].phase, quint8(0x22));
    }

    void countsAboveTheArraysIgnored_data()
    {
        // The equalizer rows carry all the bytes their count calls for, so it is the count that
        // has them refused and not a missing byte.
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("peq 32 bands") << hex("f0f1f2 04 000000 20") + QByteArray(7 + 6 * 32, char(1));
        QTest::newRow("geq 32 bands") << hex("f0f1f2 d0 000000 20") + QByteArray(1 + 5 * 32, char(1));
        QTest::newRow("deq 6 bands") << hex("f0f1f2 d1 000000 06") + QByteArray(12 * 6, char(1));
        QTest::newRow("matrix column 8") << hex("f0f1f2 21 000003 0108 01010101");
        QTest::newRow("link list 12") << hex("f0f1f2 f9 0c01 0100");
        // Three value bytes, where a full generator section has four: type, two of frequency,
        // sweep time.
        QTest::newRow("generator 6 bytes") << hex("f0f1f2 fd fd0000 010203");
    }
    void countsAboveTheArraysIgnored()
    {
        QFETCH(QByteArray, section);
        parse(section);
        const ChannelRecord &a = AllData::channels[0];
        QCOMPARE(a.peq.bypass, quint8(0));
        QCOMPARE(a.geq.bypass, quint8(0));
        QCOMPARE(a.deqDynamics[0][DeqParam::mode], quint8(0));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::channels[i].matrix[7], quint8(0));
        QVERIFY(AllData::linkGroups[12].isEmpty());
        QCOMPARE(AllData::channels[4].linkGroup, quint8(0));
        QCOMPARE(AllData::generatorType, quint8(0));
    }

    void linkMembersThatAreNoChannelsIgnored()
    {
        // Five members, of which only inputs 0 and 2 are kept. The generator, input 9 and
        // direction 05 are dropped one by one without voiding the list, and neither record 12 nor
        // record 30 is marked as linked.
        parse(hex("f0f1f2 f9 0005 0000 fd00 0009 0500 0002"));
        QCOMPARE(AllData::linkGroups[0], (QList<TypeNumCH>{{0, 0}, {0, 2}}));
        QCOMPARE(AllData::channels[0].linkGroup, quint8(1));
        QCOMPARE(AllData::channels[2].linkGroup, quint8(1));
        QCOMPARE(AllData::channels[12].linkGroup, quint8(0));
        QCOMPARE(AllData::channels[30].linkGroup, quint8(0));
    }

    void coefficientCountAbove600()
    {
        AllData::channels[4].fir.mode = 5;
        QByteArray body = hex("02bc");  // 700
        for (int k = 0; k < 700; ++k)
            body += hex("0000803f");
        parse(hex("f0f1f2 d5") + body + hex("f0f1f2 01 000000 33"));
        // 600 of the 700 values are kept, the last at index 599; the other 100 are stepped over as
        // 400 bytes.
        QCOMPARE(AllData::channels[4].fir.coefCount, quint16(600));
        QCOMPARE(AllData::channels[4].fir.coefficients[599], 1.0f);
        QCOMPARE(AllData::channels[0].gain, quint8(0x33));  // the surplus did not end the dump
    }

    void coefficientsShorterThanAnnouncedIgnored()
    {
        AllData::channels[4].fir.mode = 5;
        // Four values are announced, 16 bytes, and 8 are there: the two complete ones are not
        // stored and the count stays 0.
        parse(hex("f0f1f2 d5 0004 0000803f 0000803f"));
        QCOMPARE(AllData::channels[4].fir.coefCount, quint16(0));
        QCOMPARE(AllData::channels[4].fir.coefficients[0], 0.0f);
    }

    void sectionStartInsideDataDoesNotSplit()
    {
        // A coefficient whose bytes read F0 F1 F2 and a gain sequence F0 F1 F2.
        AllData::channels[4].fir.mode = 5;
        // A known section's end follows from its layout: count 2 means 8 bytes, whatever they
        // hold. Cutting at the next marker would split both sections here.
        parse(hex("f0f1f2 d5 0002 f0f1f200 00f0f1f2 f0f1f2 01 000003 f0f1f211"));
        QCOMPARE(AllData::channels[4].fir.coefCount, quint16(2));
        // The bytes F0 F1 F2 00 read low byte first.
        QCOMPARE(bitsOf(AllData::channels[4].fir.coefficients[0]), 0x00F2F1F0u);
        QCOMPARE(bitsOf(AllData::channels[4].fir.coefficients[1]), 0xF2F1F000u);
        QCOMPARE(AllData::channels[0].gain, quint8(0xF0));
        QCOMPARE(AllData::channels[2].gain, quint8(0xF2));
        QCOMPARE(AllData::channels[3].gain, quint8(0x11));
    }

    void unknownTypesKeepTheMarkerScan()
    {
        // Neither 55 0102 nor 03 99 may stop the parser: it goes on at the next marker, so the
        // gain and the mute are both read.
        parse(hex("f0f1f2 55 0102 f0f1f2 01 000000 07 f0f1f2 03 99 f0f1f2 02 000000 7f"));
        QCOMPARE(AllData::channels[0].gain, quint8(7));
        QCOMPARE(AllData::channels[0].mute, quint8(0x7F));
    }

    void truncatedSectionThenGoodOne()
    {
        // The delay section calls for 8 bytes and has 2. Stepping over 8 would swallow the gain
        // section behind it, so the parser has to resume at the next marker.
        parse(hex("f0f1f2 07 000003 0102 f0f1f2 01 000000 09 f0f1f2 f0f1f2 02 000000 05"));
        QCOMPARE(AllData::channels[0].delay, qint16(0));
        QCOMPARE(AllData::channels[0].gain, quint8(9));
        QCOMPARE(AllData::channels[0].mute, quint8(5));  // an empty section does not end the dump
    }

    void reversedChannelRangeIgnored()
    {
        // First channel 3, last channel 0: no channel is written, although five value bytes
        // follow.
        parse(hex("f0f1f2 01 000300 0102030405"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(AllData::channels[i].gain, quint8(0));
    }

    void parseSectionOnItsOwn()
    {
        // parseSection() takes a section without its marker, starting at the type byte. Output 0
        // is record 4.
        AllData::parseSection(hex("02 010000 7f"));
        QCOMPARE(AllData::channels[4].mute, quint8(0x7F));
        // Empty input and a lone type byte have nothing to store; the test passes if both calls
        // return.
        AllData::parseSection(QByteArray());
        AllData::parseSection(hex("02"));
    }
};

// Runs under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestReplyParser)
#include "tst_replyparser.moc"
