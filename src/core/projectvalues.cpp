/*
 * Walks a section body field by field and finds the lowest position whose value fails its check.
 * The wire type selects a helper that knows the offsets within one channel, and the main loop
 * moves it from channel to channel. The helpers report to one shared collector, which keeps the
 * smallest failing position. Positions are not compared with the body's length here, so the body
 * must have been found complete beforehand.
 */
#include "core/projectvalues.h"

#include "core/channelrecord.h"
#include "core/commandids.h"
#include "core/controlranges.h"
#include "core/firlimits.h"
#include "core/typenumch.h"

#include <QString>

#include <algorithm>

namespace ProjectValues {

namespace {

using ControlRanges::Range;
using SectionLayout::Body;

// Finds the first position whose value fails.
class Values
{
public:
    explicit Values(const Body &body) : m_body(body) {}

    // Stays -1 until a check fails.
    int first() const { return m_first; }

    void u8(int pos, Range range) { expect(pos, range.holds(m_body.u8(pos))); }
    void u16(int pos, Range range) { expect(pos, range.holds(m_body.u16(pos))); }
    void s16(int pos, Range range) { expect(pos, range.holds(m_body.s16(pos))); }
    void switchCode(int pos) { expect(pos, ControlRanges::isSwitch(m_body.u8(pos))); }
    // A field the state model starts with 0, at the program's start as in
    // the device's factory state, although its control offers no 0: a file
    // saved from that state keeps it.
    void u8OrStart(int pos, Range range) { expect(pos, m_body.u8(pos) == 0 || range.holds(m_body.u8(pos))); }
    void u16OrStart(int pos, Range range) { expect(pos, m_body.u16(pos) == 0 || range.holds(m_body.u16(pos))); }
    void expect(int pos, bool holds)
    {
        // Keeps the minimum, so callers may check fields in any order: a failure at 40 followed by
        // one at 12 leaves 12.
        if (!holds && (m_first < 0 || pos < m_first))
            m_first = pos;
    }

private:
    // A reference, not a copy: the body must outlive this object.
    const Body &m_body;
    int m_first = -1;
};

// A gain, Q index and frequency: one band of an equalizer section.
void band(Values &values, int pos, Range gain)
{
    // Two bytes of signed gain, one of Q index and two of frequency make five, the stride behind
    // the callers' 5 * b. A bad value is reported at its first byte.
    values.s16(pos, gain);
    values.u8(pos + 2, ControlRanges::qIndex);
    values.u16(pos + 3, ControlRanges::frequency);
}

// Seven fixed bytes come first, then one type byte for each band, then the five-byte bands. With
// 10 bands the types would lie at offsets 7 to 16 and the first band at 17.
void peqChannel(Values &values, int pos, int bands)
{
    values.u8(pos, ControlRanges::eqBypass);
    values.u8(pos + 1, ControlRanges::crossoverType);
    values.u8(pos + 2, ControlRanges::crossoverType);
    values.u16(pos + 3, ControlRanges::frequency);
    values.u16(pos + 5, ControlRanges::frequency);
    for (int b = 0; b < bands; ++b)
        values.u8(pos + 7 + b, ControlRanges::peqBandType);
    for (int b = 0; b < bands; ++b)
        band(values, pos + 7 + bands + 5 * b, ControlRanges::peqGain);
}

// One bypass byte, then the bands, so band 2 starts at offset 11.
void geqChannel(Values &values, int pos, int bands)
{
    values.u8(pos, ControlRanges::eqBypass);
    for (int b = 0; b < bands; ++b)
        band(values, pos + 1 + 5 * b, ControlRanges::geqGain);
}

// The band bypasses are not held to a range: the parser stores any byte
// but 0 as 1, as it does for the device's dump.
void deqChannel(Values &values, int pos, int bands)
{
    // The one-byte fields are stored by kind, a block of `bands` bytes for each, not band by band.
    // The five-byte bands fill the space of blocks 3 to 7, and block 8 is passed over. With 4
    // bands they take offsets 12 to 31, and the ratios in block 9 start at 36.
    const auto each = [&](int block, Range range) {
        for (int b = 0; b < bands; ++b)
            values.u8(pos + block * bands + b, range);
    };
    each(0, ControlRanges::deqMode);
    each(1, ControlRanges::deqThreshold);
    each(2, ControlRanges::deqBandType);
    for (int b = 0; b < bands; ++b)
        band(values, pos + 3 * bands + 5 * b, ControlRanges::deqGain);
    each(9, ControlRanges::deqRatio);
    each(10, ControlRanges::deqTime);
    each(11, ControlRanges::deqTime);
}

// The sub-selector byte, first, is no control's: any value.
void compChannel(Values &values, int pos)
{
    values.u8(pos + 1, ControlRanges::compThreshold);
    values.u8(pos + 2, ControlRanges::compRatio);
    values.u8OrStart(pos + 3, ControlRanges::dynamicsTime);
    values.u8OrStart(pos + 4, ControlRanges::dynamicsTime);
    values.u8(pos + 5, ControlRanges::compGain);
    values.u8(pos + 6, ControlRanges::compMode);
}

void gateChannel(Values &values, int pos)
{
    // The byte at `pos` itself is left unchecked, as in compChannel.
    values.u8(pos + 1, ControlRanges::gateLevel);
    for (int k = 2; k <= 4; ++k)  // attack, hold, release
        values.u8OrStart(pos + k, ControlRanges::dynamicsTime);
}

void firChannel(Values &values, const Body &body, int pos)
{
    // Nine bytes: mode, taps (two), window, two frequencies (two each) and attenuation. The FIR
    // limits are plain bounds and predicates, not Range objects, so the results go straight to
    // expect.
    values.expect(pos, body.u8(pos) <= FirLimits::lastMode);
    values.expect(pos + 1, FirLimits::isTaps(body.u16(pos + 1)));
    values.expect(pos + 3, body.u8(pos + 3) <= FirLimits::lastWindow);
    values.expect(pos + 4, FirLimits::isFrequency(body.u16(pos + 4)));
    values.expect(pos + 6, FirLimits::isFrequency(body.u16(pos + 6)));
    values.expect(pos + 8, FirLimits::isAttenuation(body.u8(pos + 8)));
}

// A name as the rename prompt leaves it: whole UTF-8 up to the first zero.
void nameSlot(Values &values, const Body &body, int pos)
{
    const char *slot = reinterpret_cast<const char *>(body.data + pos);
    // A name that fills the slot has no zero byte after it, so the search stops at the slot's
    // size.
    const int length = int(qstrnlen(slot, SectionLayout::nameSlotSize));
    // Wraps the body's own bytes without copying them, so this array must not be kept beyond the
    // body.
    const QByteArray bytes = QByteArray::fromRawData(slot, length);
    // Decoding puts U+FFFD in place of malformed bytes, and encoding that gives different bytes. A
    // lone E4 comes back as EF BF BD, so the comparison fails and the slot's start is reported.
    values.expect(pos, QString::fromUtf8(bytes).toUtf8() == bytes);
}

// Each coefficient of the outputs in mode 5 a finite float (least
// significant byte first).
void coefficients(Values &values, const Body &body, const SectionLayout::FirModes &modes)
{
    // There is no header: the body starts with the first mode 5 output's count. Each such output
    // has a two-byte count and four bytes for each coefficient, so a count of 3 puts the next
    // count 14 bytes on. Outputs in other modes take no bytes, so wrong modes would make the walk
    // read coefficients as counts.
    int pos = 0;
    for (quint8 mode : modes) {
        if (mode != 5)
            continue;
        const int count = body.u16(pos);
        pos += 2;
        for (int k = 0; k < count; ++k, pos += 4) {
            // The float's eight exponent bits are the low seven of the last byte and the top one
            // of the byte before. 1.0 is stored as 00 00 80 3F and gives 0x7F; infinity, 00 00 80
            // 7F, gives 0xFF.
            const int exponent = ((body.u8(pos + 3) & 0x7F) << 1) | (body.u8(pos + 2) >> 7);
            values.expect(pos, exponent != 0xFF);  // an infinity or a NaN
        }
    }
}

} // namespace

int firstOutside(const ProjectSections::Section &section, const SectionLayout::Body &body,
                 const SectionLayout::FirModes &modes)
{
    Values values(body);
    const SectionLayout::Layout *layout = SectionLayout::layoutOf(section.wire);
    // A type without a layout has no fields to check and passes as having nothing outside.
    if (!layout)
        return -1;
    // Handled before the channel loop, because the bytes that the loop reads as a channel range
    // would here be coefficient data.
    if (section.wire == WireType::firCoefficients) {
        coefficients(values, body, modes);
        return values.first();
    }
    // One record at fixed positions, so it needs no channel loop.
    if (section.wire == WireType::generator) {
        values.u8(3, ControlRanges::generatorType);
        values.u16OrStart(4, ControlRanges::generatorFrequency);
        values.u8OrStart(6, ControlRanges::sweepTime);
        return values.first();
    }

    const bool generator = section.direction == ChannelIndex::typeGenerator;
    const bool inputs = section.direction == ChannelIndex::typeInput;
    // Read for all remaining types, but passed on just for the three equalizers; elsewhere this
    // byte means something else and is not used.
    const int bands = body.u8(3);  // where the layout has a band count
    const int perChannel = SectionLayout::channelBytes(*layout, body);
    // Both ends count: first channel 0 and last channel 7 give 8. A last channel below the first
    // gives zero or less, and the loop does not run.
    const int channels = body.u8(2) - body.u8(1) + 1;
    for (int k = 0, pos = layout->head; k < channels; ++k, pos += perChannel) {
        switch (section.wire) {
        case WireType::gain:
            // Generator and channel gains share one wire type, so the direction chooses the range,
            // as it does for the delays below.
            values.u8(pos, generator ? ControlRanges::generatorLevel : ControlRanges::channelGain);
            break;
        case WireType::mute:
        case WireType::phase:
        case WireType::delayBypass:
            values.switchCode(pos);
            break;
        case WireType::delay:
            values.s16(pos, inputs ? ControlRanges::inputDelay : ControlRanges::outputDelay);
            break;
        case WireType::matrix:
            values.u8(pos, ControlRanges::crosspoint);
            break;
        case WireType::peq: peqChannel(values, pos, bands); break;
        case WireType::geq: geqChannel(values, pos, bands); break;
        case WireType::deq: deqChannel(values, pos, bands); break;
        case WireType::comp: compChannel(values, pos); break;
        case WireType::gate: gateChannel(values, pos); break;
        case WireType::firParams: firChannel(values, body, pos); break;
        case WireType::names: nameSlot(values, body, pos); break;
        // A type that has a layout but no case here is stepped over without a check.
        default: break;
        }
    }
    return values.first();
}

} // namespace ProjectValues
