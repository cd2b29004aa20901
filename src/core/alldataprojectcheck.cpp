// A read-only look at a project body before the parser writes it into the
// state model: the body is cut into sections exactly as parseDump cuts it,
// and each section must be whole and fit the model's arrays.

#include "core/alldata.h"
#include "core/sectionlayout.h"

#include <algorithm>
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

ProjectBodyCheck check(const QByteArray &bytes, Modes &modes)
{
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
        if (wire == WireType::firParams)
            followFirModes(*layout, body, modes);
        result.sections << section;
        pos = end;
    }
    return result;
}

} // namespace

ProjectBodyCheck AllData::checkProjectBody(const QByteArray &body)
{
    Modes modes = SectionLayout::currentFirModes();
    return check(body, modes);
}

ProjectBodyCheck AllData::checkProjectBody(const QByteArray &body, const quint8 (&outputFirModes)[ModelLimits::outputs])
{
    Modes modes;
    std::copy(std::begin(outputFirModes), std::end(outputFirModes), modes.begin());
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
