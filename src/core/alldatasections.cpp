/*
 * Turns the channel state in AllData into the bytes of sections and dumps. A packet is the start
 * bytes, a type byte and a body; sectionData builds the body by picking the table range of a
 * direction and appending one record per channel after a header. dumpOf strings packets together
 * in the order of the project file's list. The shared state is read under Guard, and since the
 * mutex is recursive a dump can hold it across every nested sectionData call.
 */
#include "core/alldata.h"
#include "core/codecbytes.h"
#include "core/corelogging.h"
#include "core/nameslot.h"
#include "core/projectsections.h"
#include "core/sectionlayout.h"

#include <cstring>

// Frequencies go as their low 16 bits.
using CodecBytes::append16;

namespace {

// Records of a direction, as a half-open range of flat indexes.
struct Channels
{
    int first = 0;
    int end = 0;
    // Set for the generator's range alone, because its level and mute live in fields of AllData
    // and not in its table record.
    bool generator = false;
};

// Returns false and leaves the range untouched for an unknown direction. Inputs end where outputs
// begin and outputs end at the generator, so no record belongs to two directions.
bool channelsOf(int direction, Channels &channels)
{
    switch (direction) {
    case ChannelIndex::typeInput:
        channels = {ChannelIndex::firstInput, ChannelIndex::firstOutput, false};
        return true;
    case ChannelIndex::typeOutput:
        channels = {ChannelIndex::firstOutput, ChannelIndex::generator, false};
        return true;
    case ChannelIndex::typeGenerator:
        channels = {ChannelIndex::generator, ChannelIndex::generator + 1, true};
        return true;
    default:
        return false;
    }
}

// Bands a section carries for each channel: as many as its count byte says,
// whatever a record's bandCount, since the reader takes that many from every
// channel. The reader takes no section without a count byte; one carries the
// block's bandCount, kept within the arrays.
int bandsOf(const EqBlock &block, int countByte, int limit)
{
    // A negative countByte means the section has none. With a limit of 31, a count byte of 15
    // gives 15 bands even if bandCount is 10, while -1 with a bandCount of 40 gives 31.
    return qBound(0, countByte >= 0 ? countByte : int(block.bandCount), limit);
}

// Takes 7 + 6n bytes for n bands: 15 bands make 97 per channel.
void appendPeq(QByteArray &out, const EqBlock &peq, int countByte)
{
    const int bands = bandsOf(peq, countByte, ModelLimits::bandsPerBlock);
    out.append(char(peq.bypass)).append(char(peq.hpType)).append(char(peq.lpType));
    append16(out, peq.hpFreq);
    append16(out, peq.lpFreq);
    for (int b = 0; b < bands; ++b)
        out.append(char(peq.type[b]));
    // Types went out above as one run, but gain, Q and frequency are interleaved band by band,
    // five bytes each.
    for (int b = 0; b < bands; ++b) {
        append16(out, peq.gain[b]);
        out.append(char(peq.q[b]));
        append16(out, peq.freq[b]);
    }
}

// Has neither filters nor band types, so a channel takes 1 + 5n bytes: 31 bands make 156.
void appendGeq(QByteArray &out, const EqBlock &geq, int countByte)
{
    const int bands = bandsOf(geq, countByte, ModelLimits::bandsPerBlock);
    out.append(char(geq.bypass));
    for (int b = 0; b < bands; ++b) {
        append16(out, geq.gain[b]);
        out.append(char(geq.q[b]));
        append16(out, geq.freq[b]);
    }
}

// Takes 12 bytes per band, 60 for five bands, mostly as runs of one parameter over all bands; only
// gain, Q and frequency are interleaved.
void appendDeq(QByteArray &out, const ChannelRecord &record, int countByte)
{
    // deqDynamics holds five bands, so the layout never claims more.
    const int bands = bandsOf(record.deq, countByte, ModelLimits::deqBands);
    // Mode goes ahead of threshold although DeqParam stores them the other way round, so the array
    // can't be copied out as it lies.
    for (int b = 0; b < bands; ++b)
        out.append(char(record.deqDynamics[b][DeqParam::mode]));
    for (int b = 0; b < bands; ++b)
        out.append(char(record.deqDynamics[b][DeqParam::threshold]));
    for (int b = 0; b < bands; ++b)
        out.append(char(record.deq.type[b]));
    for (int b = 0; b < bands; ++b) {
        append16(out, record.deq.gain[b]);
        out.append(char(record.deq.q[b]));
        append16(out, record.deq.freq[b]);
    }
    for (int b = 0; b < bands; ++b)
        out.append(char(record.deq.bandBypass[b]));
    for (int param : {DeqParam::ratio, DeqParam::attack, DeqParam::release}) {
        for (int b = 0; b < bands; ++b)
            out.append(char(record.deqDynamics[b][param]));
    }
}

// Nine bytes per channel. attenuationIndex and the coefficients are left out; the latter have
// their own section.
void appendFirParams(QByteArray &out, const FirBlock &fir)
{
    out.append(char(fir.mode));
    append16(out, fir.taps);
    out.append(char(fir.window));
    append16(out, fir.lowFreq);
    append16(out, fir.highFreq);
    out.append(char(fir.attenuation));
}

// Blocks carry no output number, and outputs in a mode other than 5 are skipped. A reader can
// match blocks to outputs only if it already knows the modes, so the FIR parameters have to come
// first.
void appendFirCoefficients(QByteArray &out)
{
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        const FirBlock &fir = AllData::channels[i].fir;
        if (fir.mode != 5)
            continue;
        // The clamped count is both written and used for the loop, so it matches the floats that
        // follow and the read stays inside the array.
        const int count = qMin(int(fir.coefCount), ModelLimits::coefficientsPerOutput);
        append16(out, count);
        for (int k = 0; k < count; ++k) {
            quint32 bits;
            static_assert(sizeof bits == sizeof fir.coefficients[k], "32-bit floats");
            memcpy(&bits, &fir.coefficients[k], sizeof bits);
            // Low byte first, unlike the count before it: 600 coefficients are announced as 02 58,
            // but 1.0f (3F800000) goes out as 00 00 80 3F.
            out.append(char(bits)).append(char(bits >> 8)).append(char(bits >> 16)).append(char(bits >> 24));
        }
    }
}

