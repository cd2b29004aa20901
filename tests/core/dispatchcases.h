/*
 * Fills the global AllData state with known values and lays out a QTest data table of commands
 * with the exact bytes expected for them. The expected bytes are written out by hand from the
 * formulas in seedState, so a seed and the rows that quote it have to change together. A test
 * calls addRows from its data function, and seedState has to run before the encoder reads the
 * state.
 */
#pragma once

// The page messages of the dispatch table and the payloads they must give,
// against a state in which every field the encoder reads has its own value.
// Shared by the controller's own tests and the tests over the device link.

#include "core/alldata.h"

#include <QtTest>

namespace DispatchCases {

// in gives type 0 and out type 1; the expected payloads carry type and number as two bytes, so
// out(2) shows up as 0102.
constexpr TypeNumCH in(int n) { return TypeNumCH{0, quint8(n)}; }
constexpr TypeNumCH out(int n) { return TypeNumCH{1, quint8(n)}; }
constexpr TypeNumCH generatorChannel{0xFD, 0};

// fromHex skips characters that are not hex digits, so a mistyped digit shortens the expected
// payload instead of raising an error.
inline QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Distinct values in every field the encoder reads, so that a payload shows
// which field went out.
inline void seedState()
{
    AllData::Guard guard;
    // Each record gets the same values, so a payload tells which field was read but not which
    // record.
    for (int i = 0; i < ChannelIndex::tableSize; ++i) {
        ChannelRecord &r = AllData::channels[i];
        r.gain = 0x11;
        r.mute = 0x22;
        r.param09 = 0x09;
        r.phase = 0x33;
        // The two bytes differ, so the payload also fixes their order: 0456, high byte first.
        r.delay = 0x0456;
        // Commands 47 and 48 show the mapping: sub 1 expects 65, which is gate[4], while value 2
        // expects 61, which is gate[0].
        for (int k = 0; k < 5; ++k)
            r.gate[k] = quint8(0x61 + k);
        for (int k = 0; k < 7; ++k)
            r.comp[k] = quint8(0x71 + k);
        for (int j = 0; j < 8; ++j)
            r.matrix[j] = quint8(j % 2);
        r.delayBypass = 0x7F;
        // Band b and field f stay readable in the byte: band 2 gives 0xA0 to 0xA4, the last bytes
        // expected for commands 8 and 25 to 28.
        for (int b = 0; b < ModelLimits::deqBands; ++b)
            for (int f = 0; f < 5; ++f)
                r.deqDynamics[b][f] = quint8(0x80 + b * 16 + f);
        for (int b = 0; b < ModelLimits::bandsPerBlock; ++b) {
            // Each block has its own high byte for gain and frequency, so a mix-up of blocks
            // shows. Band 5 here gives 0205, 55, 2005 and type 65.
            r.peq.gain[b] = qint16(0x0200 + b);
            r.peq.q[b] = quint8(0x50 + b);
            r.peq.freq[b] = 0x2000 + b;
            r.peq.type[b] = quint8(0x60 + b);
            r.deq.gain[b] = qint16(0x0100 + b);
            r.deq.q[b] = quint8(0x30 + b);
            r.deq.freq[b] = 0x1000 + b;
            r.deq.type[b] = quint8(0x40 + b);
            r.deq.bandBypass[b] = quint8(b % 2);
            r.geq.gain[b] = qint16(0x0300 + b);
            // The remainder keeps the value within 0x70 to 0x7F; band 16 therefore repeats band 0.
            r.geq.q[b] = quint8(0x70 + (b % 16));
            r.geq.freq[b] = 0x3000 + b;
        }
        r.peq.bandCount = 15;
        r.deq.bandCount = 5;
        r.geq.bandCount = 31;
        r.peq.hpFreq = 20;
        r.peq.lpFreq = 20000;
        r.peq.hpType = 3;
        r.peq.lpType = 2;
        r.peq.bypass = 1;
        r.geq.bypass = 1;
        r.fir.mode = 2;
        r.fir.taps = 0x0100;
        r.fir.window = 3;
        r.fir.lowFreq = 20;
        r.fir.highFreq = 20000;
        r.fir.attenuation = 0x15;
    }
    AllData::generatorLevel = 0x14;
    AllData::generatorMute = 0x7F;
    AllData::generatorType = 2;
    AllData::generatorFrequency = 1000;
    AllData::sweepTime = 5;
    for (int j = 0; j < 8; ++j)
        AllData::generatorRouting[j] = quint8(j % 2);
    AllData::deviceId = 0x2A;
    AllData::currentMode = 3;
    // Index 2 is the value the save preset row sends; the two must stay equal.
    AllData::presetNames[2] = QStringLiteral("Hall");
    AllData::firSendBuffer = hex("00023f80000040000000");
}

// F2 00 E1 and the eight input-matrix sections, with the seeded crosspoints.
inline QByteArray matrixBlock()
{
    // Three leading bytes, then eight sections of 13 bytes, 107 in total. A section's last four
    // bytes are equal because each record holds the same matrix. The explicit sizes keep zero
    // bytes, which a C string would end at.
    QByteArray body = hex("f200e1");
    for (int j = 0; j < 8; ++j)
        body += hex("f0f1f221000003") + QByteArray(1, 1) + QByteArray(1, char(j)) + QByteArray(4, char(j % 2));
    return body;
}

// Columns command, channel, value, channel2 and payload; one row per case.
inline void addRows()
{
    // The values streamed in for a row must follow this order and these types; QTest checks that
    // at run time, not at compile time.
    QTest::addColumn<int>("command");
    QTest::addColumn<TypeNumCH>("channel");
    QTest::addColumn<int>("value");
    QTest::addColumn<TypeNumCH>("channel2");
    QTest::addColumn<QByteArray>("payload");

    // The typed parameters let a row pass {} for an unused channel2, which could not be streamed
    // by itself. Rows without a value pass -1.
    auto row = [](const char *name, int command, TypeNumCH channel, int value, TypeNumCH channel2,
                  const QByteArray &payload) {
        QTest::newRow(name) << command << channel << value << channel2 << payload;
    };
    // channel, value and channel2 as the pages send them
    row("2 gain", 2, in(1), -1, {}, hex("01000111"));
    // The generator's gain is expected from generatorLevel (14), not from a channel record, which
    // would give 11.
    row("2 gain of the generator", 2, generatorChannel, -1, {}, hex("01fd0014"));
    // The 11 is there only because seedState fills the whole table, the spare record included.
    row("2 gain of an unlisted type reads the spare record", 2, TypeNumCH{0xFF, 0}, -1, {}, hex("01ff0011"));
    row("3 mute", 3, out(2), -1, {}, hex("02010222"));
    row("52 phase", 52, out(0), -1, {}, hex("08010033"));
    row("53 param09", 53, in(3), -1, {}, hex("09000309"));
    row("96 delay bypass", 96, out(7), -1, {}, hex("d301077f"));
    row("49 delay", 49, out(3), -1, {}, hex("0701030456"));
    // The crosspoint's state is picked by channel2's number: output 5 is seeded 5 % 2 = 1, output
    // 4 in the next row 0.
    row("7 crosspoint", 7, in(2), -1, out(5), hex("210002010501"));
    row("97 crosspoint", 97, in(2), -1, out(4), hex("210002010400"));
    row("8 deq threshold", 8, in(1), 2, {}, hex("d102000102a0"));
    // The 2b is not the seeded q of band 4, which is 0x74; changing that seed leaves this row as
    // it is.
    row("13 geq band", 13, in(0), 4, {}, hex("d0020000040304" "2b" "3004"));
    row("17 geq bypass", 17, in(2), -1, {}, hex("d0010002" "01"));
    // The split in the literal is no field boundary: after band 01 come gain 0101, q 31 and
    // frequency 1001.
    row("18 deq band", 18, in(3), 1, {}, hex("d10400030101013110" "01"));
    row("22 deq band", 22, in(3), 1, {}, hex("d10400030101013110" "01"));
    row("23 deq type", 23, in(3), 3, {}, hex("d10300030343"));
    row("24 deq band bypass", 24, in(3), 1, {}, hex("d10500030101"));
    row("25 deq mode", 25, in(0), 2, {}, hex("d101000002a1"));
    row("26 deq ratio", 26, in(0), 2, {}, hex("d106000002a2"));
    row("27 deq attack", 27, in(0), 2, {}, hex("d107000002a3"));
    row("28 deq release", 28, in(0), 2, {}, hex("d108000002a4"));
    row("29 peq bypass", 29, out(1), -1, {}, hex("0401010101"));
    row("30 peq band", 30, out(1), 5, {}, hex("04070101050205552005"));
    row("33 peq band", 33, out(1), 5, {}, hex("04070101050205552005"));
    row("34 peq type", 34, out(1), 5, {}, hex("040601010565"));
    row("39 hp freq", 39, in(1), -1, {}, hex("040400010014"));
    row("40 lp freq", 40, in(1), -1, {}, hex("040500014e20"));
    row("41 hp type", 41, in(1), -1, {}, hex("0402000103"));
    row("42 lp type", 42, in(1), -1, {}, hex("0403000102"));
    row("45 comp sub 1", 45, out(4), -1, {}, hex("0501010475"));
    // The value 3 goes out as the second byte, yet the data is comp[1] (72), so number and array
    // index differ by two.
    row("46 comp ratio", 46, out(4), 3, {}, hex("0503010472"));
    row("47 gate sub 1", 47, in(2), -1, {}, hex("0601000265"));
    row("48 gate level", 48, in(2), 2, {}, hex("0602000261"));
    row("55 generator type", 55, generatorChannel, -1, {}, hex("fd0102"));
    row("56 generator level", 56, generatorChannel, -1, {}, hex("01fd0014"));
    row("57 generator outputs", 57, generatorChannel, -1, TypeNumCH{0xFD, 0},
        hex("f200e1" "f0f1f221010007fd00" "0001000100010001"));
    row("58 generator switch", 58, generatorChannel, -1, {}, hex("02fd007f"));
    row("59 generator frequency", 59, generatorChannel, -1, {}, hex("fd0203e8"));
    row("60 sweep time", 60, generatorChannel, -1, {}, hex("fd0305"));
    row("66 online", 66, in(0), 127, {}, hex("f07f"));
    row("66 disconnect", 66, in(0), 0, {}, hex("f000"));
    row("69 unlisted block", 69, in(0), -1, {}, hex("f2"));
    row("70 save preset", 70, in(0), 2, {}, hex("da0204") + QByteArray("Hall"));
    row("71 load preset", 71, in(0), 4, {}, hex("f30403"));
    row("72 meter", 72, in(0), 1, {}, hex("f501"));
    row("75 read f8", 75, in(0), -1, {}, hex("fff8"));
    row("81 eq reset", 81, in(0), 4, {}, hex("f404"));
    // The payload holds the seeded deviceId 2a, not the 7 passed as value.
    row("82 device id", 82, in(0), 7, {}, hex("dc2a"));
    row("83 fir mode", 83, out(2), 84, {}, hex("d40101" "02" "02"));
    row("83 fir taps", 83, out(2), 85, {}, hex("d40201020100"));
    // Only d4 and the channel are expected: no parameter number and no seeded attenuation 15.
    row("83 attenuation list entry is never sent", 83, out(2), 90, {}, hex("d40102"));
    row("93 fir coefficient read", 93, out(1), 212, {}, hex("ffd40101"));
    // Nine bytes, eight times over: mode 02, taps 0100, window 03, low 0014, high 4e20,
    // attenuation 15.
    row("5/83 fir parameters",
        5, out(0), 83, {},
        hex("f200e1f0f1f2d4010007") + QByteArray(hex("0201000300144e2015")).repeated(8));
    row("5/91 coefficients", 5, out(2), 91, {}, hex("f2d40102") + hex("00023f80000040000000"));
    row("95 matrix reset", 95, in(0), -1, out(0), matrixBlock());
    // Built in a lambda called on the spot: twelve sections, each with its index and a zero byte.
    // seedState writes nothing for link groups, so those zeros are not seeded values.
    row("79 link groups", 79, TypeNumCH{0xFF, 0}, -1, {}, [] {
        QByteArray p = hex("f200e1");
        for (int i = 0; i < 12; ++i)
            p += hex("f0f1f2f9") + QByteArray(1, char(i)) + QByteArray(1, 0);
        return p;
    }());
    // An empty payload is the expected result for a command the encoder has no rule for.
    row("12 has no encoder rule", 12, in(0), -1, {}, QByteArray());
}

}  // namespace DispatchCases
