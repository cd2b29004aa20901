/*
 * Cuts a byte stream into sections and writes their values into the shared AllData model. The
 * first byte of a section is its wire type, by which applySection finds the layout, checks the
 * length, and then either handles the section directly or walks its channels through applyChannel.
 * The FIR modes in the model decide how coefficient sections are cut and read, so parseDump
 * applies each section before it cuts the next. The file-local helpers that write the model take
 * no Guard themselves and rely on their caller holding it.
 */
#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/nameslot.h"
#include "core/sectionlayout.h"

#include <cstring>
#include <utility>

namespace {

using SectionLayout::Body;

// The record of channel (type, number) when the number lies within its
// direction; unlisted types reach the sink record.
ChannelRecord *recordOf(int type, int number)
{
    const bool direction = type == ChannelIndex::typeInput || type == ChannelIndex::typeOutput
                           || type == ChannelIndex::typeGenerator;
    if (direction && !SectionLayout::inModel(type, number))
        return nullptr;
    return &AllData::channels[typeNumToChannel(quint8(type), quint8(number))];
}

// Takes nine bytes from pos and leaves the length check to the callers. The coefficients and their
// count are not touched.
void readFirParams(FirBlock &fir, const Body &body, int pos)
{
    fir.mode = quint8(body.u8(pos));
    fir.taps = quint16(body.u16(pos + 1));
    fir.window = quint8(body.u8(pos + 3));
    fir.lowFreq = body.u16(pos + 4);
    fir.highFreq = body.u16(pos + 6);
    fir.attenuation = quint8(body.u8(pos + 8));
}

// A band takes five bytes: signed gain, q, frequency. Band 2 therefore starts at pos + 10. The
// count must already be known to fit the arrays.
void readBands(EqBlock &block, const Body &body, int pos, int count)
{
    for (int b = 0; b < count; ++b, pos += 5) {
        block.gain[b] = body.s16(pos);
        block.q[b] = quint8(body.u8(pos + 2));
        block.freq[b] = body.u16(pos + 3);
    }
}

// One channel's data of a header section.
void applyChannel(quint8 wire, const Body &body, int pos, int type, int number, ChannelRecord &r)
{
    // The generator's level and mute live in AllData's own fields, so for these two types its
    // channel record stays unwritten.
    const bool generator = type == ChannelIndex::typeGenerator;
    switch (wire) {
    case WireType::gain:
        (generator ? AllData::generatorLevel : r.gain) = quint8(body.u8(pos));
        break;
    case WireType::mute:
        (generator ? AllData::generatorMute : r.mute) = quint8(body.u8(pos));
        break;
    case WireType::phase: r.phase = quint8(body.u8(pos)); break;
    case WireType::param09: r.param09 = quint8(body.u8(pos)); break;
    case WireType::delayBypass: r.delayBypass = quint8(body.u8(pos)); break;
    case WireType::delay: r.delay = body.s16(pos); break;
    // The list gives the order of the bytes on the wire, while the constants say where each is
    // stored. Reordering the list would put values into the wrong fields.
    case WireType::comp: {
        int k = pos;
        for (int field : {CompParam::sub1, CompParam::threshold, CompParam::ratio, CompParam::attack,
                          CompParam::release, CompParam::gain, CompParam::mode})
            r.comp[field] = quint8(body.u8(k++));
        break;
    }
    case WireType::gate: {
        int k = pos;
        for (int field : {GateParam::sub1, GateParam::level, GateParam::attack, GateParam::hold, GateParam::release})
            r.gate[field] = quint8(body.u8(k++));
        break;
    }
    // The column is byte 4 of the section's header, not relative to pos, so one section sets the
    // same column for each of its channels.
    case WireType::matrix:
        if (type == ChannelIndex::typeOutput)  // the generator row
            AllData::generatorRouting[number] = quint8(body.u8(pos));
        else
            r.matrix[body.u8(4)] = quint8(body.u8(pos));
        break;
    // Seven fixed bytes, then one type byte per band, then the five-byte bands. With 10 bands the
    // types start at pos + 7, the bands at pos + 17, and the channel takes 67 bytes.
    case WireType::peq: {
        const int count = body.u8(3);
        EqBlock &peq = r.peq;
        peq.bypass = quint8(body.u8(pos));
        peq.hpType = quint8(body.u8(pos + 1));
        peq.lpType = quint8(body.u8(pos + 2));
        peq.hpFreq = body.u16(pos + 3);
        peq.lpFreq = body.u16(pos + 5);
        for (int b = 0; b < count; ++b)
            peq.type[b] = quint8(body.u8(pos + 7 + b));
        readBands(peq, body, pos + 7 + count, count);
        break;
    }
    case WireType::geq:
        r.geq.bypass = quint8(body.u8(pos));
        readBands(r.geq, body, pos + 1, body.u8(3));
        break;
    case WireType::deq: {
        // The values lie in columns of c bytes, except the five-byte bands that fill 3c to 8c.
        // With c = 4: mode at 0, threshold at 4, type at 8, bands at 12 to 31, bypass at 32, ratio
        // at 36, attack at 40, release at 44, 48 bytes in all.
        const int c = body.u8(3);
        for (int b = 0; b < c; ++b) {
            r.deqDynamics[b][DeqParam::mode] = quint8(body.u8(pos + b));
            r.deqDynamics[b][DeqParam::threshold] = quint8(body.u8(pos + c + b));
            r.deq.type[b] = quint8(body.u8(pos + 2 * c + b));
            r.deq.bandBypass[b] = body.u8(pos + 8 * c + b) != 0 ? 1 : 0;
            r.deqDynamics[b][DeqParam::ratio] = quint8(body.u8(pos + 9 * c + b));
            r.deqDynamics[b][DeqParam::attack] = quint8(body.u8(pos + 10 * c + b));
            r.deqDynamics[b][DeqParam::release] = quint8(body.u8(pos + 11 * c + b));
        }
        readBands(r.deq, body, pos + 3 * c, c);
        break;
    }
    case WireType::names:
        r.name = NameSlot::decode(reinterpret_cast<const char *>(body.data + pos));
        break;
    case WireType::firParams:
        readFirParams(r.fir, body, pos);
        break;
    default:
        break;
    }
}

void applyCoefficients(const Body &body, const SectionLayout::FirModes &modes)
{
    for (const SectionLayout::CoefficientTable &table : SectionLayout::coefficientTables(body, modes)) {
        FirBlock &fir = AllData::channels[ChannelIndex::firstOutput + table.output].fir;
        // Coefficients past the new count keep their old values, so readers have to go by
        // coefCount.
        fir.coefCount = quint16(table.kept);
        for (int k = 0; k < table.kept; ++k) {
            // The bit pattern is copied, not converted as a number: 0x3F800000 becomes 1.0.
            const quint32 bits = SectionLayout::coefficientBits(body, table.pos + 4 * k);
            memcpy(&fir.coefficients[k], &bits, sizeof bits);
        }
    }
}

void applyLinkGroup(const SectionLayout::Layout &layout, const Body &body)
{
    const int list = body.u8(0);
    const int count = body.u8(1);
    // Has to come before the list is used as an index. A count of zero also ends here, leaving the
    // stored group as it was.
    if (count == 0 || !SectionLayout::boundHolds(layout, body))
        return;
    QList<TypeNumCH> &members = AllData::linkGroups[list];
    members.clear();
    for (int k = 0; k < count; ++k) {
        // The address pairs start at byte 2, so member 1 is read from bytes 4 and 5. Addresses
        // outside the model and repeated ones are dropped.
        const TypeNumCH address{quint8(body.u8(2 + 2 * k)), quint8(body.u8(3 + 2 * k))};
        if (!SectionLayout::isChannel(address.type, address.number) || members.contains(address))
            continue;
        const int index = typeNumToChannel(address);
        // Stored one higher than the list index because 0 means not linked: list 3 gives group 4.
        AllData::channels[index].linkGroup = quint8(list + 1);
        members.append(address);
    }
}

// Finds the section after `pos`: sets typePos and end (one past its last
// byte), as SectionLayout::cut ends it.
bool nextSection(const QByteArray &stream, int pos, int &typePos, int &end)
{
    // Bytes in front of the marker are skipped.
    const int marker = stream.indexOf(SectionLayout::start, pos);
    if (marker < 0)
        return false;
    typePos = marker + SectionLayout::startSize;
    // The modes are fetched anew on each call, so the cut follows FIR parameters applied just
    // before.
    end = SectionLayout::cut(stream, typePos, SectionLayout::currentFirModes()).end;
    return true;
}

} // namespace

