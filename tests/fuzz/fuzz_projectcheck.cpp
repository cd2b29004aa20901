// Project bodies through the check and the load. The first byte picks the
// form of the rest (byte 1: the outputs in FIR mode 5 of the state a load
// starts from, byte 2: its seed; an odd seed gives values beyond the
// controls' ranges):
//   0  the rest is the body;
//   1  the body is the program's dump of that state, changed by the edits
//      that follow, three bytes each (position high, low, new byte);
//   2  the body is the dump of a state built from the input (byte 3 counts
//      writes of four bytes each: any byte into the record, EQ block, FIR
//      block or global it picks, band counts and coefficient patterns too),
//      with sections the parser ignores put between its sections (the rest:
//      each a kind, a place and its bytes).
//
// The oracle: a body the check accepts cuts into the sections the parser
// cuts (reading it as a file reads, no output in coefficient mode before
// the file's FIR parameters), and loads into the model the parser makes of
// the sections a load takes, a model whose coefficients are all finite
// numbers; the values a load sends nothing for stay. Saved, that model
// gives a body the check accepts; where each section a load takes is one of
// the save's, once, the saved body holds each of them byte for byte but for
// what the parser normalises (a dynamic band's bypass; a name slot, of
// which the whole UTF-8 characters are kept); and that saved body, opened
// over another state, gives the same model again. A body the check refuses
// changes nothing. And the other half: a built body is accepted exactly when
// the coefficients its state saves are all finite, and the sections put in
// change nothing of what it loads.
//
// The reading of the structure alone (what the device's answers get) gives
// the check's verdict where the check finds no coefficient that is no
// number; where it finds one, it reads on and refuses only a broken
// structure behind it. A built body, whatever its values, is whole so read,
// and so is the device's dump that carries it.
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/projectsections.h"
#include "core/replystructure.h"
#include "core/sectionlayout.h"

#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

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

// Whether every coefficient a save of the model carries is a finite number.
bool savesFiniteCoefficients()
{
    AllData::Guard guard;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        const FirBlock &fir = AllData::channels[i].fir;
        const int count = qMin<int>(fir.coefCount, ModelLimits::coefficientsPerOutput);
        for (int k = 0; fir.mode == 5 && k < count; ++k) {
            if (!std::isfinite(fir.coefficients[k]))
                return false;
        }
    }
    return true;
}

