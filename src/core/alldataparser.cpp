#include "core/alldata.h"
#include "core/corelogging.h"

#include <cstring>

namespace {

const char sectionStart[] = "\xF0\xF1\xF2";
constexpr int startSize = 3;
constexpr int nameSlotSize = 10;
constexpr int firRecordSize = 17;
constexpr int usedLinkLists = 12;  // one per input and output
constexpr int inputCount = ChannelIndex::firstOutput - ChannelIndex::firstInput;

// Reads a section body with bounds known in advance; callers check sizes first.
struct Body
{
    const uchar *data;
    int size;

    int u8(int pos) const { return data[pos]; }
    int u16(int pos) const { return (data[pos] << 8) | data[pos + 1]; }
    qint16 s16(int pos) const { return qint16(quint16(u16(pos))); }
};

// Bytes per channel of the header types, from the bytes after the three
// header bytes (the count byte of 04, D0 and D1). 0 for other types.
int bytesPerChannel(quint8 wire, const Body &body)
{
    switch (wire) {
    case WireType::gain:
    case WireType::mute:
    case WireType::phase:
    case WireType::param09:
    case WireType::delayBypass:
    case WireType::matrix:
        return 1;
    case WireType::comp: return 7;
    case WireType::gate: return 5;
    case WireType::delay: return 2;
    case WireType::names: return nameSlotSize;
    case WireType::firParams: return 9;
    case WireType::peq: return 7 + 6 * body.u8(3);
    case WireType::geq: return 1 + 5 * body.u8(3);
    case WireType::deq: return 12 * body.u8(3);
    default: return 0;
    }
}

// Header bytes of the header types: t f l, then the count byte or the
// matrix's two bytes.
int headerSize(quint8 wire)
{
    switch (wire) {
    case WireType::peq:
    case WireType::geq:
    case WireType::deq:
        return 4;
    case WireType::matrix:
        return 5;
    default:
        return 3;
    }
}

// Body bytes of the D5 section: read against the outputs' FIR modes as they
// stand. -1 when the body ends early.
int coefficientExtent(const Body &body)
{
    AllData::Guard guard;
    int pos = 0;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        if (AllData::channels[i].fir.mode != 5)
            continue;
        if (body.size - pos < 2)
            return -1;
        pos += 2 + 4 * body.u16(pos);
        if (pos > body.size)
            return -1;
    }
    return pos;
}

// How many body bytes a well-formed section of this type takes, or -1 when
// the type is unknown or the body is too short or malformed for its layout.
int sectionExtent(quint8 wire, const Body &body)
{
    const auto fits = [&body](int extent) { return extent <= body.size ? extent : -1; };
    switch (wire) {
    case WireType::firCoefficients:
        return coefficientExtent(body);
    case WireType::presetName:
        return body.size < 2 ? -1 : fits(2 + body.u8(1));
    case WireType::deviceId:
    case WireType::online:
        return fits(1);
    case WireType::link:
        return body.size < 2 ? -1 : fits(2 + 2 * body.u8(1));
    case WireType::generator:
        return fits(7);
    default:
        break;
    }
    const int head = headerSize(wire);
    if (body.size < head)
        return -1;
    const int perChannel = bytesPerChannel(wire, body);
    if (perChannel == 0 && wire != WireType::deq)
        return -1;  // not a type with a channel header
    const int first = body.u8(1);
    const int last = body.u8(2);
    if (last < first)
        return -1;
    return fits(head + (last - first + 1) * perChannel);
}

