// A read-only look at a project body before the parser writes it into the
// state model: the body is cut into sections exactly as the load cuts it,
// and each section must be one the parser reads whole, by the layout it
// reads it with. Whatever the parser then takes or ignores of a whole
// section (a channel, slot, list or count beyond the model's) is its own
// affair, so the two cannot disagree. Besides, a FIR coefficient the
// parser would keep must be a finite number, and the sections the save
// writes must all be there (a file cut between two sections is no whole
// project).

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

bool finite(quint32 bits)
{
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// The position within a whole coefficient body of the first value the
// parser keeps that is an infinity or not a number, -1 when there is none;
// `outputs` gets every output whose table holds one.
int firstNonFinite(const Body &body, const Modes &modes, QVector<int> &outputs)
{
    int first = -1;
    for (const SectionLayout::CoefficientTable &table : SectionLayout::coefficientTables(body, modes)) {
        for (int k = 0; k < table.kept; ++k) {
            const int pos = table.pos + 4 * k;
            if (finite(SectionLayout::coefficientBits(body, pos)))
                continue;
            if (first < 0)
                first = pos;
            outputs << table.output;
            break;
        }
    }
    return first;
}

ProjectBodyCheck check(const QByteArray &bytes, bool finiteCoefficients)
{
    // A file's coefficients follow its own FIR parameters: before them no
    // output is in coefficient mode, so the modes of the model never decide
    // how a file reads.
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
        section.firModes = modes;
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

        if (finiteCoefficients && wire == WireType::firCoefficients) {
            const int at = firstNonFinite(body, modes, result.nonFiniteOutputs);
            if (at >= 0)
                return fail(ProjectBodyCheck::NonFiniteCoefficient, typePos + 1 + at);
        }
        if (section.taken) {
            const int index = ProjectSections::indexOf(wire, body);
            if (index >= 0)
                seen[size_t(index)] = true;
            if (wire == WireType::firParams)  // the load applies it before the sections after it
                SectionLayout::followFirModes(body, modes);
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
    return check(body, true);
}

ProjectBodyCheck AllData::checkBodyStructure(const QByteArray &body)
{
    return check(body, false);
}

const char *ProjectBodyCheck::verdictName(Verdict verdict)
{
    switch (verdict) {
    case Valid: return "valid";
    case NoSectionStart: return "no section start";
    case SectionCutShort: return "section cut short";
    case SectionOverlong: return "section overlong";
    case BadHeader: return "bad header";
    case NonFiniteCoefficient: return "a coefficient that is no finite number";
    case MissingSection: return "a section missing";
    }
    return "?";
}
