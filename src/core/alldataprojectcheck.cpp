// A read-only look at a project body before the parser writes it into the
// state model: the body is cut into sections exactly as parseDump cuts it;
// each section must be whole and fit the model's arrays, each section the
// save writes must be there once, and the others are skipped. The values
// are taken as the parser takes a device's dump, whatever the controls
// offer; only a FIR coefficient must be a finite number (no device sends
// another).

#include "core/alldata.h"
#include "core/projectsections.h"
#include "core/sectionlayout.h"

#include <array>
#include <cstring>

namespace {

using SectionLayout::Body;
using SectionLayout::Layout;
using Modes = SectionLayout::FirModes;
using SectionLayout::start;
using SectionLayout::startSize;

// The bytes from pos to the end are the first bytes of a section start.
bool startCutShort(const QByteArray &bytes, int pos)
{
    const int left = bytes.size() - pos;
    return left > 0 && left < startSize && memcmp(bytes.constData() + pos, start, size_t(left)) == 0;
}

// Whether the addresses and counts of a whole section fit the model. Sets
// `at` to the position of the fault within the body.
ProjectBodyCheck::Verdict fitsModel(const Layout &layout, const Body &body, const Modes &modes, int &at)
{
    using V = ProjectBodyCheck;
    at = 0;
    if (layout.shape == SectionLayout::Shape::Channels && !SectionLayout::inModel(body.u8(0), body.u8(2)))
        return V::AddressBeyondModel;
    if (!SectionLayout::boundHolds(layout, body)) {
        at = layout.boundAt;
        return V::CountBeyondModel;
    }
    switch (layout.wire) {
    case WireType::firCoefficients: {
        int largest = 0;
        SectionLayout::coefficientExtent(body, modes, &largest);
        return largest > ModelLimits::coefficientsPerOutput ? V::CountBeyondModel : V::Valid;
    }
    case WireType::link:
        for (int k = 0; k < body.u8(1); ++k) {
            at = 2 + 2 * k;
            if (!SectionLayout::isChannel(body.u8(at), body.u8(at + 1)))
                return V::AddressBeyondModel;
        }
        return V::Valid;
    default:
        return V::Valid;
    }
}

// The FIR modes that a D4 section leaves behind for the D5 section.
void followFirModes(const Layout &layout, const Body &body, Modes &modes)
{
    if (body.u8(0) != ChannelIndex::typeOutput)
        return;
    const int first = body.u8(1);
    for (int number = first; number <= body.u8(2); ++number)
        modes[number] = quint8(body.u8(layout.head + layout.unit * (number - first)));  // the mode comes first
}

// The position within a coefficient body of the first coefficient (of the
// outputs in mode 5, least significant byte first) that is an infinity or
// not a number; -1 when every one is finite. The body is whole.
int firstNonFinite(const Body &body, const Modes &modes)
{
    int pos = 0;
    for (quint8 mode : modes) {
        if (mode != 5)
            continue;
        const int count = body.u16(pos);
        pos += 2;
        for (int k = 0; k < count; ++k, pos += 4) {
            const int exponent = ((body.u8(pos + 3) & 0x7F) << 1) | (body.u8(pos + 2) >> 7);
            if (exponent == 0xFF)
                return pos;
        }
    }
    return -1;
}

// Whether a section the load takes is one of the save's, once, in a
// readable order, with finite coefficients.
ProjectBodyCheck::Verdict fitsProject(quint8 wire, const Body &body, const Modes &modes,
                                      std::array<bool, ProjectSections::projectFileCount> &seen, int &at)
{
    using V = ProjectBodyCheck;
    at = 0;
    const int index = ProjectSections::indexOf(wire, body);
    if (index < 0)
        return V::ForeignSection;
    if (seen[size_t(index)])
        return V::RepeatedSection;
    // Without the file's own FIR modes the coefficients would land on the
    // outputs the model's modes pick.
    if (wire == WireType::firCoefficients && !seen[size_t(ProjectSections::firParamsIndex)])
        return V::CoefficientsFirst;
    if (wire == WireType::firCoefficients) {
        at = firstNonFinite(body, modes);
        if (at >= 0)
            return V::NonFiniteCoefficient;
        at = 0;
    }
    seen[size_t(index)] = true;
    return V::Valid;
}

ProjectBodyCheck check(const QByteArray &bytes)
{
    // The coefficients are taken only after the file's own FIR parameters,
    // so the modes of the model never decide how a file reads.
    Modes modes{};
    std::array<bool, ProjectSections::projectFileCount> seen{};
    ProjectBodyCheck result;
    const auto fail = [&result](ProjectBodyCheck::Verdict verdict, int at) {
        result.verdict = verdict;
        result.offset = at;
        return result;
    };
    const int size = bytes.size();
    int pos = 0;
    while (pos < size) {
        // After the first section the parser's cuts always end at a start or at the end.
        if (!SectionLayout::startsAt(bytes, pos))
            return fail(startCutShort(bytes, pos) ? ProjectBodyCheck::SectionCutShort
                                                  : ProjectBodyCheck::NoSectionStart,
                        pos);
        const int typePos = pos + startSize;
        if (typePos == size)
            return fail(ProjectBodyCheck::SectionCutShort, pos);
        const quint8 wire = quint8(bytes.at(typePos));
        // Where the parser ends this section.
        const SectionLayout::Cut cut = SectionLayout::cut(bytes, typePos, modes);
        const int end = cut.end;
        if (end == typePos)
            return fail(ProjectBodyCheck::SectionCutShort, pos);  // a start without a type

        ProjectBodyCheck::Section section;
        section.typePos = typePos;
        section.end = end;
        section.wire = wire;
        const Layout *layout = SectionLayout::layoutOf(wire);
        section.known = layout != nullptr;
        section.taken = section.known && ProjectSections::takenByLoad(wire);
        if (!section.known) {  // skipped by the parser, as a file of another version may hold
            result.sections << section;
            pos = end;
            continue;
        }

        const Body body = Body::of(bytes, typePos + 1, end);
        if (!cut.whole) {
            const int own = SectionLayout::extent(wire, body, modes);
            if (own >= 0) {
                const int tail = typePos + 1 + own;
                return fail(end == size && startCutShort(bytes, tail) ? ProjectBodyCheck::SectionCutShort
                                                                      : ProjectBodyCheck::SectionOverlong,
                            tail);
            }
            if (layout->shape == SectionLayout::Shape::Channels && body.size >= layout->head
                && body.u8(2) < body.u8(1))
                return fail(ProjectBodyCheck::BadHeader, typePos + 1);
            return fail(ProjectBodyCheck::SectionCutShort, pos);
        }

        int at = 0;
        const ProjectBodyCheck::Verdict fits = fitsModel(*layout, body, modes, at);
        if (fits != ProjectBodyCheck::Valid)
            return fail(fits, typePos + 1 + at);
        if (section.taken) {
            const ProjectBodyCheck::Verdict fitting = fitsProject(wire, body, modes, seen, at);
            if (fitting != ProjectBodyCheck::Valid)
                return fail(fitting, typePos + 1 + at);
            if (wire == WireType::firParams)
                followFirModes(*layout, body, modes);
        }
        result.sections << section;
        pos = end;
    }
    for (bool there : seen) {
        if (!there)
            return fail(ProjectBodyCheck::MissingSection, size);
    }
    return result;
}

} // namespace

ProjectBodyCheck AllData::checkProjectBody(const QByteArray &body)
{
    return check(body);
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
    case ForeignSection: return "a section the save never writes";
    case RepeatedSection: return "a section repeated";
    case CoefficientsFirst: return "coefficients before the FIR parameters";
    case NonFiniteCoefficient: return "a coefficient that is no finite number";
    case MissingSection: return "a section missing";
    }
    return "?";
}