// The record of channel (type, number) when the number lies within its
// direction; unlisted types reach the sink record.
ChannelRecord *recordOf(int type, int number)
{
    switch (type) {
    case ChannelIndex::typeInput:
        if (number >= inputCount)
            return nullptr;
        break;
    case ChannelIndex::typeOutput:
        if (number >= ModelLimits::outputs)
            return nullptr;
        break;
    case ChannelIndex::typeGenerator:
        if (number != 0)
            return nullptr;
        break;
    default:
        break;
    }
    return &AllData::channels[typeNumToChannel(quint8(type), quint8(number))];
}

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
    case WireType::matrix:
        if (type == ChannelIndex::typeOutput)  // the generator row
            AllData::generatorRouting[number] = quint8(body.u8(pos));
        else
            r.matrix[body.u8(4)] = quint8(body.u8(pos));
        break;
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
    case WireType::names: {
        const char *slot = reinterpret_cast<const char *>(body.data + pos);
        const int length = int(qstrnlen(slot, nameSlotSize));
        r.name = QString::fromUtf8(slot, length);
        break;
    }
    case WireType::firParams: {
        FirBlock &fir = r.fir;
        fir.mode = quint8(body.u8(pos));
        fir.taps = quint16(body.u16(pos + 1));
        fir.window = quint8(body.u8(pos + 3));
        fir.lowFreq = body.u16(pos + 4);
        fir.highFreq = body.u16(pos + 6);
        fir.attenuation = quint8(body.u8(pos + 8));
        break;
    }
    default:
        break;
    }
}

// Whether the counts and columns of a header section fit the model's arrays.
bool headerFitsArrays(quint8 wire, const Body &body)
{
    switch (wire) {
    case WireType::peq:
    case WireType::geq:
        return body.u8(3) <= ModelLimits::bandsPerBlock;
    case WireType::deq:
        return body.u8(3) <= ModelLimits::deqBands;
    case WireType::matrix:
        return body.u8(0) == ChannelIndex::typeOutput || body.u8(4) < ModelLimits::outputs;
    default:
        return true;
    }
}

void applyCoefficients(const Body &body)
{
    int pos = 0;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        FirBlock &fir = AllData::channels[i].fir;
        if (fir.mode != 5)
            continue;
        const int count = body.u16(pos);
        pos += 2;
        const int kept = qMin(count, ModelLimits::coefficientsPerOutput);
        fir.coefCount = quint16(kept);
        for (int k = 0; k < kept; ++k) {
            const quint32 bits = quint32(body.u8(pos + 4 * k)) | quint32(body.u8(pos + 4 * k + 1)) << 8
                                 | quint32(body.u8(pos + 4 * k + 2)) << 16 | quint32(body.u8(pos + 4 * k + 3)) << 24;
            memcpy(&fir.coefficients[k], &bits, sizeof bits);
        }
        pos += 4 * count;  // a surplus beyond the table is skipped
    }
}

void applyLinkGroup(const Body &body)
{
    const int list = body.u8(0);
    const int count = body.u8(1);
    if (count == 0 || list >= usedLinkLists)
        return;
    QList<TypeNumCH> &members = AllData::linkGroups[list];
    members.clear();
    for (int k = 0; k < count; ++k) {
        const TypeNumCH address{quint8(body.u8(2 + 2 * k)), quint8(body.u8(3 + 2 * k))};
        const bool channel = (address.type == ChannelIndex::typeInput && address.number < inputCount)
                             || (address.type == ChannelIndex::typeOutput && address.number < ModelLimits::outputs);
        if (!channel || members.contains(address))
            continue;
        const int index = typeNumToChannel(address);
        AllData::channels[index].linkGroup = quint8(list + 1);
        members.append(address);
    }
}

// Finds the section after `pos`: sets typePos and end (one past its last
// byte). A known, well-formed type ends where its layout ends; any other
// section at the next section start or the end of the stream.
bool nextSection(const QByteArray &stream, int pos, int &typePos, int &end)
{
    const int marker = stream.indexOf(sectionStart, pos);
    if (marker < 0)
        return false;
    typePos = marker + startSize;
    if (typePos < stream.size()) {
        const Body body{reinterpret_cast<const uchar *>(stream.constData()) + typePos + 1,
                        stream.size() - typePos - 1};
        const int extent = sectionExtent(quint8(stream.at(typePos)), body);
        // Sections follow each other directly: a layout that ends elsewhere
        // belongs to a truncated section, which the next start then ends.
        const int layoutEnd = typePos + 1 + extent;
        if (extent >= 0
            && (layoutEnd == stream.size()
                || (stream.size() - layoutEnd >= startSize
                    && memcmp(stream.constData() + layoutEnd, sectionStart, startSize) == 0))) {
            end = layoutEnd;
            return true;
        }
    }
    const int next = stream.indexOf(sectionStart, typePos);
    end = next < 0 ? stream.size() : next;
    return true;
}

} // namespace

