/*
 * Puts the shared AllData state into known conditions and writes out the bytes and texts that
 * codec results are compared with. resetState empties it, fillDistinct makes fields easy to tell
 * apart without regard to control ranges, and fillWithinControls stays inside those ranges.
 * specSection turns the records into the expected section, and valuesTheLoadKeeps takes a snapshot
 * to compare before and after a load. The functions that reset, fill or snapshot the whole state
 * hold AllData::Guard themselves, whereas fillBlock and specSection take no guard.
 */
#pragma once

// State set-ups shared by the codec tests.

#include "core/alldata.h"
#include "core/controlranges.h"
#include "core/firlimits.h"

#include <QByteArray>
#include <QStringList>
#include <initializer_list>

namespace CodecFixture {

// A non-zero byte that differs between neighbouring records, fields and elements.
inline quint8 v8(int record, int field, int k = 0)
{
    // The result runs from 1 to 251, so a field left at zero stands out. 251 is prime, so a step
    // of one in record, field or k always changes the value: v8(0, 1) is 45, v8(0, 2) is 82 and
    // v8(1, 1) is 176.
    return quint8((record * 131 + field * 37 + k * 11 + 7) % 251 + 1);
}
inline quint16 v16(int record, int field, int k = 0)
{
    // The low byte comes from a field number 50 higher, which shifts it by 93 modulo 251, so the
    // two bytes always differ and swapped bytes show up. v16(0, 5) is 0xC123, which turns negative
    // when stored as a qint16.
    return quint16((v8(record, field, k) << 8) | v8(record, field + 50, k));
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}
// High byte first. Negative values come out in two's complement, so -2 gives FF FE.
inline QByteArray be16(int value)
{
    return bytes({(value >> 8) & 0xFF, value & 0xFF});
}

// Everything back to program start.
inline void resetState()
{
    // The connection and the model code are not touched here; resetModel in the controller fixture
    // resets those as well.
    AllData::Guard guard;
    // Assigning a fresh record also covers fields that are added to ChannelRecord later.
    for (ChannelRecord &r : AllData::channels)
        r = ChannelRecord();
    for (QList<TypeNumCH> &list : AllData::linkGroups)
        list.clear();
    for (QString &name : AllData::presetNames)
        name.clear();
    AllData::currentMode = 0;
    AllData::deviceId = 0;
    AllData::generatorType = 0;
    AllData::generatorMute = 0;
    AllData::generatorLevel = 0;
    AllData::sweepTime = 0;
    AllData::generatorFrequency = 0;
    for (quint8 &r : AllData::generatorRouting)
        r = 0;
    AllData::firSendBuffer.clear();
}

// Uses the field numbers base + 0 to base + 8, so callers keep their bases at least nine apart to
// give each block its own values. The caller holds the guard.
inline void fillBlock(EqBlock &b, int record, int base, int bandCount)
{
    b.hpFreq = v16(record, base + 0);
    b.lpFreq = v16(record, base + 1);
    b.hpType = v8(record, base + 2);
    b.lpType = v8(record, base + 3);
    b.bypass = v8(record, base + 4);
    // Fills the arrays to their full length, beyond bandCount, so the elements past the working
    // bands hold known values too.
    for (int k = 0; k < ModelLimits::bandsPerBlock; ++k) {
        b.gain[k] = qint16(v16(record, base + 5, k));
        b.q[k] = v8(record, base + 6, k);
        b.freq[k] = v16(record, base + 7, k);
        b.type[k] = v8(record, base + 8, k);
        b.bandBypass[k] = quint8((record + k) % 2);
    }
    b.bandCount = bandCount;
}

// Every field of records 0 to 12 and of the sink record 30, and every global gets a distinct non-zero
// value (band bypasses 0 or 1); band counts are the working defaults.
inline void fillDistinct()
{
    AllData::Guard guard;
    for (int i = 0; i <= ChannelIndex::sink; ++i) {
        // Skips the records between the generator and the sink, which keep what they had.
        if (i > ChannelIndex::generator && i != ChannelIndex::sink)
            continue;
        ChannelRecord &r = AllData::channels[i];
        r.gain = v8(i, 1);
        r.mute = v8(i, 2);
        r.param09 = v8(i, 3);
        r.phase = v8(i, 4);
        r.delay = qint16(v16(i, 5));
        for (int k = 0; k < 5; ++k)
            r.gate[k] = v8(i, 6, k);
        for (int k = 0; k < 7; ++k)
            r.comp[k] = v8(i, 7, k);
        for (int k = 0; k < 8; ++k)
            r.matrix[k] = v8(i, 8, k);
        r.delayBypass = v8(i, 9);
        // The parameter picks the field number, 10 to 14, and the band goes in as k, so both a
        // wrong band and a wrong parameter change the value.
        for (int b = 0; b < ModelLimits::deqBands; ++b)
            for (int p = 0; p < 5; ++p)
                r.deqDynamics[b][p] = v8(i, 10 + p, b);
        fillBlock(r.peq, i, 20, 15);
        fillBlock(r.deq, i, 30, 5);
        fillBlock(r.geq, i, 40, 31);
        r.fir.lowFreq = v16(i, 60);
        r.fir.highFreq = v16(i, 61);
        r.fir.mode = quint8(i % 6);  // outputs 2 (index 5) and 8 (index 11) in mode 5
        r.fir.attenuationIndex = v8(i, 62);
        r.fir.window = v8(i, 63);
        r.fir.attenuation = v8(i, 64);
        r.fir.taps = v16(i, 65);
        // Differs per record, from 3 for record 0 to 15 for record 12, while the coefficient array
        // below is filled to its end whatever the count.
        r.fir.coefCount = quint16(3 + i);
        // Multiples of 1/1024 of this size are exact in a float, so they can be compared without a
        // tolerance. Record 2 with k = 256 gives 1.75.
        for (int k = 0; k < ModelLimits::coefficientsPerOutput; ++k)
            r.fir.coefficients[k] = float(i) + float(k) / 1024.0f - 0.5f;
        // The input names hold a character outside ASCII, so a wrong text encoding shows. Record 4
        // is the first output and becomes Out-1.
        r.name = i < 4 ? QStringLiteral("入%1").arg(i) : QStringLiteral("Out-%1").arg(i - 3);
    }
    AllData::generatorLevel = 0x51;
    AllData::generatorMute = 0x7F;
    AllData::generatorType = 3;
    AllData::generatorFrequency = 0x1F40;
    AllData::sweepTime = 0x0C;
    for (int j = 0; j < 8; ++j)
        AllData::generatorRouting[j] = quint8(j % 3 == 0);
    AllData::currentMode = 0x0B;
    AllData::deviceId = 0xC5;
    for (int s = 0; s < ModelLimits::presetSlots; ++s)
        AllData::presetNames[s] = QStringLiteral("Preset %1").arg(s);
}

// A value of the range that moves with k (any k >= 0).
inline int within(ControlRanges::Range range, int k)
{
    // Both ends can be reached, since the span counts max as well: for a range of 3 to 7, k = 12
    // gives 3 + 12 % 5 = 5. A negative k could fall below min.
    return range.min + k % (range.max - range.min + 1);
}

// Records 0 to 11 and the generator's values as the pages and dialogs could
// have set them: every value of a project file within its control's range,
// differing between records, fields and bands, moved by the seed. Outputs 2
// and 8 (indexes 5 and 11, with seed 0) hold coefficients; band counts are
// the working ones. The values no project file holds (the link lists, the
// presets, the device id, the current preset) are left as they are.
inline void fillWithinControls(int seed = 0)
{
    namespace R = ControlRanges;
    const auto toggled = [](bool on) { return quint8(on ? R::switchOn : R::switchOff); };
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        // Values built from k move with the seed: record 0 with seed 1 gets what record 1 has with
        // seed 0. Values built from i alone, such as param09, the names and the coefficients, are
        // the same for every seed.
        const int k = i + seed;
        ChannelRecord &r = AllData::channels[i];
        r.gain = quint8(within(R::channelGain, 7 * k));
        r.mute = toggled(k % 2 == 1);
        r.phase = toggled(k % 3 == 0);
        r.delayBypass = toggled(k % 4 == 1);
        r.param09 = v8(i, 3);
        // Inputs and outputs have different delay ranges, so the record index decides which one
        // applies.
        r.delay = qint16(within(i < ChannelIndex::firstOutput ? R::inputDelay : R::outputDelay, 389 * k));
        r.gate[GateParam::sub1] = v8(i, 6);
        r.gate[GateParam::level] = quint8(within(R::gateLevel, 5 * k));
        r.gate[GateParam::attack] = quint8(within(R::dynamicsTime, 11 * k));
        r.gate[GateParam::hold] = quint8(within(R::dynamicsTime, 17 * k));
        r.gate[GateParam::release] = quint8(within(R::dynamicsTime, 23 * k));
        r.comp[CompParam::sub1] = v8(i, 7);
        r.comp[CompParam::threshold] = quint8(within(R::compThreshold, 3 * k));
        r.comp[CompParam::ratio] = quint8(within(R::compRatio, 7 * k));
        r.comp[CompParam::attack] = quint8(within(R::dynamicsTime, 13 * k));
        r.comp[CompParam::release] = quint8(within(R::dynamicsTime, 19 * k));
        r.comp[CompParam::gain] = quint8(within(R::compGain, k));
        r.comp[CompParam::mode] = quint8(within(R::compMode, k));
        for (int j = 0; j < ModelLimits::outputs; ++j)
            r.matrix[j] = quint8(within(R::crosspoint, k + j));
        // Sets the fields whose range is the same for all three kinds of block. Type and gain have
        // ranges of their own and follow below.
        for (EqBlock *block : {&r.peq, &r.deq, &r.geq}) {
            block->bypass = quint8(within(R::eqBypass, k));
            block->hpType = quint8(within(R::crossoverType, k));
            block->lpType = quint8(within(R::crossoverType, 5 * k));
            block->hpFreq = within(R::frequency, 37 * k);
            block->lpFreq = within(R::frequency, 1234 * k);
            for (int b = 0; b < ModelLimits::bandsPerBlock; ++b) {
                block->q[b] = quint8(within(R::qIndex, 9 * b + k));
                block->freq[b] = within(R::frequency, 1301 * b + 7 * k);
                block->bandBypass[b] = quint8((b + k) % 2);
            }
        }
        r.peq.bandCount = ModelLimits::peqBands;
        r.deq.bandCount = ModelLimits::deqBands;
        r.geq.bandCount = ModelLimits::bandsPerBlock;
        // Runs over the full arrays, so the elements beyond the working PEQ and DEQ bands are in
        // range as well. geq.type is not written and keeps its earlier value.
        for (int b = 0; b < ModelLimits::bandsPerBlock; ++b) {
            r.peq.type[b] = quint8(within(R::peqBandType, b + k));
            r.peq.gain[b] = qint16(within(R::peqGain, 37 * b + 11 * k));
            r.deq.type[b] = quint8(within(R::deqBandType, b + k));
            r.deq.gain[b] = qint16(within(R::deqGain, 41 * b + k));
            r.geq.gain[b] = qint16(within(R::geqGain, 13 * b + k));
        }
        for (int b = 0; b < ModelLimits::deqBands; ++b) {
            quint8 *d = r.deqDynamics[b];
            d[DeqParam::mode] = quint8(within(R::deqMode, b + k));
            d[DeqParam::threshold] = quint8(within(R::deqThreshold, 7 * b + k));
            d[DeqParam::ratio] = quint8(within(R::deqRatio, b + k));
            d[DeqParam::attack] = quint8(within(R::deqTime, 31 * b + k));
            d[DeqParam::release] = quint8(within(R::deqTime, 41 * b + k));
        }
        FirBlock &fir = r.fir;
        fir.mode = quint8(k % 6);
        // Steps through nine tap counts, from minTaps up to minTaps + 8 * tapsStep.
        fir.taps = quint16(FirLimits::minTaps + FirLimits::tapsStep * (k % 9));
        fir.window = quint8(k % (FirLimits::lastWindow + 1));
        fir.lowFreq = within(R::frequency, 101 * k);
        fir.highFreq = within(R::frequency, 2003 * k);
        fir.attenuation = quint8(within({FirLimits::minAttenuation, FirLimits::maxAttenuation}, k));
        fir.attenuationIndex = v8(i, 62);
        // Stays within 257 to 513: k = 0 gives 257, k = 6 gives 479, and k = 7 wraps round to 259.
        fir.coefCount = quint16(257 + (37 * k) % 257);
        for (int c = 0; c < ModelLimits::coefficientsPerOutput; ++c)
            fir.coefficients[c] = float(i) + float(c) / 1024.0f - 0.5f;
        r.name = i < 4 ? QStringLiteral("入%1").arg(i) : QStringLiteral("Out-%1").arg(i - 3);
    }
    // The globals have no record index, so the seed alone moves them; with seed 0 the generator
    // mute is on.
    AllData::generatorLevel = quint8(within(R::generatorLevel, 7 * seed + 3));
    AllData::generatorMute = toggled(seed % 2 == 0);
    AllData::generatorType = quint8(within(R::generatorType, seed + 1));
    AllData::generatorFrequency = quint16(within(R::generatorFrequency, 997 * seed + 980));
    AllData::sweepTime = quint8(within(R::sweepTime, seed + 5));
    for (int j = 0; j < ModelLimits::outputs; ++j)
        AllData::generatorRouting[j] = quint8(within(R::crosspoint, j + seed));
}