// An empty list still writes its number and a zero count; a list number out of range writes
// nothing.
void appendLinkGroup(QByteArray &out, int list)
{
    if (list < 0 || list >= ModelLimits::linkGroupLists)
        return;
    const QList<TypeNumCH> &members = AllData::linkGroups[list];
    // The loop stops at the same limit, so of 300 members the first 255 are sent and the count
    // still agrees with the pairs.
    const int count = qMin(members.size(), 255);  // the count is one byte
    out.append(char(list)).append(char(count));
    for (int i = 0; i < count; ++i)
        out.append(char(members.at(i).type)).append(char(members.at(i).number));
}

} // namespace

// The lengths are explicit because the literals contain zero bytes, at which a plain append would
// stop. The b and c bytes are added only when both are set.
QByteArray AllData::sectionHeader(int direction, int b, int c)
{
    QByteArray out;
    switch (direction) {
    case ChannelIndex::typeInput: out.append("\x00\x00\x03", 3); break;
    case ChannelIndex::typeOutput: out.append("\x01\x00\x07", 3); break;
    case ChannelIndex::typeGenerator: out.append("\xFD\x00\x00", 3); break;
    default: break;
    }
    if (b != -1 && c != -1)
        out.append(char(b)).append(char(c));
    return out;
}

QByteArray AllData::sectionData(int wireType, int direction, int b, int c)
{
    Guard guard;
    QByteArray out;
    // Only the low byte selects the section.
    const quint8 wire = quint8(wireType & 0xFF);

    // Sections without a channel header.
    switch (wire) {
    // These two return before the direction is checked: coefficients ignore it, and for a link
    // section it is a list number that channelsOf could reject.
    case WireType::firCoefficients:
        appendFirCoefficients(out);
        return out;
    case WireType::link:
        appendLinkGroup(out, direction);
        return out;
    default:
        break;
    }

    Channels range;
    // An unknown direction gives an empty body.
    if (!channelsOf(direction, range))
        return out;

    switch (wire) {
    case WireType::gain:
    case WireType::mute:
    case WireType::phase:
    case WireType::param09:
    case WireType::delayBypass:
        out = sectionHeader(direction);
        for (int i = range.first; i < range.end; ++i) {
            const ChannelRecord &r = AllData::channels[i];
            switch (wire) {
            case WireType::gain: out.append(char(range.generator ? generatorLevel : r.gain)); break;
            case WireType::mute: out.append(char(range.generator ? generatorMute : r.mute)); break;
            case WireType::phase: out.append(char(r.phase)); break;
            case WireType::param09: out.append(char(r.param09)); break;
            // Only delayBypass gets here, as the outer case admits just five types.
            default: out.append(char(r.delayBypass)); break;
            }
        }
        break;

    case WireType::peq:
        // Head and band count are both asked of ProjectSections for the same type and direction,
        // so the bands written for each channel follow the layout the reader uses.
        out = ProjectSections::head({wire, quint8(direction), -1, -1});
        for (int i = range.first; i < range.end; ++i)
            appendPeq(out, AllData::channels[i].peq, ProjectSections::bandCountByte(wire, direction));
        break;

    case WireType::comp:
        out = sectionHeader(direction);
        for (int i = range.first; i < range.end; ++i) {
            const quint8 *comp = AllData::channels[i].comp;
            // Wire order, not array order: sub1 is sent first but stored at index 4.
            for (int field : {CompParam::sub1, CompParam::threshold, CompParam::ratio, CompParam::attack,
                              CompParam::release, CompParam::gain, CompParam::mode})
                out.append(char(comp[field]));
        }
        break;

    case WireType::gate:
        out = sectionHeader(direction);
        for (int i = range.first; i < range.end; ++i) {
            const quint8 *gate = AllData::channels[i].gate;
            // Here too sub1 leads, ahead of the four values stored before it.
            for (int field : {GateParam::sub1, GateParam::level, GateParam::attack, GateParam::hold,
                              GateParam::release})
                out.append(char(gate[field]));
        }
        break;

    case WireType::delay:
        out = sectionHeader(direction);
        // In tenths of a millisecond, so 25 ms is 250 and goes out as 00 FA.
        for (int i = range.first; i < range.end; ++i)
            append16(out, AllData::channels[i].delay);
        break;

    case WireType::matrix:
        // The generator's routing is one row with a byte per output; c is only copied into the
        // header, so it needs no range check here.
        if (b == ChannelIndex::typeGenerator) {
            out = sectionHeader(direction, b, c);
            for (int j = 0; j < ModelLimits::outputs; ++j)
                out.append(char(generatorRouting[j]));
        } else {
            // Otherwise c indexes each record's matrix array. The body is one column: a byte per
            // channel of the direction for output c.
            if (c < 0 || c >= ModelLimits::outputs)
                return QByteArray();  // no such column
            out = sectionHeader(direction, b, c);
            for (int i = range.first; i < range.end; ++i)
                out.append(char(AllData::channels[i].matrix[c]));
        }
        break;

    case WireType::geq:
        out = ProjectSections::head({wire, quint8(direction), -1, -1});
        for (int i = range.first; i < range.end; ++i)
            appendGeq(out, AllData::channels[i].geq, ProjectSections::bandCountByte(wire, direction));
        break;

    case WireType::deq:
        out = ProjectSections::head({wire, quint8(direction), -1, -1});
        for (int i = range.first; i < range.end; ++i)
            appendDeq(out, AllData::channels[i], ProjectSections::bandCountByte(wire, direction));
        break;

    case WireType::names:
        out = sectionHeader(direction);
        for (int i = range.first; i < range.end; ++i)
            out.append(NameSlot::encode(AllData::channels[i].name));
        break;

    case WireType::firParams:
        out = sectionHeader(direction);
        for (int i = range.first; i < range.end; ++i)
            appendFirParams(out, AllData::channels[i].fir);
        break;

    case WireType::generator:
        out = sectionHeader(direction);
        out.append(char(generatorType));
        append16(out, generatorFrequency);
        out.append(char(sweepTime));
        break;

    default:
        break;  // 03, 0B, 20 and unlisted types have no body
    }
    return out;
}

