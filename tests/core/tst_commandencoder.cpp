/*
 * Pins the bytes that AllData::encodeCommand produces for each command, and the two lookups
 * between command ids and wire types. The shared records are filled once in initTestCase, and the
 * table rows read those same records to build their expected payloads, so a record must not change
 * between payload_data and the last payload row. Tests that do overwrite a record or a preset name
 * put a value back at their end. The helpers at the top build the recurring byte groups, so that a
 * row shows just what differs.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QtTest>

using namespace CodecFixture;

using Args = QVector<int>;
// Lets the argument list be held in a QVariant, which the test table needs to store the column and
// QFETCH needs to read it back.
Q_DECLARE_METATYPE(Args)

namespace {

// Takes the flat index used throughout the rows: inputs start at 0, outputs at 4, and 30 is the
// sink record. Output number 3 is therefore rec(7).
const ChannelRecord &rec(int index)
{
    return AllData::channels[index];
}

// Two big-endian bytes equal the encoder's quotient and low byte for values from 0 to 65535.
// Values outside that range are checked with literal bytes in frequencyIsQuotientThenLowByte.
QByteArray freq(qint32 value)
{
    return be16(value);
}

// Each section inside a block write starts with the same three marker bytes, followed by the wire
// type of the data it holds.
QByteArray sectionHead(quint8 wire)
{
    return bytes({0xF0, 0xF1, 0xF2, wire});
}

// Prefix of the block writes made of sections. The whole-state write (F2 00) and the FIR
// coefficients (F2 D4) have other prefixes and spell them out in their rows.
QByteArray bulkHead()
{
    return bytes({0xF2, 0x00, 0xE1});
}

} // namespace

class TestCommandEncoder : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests. The link groups and the FIR buffer are set after the reset and
    // the fill, so neither of those can overwrite them, and the block rows for 79 and 91 depend on
    // them.
    void initTestCase()
    {
        resetState();
        fillDistinct();
        // Inputs 0 and 2, which the F9 section later shows as 00 02 00 00 00 02: list index,
        // member count, then a type and number pair for each member.
        AllData::linkGroups[0] = {{0, 0}, {0, 2}};
        AllData::linkGroups[4] = {{1, 0}, {1, 1}, {1, 3}};
        AllData::firSendBuffer = QByteArray::fromHex("00023f80000040000000");
    }

    // Every encoder id and every block write: (id, arguments, state) -> payload.
    void payload_data()
    {
        // The columns must stand in the order in which the row helper streams its values, since
        // QtTest matches them by position and type.
        QTest::addColumn<int>("command");
        QTest::addColumn<Args>("args");
        QTest::addColumn<QByteArray>("payload");

        // Adds one table row. Missing arguments are filled up with -1, which the encoder takes as
        // "not given", because payload() reads six entries from each list whatever the row
        // supplied.
        const auto row = [](const char *name, int command, Args args, const QByteArray &payload) {
            while (args.size() < 6)
                args.append(-1);
            QTest::newRow(name) << command << args << payload;
        };

        // gain and mute
        row("gain input C", CMD_GAIN, {0, 2}, bytes({0x01, 0x00, 0x02, rec(2).gain}));
        // Output number 3 lives in flat record 4 + 3 = 7, while the wire keeps the type and number
        // pair 01 03.
        row("gain output 4", CMD_GAIN, {1, 3}, bytes({0x01, 0x01, 0x03, rec(7).gain}));
        row("gain generator", CMD_GAIN, {0xFD, 0}, bytes({0x01, 0xFD, 0x00, AllData::generatorLevel}));
        // A type without records of its own is sent as given, but its value comes from record 30,
        // so the lookup still lands on a real record.
        row("gain unlisted type reads sink", CMD_GAIN, {0xFF, 0}, bytes({0x01, 0xFF, 0x00, rec(30).gain}));
        row("gain number outside table reads sink", CMD_GAIN, {0, 200},
            bytes({0x01, 0x00, 0xC8, rec(30).gain}));
        // Arguments are cut to their low byte before the record is looked up: 0x100 becomes type 0
        // and 0x101 becomes number 1, hence rec(1) and not the sink.
        row("gain low bytes only", CMD_GAIN, {0x100, 0x101}, bytes({0x01, 0x00, 0x01, rec(1).gain}));
        row("mute input B", CMD_MUTE, {0, 1}, bytes({0x02, 0x00, 0x01, rec(1).mute}));
        row("mute generator", CMD_MUTE, {0xFD, 0}, bytes({0x02, 0xFD, 0x00, AllData::generatorMute}));

        // read requests
        row("read everything", CMD_READ, {0xF2, 0}, bytes({0xFF, 0xF2, 0x00}));
        row("read FIR coefficients", CMD_READ, {0xD4, 1, 2}, bytes({0xFF, 0xD4, 0x01, 0x02}));
        // At most four bytes follow FF, so the fifth argument is dropped. With fewer arguments the
        // request ends at the first one not given.
        row("read four bytes", CMD_READ, {1, 2, 3, 4, 5}, bytes({0xFF, 1, 2, 3, 4}));
        row("read nothing", CMD_READ, {}, bytes({0xFF}));

        // matrix crosspoint
        row("matrix crosspoint", CMD_MATRIX, {0, 1, 1, 5}, bytes({0x21, 0, 1, 1, 5, rec(1).matrix[5]}));
        // The third argument selects the row's source. With FD the value comes from
        // generatorRouting, indexed by the fourth argument, instead of from a channel's matrix.
        row("matrix generator row", CMD_MATRIX, {1, 0, 0xFD, 3},
            bytes({0x21, 1, 0, 0xFD, 3, AllData::generatorRouting[3]}));
        // A channel has matrix columns 0 to 7. For column 8 the address is still sent, but the
        // value byte is left out instead of being read past the array.
        row("matrix column out of range", CMD_MATRIX, {0, 0, 1, 8}, bytes({0x21, 0, 0, 1, 8}));

        // graphic EQ
        row("geq bypass", CMD_GEQ, {1, 0, 2}, bytes({0xD0, 1, 0, 2, rec(2).geq.bypass}));
        // The band is the second argument but goes last in the wire address: arguments 2, 7, 0, 3
        // become 02 00 03 07. The 2B sits where the dynamic and parametric bands carry q, and it
        // does not come from the record.
        row("geq band", CMD_GEQ, {2, 7, 0, 3},
            bytes({0xD0, 2, 0, 3, 7}) + be16(rec(3).geq.gain[7]) + char(0x2B) + freq(rec(3).geq.freq[7]));
        // Bands run from 0 to 30, so band 31 yields the address with no values behind it.
        row("geq band out of range", CMD_GEQ, {2, 31, 0, 1}, bytes({0xD0, 2, 0, 1, 31}));
        // An unknown sub ends the payload after the sub byte here, unlike the dynamic EQ below,
        // which still sends the address and the band.
        row("geq other sub", CMD_GEQ, {3, 0, 1}, bytes({0xD0, 3}));

        // dynamic EQ, band 4 of input D
        const ChannelRecord &d = rec(3);
        row("deq mode", CMD_DEQ, {1, 4, 0, 3}, bytes({0xD1, 1, 0, 3, 4, d.deqDynamics[4][DeqParam::mode]}));
        row("deq threshold", CMD_DEQ, {2, 4, 0, 3},
            bytes({0xD1, 2, 0, 3, 4, d.deqDynamics[4][DeqParam::threshold]}));
        row("deq type", CMD_DEQ, {3, 4, 0, 3}, bytes({0xD1, 3, 0, 3, 4, d.deq.type[4]}));
        row("deq band", CMD_DEQ, {4, 4, 0, 3},
            bytes({0xD1, 4, 0, 3, 4}) + be16(d.deq.gain[4]) + char(d.deq.q[4]) + freq(d.deq.freq[4]));
        row("deq band bypass", CMD_DEQ, {5, 4, 0, 3}, bytes({0xD1, 5, 0, 3, 4, d.deq.bandBypass[4]}));
        row("deq ratio", CMD_DEQ, {6, 4, 0, 3}, bytes({0xD1, 6, 0, 3, 4, d.deqDynamics[4][DeqParam::ratio]}));
        row("deq attack", CMD_DEQ, {7, 4, 0, 3}, bytes({0xD1, 7, 0, 3, 4, d.deqDynamics[4][DeqParam::attack]}));
        row("deq release", CMD_DEQ, {8, 4, 0, 3},
            bytes({0xD1, 8, 0, 3, 4, d.deqDynamics[4][DeqParam::release]}));
        row("deq other sub", CMD_DEQ, {9, 4, 0, 3}, bytes({0xD1, 9, 0, 3, 4}));
        // The dynamics table has fewer bands than the EQ block: band 5 is already outside it,
        // while gain, q and frequency go on to band 30. Each sub must therefore check against the
        // array it really reads.
        row("deq dynamics band out of range", CMD_DEQ, {1, 5, 0, 3}, bytes({0xD1, 1, 0, 3, 5}));
        row("deq band beyond the array", CMD_DEQ, {4, 31, 0, 3}, bytes({0xD1, 4, 0, 3, 31}));

        // parametric EQ of output 2 (record 5)
        const EqBlock &p = rec(5).peq;
        row("peq no sub", CMD_PEQ, {}, bytes({0x04}));
        row("peq bypass", CMD_PEQ, {1, 1, 1}, bytes({0x04, 1, 1, 1, p.bypass}));
        row("peq hp type", CMD_PEQ, {2, 1, 1}, bytes({0x04, 2, 1, 1, p.hpType}));
        row("peq lp type", CMD_PEQ, {3, 1, 1}, bytes({0x04, 3, 1, 1, p.lpType}));
        row("peq hp freq", CMD_PEQ, {4, 1, 1}, bytes({0x04, 4, 1, 1}) + freq(p.hpFreq));
        row("peq lp freq", CMD_PEQ, {5, 1, 1}, bytes({0x04, 5, 1, 1}) + freq(p.lpFreq));
        // Subs 6 and 7 take a band as second argument, so type and number move one place to the
        // right compared with subs 1 to 5.
        row("peq band type", CMD_PEQ, {6, 14, 1, 1}, bytes({0x04, 6, 1, 1, 14, p.type[14]}));
        row("peq band", CMD_PEQ, {7, 3, 1, 1},
            bytes({0x04, 7, 1, 1, 3}) + be16(p.gain[3]) + char(p.q[3]) + freq(p.freq[3]));
        row("peq band out of range", CMD_PEQ, {7, 31, 1, 1}, bytes({0x04, 7, 1, 1, 31}));
        row("peq other sub", CMD_PEQ, {8, 1, 1}, bytes({0x04, 8}));

        // EQ reset
        row("eq reset block", CMD_EQ_RESET, {4, 0, 2}, bytes({0xF4, 4, 0, 2}));
        // A reset with part of its address missing stops after the sub, so no half address reaches
        // the wire.
        row("eq reset block incomplete", CMD_EQ_RESET, {4, 0}, bytes({0xF4, 4}));
        row("eq reset band", CMD_EQ_RESET, {1, 3, 0, 2}, bytes({0xF4, 1, 0, 2, 3}));
        row("eq reset band incomplete", CMD_EQ_RESET, {1, 3, 0}, bytes({0xF4, 1}));
        // This sub ends the payload even though a full address was given.
        row("eq reset FA", CMD_EQ_RESET, {0xFA, 3, 0, 2}, bytes({0xF4, 0xFA}));

        // compressor of output 3 (record 6) and gate of input B
        const quint8 *c = rec(6).comp;
        // Maps a wire sub to its index in the record's byte array, as the two orders need not
        // agree. Entry 0 is a filler, because subs start at 1.
        const int compField[] = {0, CompParam::sub1, CompParam::threshold, CompParam::ratio, CompParam::attack,
                                 CompParam::release, CompParam::gain, CompParam::mode};
        for (int sub = 1; sub <= 7; ++sub)
            row(qPrintable(QStringLiteral("comp sub %1").arg(sub)), CMD_COMP, {sub, 1, 2},
                bytes({0x05, sub, 1, 2, c[compField[sub]]}));
        row("comp other sub", CMD_COMP, {8, 1, 2}, bytes({0x05, 8, 1, 2}));
        const quint8 *g = rec(1).gate;
        // The same mapping for the gate, with five subs.
        const int gateField[] = {0, GateParam::sub1, GateParam::level, GateParam::attack, GateParam::hold,
                                 GateParam::release};
        for (int sub = 1; sub <= 5; ++sub)
            row(qPrintable(QStringLiteral("gate sub %1").arg(sub)), CMD_GATE, {sub, 0, 1},
                bytes({0x06, sub, 0, 1, g[gateField[sub]]}));
        row("gate other sub", CMD_GATE, {6, 0, 1}, bytes({0x06, 6, 0, 1}));

        // single bytes and words of a channel
        row("delay", CMD_DELAY, {1, 5}, bytes({0x07, 1, 5}) + be16(rec(9).delay));
        row("phase", CMD_PHASE, {0, 3}, bytes({0x08, 0, 3, rec(3).phase}));
        row("param 09", CMD_TYPE_09, {1, 0}, bytes({0x09, 1, 0, rec(4).param09}));
        row("delay bypass", CMD_DELAY_BYPASS, {1, 7}, bytes({0xD3, 1, 7, rec(11).delayBypass}));

        // generator, presets, online, meters, heart-beat, device id
        row("generator type", CMD_GENERATOR, {1}, bytes({0xFD, 1, AllData::generatorType}));
        // 1F 40 is 31 * 256 + 64 = 8000, written out here instead of being read from the shared
        // state.
        row("generator frequency", CMD_GENERATOR, {2}, bytes({0xFD, 2, 0x1F, 0x40}));
        row("generator sweep", CMD_GENERATOR, {3}, bytes({0xFD, 3, AllData::sweepTime}));
        row("generator other sub", CMD_GENERATOR, {4}, bytes({0xFD, 4}));
        row("load preset", CMD_LOAD_PRESET, {5}, bytes({0xF3, 5, AllData::currentMode}));
        row("online", CMD_ONLINE, {0x7F}, bytes({0xF0, 0x7F}));
        row("offline", CMD_ONLINE, {0}, bytes({0xF0, 0x00}));
        row("online bare", CMD_ONLINE, {}, bytes({0xF0}));
        row("save preset", CMD_SAVE_PRESET, {2}, bytes({0xDA, 2, 8}) + QByteArray("Preset 2"));
        // The byte after the slot counts the name's bytes: "Preset 31" has 9, where "Preset 2" has
        // 8.
        row("save preset slot 31", CMD_SAVE_PRESET, {31}, bytes({0xDA, 31, 9}) + QByteArray("Preset 31"));
        // Slots end at 31. Slot 32 is echoed without length or name, whereas a slot not given at
        // all yields an empty payload.
        row("save preset slot out of range", CMD_SAVE_PRESET, {32}, bytes({0xDA, 32}));
        row("save preset absent", CMD_SAVE_PRESET, {}, QByteArray());
        row("meter", CMD_METER, {1}, bytes({0xF5, 1}));
        row("heart-beat", CMD_HEARTBEAT, {}, bytes({0xFA}));
        // The byte sent is the stored device id; the argument does not appear in the payload.
        row("device id", CMD_DEVICE_ID, {0}, bytes({0xDC, AllData::deviceId}));

        // FIR parameters of output 3 (record 6)
        const FirBlock &f = rec(6).fir;
        // The third argument is a command id from 84 to 89 and becomes the sub by subtracting 83,
        // so 84 gives 1 and 89 gives 6. The sub goes ahead of the address.
        row("fir mode", CMD_FIR, {1, 2, 84}, bytes({0xD4, 1, 1, 2, f.mode}));
        row("fir taps", CMD_FIR, {1, 2, 85}, bytes({0xD4, 2, 1, 2}) + be16(f.taps));
        row("fir window", CMD_FIR, {1, 2, 86}, bytes({0xD4, 3, 1, 2, f.window}));
        row("fir low freq", CMD_FIR, {1, 2, 87}, bytes({0xD4, 4, 1, 2}) + freq(f.lowFreq));
        row("fir high freq", CMD_FIR, {1, 2, 88}, bytes({0xD4, 5, 1, 2}) + freq(f.highFreq));
        row("fir attenuation", CMD_FIR, {1, 2, 89}, bytes({0xD4, 6, 1, 2, f.attenuation}));
        // Id 90 has no sub: the payload is the bare address behind D4, with neither a sub nor a
        // value.
        row("fir attenuation entry never sent", CMD_FIR, {1, 2, 90}, bytes({0xD4, 1, 2}));

        // block writes
        row("bulk whole state", CMD_BULK, {0}, bytes({0xF2, 0x00}) + AllData::bulkWriteBody());
        // The section header is type, first number and last number, here 0, 0, 3 for the four
        // inputs. The channel passed in (number 1) just selects the direction; all its channels
        // are written.
        row("bulk gains of inputs", CMD_BULK, {2, 0, 1},
            bulkHead() + sectionHead(0x01) + bytes({0, 0, 3, rec(0).gain, rec(1).gain, rec(2).gain, rec(3).gain}));
        QByteArray outputGains = bulkHead() + sectionHead(0x01) + bytes({1, 0, 7});
        QByteArray outputMutes = bulkHead() + sectionHead(0x02) + bytes({1, 0, 7});
        QByteArray outputPhases = bulkHead() + sectionHead(0x08) + bytes({1, 0, 7});
        QByteArray outputDelayBypass = bulkHead() + sectionHead(0xD3) + bytes({1, 0, 7});
        // Flat records 4 to 11 are the eight outputs, in the order announced by the header 1, 0,
        // 7.
        for (int i = 4; i < 12; ++i) {
            outputGains += char(rec(i).gain);
            outputMutes += char(rec(i).mute);
            outputPhases += char(rec(i).phase);
            outputDelayBypass += char(rec(i).delayBypass);
        }
        row("bulk gains of outputs", CMD_BULK, {2, 1, 0}, outputGains);
        row("bulk mutes of outputs", CMD_BULK, {3, 1, 7}, outputMutes);
        row("bulk peq of inputs", CMD_BULK, {30, 0, 2}, bulkHead() + specSection(0x04, 0));
        row("bulk peq of outputs", CMD_BULK, {30, 1, 2}, bulkHead() + specSection(0x04, 1));
        row("bulk compressors", CMD_BULK, {46, 1, 0}, bulkHead() + specSection(0x05, 1));
        row("bulk gates", CMD_BULK, {48, 0, 0}, bulkHead() + specSection(0x06, 0));
        row("bulk delays", CMD_BULK, {49, 1, 1}, bulkHead() + specSection(0x07, 1));
        row("bulk phases", CMD_BULK, {52, 1, 3}, outputPhases);
        row("bulk geq", CMD_BULK, {10, 0, 0}, bulkHead() + specSection(0xD0, 0));
        row("bulk deq", CMD_BULK, {11, 0, 3}, bulkHead() + specSection(0xD1, 0));
        row("bulk delay bypass", CMD_BULK, {96, 1, 2}, outputDelayBypass);
        // The generator has no section in this block, so the prefix goes out alone; the encoder
        // does not return an empty payload.
        row("bulk block for the generator", CMD_BULK, {30, 0xFD, 0}, bulkHead());
        // Output number 8 would be flat index 4 + 8 = 12, one past the last output, and so belongs
        // to neither direction.
        row("bulk block for flat index 12", CMD_BULK, {2, 1, 8}, bulkHead());
        row("bulk block for the sink", CMD_BULK, {2, 0xFF, 0}, bulkHead());
        QByteArray columns = bulkHead();
        // The matrix is sent by column: one section for each of the eight outputs j, holding that
        // column's value from each of the four inputs.
        for (int j = 0; j < 8; ++j)
            columns += sectionHead(0x21)
                       + bytes({0, 0, 3, 1, j, rec(0).matrix[j], rec(1).matrix[j], rec(2).matrix[j], rec(3).matrix[j]});
        row("bulk matrix of inputs", CMD_BULK, {7, 0, 0, 1, 0}, columns);
        // The generator has a single row, so one section carries its eight routings. The number 2
        // from the arguments is repeated in the header.
        QByteArray generatorRow = bulkHead() + sectionHead(0x21) + bytes({1, 0, 7, 0xFD, 2});
        for (quint8 routed : AllData::generatorRouting)
            generatorRow += char(routed);
        row("bulk generator row", CMD_BULK, {7, 1, 0, 0xFD, 2}, generatorRow);
        row("bulk matrix of an output", CMD_BULK, {7, 1, 0, 1, 0}, bulkHead());
        // All twelve lists are written, empty ones as index and count 0, so that the device also
        // learns which groups no longer have members.
        QByteArray links = bulkHead() + sectionHead(0xF9) + bytes({0, 2, 0, 0, 0, 2});
        for (int list = 1; list < 12; ++list)
            links += sectionHead(0xF9)
                     + (list == 4 ? bytes({4, 3, 1, 0, 1, 1, 1, 3}) : bytes({list, 0}));
        row("bulk link groups", CMD_BULK, {79}, links);
        row("bulk FIR parameters", CMD_BULK, {83}, bulkHead() + specSection(0xD4, 1));
        // Ten bytes a name: "入0" is E5 85 A5 30, "Out-1" five ASCII bytes.
        QByteArray names = bulkHead() + sectionHead(0xD2) + bytes({0, 0, 3});
        // Three bytes for the character, one for the digit and six zeros make up the fixed ten.
        for (int i = 0; i < 4; ++i)
            names += bytes({0xE5, 0x85, 0xA5, quint8('0' + i), 0, 0, 0, 0, 0, 0});
        names += sectionHead(0xD2) + bytes({1, 0, 7});
        for (int i = 1; i <= 8; ++i)
            names += QByteArray("Out-") + char('0' + i) + QByteArray(5, '\0');
        row("bulk channel names", CMD_BULK, {94}, names);
        // The coefficient buffer follows the address as it stands, with no section head and no E1.
        row("bulk FIR coefficients", CMD_BULK, {91, 1, 3}, bytes({0xF2, 0xD4, 1, 3}) + AllData::firSendBuffer);
        row("bulk unlisted block", CMD_BULK, {191}, bytes({0xF2}));
        row("bulk no block", CMD_BULK, {}, bytes({0xF2}));

        // ids with a wire type but no rule, page ids and unknown ids
        for (int id : std::initializer_list<int>{CMD_TYPE_03, CMD_TYPE_20, CMD_TYPE_0B, CMD_STATUS, CMD_IDENTIFY, CMD_TYPE_F8,
                       CMD_BYPASS_LIST, CMD_LINK, CMD_NAMES, CMD_GEQ_BAND, CMD_DATA_RECEIVED, 0, 1, 97, 300, -5})
            row(qPrintable(QStringLiteral("empty for id %1").arg(id)), id, {0, 1, 2}, QByteArray());
    }
    // Comparing hex text instead of raw bytes makes a failure readable, as the payloads hold many
    // unprintable bytes.
    void payload()
    {
        QFETCH(int, command);
        QFETCH(Args, args);
        QFETCH(QByteArray, payload);
        QCOMPARE(AllData::encodeCommand(command, args[0], args[1], args[2], args[3], args[4], args[5]).toHex(' '),
                 payload.toHex(' '));
    }

    // The length in front of the name is one byte, so the name is limited to 255 bytes of UTF-8,
    // not to a number of characters. Three Chinese characters count as 9.
    void savePresetLengthIsUtf8Bytes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("three Chinese characters") << QStringLiteral("预设一")
                                                   << QByteArray("\x09") + QStringLiteral("预设一").toUtf8();
        // An empty name still sends its length byte, so the payload is three bytes long.
        QTest::newRow("empty") << QString() << QByteArray(1, '\0');
        const QString ascii(300, QLatin1Char('a'));
        QTest::newRow("long ASCII cut to 255") << ascii << QByteArray("\xFF") + QByteArray(255, 'a');
        // 86 three-byte characters are 258 bytes: 85 whole ones fit.
        const QString wide(86, QChar(0x9884));
        QTest::newRow("cut at a character boundary")
            << wide << QByteArray(1, char(255)) + QString(85, QChar(0x9884)).toUtf8();
        // 254 bytes are taken and one is free, but the last character needs two. It is dropped
        // whole and the length says 254, not 255.
        const QString mixed = QString(254, QLatin1Char('b')) + QChar(0x00E9);
        QTest::newRow("two-byte character across the limit")
            << mixed << QByteArray(1, char(254)) + QByteArray(254, 'b');
    }
    void savePresetLengthIsUtf8Bytes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, sent);
        AllData::presetNames[7] = name;
        const QByteArray payload = AllData::encodeCommand(CMD_SAVE_PRESET, 7);
        QCOMPARE(payload.left(2), bytes({0xDA, 7}));
        QCOMPARE(payload.mid(2), sent);
        // Three bytes precede the name: command, slot and the length itself.
        QCOMPARE(int(quint8(payload.at(2))), payload.size() - 3);
        AllData::presetNames[7] = QStringLiteral("Preset 7");
    }

    // The high byte is value / 256, which rounds toward zero, and not a shift. For -1 this gives
    // 00 FF where plain big-endian bytes would be FF FF.
    void frequencyIsQuotientThenLowByte()
    {
        AllData::channels[4].peq.hpFreq = -1;       // quotient 0, low byte FF
        AllData::channels[4].peq.lpFreq = 70000;    // 273 -> 0x11, low byte 0x70
        QCOMPARE(AllData::encodeCommand(CMD_PEQ, 4, 1, 0), bytes({0x04, 4, 1, 0, 0x00, 0xFF}));
        QCOMPARE(AllData::encodeCommand(CMD_PEQ, 5, 1, 0), bytes({0x04, 5, 1, 0, 0x11, 0x70}));
        // Replaces the two odd frequencies with the regular fill, so later tests see the usual
        // records.
        fillDistinct();
    }

    // The forward lookup is checked for ids inside, between and beyond the table's entries; any id
    // without an entry must give 0.
    void wireTypeTable()
    {
        const QMap<int, int> table = {
            {2, 0x01},  {3, 0x02},  {4, 0x03},  {5, 0xF2},  {6, 0xFF},  {7, 0x21},  {10, 0xD0}, {11, 0xD1},
            {30, 0x04}, {46, 0x05}, {48, 0x06}, {49, 0x07}, {50, 0x20}, {51, 0x0B}, {52, 0x08}, {53, 0x09},
            {54, 0xFD}, {62, 0xF3}, {66, 0xF0}, {67, 0xF1}, {72, 0xF5}, {73, 0xF6}, {74, 0xF7}, {75, 0xF8},
            {79, 0xF9}, {82, 0xDC}, {83, 0xD4}, {94, 0xD2}, {96, 0xD3}};
        QCOMPARE(table.size(), 29);
        for (int id = -2; id <= 300; ++id)
            QCOMPARE(AllData::wireTypeOf(id), table.value(id, 0));
        // The reverse lookup expects the table read backwards, which works because no wire type
        // occurs twice in it. F4 is the exception: it leads to 35, although 35 has no wire type in
        // the forward direction.
        for (int wire = 0; wire < 256; ++wire) {
            const int expected = wire == 0xF4 ? 35 : table.key(wire, 0);
            QCOMPARE(AllData::commandOfWireType(wire), expected);
            QCOMPARE(AllData::commandOfWireType(wire + 0x300), expected);  // low byte only
        }
        QCOMPARE(AllData::wireTypeOf(CMD_EQ_RESET), 0);
    }
};

QTEST_GUILESS_MAIN(TestCommandEncoder)
#include "tst_commandencoder.moc"