// The section of a wire type for a direction (0 inputs, 1 outputs, 0xFD the
// generator), written out field by field in the documented layout.
inline QByteArray specSection(quint8 wire, int direction)
{
    // Field order and indexes are spelled out by hand without calling the encoder, so a mistake
    // there is not repeated in the expected bytes. The records are read without the guard, so
    // nothing may write to them meanwhile.
    const ChannelRecord *table = AllData::channels;
    int first = 0, last = 3;
    QByteArray out = bytes({0xF0, 0xF1, 0xF2, wire});
    if (direction == 0) {
        out += bytes({0x00, 0x00, 0x03});
    } else if (direction == 1) {
        // The span in the header is counted within the direction, 0 to 7, although the outputs are
        // records 4 to 11.
        out += bytes({0x01, 0x00, 0x07});
        first = 4;
        last = 11;
    } else {
        out += bytes({0xFD, 0x00, 0x00});
        first = last = 12;
    }
    // Written as a fixed 15, while the loops below follow bandCount, so the two agree only if the
    // records hold the working count.
    if (wire == 0x04 && direction != 0xFD)
        out += char(15);
    // Here only the input section carries a band count; outputs go without one.
    if ((wire == 0xD0 || wire == 0xD1) && direction == 0)
        out += char(wire == 0xD0 ? 31 : 5);
    for (int i = first; i <= last; ++i) {
        const ChannelRecord &r = table[i];
        switch (wire) {
        case 0x04: {
            const EqBlock &e = r.peq;
            out += bytes({e.bypass, e.hpType, e.lpType}) + be16(e.hpFreq) + be16(e.lpFreq);
            // All band types come first, then five bytes per band. With 15 bands a channel takes 7
            // + 15 + 75 = 97 bytes.
            for (int b = 0; b < e.bandCount; ++b)
                out += char(e.type[b]);
            for (int b = 0; b < e.bandCount; ++b)
                out += be16(e.gain[b]) + char(e.q[b]) + be16(e.freq[b]);
            break;
        }
        case 0x05:
            // Wire order is not array order: element 4 goes out ahead of elements 0 to 3, as it
            // does in the gate section.
            out += bytes({r.comp[4], r.comp[0], r.comp[1], r.comp[2], r.comp[3], r.comp[5], r.comp[6]});
            break;
        case 0x06:
            out += bytes({r.gate[4], r.gate[0], r.gate[1], r.gate[2], r.gate[3]});
            break;
        case 0x07: out += be16(r.delay); break;
        case 0xD0: {
            const EqBlock &e = r.geq;
            out += char(e.bypass);
            for (int b = 0; b < e.bandCount; ++b)
                out += be16(e.gain[b]) + char(e.q[b]) + be16(e.freq[b]);
            break;
        }
        case 0xD1: {
            // Laid out by parameter rather than by band: each row holds one value for all bands,
            // except the row that groups gain, Q and frequency. Five bands give 60 bytes per
            // channel.
            const int n = r.deq.bandCount;
            for (int b = 0; b < n; ++b) out += char(r.deqDynamics[b][1]);
            for (int b = 0; b < n; ++b) out += char(r.deqDynamics[b][0]);
            for (int b = 0; b < n; ++b) out += char(r.deq.type[b]);
            for (int b = 0; b < n; ++b) out += be16(r.deq.gain[b]) + char(r.deq.q[b]) + be16(r.deq.freq[b]);
            for (int b = 0; b < n; ++b) out += char(r.deq.bandBypass[b]);
            for (int p : {2, 3, 4})
                for (int b = 0; b < n; ++b) out += char(r.deqDynamics[b][p]);
            break;
        }
        case 0xD4:
            // Nine bytes per channel. The coefficients, their count and attenuationIndex are not
            // part of this section.
            out += char(r.fir.mode) + be16(r.fir.taps) + char(r.fir.window) + be16(r.fir.lowFreq)
                   + be16(r.fir.highFreq) + char(r.fir.attenuation);
            break;
        // An unknown wire type adds nothing per channel, so the result is just the seven header
        // bytes.
        default: break;
        }
    }
    return out;
}

// The values a project load sends nothing for: the device id, the current
// preset, the preset names, every channel's link group and parameter 09, and
// the link lists.
inline QStringList valuesTheLoadKeeps()
{
    AllData::Guard guard;
    // Kept as text, so that a failed comparison of two snapshots shows which value changed.
    QStringList out{QString::number(AllData::deviceId), QString::number(AllData::currentMode)};
    for (const QString &name : AllData::presetNames)
        out << name;
    for (int i = 0; i < ChannelIndex::generator; ++i)
        out << QStringLiteral("%1:%2/%3").arg(i).arg(AllData::channels[i].linkGroup).arg(AllData::channels[i].param09);
    for (const QList<TypeNumCH> &list : AllData::linkGroups) {
        QStringList members;
        for (const TypeNumCH &member : list)
            members << QStringLiteral("%1.%2").arg(member.type).arg(member.number);
        // The closing bar gives an empty list an entry of its own, so each group keeps its place
        // in the snapshot.
        out << members.join(QLatin1Char(' ')) + QStringLiteral(" |");
    }
    return out;
}

} // namespace CodecFixture