// An empty body still leaves the start bytes and the type, so the result is not empty when the
// type or direction has no data.
QByteArray AllData::sectionPacket(int wireType, int direction, int b, int c)
{
    QByteArray out(SectionLayout::start, SectionLayout::startSize);
    out.append(char(wireType));
    out.append(sectionData(wireType, direction, b, c));
    return out;
}

namespace {

// E1, then the first `count` sections of the project file's list.
QByteArray dumpOf(int count)
{
    QByteArray out;
    out.append(char(WireType::dumpStart));
    for (int k = 0; k < count; ++k) {
        // List order is wire order, and coefficient blocks can only be read after the modes they
        // depend on.
        const ProjectSections::Section &section = ProjectSections::projectFile()[k];
        out.append(AllData::sectionPacket(section.wire, section.direction, section.b, section.c));
    }
    return out;
}

} // namespace

// Walks the same list as fullStateDump up to a different count, so an entry's position decides
// which of the two carries it.
QByteArray AllData::bulkWriteBody()
{
    Guard guard;
    return dumpOf(ProjectSections::wholeStateCount);
}

QByteArray AllData::fullStateDump()
{
    QByteArray out;
    {
        Guard guard;  // one consistent picture
        out = dumpOf(ProjectSections::projectFileCount);
    }
    // Logged after the lock is released, so formatting a long hex string doesn't hold up other
    // threads.
    qCDebug(lcCodec) << "full-state dump" << out.size() << out.toHex(' ');
    return out;
}

QByteArray AllData::firParamsDump(int channel)
{
    Guard guard;
    const bool inTable = channel >= 0 && channel < ChannelIndex::tableSize;
    // A channel outside the table reads the sink record, which keeps the index within the array.
    const FirBlock &fir = channels[inTable ? channel : ChannelIndex::sink].fir;
    const TypeNumCH address = channelToTypeNum(channel);
    QByteArray out;
    out.append(char(WireType::dumpStart));
    out.append(SectionLayout::start, SectionLayout::startSize);
    out.append(char(WireType::firParams));
    // The number goes twice, in the places where sectionHeader puts 00 and 07 for the outputs, so
    // the section spans a single channel.
    out.append(char(address.type)).append(char(address.number)).append(char(address.number));
    appendFirParams(out, fir);
    return out;
}
