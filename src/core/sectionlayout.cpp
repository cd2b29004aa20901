/*
 * Measures and cuts parameter sections from one constant table that gives the shape and sizes of
 * each wire type's body. extent turns a table row and the counts in the body into a length, and
 * cut accepts that length only when another section start or the end of the bytes follows it. The
 * length of the FIR coefficients depends on the output modes, which are therefore passed in. The
 * byte readers check no range, so a body's length must be established before its tables or modes
 * are read.
 */
#include "core/sectionlayout.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/typenumch.h"

#include <cstring>

namespace SectionLayout {

namespace {

constexpr int inputCount = ChannelIndex::firstOutput - ChannelIndex::firstInput;

using namespace WireType;
using ModelLimits::bandsPerBlock;
using ModelLimits::deqBands;
using ModelLimits::outputs;
using ModelLimits::presetSlots;

// clang-format off
constexpr Layout layouts[] = {
    // wire           shape                head  unit   band bound at  largest             fills
    {gain,            Shape::Channels,     3,    1,            0, -1, 0},                 // gain; the generator's level
    {mute,            Shape::Channels,     3,    1,            0, -1, 0},                 // mute; the generator's mute
    {peq,             Shape::Channels,     4,    7,            6,  3, bandsPerBlock},     // PEQ: bypass, pass filters, band types, bands
    {comp,            Shape::Channels,     3,    7,            0, -1, 0},                 // compressor fields
    {gate,            Shape::Channels,     3,    5,            0, -1, 0},                 // gate fields
    {delay,           Shape::Channels,     3,    2,            0, -1, 0},                 // delay
    {phase,           Shape::Channels,     3,    1,            0, -1, 0},                 // phase
    {param09,         Shape::Channels,     3,    1,            0, -1, 0},                 // parameter 09
    {matrix,          Shape::Channels,     5,    1,            0,  4, outputs - 1},       // an input column; output rows: the generator's
    {geq,             Shape::Channels,     4,    1,            5,  3, bandsPerBlock},     // GEQ: bypass, bands
    {deq,             Shape::Channels,     4,    0,           12,  3, deqBands},          // DEQ: dynamics, band types, bands, bypasses
    {names,           Shape::Channels,     3,    nameSlotSize, 0, -1, 0},                 // channel names
    {delayBypass,     Shape::Channels,     3,    1,            0, -1, 0},                 // delay bypass
    {firParams,       Shape::Channels,     3,    9,            0, -1, 0},                 // FIR mode, taps, window, band, attenuation
    {firCoefficients, Shape::Coefficients, 0,    0,            0, -1, 0},                 // FIR coefficients of the mode-5 outputs
    {presetName,      Shape::Counted,      2,    1,            0,  0, presetSlots - 1},   // a preset slot's name
    {deviceId,        Shape::Fixed,        1,    0,            0, -1, 0},                 // the device id
    {online,          Shape::Fixed,        1,    0,            0, -1, 0},                 // the current mode
    {link,            Shape::Counted,      2,    2,            0,  0, usedLinkLists - 1}, // one link list and its members' groups
    {generator,       Shape::Fixed,        7,    0,            0, -1, 0},                 // generator type, frequency, sweep time
};
// clang-format on

} // namespace

// The result points into bytes and owns nothing, so the array must outlive it unmodified.
Body Body::of(const QByteArray &bytes, int from, int end)
{
    const int stop = end < 0 ? bytes.size() : end;
    return Body{reinterpret_cast<const uchar *>(bytes.constData()) + from, stop - from};
}

const Layout *layoutOf(quint8 wire)
{
    for (const Layout &layout : layouts) {
        if (layout.wire == wire)
            return &layout;
    }
    return nullptr;
}

FirModes currentFirModes()
{
    FirModes modes;
    // Held across the loop so that all modes come from one state of the model.
    AllData::Guard guard;
    for (int k = 0; k < ModelLimits::outputs; ++k)
        modes[k] = AllData::channels[ChannelIndex::firstOutput + k].fir.mode;
    return modes;
}

// Byte 3 is read only for layouts with a per-band part, whose head covers it. A PEQ channel with
// 10 bands takes 7 + 6 * 10 = 67 bytes.
int channelBytes(const Layout &layout, const Body &body)
{
    return layout.unit + (layout.perBand ? layout.perBand * body.u8(3) : 0);
}

// Without an output in mode 5 the extent is 0, whatever the body holds. largest is only ever
// raised, so the caller sets its starting value; it may come from a table that then runs past the
// end.
int coefficientExtent(const Body &body, const FirModes &modes, int *largest)
{
    int pos = 0;
    for (quint8 mode : modes) {
        if (mode != 5)
            continue;
        if (body.size - pos < 2)
            return -1;
        const int count = body.u16(pos);
        if (largest && count > *largest)
            *largest = count;
        pos += 2 + 4 * count;
        if (pos > body.size)
            return -1;
    }
    return pos;
}

// Needs a body that coefficientExtent accepted with the same modes, as nothing here checks the
// size.
QVector<CoefficientTable> coefficientTables(const Body &body, const FirModes &modes)
{
    QVector<CoefficientTable> tables;
    int pos = 0;
    for (int output = 0; output < outputs; ++output) {
        if (modes[size_t(output)] != 5)
            continue;
        const int count = body.u16(pos);
        pos += 2;
        tables.append({output, pos, qMin(count, ModelLimits::coefficientsPerOutput)});
        // Moves by the announced count, not the kept one, so that the next table is still found
        // after a cut one.
        pos += 4 * count;
    }
    return tables;
}

quint32 coefficientBits(const Body &body, int pos)
{
    // The casts come before the shifts so that a top byte above 127 does not overflow a signed
    // int.
    return quint32(body.u8(pos)) | quint32(body.u8(pos + 1)) << 8 | quint32(body.u8(pos + 2)) << 16
           | quint32(body.u8(pos + 3)) << 24;
}

void followFirModes(const Body &body, FirModes &modes)
{
    const Layout &layout = *layoutOf(firParams);
    const int type = body.u8(0);
    const int first = body.u8(1);
    for (int number = first; number <= body.u8(2); ++number) {
        // Output number 2 in a body whose first channel is 1 has its mode at 3 + 9 * 1 = 12.
        // isChannel keeps the index inside the array.
        if (type == ChannelIndex::typeOutput && isChannel(type, number))
            modes[size_t(number)] = quint8(body.u8(layout.head + layout.unit * (number - first)));  // mode first
    }
}

int extent(quint8 wire, const Body &body, const FirModes &modes)
{
    const Layout *layout = layoutOf(wire);
    if (!layout)
        return -1;
    const auto fits = [&body](int length) { return length <= body.size ? length : -1; };
    switch (layout->shape) {
    case Shape::Coefficients:
        return coefficientExtent(body, modes);
    case Shape::Fixed:
        return fits(layout->head);
    case Shape::Counted:
        // The head is checked before its last byte is read as the count; a link body with count 3
        // takes 2 + 2 * 3 = 8 bytes.
        return body.size < layout->head ? -1 : fits(layout->head + layout->unit * body.u8(layout->head - 1));
    case Shape::Channels:
        break;
    }
    if (body.size < layout->head)
        return -1;
    const int first = body.u8(1);
    const int last = body.u8(2);
    if (last < first)
        return -1;
    // Both ends of the range count: gain for channels 0 to 3 takes 3 + 4 * 1 = 7 bytes.
    return fits(layout->head + (last - first + 1) * channelBytes(*layout, body));
}

// Reads the bounded byte unchecked, so the body must already hold the layout's head.
bool boundHolds(const Layout &layout, const Body &body)
{
    if (layout.boundAt < 0)
        return true;
    // An output row of the matrix is the generator's: its byte 4 is no column.
    if (layout.wire == matrix && body.u8(0) == ChannelIndex::typeOutput)
        return true;
    return body.u8(layout.boundAt) <= layout.largest;
}

bool isChannel(int type, int number)
{
    return (type == ChannelIndex::typeInput && number < inputCount)
           || (type == ChannelIndex::typeOutput && number < outputs);
}

bool inModel(int type, int number)
{
    return isChannel(type, number) || (type == ChannelIndex::typeGenerator && number == 0);
}

bool startsAt(const QByteArray &bytes, int pos)
{
    return bytes.size() - pos >= startSize && memcmp(bytes.constData() + pos, start, startSize) == 0;
}

Cut cut(const QByteArray &bytes, int typePos, const FirModes &modes)
{
    if (typePos < bytes.size()) {
        const int length = extent(quint8(bytes.at(typePos)), Body::of(bytes, typePos + 1), modes);
        // Sections follow each other directly: a layout that ends elsewhere
        // belongs to a truncated section, which the next start then ends.
        const int layoutEnd = typePos + 1 + length;
        // Trying the layout first lets values inside a body contain F0 F1 F2 without ending the
        // section. With a length of -1 layoutEnd means nothing, hence the first test.
        if (length >= 0 && (layoutEnd == bytes.size() || startsAt(bytes, layoutEnd)))
            return {layoutEnd, true};
    }
    const int next = bytes.indexOf(start, typePos);
    return {next < 0 ? int(bytes.size()) : next, false};
}

} // namespace SectionLayout