QByteArray body()
{
    return AllData::fullStateDump().mid(1);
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

// The sections a load takes of a valid body by their entry in the save's
// list, a dynamic band's bypass as the parser keeps it; false when one is
// none of the save's or a second one of an entry.
bool byEntry(const QByteArray &body, const ProjectBodyCheck &check, QVector<QByteArray> &sections)
{
    sections = QVector<QByteArray>(ProjectSections::projectFileCount);
    for (const ProjectBodyCheck::Section &s : check.sections) {
        if (!s.taken)
            continue;
        const int index = ProjectSections::indexOf(s.wire, SectionLayout::Body::of(body, s.typePos + 1, s.end));
        if (index < 0 || !sections[index].isEmpty())
            return false;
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
    return true;
}

void requireSameSections(const QByteArray &saved, const QByteArray &body, const ProjectBodyCheck &check)
{
    QVector<QByteArray> was;
    if (!byEntry(body, check, was))
        return;  // what foreign or repeated sections make of the model: the parser's comparison
    QVector<QByteArray> now;
    require(byEntry(saved, AllData::checkProjectBody(saved), now));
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
    return body();
}

// The parser's reading of a body as a file reads: from the state the load
// starts from, but with no output in coefficient mode, each section cut as
// the one before it left the model, those a load takes applied. The cuts
// must be the check's.
void parseAsTheLoad(const QByteArray &body, const ProjectBodyCheck &check)
{
    {
        AllData::Guard guard;
        for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
            AllData::channels[i].fir.mode = 0;
    }
    QByteArray stream = body;
    int k = 0;
    for (QByteArray s = AllData::takeSection(stream); !s.isEmpty(); s = AllData::takeSection(stream), ++k) {
        require(k < check.sections.size());
        const ProjectBodyCheck::Section &c = check.sections.at(k);
        require(s == body.mid(c.typePos, c.end - c.typePos));
        if (ProjectSections::takenByLoad(quint8(s.at(0))))
            AllData::parseSection(s);
    }
    require(k == check.sections.size());
}

// ---- form 2: a state built from the input, and sections the parser ignores

struct Region
{
    void *at;
    int size;
};

// Where a write lands: 0 to 12 a record's values (its bytes up to the link
// group, its dynamics, its three EQ blocks, its FIR block), 13 the globals.
QVector<Region> regionsOf(int target)
{
    if (target > ChannelIndex::generator)
        return {{&AllData::generatorType, 1},  {&AllData::generatorLevel, 1}, {&AllData::generatorMute, 1},
                {&AllData::sweepTime, 1},      {&AllData::generatorFrequency, 2},
                {AllData::generatorRouting, 8}};
    ChannelRecord &r = AllData::channels[target];
    const int values = int(reinterpret_cast<char *>(&r.linkGroup) - reinterpret_cast<char *>(&r.gain));
    return {{&r.gain, values},           {r.deqDynamics, int(sizeof r.deqDynamics)},
            {&r.peq, int(sizeof r.peq)}, {&r.deq, int(sizeof r.deq)},
            {&r.geq, int(sizeof r.geq)}, {&r.fir, int(sizeof r.fir)}};
}

void writeByte(int target, int position, quint8 value)
{
    const QVector<Region> regions = regionsOf(target);
    int total = 0;
    for (const Region &region : regions)
        total += region.size;
    int at = position % total;
    for (const Region &region : regions) {
        if (at < region.size) {
            memcpy(static_cast<char *>(region.at) + at, &value, 1);
            return;
        }
        at -= region.size;
    }
}

// The input's bytes from `pos`, `count` of them, repeated where they run out.
QByteArray taken(const uint8_t *data, size_t size, size_t &pos, int count)
{
    QByteArray out;
    for (int k = 0; k < count; ++k)
        out.append(char(pos < size ? data[pos++] : k * 37));
    return out;
}

// A whole section the parser ignores, of the kind the byte picks: a type
// the load skips (preset name, link list, device id, current preset,
// parameter 09), an unknown type, or channels, bands or a column beyond the
// model's.
QByteArray ignoredSection(quint8 kind, const uint8_t *data, size_t size, size_t &pos)
{
    using CodecFixture::bytes;
    const QByteArray s = bytes({0xF0, 0xF1, 0xF2});
    const auto next = [&]() { return quint8(pos < size ? data[pos++] : 0); };
    switch (kind % 9) {
    case 0: {
        const quint8 slot = next(), length = next();
        return s + bytes({0xDA, slot, length}) + taken(data, size, pos, length);
    }
    case 1: {
        const quint8 list = next(), count = next() % 8;
        return s + bytes({0xF9, list, count}) + taken(data, size, pos, 2 * count);
    }
    case 2: return s + bytes({0xDC, next()});
    case 3: return s + bytes({0xF0, next()});
    case 4: {
        const quint8 type = next(), first = next() % 248, count = next() % 8;
        return s + bytes({0x09, type, first, first + count}) + taken(data, size, pos, count + 1);
    }
    case 5: {
        quint8 type = next();
        if (SectionLayout::layoutOf(type))
            type = 0x77;
        QByteArray rest = taken(data, size, pos, next() % 16);
        rest.replace('\xF0', '\x00');  // no section start inside
        return s + char(type) + rest;
    }
    case 6: {  // a channel beyond its direction: a fifth input, a ninth output, a second generator
        const quint8 type = next() % 3;
        const int direction = type == 2 ? ChannelIndex::typeGenerator : type;
        const int first = (direction == 0 ? 4 : direction == 1 ? 8 : 1) + next() % 4;
        return s + bytes({0x01, direction, first, first}) + taken(data, size, pos, 1);
    }
    case 7: {  // more bands than the arrays hold
        static constexpr quint8 wires[] = {WireType::peq, WireType::geq, WireType::deq};
        const quint8 wire = wires[next() % 3];
        const int largest = wire == WireType::deq ? ModelLimits::deqBands : ModelLimits::bandsPerBlock;
        const int count = largest + 1 + next() % 4;
        const int perChannel = wire == WireType::peq ? 7 + 6 * count : wire == WireType::geq ? 1 + 5 * count : 12 * count;
        return s + bytes({wire, 0x00, 0x00, 0x00, count}) + taken(data, size, pos, perChannel);
    }
    default: {  // a matrix column beyond the eighth
        const quint8 row = next(), column = quint8(8 + next() % 248);
        return s + bytes({0x21, 0x00, 0x00, 0x03, row, column}) + taken(data, size, pos, 4);
    }
    }
}

// The positions in a saved body where one section ends and the next begins.
QVector<int> boundaries()
{
    QVector<int> out{0};
    for (const ProjectSections::Section &section : ProjectSections::projectFile())
        out << out.last() + AllData::sectionPacket(section.wire, section.direction, section.b, section.c).size();
    return out;
}

// A dump of the state the writes build, and that dump with the sections
// the rest asks for put in; the model holds the built state.
void builtBody(const uint8_t *data, size_t size, QByteArray &plain, QByteArray &withIgnored)
{
    size_t pos = 3;
    const int writes = pos < size ? data[pos++] : 0;
    {
        AllData::Guard guard;
        for (int w = 0; w < writes && pos + 3 < size; ++w, pos += 4)
            writeByte(data[pos] % 14, data[pos + 1] << 8 | data[pos + 2], data[pos + 3]);
    }
    QVector<int> ends;
    {
        AllData::Guard guard;  // the dump and its boundaries of one state
        plain = body();
        ends = boundaries();
    }
    require(ends.last() == plain.size());
    withIgnored = plain;
    QVector<QPair<int, QByteArray>> inserts;
    while (pos + 1 < size) {
        const quint8 kind = data[pos++];
        const int at = ends[data[pos++] % ends.size()];
        inserts << qMakePair(at, ignoredSection(kind, data, size, pos));
    }
    // From the last place to the first, so that each place stays where it was.
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const QPair<int, QByteArray> &a, const QPair<int, QByteArray> &b) { return a.first > b.first; });
    for (const auto &insert : qAsConst(inserts))
        withIgnored.insert(insert.first, insert.second);
}