void AllData::parseDump(QByteArray &stream)
{
    int pos = 0;
    int typePos = 0;
    int end = 0;
    while (nextSection(stream, pos, typePos, end)) {
        // A start without a type gives end == typePos. There is nothing to parse then, but pos
        // still moves past the marker, so the loop advances.
        if (end > typePos)
            parseSection(stream.mid(typePos, end - typePos));
        pos = end;
    }
    stream.clear();
}

// Takes the first section off the stream, together with any bytes before it. Without a marker the
// stream stays as it is and the result is empty. A start without a type also gives an empty
// result, but is removed.
QByteArray AllData::takeSection(QByteArray &stream)
{
    int typePos = 0;
    int end = 0;
    if (!nextSection(stream, 0, typePos, end))
        return QByteArray();
    const QByteArray section = stream.mid(typePos, end - typePos);
    stream.remove(0, end);
    return section;
}

// The null pointer makes applySection read the model's modes once it holds the lock.
void AllData::parseSection(QByteArray section)
{
    applySection(std::move(section), nullptr);
}

// For a caller that knows which modes the section was cut with, whatever the model holds by now.
void AllData::parseSection(QByteArray section, const SectionLayout::FirModes &modes)
{
    applySection(std::move(section), &modes);
}

void AllData::applySection(QByteArray section, const SectionLayout::FirModes *firModes)
{
    if (section.isEmpty())
        return;
    const quint8 wire = quint8(section.at(0));
    qCDebug(lcCodec) << "buf" << section.size() << "测试总数据" << Qt::hex << wire;
    // With the type byte gone, offset 0 in the readers is the first byte after the type.
    section.remove(0, 1);
    const Body body = Body::of(section, 0);
    const SectionLayout::Layout *layout = SectionLayout::layoutOf(wire);
    if (!layout)
        return;  // unknown

    Guard guard;
    // Under the lock: the modes as they stand when the section is reached.
    const SectionLayout::FirModes modes = firModes ? *firModes : SectionLayout::currentFirModes();
    // Nothing has been written up to here, so a rejected section leaves the model unchanged. The
    // reads below rely on this check for their length.
    if (SectionLayout::extent(wire, body, modes) < 0)
        return;  // too short or malformed
    // The cases here have no per-channel data and return; the other types go on to the channel
    // loop.
    switch (wire) {
    case WireType::firCoefficients:
        applyCoefficients(body, modes);
        return;
    case WireType::presetName:
        // The slot as the device counts it, 0 to 31: the number the save sends.
        if (SectionLayout::boundHolds(*layout, body))
            presetNames[body.u8(0)] = QString::fromUtf8(section.constData() + 2, body.u8(1));
        return;
    case WireType::deviceId:
        deviceId = quint8(body.u8(0));
        return;
    case WireType::online:
        currentMode = quint8(body.u8(0));
        return;
    case WireType::link:
        applyLinkGroup(*layout, body);
        return;
    case WireType::generator:
        generatorType = quint8(body.u8(3));
        generatorFrequency = quint16(body.u16(4));
        sweepTime = quint8(body.u8(6));
        return;
    default:
        break;
    }

    // applyChannel uses header bytes 3 and 4 as band count and matrix column without checking them
    // again.
    if (!SectionLayout::boundHolds(*layout, body))
        return;  // a count or column beyond the arrays
    const int type = body.u8(0);
    const int first = body.u8(1);
    const int last = body.u8(2);
    const int perChannel = SectionLayout::channelBytes(*layout, body);
    int pos = layout->head;
    // The position advances even for a channel recordOf refuses, so the ones after it still read
    // their own bytes. As number is an int, a last of 255 ends the loop too.
    for (int number = first; number <= last; ++number, pos += perChannel) {
        if (ChannelRecord *record = recordOf(type, number))
            applyChannel(wire, body, pos, type, number, *record);
    }
}

