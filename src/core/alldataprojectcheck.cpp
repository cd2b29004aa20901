// A read-only look at a project body before the parser writes it into the
// state model: the body is cut into sections exactly as parseDump cuts it,
// and each section must be whole and fit the model's arrays.

#include "core/alldata.h"

#include <cstring>

namespace {

const char sectionStart[] = "\xF0\xF1\xF2";
constexpr int startSize = 3;
constexpr int nameSlotSize = 10;
constexpr int usedLinkLists = 12;  // the lists the parser fills
constexpr int inputCount = ChannelIndex::firstOutput - ChannelIndex::firstInput;

using Modes = quint8[ModelLimits::outputs];

struct Body
{
    const uchar *data;
    int size;

    int u8(int pos) const { return data[pos]; }
    int u16(int pos) const { return (data[pos] << 8) | data[pos + 1]; }
};

bool known(quint8 wire)
{
    switch (wire) {
    case WireType::gain: case WireType::mute: case WireType::peq: case WireType::comp:
    case WireType::gate: case WireType::delay: case WireType::phase: case WireType::param09:
    case WireType::matrix: case WireType::geq: case WireType::deq: case WireType::names:
    case WireType::delayBypass: case WireType::firParams: case WireType::firCoefficients:
    case WireType::presetName: case WireType::deviceId: case WireType::online:
    case WireType::link: case WireType::generator:
        return true;
    default:
        return false;
    }
}

bool hasChannelHeader(quint8 wire)
{
    switch (wire) {
    case WireType::firCoefficients: case WireType::presetName: case WireType::deviceId:
    case WireType::online: case WireType::link: case WireType::generator:
        return false;
    default:
        return known(wire);
    }
}

// The layout rules of the parser, the FIR modes given instead of read.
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

int bytesPerChannel(quint8 wire, const Body &body)
{
    switch (wire) {
    case WireType::gain: case WireType::mute: case WireType::phase: case WireType::param09:
    case WireType::delayBypass: case WireType::matrix:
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

// Body bytes of D5 for the outputs in mode 5, or -1 when the body ends early.
// `largest` gets the largest count it announces.
int coefficientExtent(const Body &body, const Modes &modes, int *largest = nullptr)
{
    int pos = 0;
    for (int k = 0; k < ModelLimits::outputs; ++k) {
        if (modes[k] != 5)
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

int sectionExtent(quint8 wire, const Body &body, const Modes &modes)
{
    const auto fits = [&body](int extent) { return extent <= body.size ? extent : -1; };
    switch (wire) {
    case WireType::firCoefficients:
        return coefficientExtent(body, modes);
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
    if (!hasChannelHeader(wire))
        return -1;
    const int head = headerSize(wire);
    if (body.size < head)
        return -1;
    const int first = body.u8(1);
    const int last = body.u8(2);
    if (last < first)
        return -1;
    return fits(head + (last - first + 1) * bytesPerChannel(wire, body));
}

bool startsAt(const QByteArray &bytes, int pos)
{
    return bytes.size() - pos >= startSize && memcmp(bytes.constData() + pos, sectionStart, startSize) == 0;
}

// The bytes from pos to the end are the first bytes of a section start.
bool startCutShort(const QByteArray &bytes, int pos)
{
    const int left = bytes.size() - pos;
    return left > 0 && left < startSize && memcmp(bytes.constData() + pos, sectionStart, size_t(left)) == 0;
}

bool channelExists(int type, int number)
{
    return (type == ChannelIndex::typeInput && number < inputCount)
           || (type == ChannelIndex::typeOutput && number < ModelLimits::outputs);
}

// Whether the addresses and counts of a whole section fit the model. Sets
// `at` to the position of the fault within the body.
ProjectBodyCheck::Verdict fitsModel(quint8 wire, const Body &body, const Modes &modes, int &at)
{
    using V = ProjectBodyCheck;
    switch (wire) {
    case WireType::firCoefficients: {
        int largest = 0;
        coefficientExtent(body, modes, &largest);
        at = 0;
        return largest > ModelLimits::coefficientsPerOutput ? V::CountBeyondModel : V::Valid;
    }
    case WireType::presetName:
        at = 0;
        return body.u8(0) < ModelLimits::presetSlots ? V::Valid : V::CountBeyondModel;
    case WireType::link:
        at = 0;
        if (body.u8(0) >= usedLinkLists)
            return V::CountBeyondModel;
        for (int k = 0; k < body.u8(1); ++k) {
            at = 2 + 2 * k;
            if (!channelExists(body.u8(at), body.u8(at + 1)))
                return V::AddressBeyondModel;
        }
        return V::Valid;
    case WireType::deviceId:
    case WireType::online:
    case WireType::generator:
        return V::Valid;
    default:
        break;
    }

    const int type = body.u8(0);
    const int last = body.u8(2);
    at = 0;
    const bool addresses = channelExists(type, last)
                           || (type == ChannelIndex::typeGenerator && last == 0);
    if (!addresses)
        return V::AddressBeyondModel;
    at = 3;
    switch (wire) {
    case WireType::peq:
    case WireType::geq:
        return body.u8(3) <= ModelLimits::bandsPerBlock ? V::Valid : V::CountBeyondModel;
    case WireType::deq:
        return body.u8(3) <= ModelLimits::deqBands ? V::Valid : V::CountBeyondModel;
    case WireType::matrix:
        at = 4;
        return type == ChannelIndex::typeOutput || body.u8(4) < ModelLimits::outputs ? V::Valid
                                                                                     : V::CountBeyondModel;
    default:
        return V::Valid;
    }
}

// The FIR modes that a D4 section leaves behind for the D5 section.
void followFirModes(const Body &body, Modes &modes)
{
    if (body.u8(0) != ChannelIndex::typeOutput)
        return;
    const int first = body.u8(1);
    for (int number = first; number <= body.u8(2); ++number)
        modes[number] = quint8(body.u8(3 + 9 * (number - first)));
}

ProjectBodyCheck check(const QByteArray &bytes, Modes &modes)
{
    ProjectBodyCheck result;
    const auto fail = [&result](ProjectBodyCheck::Verdict verdict, int at) {
        result.verdict = verdict;
        result.offset = at;
        return result;
    };
    const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
    const int size = bytes.size();
    int pos = 0;
    while (pos < size) {
        // After the first section the parser's cuts always end at a start or at the end.
        if (!startsAt(bytes, pos))
            return fail(startCutShort(bytes, pos) ? ProjectBodyCheck::SectionCutShort
                                                  : ProjectBodyCheck::NoSectionStart,
                        pos);
        const int typePos = pos + startSize;
        if (typePos == size)
            return fail(ProjectBodyCheck::SectionCutShort, pos);
        const quint8 wire = data[typePos];

        // Where the parser ends this section: where its layout ends, when a
        // start or the end follows; else at the next start.
        const Body rest{data + typePos + 1, size - typePos - 1};
        const int extent = sectionExtent(wire, rest, modes);
        const int layoutEnd = typePos + 1 + extent;
        int end = 0;
        const bool whole = extent >= 0 && (layoutEnd == size || startsAt(bytes, layoutEnd));
        if (whole) {
            end = layoutEnd;
        } else {
            const int next = bytes.indexOf(sectionStart, typePos);
            end = next < 0 ? size : next;
        }
        if (end == typePos)
            return fail(ProjectBodyCheck::SectionCutShort, pos);  // a start without a type

        ProjectBodyCheck::Section section;
        section.typePos = typePos;
        section.end = end;
        section.wire = wire;
        section.known = known(wire);
        if (!section.known) {  // skipped by the parser, as a file of another version may hold
            result.sections << section;
            pos = end;
            continue;
        }

        const Body body{data + typePos + 1, end - typePos - 1};
        if (!whole) {
            const int own = sectionExtent(wire, body, modes);
            if (own >= 0) {
                const int tail = typePos + 1 + own;
                return fail(end == size && startCutShort(bytes, tail) ? ProjectBodyCheck::SectionCutShort
                                                                      : ProjectBodyCheck::SectionOverlong,
                            tail);
            }
            if (hasChannelHeader(wire) && body.size >= headerSize(wire) && body.u8(2) < body.u8(1))
                return fail(ProjectBodyCheck::BadHeader, typePos + 1);
            return fail(ProjectBodyCheck::SectionCutShort, pos);
        }

        int at = 0;
        const ProjectBodyCheck::Verdict fits = fitsModel(wire, body, modes, at);
        if (fits != ProjectBodyCheck::Valid)
            return fail(fits, typePos + 1 + at);
        if (wire == WireType::firParams)
            followFirModes(body, modes);
        result.sections << section;
        pos = end;
    }
    return result;
}

} // namespace

ProjectBodyCheck AllData::checkProjectBody(const QByteArray &body)
{
    Modes modes;
    {
        Guard guard;
        for (int k = 0; k < ModelLimits::outputs; ++k)
            modes[k] = channels[ChannelIndex::firstOutput + k].fir.mode;
    }
    return check(body, modes);
}

ProjectBodyCheck AllData::checkProjectBody(const QByteArray &body, const quint8 (&outputFirModes)[ModelLimits::outputs])
{
    Modes modes;
    memcpy(modes, outputFirModes, sizeof modes);
    return check(body, modes);
}

const char *ProjectBodyCheck::verdictName(Verdict verdict)
{
    switch (verdict) {
    case Valid: return "valid";
    case NoSectionStart: return "no section start";
    case SectionCutShort: return "section cut short";
    case SectionOverlong: return "section overlong";
    case BadHeader: return "bad header";
    case AddressBeyondModel: return "address beyond the model";
    case CountBeyondModel: return "count beyond the model";
    }
    return "?";
}
