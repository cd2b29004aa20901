/*
 * Holds the ordered table of sections and answers lookups by walking it. The bytes that identify
 * an entry are built in one place from its direction, selectors and band count, and recognising a
 * section compares its body with those same bytes, so a change to the header format reaches both
 * uses. The table is constant, so calls share no changing state.
 */
#include "core/projectsections.h"

#include "core/alldata.h"

#include <cstring>

namespace ProjectSections {

namespace {

using namespace WireType;
constexpr quint8 in = ChannelIndex::typeInput;
constexpr quint8 out = ChannelIndex::typeOutput;
constexpr quint8 gen = ChannelIndex::typeGenerator;

constexpr Section of(quint8 wire, quint8 direction)
{
    return {wire, direction, -1, -1};
}
constexpr Section column(int c)
{
    return {matrix, in, 1, c};
}

// Entries 0 to 28 are the whole state, 29 the coefficients, 30 and 31 the names. Adding or moving
// an entry shifts what the header's index constants point at.
constexpr std::array<Section, projectFileCount> sections = {{
    of(gain, in), of(gain, out), of(gain, gen),
    of(mute, in), of(mute, out), of(mute, gen),
    of(peq, in), of(peq, out),
    of(comp, out),
    of(gate, in),
    of(delay, in), of(delay, out),
    of(phase, in), of(phase, out),
    column(0), column(1), column(2), column(3), column(4), column(5), column(6), column(7),
    {matrix, out, gen, 0},  // the generator row
    of(geq, in),
    of(deq, in),
    of(generator, gen),
    of(delayBypass, in), of(delayBypass, out),
    of(firParams, out),
    // The project file only.
    of(firCoefficients, out),
    of(names, in), of(names, out),
}};

static_assert(sections[firParamsIndex].wire == firParams && sections[wholeStateCount].wire == firCoefficients,
              "the whole-state write ends with the FIR parameters, the coefficients follow");

} // namespace

const std::array<Section, projectFileCount> &projectFile()
{
    return sections;
}

int bandCountByte(quint8 wire, int direction)
{
    switch (wire) {
    case peq: return direction == gen ? -1 : ModelLimits::peqBands;
    case geq: return direction == in ? ModelLimits::bandsPerBlock : -1;
    case deq: return direction == in ? ModelLimits::deqBands : -1;
    default: return -1;
    }
}

QByteArray head(const Section &section)
{
    if (section.wire == firCoefficients)
        return QByteArray();
    QByteArray bytes = AllData::sectionHeader(section.direction, section.b, section.c);
    const int count = bandCountByte(section.wire, section.direction);
    if (count >= 0)
        bytes.append(char(count));
    return bytes;
}

int indexOf(quint8 wire, const SectionLayout::Body &body)
{
    for (int k = 0; k < projectFileCount; ++k) {
        if (sections[k].wire != wire)
            continue;
        const QByteArray expected = head(sections[k]);
        // The size test comes first so that memcmp stays within a short body. Entries of one type
        // differ in their heads, as the matrix columns do in their column byte. The coefficients'
        // empty head matches a body of any content.
        if (expected.size() <= body.size && memcmp(body.data, expected.constData(), size_t(expected.size())) == 0)
            return k;
    }
    return -1;
}

bool takenByLoad(quint8 wire)
{
    // The type alone decides: a section whose head matches no entry still counts as taken if its
    // type is listed.
    for (const Section &section : sections) {
        if (section.wire == wire)
            return true;
    }
    return false;
}

} // namespace ProjectSections