void AllData::parseFirParams(const QByteArray &record, int channel)
{
    // E1, a section start, D4 and its header, then one channel's parameters.
    const SectionLayout::Layout &layout = *SectionLayout::layoutOf(WireType::firParams);
    // The channel comes from the argument; the header inside the record is stepped over, not
    // compared with it.
    const int head = 1 + SectionLayout::startSize + 1 + layout.head;
    if (record.size() < head + layout.unit || channel < 0 || channel >= ChannelIndex::tableSize)
        return;
    Guard guard;
    readFirParams(channels[channel].fir, Body::of(record, head), 0);
}

void AllData::readInt32BE(const QByteArray &bytes, qint32 *values, int count)
{
    // Leftover bytes are ignored and values without data stay untouched: 10 bytes with a count of
    // 4 fill two values.
    const int available = qMin(count, bytes.size() / 4);
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < available; ++i, data += 4)
        values[i] = qint32(quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3]);
}

// Same byte order and limits as the integer overload, but the four bytes are taken as the bit
// pattern of a float.
void AllData::readInt32BE(const QByteArray &bytes, float *values, int count)
{
    const int available = qMin(count, bytes.size() / 4);
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < available; ++i, data += 4) {
        const quint32 bits = quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3];
        memcpy(&values[i], &bits, sizeof bits);
    }
}