// The reading of the structure alone against the check's verdict.
void requireStructureReadAsTheCheck(const QByteArray &body, const ProjectBodyCheck &check, bool built)
{
    const ProjectBodyCheck structure = AllData::checkBodyStructure(body);
    require(structure.verdict != ProjectBodyCheck::NonFiniteCoefficient);
    if (check.verdict == ProjectBodyCheck::NonFiniteCoefficient)
        require(structure.valid() || structure.offset > check.offset);
    else
        require(structure.verdict == check.verdict && structure.offset == check.offset);
    if (built)
        require(structure.valid());
    if (SectionLayout::startsAt(body, 0)) {
        const bool whole = structure.valid() || structure.verdict == ProjectBodyCheck::MissingSection;
        require(ReplyStructure::whole(QByteArray::fromHex("f200") + body) == whole);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int form = data[0] % 3;
    const int seed = data[2] % 16;
    const QByteArray base = baseState(data[1], seed);
    QByteArray body;
    QByteArray plain;
    bool builtFinite = true;
    if (form == 0) {
        body = QByteArray(reinterpret_cast<const char *>(data) + 1, int(size) - 1);
    } else if (form == 1) {
        body = base;
        for (size_t k = 3; k + 2 < size; k += 3)
            body[(data[k] << 8 | data[k + 1]) % body.size()] = char(data[k + 2]);
    } else {
        builtBody(data, size, plain, body);
        builtFinite = savesFiniteCoefficients();
        baseState(data[1], seed);
    }

    const QStringList kept = CodecFixture::valuesTheLoadKeeps();
    const ProjectBodyCheck check = AllData::checkProjectBody(body);
    if (form == 2)
        require(check.valid() == builtFinite);
    requireStructureReadAsTheCheck(body, check, form == 2);
    if (!check.valid()) {
        require(!AllData::loadProjectBody(body));
        require(AllData::fullStateDump().mid(1) == base);
        return 0;
    }

    parseAsTheLoad(body, check);
    const QByteArray parsed = AllData::fullStateDump().mid(1);

    // The load, from the same start; then the save of what it gave, and
    // that file opened over another state.
    baseState(data[1], seed);
    require(AllData::loadProjectBody(body));
    requireFiniteCoefficients();
    require(CodecFixture::valuesTheLoadKeeps() == kept);
    const QByteArray saved = AllData::fullStateDump().mid(1);
    require(saved == parsed);
    require(AllData::checkProjectBody(saved).valid());
    requireSameSections(saved, body, check);
    if (form == 2) {  // the sections put in change nothing
        baseState(data[1], seed);
        require(AllData::loadProjectBody(plain));
        require(AllData::fullStateDump().mid(1) == saved);
    }
    baseState(quint8(~data[1]), seed + 1);
    require(AllData::loadProjectBody(saved));
    require(AllData::fullStateDump().mid(1) == saved);
    return 0;
}
