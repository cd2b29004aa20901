// Project bodies through the check and the load. The first byte picks the
// form of the rest: even, the rest is the body; odd, the body is the
// program's own dump of a state (byte 1: the outputs in FIR mode 5, byte 2:
// the seed; an odd seed gives values beyond the controls' ranges), changed
// by the edits that follow, three bytes each (position high, low, new byte).
//
// The oracle: a body the check accepts cuts into the sections the parser
// cuts, and loads into a model whose coefficients are all finite numbers (a
// body holding another is refused). Saved, that model gives a body the check
// accepts, holding each section of the first byte for byte but for what the
// parser normalises (a dynamic band's bypass; a name slot, of which the
// whole UTF-8 characters are kept); and that saved body, opened over another
// state, gives the same model again. A body the check refuses changes
// nothing.
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/projectsections.h"

#include <QTextCodec>

#include <cmath>
#include <cstdlib>

namespace {

void require(bool holds)
{
    if (!holds)
        abort();
}

void requireFiniteCoefficients()
{
    AllData::Guard guard;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        const FirBlock &fir = AllData::channels[i].fir;
        if (fir.mode != 5)
            continue;
        require(fir.coefCount <= ModelLimits::coefficientsPerOutput);
        for (int k = 0; k < fir.coefCount; ++k)
            require(std::isfinite(fir.coefficients[k]));
    }
}

// The bytes of a name slot before its first zero.
QByteArray slotText(const QByteArray &section, int pos)
{
    return QByteArray(section.constData() + pos, int(qstrnlen(section.constData() + pos, 10)));
}

bool wholeUtf8(const QByteArray &bytes)
{
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

// Whether `kept` is `from` with some of its bytes left off.
bool keptFrom(const QByteArray &kept, const QByteArray &from)
{
    int k = 0;
    for (int f = 0; f < from.size() && k < kept.size(); ++f) {
        if (from[f] == kept[k])
            ++k;
    }
    return k == kept.size();
}

// A name slot of the saved body against the first one's: whole UTF-8 taken
// from it, all of it when it was whole.
void requireNameKept(const QByteArray &saved, const QByteArray &first)
{
    require(saved.size() == first.size());
    for (int pos = 4; pos < first.size(); pos += 10) {
        const QByteArray was = slotText(first, pos);
        const QByteArray now = slotText(saved, pos);
        require(saved.mid(pos + now.size(), 10 - now.size()) == QByteArray(10 - now.size(), '\0'));
        require(wholeUtf8(now) && keptFrom(now, was));
        if (wholeUtf8(was))
            require(now == was);
    }
}

// The sections of a valid body by their entry in the save's list; a dynamic
// band's bypass as the parser keeps it.
QVector<QByteArray> byEntry(const QByteArray &body, const ProjectBodyCheck &check)
{
    QVector<QByteArray> sections(ProjectSections::projectFileCount);
    for (const ProjectBodyCheck::Section &s : check.sections) {
        if (!s.taken)
            continue;
        const int index = ProjectSections::indexOf(s.wire, SectionLayout::Body::of(body, s.typePos + 1, s.end));
        require(index >= 0 && sections[index].isEmpty());
        QByteArray section = body.mid(s.typePos, s.end - s.typePos);
        if (s.wire == WireType::deq) {
            for (int channel = 0; channel < 4; ++channel) {
                for (int b = 0; b < ModelLimits::deqBands; ++b) {
                    const int pos = 1 + 4 + 60 * channel + 8 * ModelLimits::deqBands + b;
                    section[pos] = section.at(pos) != 0 ? char(1) : char(0);
                }
            }
        }
        sections[index] = section;
    }
    return sections;
}

void requireSameSections(const QByteArray &saved, const QByteArray &body, const ProjectBodyCheck &check)
{
    const ProjectBodyCheck again = AllData::checkProjectBody(saved);
    require(again.valid());
    const QVector<QByteArray> now = byEntry(saved, again);
    const QVector<QByteArray> was = byEntry(body, check);
    for (int k = 0; k < ProjectSections::projectFileCount; ++k) {
        if (ProjectSections::projectFile()[size_t(k)].wire == WireType::names)
            requireNameKept(now[k], was[k]);
        else
            require(now[k] == was[k]);
    }
}

QByteArray baseState(quint8 mode5Outputs, int seed)
{
    CodecFixture::resetState();
    if (seed % 2 == 0)
        CodecFixture::fillWithinControls(seed);
    else
        CodecFixture::fillDistinct();  // beyond the controls, as a device may report
    AllData::Guard guard;
    for (int k = 0; k < ModelLimits::outputs; ++k) {
        FirBlock &fir = AllData::channels[ChannelIndex::firstOutput + k].fir;
        fir.mode = (mode5Outputs >> k) & 1 ? 5 : quint8((k + seed) % 5);
        fir.coefCount = quint16(qMin<int>(fir.coefCount, ModelLimits::coefficientsPerOutput));
    }
    return AllData::fullStateDump().mid(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int seed = data[2] % 16;
    const QByteArray base = baseState(data[1], seed);
    QByteArray body;
    if (data[0] % 2 == 0) {
        body = QByteArray(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    } else {
        body = base;
        for (size_t k = 3; k + 2 < size; k += 3)
            body[(data[k] << 8 | data[k + 1]) % body.size()] = char(data[k + 2]);
    }

    const ProjectBodyCheck check = AllData::checkProjectBody(body);
    if (!check.valid()) {
        require(!AllData::loadProjectBody(body));
        require(AllData::fullStateDump().mid(1) == base);
        return 0;
    }

    // The parser's cuts, each section applied before the next is cut.
    QByteArray stream = body;
    int k = 0;
    for (QByteArray s = AllData::takeSection(stream); !s.isEmpty(); s = AllData::takeSection(stream), ++k) {
        require(k < check.sections.size());
        const ProjectBodyCheck::Section &c = check.sections.at(k);
        require(s == body.mid(c.typePos, c.end - c.typePos));
        AllData::parseSection(s);
    }
    require(k == check.sections.size());

    // The load, from the same start; then the save of what it gave, and
    // that file opened over another state.
    baseState(data[1], seed);
    require(AllData::loadProjectBody(body));
    requireFiniteCoefficients();
    const QByteArray saved = AllData::fullStateDump().mid(1);
    requireSameSections(saved, body, check);
    baseState(quint8(~data[1]), seed + 1);
    require(AllData::loadProjectBody(saved));
    require(AllData::fullStateDump().mid(1) == saved);
    return 0;
}
