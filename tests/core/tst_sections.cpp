/*
 * Checks, byte for byte, the section packets that AllData builds from its channel records,
 * generator members and link groups. Each test alters that static state and compares
 * sectionPacket, sectionData or sectionHeader with bytes written by hand or with the fixture's
 * specSection. Later tests join the sections into fullStateDump and bulkWriteBody, checking their
 * sizes and order, and one reads a dump back through parseDump. Because the state is shared by all
 * tests, they rely on init to rebuild it before each run.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QtTest>

#include <cstring>

using namespace CodecFixture;

namespace {

// The four bytes that sectionPacket puts before whatever sectionData returns. Expected packets are
// this prefix plus a body, and a type without a body is the prefix alone.
QByteArray start(quint8 wire)
{
    return bytes({0xF0, 0xF1, 0xF2, wire});
}

// Copies the bit pattern with memcpy, since reading a float through an integer pointer would be
// undefined behaviour.
quint32 bitsOf(float value)
{
    quint32 bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Low byte first, so 0x3F800000 becomes 00 00 80 3F. The top byte needs no mask because shifting
// an unsigned value right by 24 leaves only eight bits.
QByteArray le32(quint32 bits)
{
    return bytes({int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF), int(bits >> 24)});
}

// Records 4 to 11 are the eight outputs; 0 to 3 are the inputs. Mode 0 keeps an output out of
// section D5, so tests call this first and then switch on just the outputs they want.
void setModes(int mode)
{
    for (int i = 4; i < 12; ++i)
        AllData::channels[i].fir.mode = quint8(mode);
}

} // namespace

class TestSections : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and again for every data row, which is why
    // tests may leave AllData changed.
    void init()
    {
        resetState();
        fillDistinct();
    }

    void inputGains()
    {
        const quint8 gains[] = {10, 20, 30, 40};
        for (int i = 0; i < 4; ++i)
            AllData::channels[i].gain = gains[i];
        // The body opens with direction 0 and the channel range 0 to 3, then holds one byte per
        // input: 10, 20, 30, 40 are 0a 14 1e 28. fromHex skips the spaces.
        QCOMPARE(AllData::sectionPacket(0x01, 0), QByteArray::fromHex("f0f1f2 01 000003 0a141e28"));
    }

    // Direction 0xFD selects the generator. Its header is FD 00 00 and its single value comes from
    // AllData's own generator members, although the channels array also has a record at
    // ChannelIndex::generator.
    void generatorGainAndMuteComeFromItsMembers()
    {
        QCOMPARE(AllData::sectionPacket(0x01, 0xFD), start(0x01) + bytes({0xFD, 0, 0, AllData::generatorLevel}));
        QCOMPARE(AllData::sectionPacket(0x02, 0xFD), start(0x02) + bytes({0xFD, 0, 0, AllData::generatorMute}));
    }

    // Each section, written field by field from the documented layout.
    void layouts_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("direction");
        for (int wire : {0x04, 0x05, 0x06, 0x07, 0xD4})
            for (int direction : {0, 1}) {
                // Base 16 gives row names such as "d4 outputs", matching how the wire types are
                // written here.
                const QByteArray name = QByteArray::number(wire, 16) + (direction ? " outputs" : " inputs");
                QTest::newRow(name.constData()) << wire << direction;
            }
        // D0 and D1 are checked for inputs only, the one direction in which the full dump carries
        // them.
        QTest::newRow("d0 inputs") << 0xD0 << 0;
        QTest::newRow("d1 inputs") << 0xD1 << 0;
    }
    void layouts()
    {
        QFETCH(int, wire);
        QFETCH(int, direction);
        QCOMPARE(AllData::sectionPacket(wire, direction).toHex(' '), specSection(quint8(wire), direction).toHex(' '));
    }

    void singleByteSections_data()
    {
        QTest::addColumn<int>("wire");
        // An index into the values array in byteOf, so the rows and that array must keep the same
        // order.
        QTest::addColumn<int>("field");
        QTest::newRow("gain") << 0x01 << 0;
        QTest::newRow("mute") << 0x02 << 1;
        QTest::newRow("phase") << 0x08 << 2;
        QTest::newRow("param 09") << 0x09 << 3;
        QTest::newRow("delay bypass") << 0xD3 << 4;
    }
    void singleByteSections()
    {
        QFETCH(int, wire);
        QFETCH(int, field);
        const auto byteOf = [field](const ChannelRecord &r) {
            const quint8 values[] = {r.gain, r.mute, r.phase, r.param09, r.delayBypass};
            return values[field];
        };
        QByteArray inputs = start(quint8(wire)) + bytes({0, 0, 3});
        QByteArray outputs = start(quint8(wire)) + bytes({1, 0, 7});
        for (int i = 0; i < 4; ++i)
            inputs += char(byteOf(AllData::channels[i]));
        // Outputs are numbered 0 to 7 in the header but sit at 4 to 11 in the channels array.
        for (int i = 4; i < 12; ++i)
            outputs += char(byteOf(AllData::channels[i]));
        QCOMPARE(AllData::sectionPacket(wire, 0), inputs);
        QCOMPARE(AllData::sectionPacket(wire, 1), outputs);
    }

    void eqSectionSizes()
    {
        // 04: a four-byte head, then 97 bytes per channel; D0 and D1 carry the
        // count byte for the inputs only.
        QCOMPARE(AllData::sectionData(0x04, 0).size(), 4 + 4 * 97);
        QCOMPARE(AllData::sectionData(0x04, 1).size(), 4 + 8 * 97);
        // The fourth byte, 15, is the band count, sent once for the whole section and not per
        // channel.
        QCOMPARE(AllData::sectionData(0x04, 1).left(4), bytes({1, 0, 7, 15}));
        QCOMPARE(AllData::sectionData(0xD0, 0).left(4), bytes({0, 0, 3, 31}));
        // With no count byte for the outputs, the fourth byte already belongs to the first
        // output's record.
        QCOMPARE(AllData::sectionData(0xD0, 1).left(4), bytes({1, 0, 7, AllData::channels[4].geq.bypass}));
        QCOMPARE(AllData::sectionData(0xD1, 0).size(), 3 + 1 + 4 * 60);
        QCOMPARE(AllData::sectionData(0xD1, 0).left(4), bytes({0, 0, 3, 5}));
    }

    // Only band 2 is set, so inverted flags would show up as 1 1 0 1 1.
    void deqBandBypassGoesAsStored()
    {
        for (int b = 0; b < 5; ++b)
            AllData::channels[0].deq.bandBypass[b] = quint8(b == 2);
        // Input A's band bypasses follow its 3 x 5 mode/threshold/type bytes and 5 x 5 band bytes.
        QCOMPARE(AllData::sectionData(0xD1, 0).mid(4 + 15 + 25, 5), bytes({0, 0, 1, 0, 0}));
    }

    // Whatever band counts the records hold (0 as the program starts; no
    // section carries them), an equalizer section holds for every channel
    // the bands its count byte says, as the reader takes them: the dump is
    // the one of the working counts and reads back to itself. A section
    // without a count byte keeps its loops within the arrays.
    void eqSectionsHoldTheBandsTheirCountSays_data()
    {
        QTest::addColumn<QVector<int>>("peq");  // input A's, input B's, the others'
        QTest::addColumn<QVector<int>>("deq");
        QTest::addColumn<QVector<int>>("geq");
        QTest::newRow("as the program starts") << QVector<int>{0, 0, 0} << QVector<int>{0, 0, 0}
                                               << QVector<int>{0, 0, 0};
        QTest::newRow("fewer") << QVector<int>{10, 1, 14} << QVector<int>{3, 4, 1} << QVector<int>{20, 30, 2};
        QTest::newRow("more, and beyond the arrays")
            << QVector<int>{40, 31, 16} << QVector<int>{31, 6, 5} << QVector<int>{1000, 32, 31};
        QTest::newRow("negative") << QVector<int>{-3, 15, 15} << QVector<int>{-1, 5, 5} << QVector<int>{-5, 31, 31};
    }
    void eqSectionsHoldTheBandsTheirCountSays()
    {
        QFETCH(QVector<int>, peq);
        QFETCH(QVector<int>, deq);
        QFETCH(QVector<int>, geq);
        const auto setCounts = [](const QVector<int> &p, const QVector<int> &d, const QVector<int> &g) {
            for (int i = 0; i <= ChannelIndex::generator; ++i) {
                // Input A takes entry 0, input B entry 1, and every later record, the generator's
                // included, entry 2.
                const int k = qMin(i, 2);
                AllData::channels[i].peq.bandCount = p[k];
                AllData::channels[i].deq.bandCount = d[k];
                AllData::channels[i].geq.bandCount = g[k];
            }
        };
        // Must be taken before setCounts, as it is the reference that the dump with odd counts has
        // to equal.
        const QByteArray working = AllData::fullStateDump();
        setCounts(peq, deq, geq);
        QCOMPARE(AllData::sectionData(0x04, 0).size(), 4 + 4 * 97);
        QCOMPARE(AllData::sectionData(0x04, 1).size(), 4 + 8 * 97);
        QCOMPARE(AllData::sectionData(0xD0, 0).size(), 4 + 4 * 156);
        QCOMPARE(AllData::sectionData(0xD1, 0).size(), 4 + 4 * 60);
        // Only an upper limit can be checked here: without a count byte the size may vary with the
        // stored band counts, up to 3 + 8 * 156 = 1251 bytes.
        QVERIFY(AllData::sectionData(0xD0, 1).size() <= 3 + 8 * 156);  // no count byte
        const QByteArray dump = AllData::fullStateDump();
        QCOMPARE(dump.toHex(' '), working.toHex(' '));

        // Clears the records so that the values compared below can only come from parseDump, then
        // sets the odd counts again so that the reader starts from them too.
        resetState();
        setCounts(peq, deq, geq);
        // parseDump works on a copy, which keeps dump intact for the last comparison.
        QByteArray stream = dump;
        AllData::parseDump(stream);
        QCOMPARE(AllData::fullStateDump().toHex(' '), dump.toHex(' '));
    }

    void matrixSections()
    {
        // A column is addressed by the extra bytes 1 and the column number, which follow the usual
        // header. Then comes one routing byte per input, here for column 6.
        QByteArray column = start(0x21) + bytes({0, 0, 3, 1, 6});
        for (int i = 0; i < 4; ++i)
            column += char(AllData::channels[i].matrix[6]);
        QCOMPARE(AllData::sectionPacket(0x21, 0, 1, 6), column);
        // The generator's routing is a row, not a column: an outputs header, the extra bytes FD
        // 00, then the entries of generatorRouting.
        QByteArray generatorRow = start(0x21) + bytes({1, 0, 7, 0xFD, 0});
        for (quint8 routed : AllData::generatorRouting)
            generatorRow += char(routed);
        QCOMPARE(AllData::sectionPacket(0x21, 1, 0xFD, 0), generatorRow);
        QCOMPARE(AllData::sectionData(0x21, 0, 1, 8), QByteArray());  // no column 8
    }

    // Each name fills a slot of ten bytes, padded with zeros and cut so that no UTF-8 character is
    // split.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("slot");
        QTest::newRow("short") << "INPUT A" << QByteArray("INPUT A\0\0\0", 10);
        QTest::newRow("empty") << "" << QByteArray(10, '\0');
        QTest::newRow("exactly ten") << "0123456789" << QByteArray("0123456789");
        QTest::newRow("twelve ASCII bytes cut") << "OUTPUT 12345" << QByteArray("OUTPUT 123");
        // Four three-byte characters: only three fit whole.
        QTest::newRow("cut at a character boundary")
            << QStringLiteral("通道通道") << QStringLiteral("通道通").toUtf8() + QByteArray(1, '\0');
        // Nine ASCII bytes plus two for the last character make eleven, so that character is
        // dropped whole and the tenth byte is zero.
        QTest::newRow("two-byte character at the end")
            << QStringLiteral("123456789é") << QByteArray("123456789\0", 10);
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, slot);
        AllData::channels[5].name = name;
        const QByteArray section = AllData::sectionData(0xD2, 1);
        QCOMPARE(section.size(), 3 + 80);
        // Record 5 is the second output, so its slot starts ten bytes after the three-byte header.
        QCOMPARE(section.mid(3 + 10, 10), slot);
    }

    void firCoefficients()
    {
        setModes(0);
        // With every output in mode 0 the section is still sent, as a bare prefix without even a
        // direction header.
        QCOMPARE(AllData::sectionPacket(0xD5, 1), start(0xD5));

        ChannelRecord &out2 = AllData::channels[5];
        ChannelRecord &out8 = AllData::channels[11];
        out2.fir.mode = 5;
        out2.fir.coefCount = 2;
        out2.fir.coefficients[0] = 1.0f;
        out2.fir.coefficients[1] = -0.25f;
        out8.fir.mode = 5;
        out8.fir.coefCount = 1;
        out8.fir.coefficients[0] = 0.1f;
        // Outputs with coefficients follow one another in channel order, each as a count and its
        // values; no byte names the channel. 1.0 is 0x3F800000 and -0.25 is 0xBE800000, while 0.1
        // has no exact binary form and goes through bitsOf.
        QCOMPARE(AllData::sectionPacket(0xD5, 1).toHex(' '),
                 (start(0xD5) + be16(2) + le32(0x3F800000) + le32(0xBE800000) + be16(1) + le32(bitsOf(0.1f)))
                     .toHex(' '));
    }

    // A count of 700 is cut to 600 both in the count bytes and in the data, giving 2 + 2400 = 2402
    // bytes. If only one were cut, a reader would lose its place.
    void firCoefficientCountCapped()
    {
        setModes(0);
        AllData::channels[4].fir.mode = 5;
        AllData::channels[4].fir.coefCount = 700;
        const QByteArray body = AllData::sectionData(0xD5, 1);
        QCOMPARE(body.size(), 2 + 4 * 600);
        QCOMPARE(body.left(2), be16(600));
    }

    // For F9 the direction argument is the group's index. The body is that index, the number of
    // members and two bytes per member; an empty group still sends its index and a zero, while
    // index 32 gives no body.
    void linkGroupSection()
    {
        AllData::linkGroups[6] = {{1, 2}, {1, 5}};
        QCOMPARE(AllData::sectionPacket(0xF9, 6), start(0xF9) + bytes({6, 2, 1, 2, 1, 5}));
        QCOMPARE(AllData::sectionPacket(0xF9, 3), start(0xF9) + bytes({3, 0}));
        QCOMPARE(AllData::sectionData(0xF9, 32), QByteArray());
    }

    void generatorSection()
    {
        QCOMPARE(AllData::sectionPacket(0xFD, 0xFD),
                 start(0xFD) + bytes({0xFD, 0, 0, AllData::generatorType, 0x1F, 0x40, AllData::sweepTime}));
    }

    void typesWithoutBody()
    {
        for (int wire : {0x03, 0x0B, 0x20, 0x55, 0xF7})
            QCOMPARE(AllData::sectionData(wire, 0), QByteArray());
        // The packet still has its four-byte prefix when sectionData is empty, so its length alone
        // does not show that a type is unsupported.
        QCOMPARE(AllData::sectionPacket(0x03, 0), start(0x03));
        QCOMPARE(AllData::sectionData(0x01, 5), QByteArray());  // no such direction
    }

    // -1 stands for an absent extra byte. The two extras are written only as a pair, and an
    // unknown direction drops the three direction bytes but keeps the pair.
    void headers_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("inputs") << 0 << -1 << -1 << bytes({0, 0, 3});
        QTest::newRow("outputs") << 1 << -1 << -1 << bytes({1, 0, 7});
        QTest::newRow("generator") << 0xFD << -1 << -1 << bytes({0xFD, 0, 0});
        QTest::newRow("with two extra bytes") << 0 << 1 << 2 << bytes({0, 0, 3, 1, 2});
        QTest::newRow("one extra byte is none") << 0 << 1 << -1 << bytes({0, 0, 3});
        QTest::newRow("other direction") << 7 << 1 << 2 << bytes({1, 2});
    }
    void headers()
    {
        QFETCH(int, direction);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(QByteArray, header);
        QCOMPARE(AllData::sectionHeader(direction, b, c), header);
    }

    void dumpSizes()
    {
        setModes(0);
        QCOMPARE(AllData::bulkWriteBody().size(), 2520);
        // The dump is 138 bytes longer than the bulk body: 4 for the empty D5, 47 for the input
        // names and 87 for the output names.
        QCOMPARE(AllData::fullStateDump().size(), 2658);
        AllData::channels[5].fir.mode = 5;
        AllData::channels[5].fir.coefCount = 512;
        AllData::channels[9].fir.mode = 5;
        AllData::channels[9].fir.coefCount = 3;
        QCOMPARE(AllData::fullStateDump().size(), 2658 + 2 + 4 * 512 + 2 + 4 * 3);
        // Unchanged by the coefficients, because the bulk body ends just before D5.
        QCOMPARE(AllData::bulkWriteBody().size(), 2520);
    }

    void dumpOrder()
    {
        setModes(0);
        const QByteArray dump = AllData::fullStateDump();
        QCOMPARE(dump.left(1), bytes({0xE1}));
        // Sections in order: wire type and header, then the section itself.
        const struct { int wire, direction, b, c; } order[] = {
            {0x01, 0, -1, -1}, {0x01, 1, -1, -1}, {0x01, 0xFD, -1, -1},
            {0x02, 0, -1, -1}, {0x02, 1, -1, -1}, {0x02, 0xFD, -1, -1},
            {0x04, 0, -1, -1}, {0x04, 1, -1, -1}, {0x05, 1, -1, -1}, {0x06, 0, -1, -1},
            {0x07, 0, -1, -1}, {0x07, 1, -1, -1}, {0x08, 0, -1, -1}, {0x08, 1, -1, -1},
            {0x21, 0, 1, 0}, {0x21, 0, 1, 1}, {0x21, 0, 1, 2}, {0x21, 0, 1, 3},
            {0x21, 0, 1, 4}, {0x21, 0, 1, 5}, {0x21, 0, 1, 6}, {0x21, 0, 1, 7},
            {0x21, 1, 0xFD, 0}, {0xD0, 0, -1, -1}, {0xD1, 0, -1, -1}, {0xFD, 0xFD, -1, -1},
            {0xD3, 0, -1, -1}, {0xD3, 1, -1, -1}, {0xD4, 1, -1, -1}, {0xD5, 1, -1, -1},
            {0xD2, 0, -1, -1}, {0xD2, 1, -1, -1},
        };
        // Starts behind the single E1 byte. Sections follow without separators, so a wrong size in
        // one shifts all that come after it.
        int pos = 1;
        for (const auto &s : order) {
            const QByteArray section = AllData::sectionPacket(s.wire, s.direction, s.b, s.c);
            QCOMPARE(dump.mid(pos, section.size()).toHex(' '), section.toHex(' '));
            pos += section.size();
        }
        // Shows that nothing follows the last listed section.
        QCOMPARE(pos, dump.size());
        QCOMPARE(AllData::bulkWriteBody(), dump.left(2520));
    }

    void firParamsRecord()
    {
        // Argument 6 is an index into channels, so the header names output 2 as both first and
        // last. The 17 bytes are E1, the four-byte prefix, three header bytes and nine of
        // parameters.
        const QByteArray record = AllData::firParamsDump(6);
        QCOMPARE(record.size(), 17);
        QCOMPARE(record.left(8), QByteArray::fromHex("e1f0f1f2d4010202"));
        // specSection includes the prefix, so its parameters start at 7, and those of output 2 at
        // 7 + 18 = 25.
        QCOMPARE(record.mid(8), specSection(0xD4, 1).mid(7 + 2 * 9, 9));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated moc code has to be included after
// it.
QTEST_GUILESS_MAIN(TestSections)
#include "tst_sections.moc"