void AllData::parseDump(QByteArray &stream)
{
    int pos = 0;
    int typePos = 0;
    int end = 0;
    while (nextSection(stream, pos, typePos, end)) {
        if (end > typePos)
            parseSection(stream.mid(typePos, end - typePos));
        pos = end;
    }
    stream.clear();
}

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

void AllData::parseSection(QByteArray section)
{
    if (section.isEmpty())
        return;
    const quint8 wire = quint8(section.at(0));
    qCDebug(lcCodec) << "buf" << section.size() << "测试总数据" << Qt::hex << wire;
    section.remove(0, 1);
    const Body body{reinterpret_cast<const uchar *>(section.constData()), section.size()};
    const int extent = sectionExtent(wire, body);
    if (extent < 0)
        return;  // too short, malformed or unknown

    Guard guard;
    switch (wire) {
    case WireType::firCoefficients:
        // Judged again under the lock: the FIR modes decide the layout.
        if (coefficientExtent(body) >= 0)
            applyCoefficients(body);
        return;
    case WireType::presetName: {
        const int slot = body.u8(0);
        // The slot as the device counts it, 0 to 31: the number the save sends.
        if (slot < ModelLimits::presetSlots)
            presetNames[slot] = QString::fromUtf8(section.constData() + 2, body.u8(1));
        return;
    }
    case WireType::deviceId:
        deviceId = quint8(body.u8(0));
        return;
    case WireType::online:
        currentMode = quint8(body.u8(0));
        return;
    case WireType::link:
        applyLinkGroup(body);
        return;
    case WireType::generator:
        generatorType = quint8(body.u8(3));
        generatorFrequency = quint16(body.u16(4));
        sweepTime = quint8(body.u8(6));
        return;
    default:
        break;
    }

    if (!headerFitsArrays(wire, body))
        return;
    const int type = body.u8(0);
    const int first = body.u8(1);
    const int last = body.u8(2);
    const int perChannel = bytesPerChannel(wire, body);
    int pos = headerSize(wire);
    for (int number = first; number <= last; ++number, pos += perChannel) {
        if (ChannelRecord *record = recordOf(type, number))
            applyChannel(wire, body, pos, type, number, *record);
    }
}

void AllData::parseFirParams(const QByteArray &record, int channel)
{
    if (record.size() < firRecordSize || channel < 0 || channel >= ChannelIndex::tableSize)
        return;
    const Body body{reinterpret_cast<const uchar *>(record.constData()) + 8, firRecordSize - 8};
    Guard guard;
    FirBlock &fir = channels[channel].fir;
    fir.mode = quint8(body.u8(0));
    fir.taps = quint16(body.u16(1));
    fir.window = quint8(body.u8(3));
    fir.lowFreq = body.u16(4);
    fir.highFreq = body.u16(6);
    fir.attenuation = quint8(body.u8(8));
}

void AllData::readInt32BE(const QByteArray &bytes, qint32 *values, int count)
{
    const int available = qMin(count, bytes.size() / 4);
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < available; ++i, data += 4)
        values[i] = qint32(quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3]);
}

void AllData::readInt32BE(const QByteArray &bytes, float *values, int count)
{
    const int available = qMin(count, bytes.size() / 4);
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < available; ++i, data += 4) {
        const quint32 bits = quint32(data[0]) << 24 | quint32(data[1]) << 16 | quint32(data[2]) << 8 | data[3];
        memcpy(&values[i], &bits, sizeof bits);
    }
}
