/*
 * Feeds whole project bodies to AllData::checkProjectBody and AllData::loadProjectBody and holds
 * the results against what the device parser makes of the same bytes. A test sets values in the
 * static state model, takes a body from it with body(), changes or damages the bytes, and then
 * looks at the verdict and at the model. Two rules run through the tests: a check never changes
 * the model, and a refused load leaves it as it was. Since that model is shared, init() refills it
 * before each row, and tests refill it with another seed before a load so that a load without
 * effect would show.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/projectsections.h"

#include <QtTest>

#include <array>
#include <cstring>

using namespace CodecFixture;

namespace {

// Stands before each section in a body; the type byte follows it.
const QByteArray sectionStart = bytes({0xF0, 0xF1, 0xF2});

// The sections the parser cuts from a stream, read as parseDump reads them
// (each applied before the next is cut). Changes the state model.
QList<QByteArray> parserCuts(QByteArray stream)
{
    // The stream is a copy because takeSection removes what it returns; the caller's bytes stay
    // whole. An empty result ends the loop.
    QList<QByteArray> cuts;
    for (QByteArray s = AllData::takeSection(stream); !s.isEmpty(); s = AllData::takeSection(stream)) {
        cuts << s;
        AllData::parseSection(s);
    }
    return cuts;
}

// Cuts from the type byte to the end of the section, without the three start bytes. parserCuts
// returns the same shape, so the two lists can be compared directly.
QList<QByteArray> checkedCuts(const QByteArray &body, const ProjectBodyCheck &check)
{
    QList<QByteArray> cuts;
    for (const ProjectBodyCheck::Section &s : check.sections)
        cuts << body.mid(s.typePos, s.end - s.typePos);
    return cuts;
}

// Comparing verdicts through this makes a failed test print their names instead of numbers.
const char *name(ProjectBodyCheck::Verdict v)
{
    return ProjectBodyCheck::verdictName(v);
}

// The dump carries one byte ahead of its first section that is not part of a file's body.
QByteArray body()
{
    return AllData::fullStateDump().mid(1);
}

// Every output in FIR mode 5 with a full table.
void largestState()
{
    // The fill comes first because it sets FIR modes of its own, which the loop then overrides for
    // the outputs.
    fillWithinControls();
    AllData::Guard guard;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        AllData::channels[i].fir.mode = 5;
        AllData::channels[i].fir.coefCount = ModelLimits::coefficientsPerOutput;
    }
}

// Coefficients whose wire forms hold section starts, within one value and
// across two, and names cut to ten bytes.
void startsInDataState()
{
    // Values go out with the low byte first. Pattern 1 becomes F2 F0 F1 F2 and holds a start from
    // its second byte on; pattern 2 becomes F2 F1 F0 00, a start backwards. Patterns 3 and 4 are
    // neighbours, so F0 as the last byte of one meets F1 F2 at the head of the next. All four are
    // finite numbers and therefore pass the check.
    const struct
    {
        int index;
        quint32 bits;
    } patterns[] = {
        {1, 0xF2F1F0F2u},
        {2, 0x00F0F1F2u},
        {3, 0xF0000000u},  // F0 ends one value, F1 F2 begin the next
        {4, 0x7F00F2F1u},
    };
    fillWithinControls();
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &r = AllData::channels[i];
        // Seven characters of two bytes each; five of them fill the ten-byte slot.
        r.name = QStringLiteral("ÄÖÜäöüß");  // 14 UTF-8 bytes
        // The bits are copied, not converted, since a conversion from integer to float would give
        // other bytes.
        for (const auto &p : patterns)
            memcpy(&r.fir.coefficients[p.index], &p.bits, sizeof p.bits);
    }
}

// Where the section of the save's list at `index` lies in a body, from its
// start bytes to its end; begin -1 when there is none.
struct SectionSpan
{
    int begin = -1;
    int end = -1;
};

// Lets the checker cut the body instead of searching for start bytes, which may also occur inside
// data. It works on incomplete bodies too, as long as the wanted section is among those the check
// lists, and returns the first match.
SectionSpan findSection(const QByteArray &b, int index)
{
    const ProjectBodyCheck check = AllData::checkProjectBody(b);
    for (const ProjectBodyCheck::Section &s : check.sections) {
        // The body of a section begins after its type byte, and indexOf needs it as well as the
        // type to tell list entries apart.
        const SectionLayout::Body sectionBody = SectionLayout::Body::of(b, s.typePos + 1, s.end);
        // typePos is the type byte, so the start bytes begin three before it.
        if (s.taken && ProjectSections::indexOf(s.wire, sectionBody) == index)
            return {s.typePos - 3, s.end};
    }
    return {};
}

int sectionPos(const QByteArray &b, int index)
{
    return findSection(b, index).begin;
}

// Returns the section with its start bytes, ready to be inserted or appended elsewhere; an empty
// result means the body has none.
QByteArray sectionOf(const QByteArray &b, int index)
{
    const SectionSpan span = findSection(b, index);
    return span.begin < 0 ? QByteArray() : b.mid(span.begin, span.end - span.begin);
}

// Finds the first entry of the save's list with this type and direction, or -1. The result is the
// index that sectionPos and sectionOf expect.
int indexOfSection(quint8 wire, quint8 direction)
{
    const auto &list = ProjectSections::projectFile();
    for (int k = 0; k < int(list.size()); ++k) {
        if (list[size_t(k)].wire == wire && list[size_t(k)].direction == direction)
            return k;
    }
    return -1;
}

// A field a control edits, set in the state model; the dump then carries it.
// A device may report values beyond the control's range as well as within.
struct FieldCase
{
    const char *name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they write to
    // the static model and the caller holds the guard.
    void (*set)(int value);
    QVector<int> within;  // the ends of the control's range
    QVector<int> beyond;  // values the control does not offer
    // The DEQ band bypass uses this: 2 or 255 in the file comes back as 1.
    int (*stored)(int value) = nullptr;  // what the parser keeps of a value; null: the value
};

// Records 0 to 3 are the inputs and 4 to 11 the outputs, so record(5) is output 2 and record(11)
// is output 8. The caller holds the guard while it uses the reference.
ChannelRecord &record(int i)
{
    return AllData::channels[i];
}

// Keeps the exact bit pattern: 0x3F800000 becomes 1.0, and patterns that are no number can be made
// as well.
float floatOf(quint32 bits)
{
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

// The wire form of a coefficient, low byte first: 0xBF000000 gives 00 00 00 BF.
QByteArray le32(quint32 bits)
{
    return bytes({int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF), int(bits >> 24)});
}

// What the parser makes of the sections of sectionsTheParserIgnoresOrTakes,
// done to the model field by field.
using Edit = void (*)();
// The "edit" column of the data function is an index into this list, so the order matters; entry 0
// leaves the model alone and stands for sections that are ignored.
const std::array<Edit, 6> &edits()
{
    static const std::array<Edit, 6> list = {{
        [] {},
        [] {
            // Serves two rows: the gains sent again, and the section with a fifth input, whose
            // fifth value has no channel to go to.
            for (int i = 0; i < 4; ++i)
                record(i).gain = quint8(i + 1);
        },
        [] {
            // Inputs A and D keep their gains, since the section names only channels 1 to 2.
            record(1).gain = 2;
            record(2).gain = 3;
        },
        [] {
            // Mirrors the bytes of the row "ten parametric bands of input B": the frequencies
            // there have the high byte first, so 01 02 is 0x0102.
            EqBlock &peq = record(1).peq;
            peq.bypass = 1;
            peq.hpType = 2;
            peq.lpType = 3;
            peq.hpFreq = 0x0102;
            peq.lpFreq = 0x0304;
            // Bands from the eleventh on are not touched; a section with fewer bands leaves the
            // others as they were saved.
            for (int b = 0; b < 10; ++b) {
                peq.type[b] = 4;
                peq.gain[b] = 5;
                peq.q[b] = 0x20;
                peq.freq[b] = 0x0400 + b;
            }
        },
        [] {
            record(4).name = QStringLiteral("Left");
            record(5).name = QStringLiteral("Right");
        },
        [] {
            FirBlock &two = record(5).fir;
            // The section announces 601 values but a table keeps 600, so both the count and the
            // last value end there.
            two.coefCount = 600;
            for (int k = 0; k < 600; ++k)
                two.coefficients[k] = floatOf(0x3F800000u + quint32(k));
            // The second table of the section goes to output 8, the next output in coefficient
            // mode; the parser reaches it only if it has stepped over the 601st value of the
            // first.
            FirBlock &eight = record(11).fir;
            eight.coefCount = 2;
            eight.coefficients[0] = -0.5f;
            eight.coefficients[1] = 0.0f;
        },
    }};
    return list;
}

// clang-format off
const FieldCase fieldCases[] = {
    {"input gain", [](int v) { record(0).gain = quint8(v); }, {0, 92}, {93, 255}},
    {"output gain", [](int v) { record(11).gain = quint8(v); }, {0, 92}, {93, 255}},
    {"generator level", [](int v) { AllData::generatorLevel = quint8(v); }, {20, 86}, {0, 19, 87, 255}},
    {"input mute", [](int v) { record(1).mute = quint8(v); }, {0, 127}, {1, 126, 128, 255}},
    {"output mute", [](int v) { record(7).mute = quint8(v); }, {0, 127}, {1}},
    {"generator on/off", [](int v) { AllData::generatorMute = quint8(v); }, {0, 127}, {1, 255}},
    {"input phase", [](int v) { record(2).phase = quint8(v); }, {0, 127}, {1, 255}},
    {"output phase", [](int v) { record(10).phase = quint8(v); }, {0, 127}, {128}},
    {"input delay bypass", [](int v) { record(3).delayBypass = quint8(v); }, {0, 127}, {1}},
    {"output delay bypass", [](int v) { record(4).delayBypass = quint8(v); }, {0, 127}, {2}},
    {"input delay", [](int v) { record(0).delay = qint16(v); }, {0, 2500}, {2501, -1, 5000}},
    {"output delay", [](int v) { record(11).delay = qint16(v); }, {0, 5000}, {5001, -1}},
    {"PEQ bypass", [](int v) { record(1).peq.bypass = quint8(v); }, {0, 1}, {2, 127}},
    {"high-pass type", [](int v) { record(2).peq.hpType = quint8(v); }, {0, 7, 22}, {23, 255}},
    {"low-pass type", [](int v) { record(8).peq.lpType = quint8(v); }, {0, 22}, {23}},
    {"high-pass frequency", [](int v) { record(0).peq.hpFreq = v; }, {20, 20000}, {0, 19, 20001}},
    {"low-pass frequency", [](int v) { record(9).peq.lpFreq = v; }, {20, 20000}, {19, 20001, 65535}},
    {"PEQ band type", [](int v) { record(3).peq.type[14] = quint8(v); }, {0, 4}, {5, 255}},
    {"PEQ band gain", [](int v) { record(0).peq.gain[6] = qint16(v); }, {0, 600}, {601, -1}},
    {"output PEQ band gain", [](int v) { record(11).peq.gain[14] = qint16(v); }, {0, 600}, {601}},
    {"PEQ band Q", [](int v) { record(5).peq.q[0] = quint8(v); }, {3, 150}, {0, 2, 151}},
    {"PEQ band frequency", [](int v) { record(6).peq.freq[7] = v; }, {20, 20000}, {0, 19, 20001}},
    {"compressor sub-selector", [](int v) { record(4).comp[CompParam::sub1] = quint8(v); }, {0, 255}, {}},
    {"compressor threshold", [](int v) { record(5).comp[CompParam::threshold] = quint8(v); }, {85, 155}, {84, 156}},
    {"compressor ratio", [](int v) { record(6).comp[CompParam::ratio] = quint8(v); }, {0, 100}, {101, 255}},
    {"compressor attack", [](int v) { record(7).comp[CompParam::attack] = quint8(v); }, {0, 1, 250}, {251}},
    {"compressor release", [](int v) { record(8).comp[CompParam::release] = quint8(v); }, {0, 1, 250}, {251}},
    {"compressor gain", [](int v) { record(9).comp[CompParam::gain] = quint8(v); }, {68, 92}, {0, 67, 93}},
    {"compressor knee", [](int v) { record(10).comp[CompParam::mode] = quint8(v); }, {0, 2}, {3}},
    {"gate sub-selector", [](int v) { record(0).gate[GateParam::sub1] = quint8(v); }, {0, 255}, {}},
    {"gate level", [](int v) { record(1).gate[GateParam::level] = quint8(v); }, {0, 96}, {97}},
    {"gate attack", [](int v) { record(2).gate[GateParam::attack] = quint8(v); }, {0, 1, 250}, {251}},
    {"gate hold", [](int v) { record(3).gate[GateParam::hold] = quint8(v); }, {0, 1, 250}, {251}},
    {"gate release", [](int v) { record(0).gate[GateParam::release] = quint8(v); }, {0, 1, 250}, {251}},
    {"crosspoint", [](int v) { record(2).matrix[5] = quint8(v); }, {0, 1}, {2, 255}},
    {"generator crosspoint", [](int v) { AllData::generatorRouting[7] = quint8(v); }, {0, 1}, {2}},
    {"GEQ bypass", [](int v) { record(3).geq.bypass = quint8(v); }, {0, 1}, {2}},
    {"GEQ band gain", [](int v) { record(0).geq.gain[30] = qint16(v); }, {200, 600}, {199, 601, 0}},
    {"GEQ band Q", [](int v) { record(1).geq.q[4] = quint8(v); }, {3, 150}, {2, 151}},
    {"GEQ band frequency", [](int v) { record(2).geq.freq[0] = v; }, {20, 20000}, {19, 20001}},
    {"DEQ mode", [](int v) { record(0).deqDynamics[4][DeqParam::mode] = quint8(v); }, {1, 4}, {0, 5}},
    {"DEQ threshold", [](int v) { record(1).deqDynamics[0][DeqParam::threshold] = quint8(v); }, {100, 155},
     {99, 156}},
    {"DEQ band type", [](int v) { record(2).deq.type[2] = quint8(v); }, {0, 2}, {3}},
    {"DEQ maximum effect", [](int v) { record(3).deq.gain[1] = qint16(v); }, {400, 600}, {399, 601}},
    {"DEQ band Q", [](int v) { record(0).deq.q[3] = quint8(v); }, {3, 150}, {2, 151}},
    {"DEQ band frequency", [](int v) { record(1).deq.freq[4] = v; }, {20, 20000}, {19, 20001}},
    {"DEQ band bypass", [](int v) { record(2).deq.bandBypass[0] = quint8(v); }, {0, 1, 2, 255}, {},
     [](int v) { return v != 0 ? 1 : 0; }},
    {"DEQ ratio", [](int v) { record(3).deqDynamics[2][DeqParam::ratio] = quint8(v); }, {1, 10}, {0, 11}},
    {"DEQ attack", [](int v) { record(0).deqDynamics[1][DeqParam::attack] = quint8(v); }, {1, 250}, {0, 251}},
    {"DEQ release", [](int v) { record(1).deqDynamics[3][DeqParam::release] = quint8(v); }, {1, 250},
     {0, 251}},
    {"generator type", [](int v) { AllData::generatorType = quint8(v); }, {0, 3}, {4, 255}},
    {"generator frequency", [](int v) { AllData::generatorFrequency = quint16(v); }, {0, 20, 20000},
     {1, 19, 20001}},
    {"sweep time", [](int v) { AllData::sweepTime = quint8(v); }, {0, 2, 30}, {1, 31}},
    {"FIR mode", [](int v) { record(6).fir.mode = quint8(v); }, {0, 4, 5}, {6, 9, 255}},
    {"FIR taps", [](int v) { record(4).fir.taps = quint16(v); }, {256, 288, 512}, {0, 255, 257, 544}},
    {"FIR window", [](int v) { record(7).fir.window = quint8(v); }, {0, 6}, {7, 200}},
    {"FIR start frequency", [](int v) { record(8).fir.lowFreq = v; }, {20, 20000}, {0, 19, 20001}},
    {"FIR cut-off frequency", [](int v) { record(9).fir.highFreq = v; }, {20, 20000}, {0, 20001}},
    {"FIR attenuation", [](int v) { record(10).fir.attenuation = quint8(v); }, {21, 100}, {0, 20, 101}},
    {"FIR coefficient count", [](int v) { record(5).fir.coefCount = quint16(v); }, {0, 1, 257, 513, 600}, {}},
    {"FIR coefficient", [](int v) { record(11).fir.coefficients[2] = floatOf(quint32(v)); },
     {0, int(0x80000000u), 1, int(0x7F7FFFFFu), int(0xFF7FFFFFu)}, {}},
};

// What no device sends: a coefficient that is no finite number.
const quint32 nonFiniteCoefficients[] = {0x7FC00000u, 0x7F800000u, 0xFF800000u, 0x7F800001u, 0xFFFFFFFFu};
// clang-format on

} // namespace

class TestProjectCheck : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before every data row, so no row sees what the one before left in the
    // static model.
    void init()
    {
        resetState();
        fillWithinControls();
    }

    void dumpsOfSeveralStatesAreValid_data()
    {
        // The number selects a case in the test; 0 has none of its own because init() has already
        // made that state.
        QTest::addColumn<int>("state");
        QTest::newRow("within the controls, two outputs in mode 5") << 0;
        QTest::newRow("another seed, one output in mode 5") << 1;
        QTest::newRow("every output with 600 coefficients") << 2;
        QTest::newRow("section starts inside the data") << 3;
        QTest::newRow("values beyond the controls, as a device reports them") << 4;
        QTest::newRow("the band counts the program starts with") << 5;
    }

    void dumpsOfSeveralStatesAreValid()
    {
        QFETCH(int, state);
        switch (state) {
        case 1: fillWithinControls(5); break;
        case 2: largestState(); break;
        case 3: startsInDataState(); break;
        case 4: fillDistinct(); break;
        case 5:
            // Zero band counts must still give a full dump that passes the check.
            for (ChannelRecord &r : AllData::channels)
                r.peq.bandCount = r.deq.bandCount = r.geq.bandCount = 0;
            break;
        default: break;
        }
        const QByteArray b = body();
        const ProjectBodyCheck check = AllData::checkProjectBody(b);
        QVERIFY2(check.valid(), name(check.verdict));
        // A dump holds each section of the save's list once and nothing else, so the numbers must
        // agree.
        QCOMPARE(check.sections.size(), ProjectSections::projectFileCount);
        for (const ProjectBodyCheck::Section &s : check.sections)
            QVERIFY(s.known && s.taken);
        // Comes last because parserCuts applies the sections to the model.
        QCOMPARE(checkedCuts(b, check), parserCuts(b));
    }

    // The load gives the state the file was saved from, byte for byte.
    void loadRestoresTheSavedState()
    {
        startsInDataState();
        const QByteArray b = body();
        // Without this fill the model would already hold the saved state, and a load that does
        // nothing would pass; the next line makes sure the two states differ.
        fillWithinControls(7);
        QVERIFY(body() != b);
        QVERIFY(AllData::loadProjectBody(b));
        QCOMPARE(body().toHex(), b.toHex());
    }

    // A file cut anywhere is refused: inside a section as cut short, between
    // two sections as lacking the ones after the cut.
    void everyTruncation_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("within the controls") << 0;
        QTest::newRow("section starts inside the data") << 3;
    }

    void everyTruncation()
    {
        QFETCH(int, state);
        if (state == 3)
            startsInDataState();
        const QByteArray b = body();
        // The cuts lack their three start bytes, so each section adds 3 plus its size. The input
        // gains are cut as 8 bytes and move the boundary from 0 to 11.
        QList<int> boundaries{0};
        for (const QByteArray &cut : parserCuts(b))
            boundaries << boundaries.last() + 3 + cut.size();
        // The sections have to cover the body without a gap, or the expected verdicts below would
        // be wrong.
        QCOMPARE(boundaries.last(), b.size());
        // Taken after parserCuts, which writes to the model; from here on nothing may change it.
        const QByteArray before = AllData::fullStateDump();

        // Starts with the empty body, which counts as a boundary and lacks every section. The full
        // length is left out because that body is valid.
        for (int n = 0; n < b.size(); ++n) {
            const ProjectBodyCheck check = AllData::checkProjectBody(b.left(n));
            const ProjectBodyCheck::Verdict expected =
                boundaries.contains(n) ? ProjectBodyCheck::MissingSection : ProjectBodyCheck::SectionCutShort;
            QVERIFY2(check.verdict == expected,
                     qPrintable(QStringLiteral("%1 bytes: %2").arg(n).arg(name(check.verdict))));
            // At a boundary each section present is whole, so a load that applied sections as it
            // read them would change the model here.
            if (boundaries.contains(n))
                QVERIFY(!AllData::loadProjectBody(b.left(n)));
        }
        QCOMPARE(AllData::fullStateDump(), before);
    }

    // Without any one of the sections the save writes, a file is refused.
    void everySectionIsRequired_data()
    {
        QTest::addColumn<int>("index");
        // One row for each entry of the save's list, so a section added there is covered without a
        // change here.
        for (int k = 0; k < ProjectSections::projectFileCount; ++k) {
            const ProjectSections::Section &s = ProjectSections::projectFile()[size_t(k)];
            QTest::addRow("%d: %02x of %d, %d %d", k, s.wire, s.direction, s.b, s.c) << k;
        }
    }

    void everySectionIsRequired()
    {
        QFETCH(int, index);
        const QByteArray whole = body();
        const QByteArray section = sectionOf(whole, index);
        QVERIFY(!section.isEmpty());
        // Removes the section together with its start bytes, so the neighbours close up and no
        // stray bytes are left to cause another verdict.
        const QByteArray without = QByteArray(whole).remove(sectionPos(whole, index), section.size());
        const ProjectBodyCheck check = AllData::checkProjectBody(without);
        // Without the FIR parameters the coefficients after them cannot be placed.
        const bool firParams = ProjectSections::projectFile()[size_t(index)].wire == WireType::firParams;
        // Without the parameters no output counts as being in coefficient mode, so the tables that
        // follow are bytes too many.
        QCOMPARE(name(check.verdict),
                 name(firParams ? ProjectBodyCheck::SectionOverlong : ProjectBodyCheck::MissingSection));
        // A section that is missing is reported at the end of the body, the point at which it can
        // no longer come.
        if (!firParams)
            QCOMPARE(check.offset, without.size());
        // Compared twice: first for the check by itself, then for the refused load.
        QCOMPARE(AllData::fullStateDump().mid(1), whole);
        QVERIFY(!AllData::loadProjectBody(without));
        QCOMPARE(AllData::fullStateDump().mid(1), whole);
    }

    // Each value at the ends of its control's range and beyond opens, as a
    // device's dump is taken, and loads as it was saved.
    void valuesAsTheDeviceHoldsThem_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        // A row holds the index of the field and not its setters; the values of both lists are
        // expected to pass in the same way.
        for (int f = 0; f < int(std::size(fieldCases)); ++f) {
            for (int v : fieldCases[f].within)
                QTest::addRow("%s %d", fieldCases[f].name, v) << f << v;
            for (int v : fieldCases[f].beyond)
                QTest::addRow("%s %d, beyond the control", fieldCases[f].name, v) << f << v;
        }
    }

    void valuesAsTheDeviceHoldsThem()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        {
            AllData::Guard guard;
            // The guard ends with the block, before body() reads the model.
            fieldCases[field].set(value);
        }
        const QByteArray edited = body();
        const ProjectBodyCheck check = AllData::checkProjectBody(edited);
        QVERIFY2(check.valid(), name(check.verdict));
        // Another seed, so a field that the load skips would keep a foreign value and show in the
        // comparison.
        fillWithinControls(7);  // the band counts stay: no file carries them
        QVERIFY(AllData::loadProjectBody(edited));
        const QByteArray loaded = body();
        // Builds the expected state from scratch: the same fill as before the save, then the same
        // field with the value the parser keeps. An input gain of 255 must come back as 255 and
        // not be limited to 92.
        fillWithinControls();
        {
            AllData::Guard guard;
            const FieldCase &c = fieldCases[field];
            c.set(c.stored ? c.stored(value) : value);
        }
        QCOMPARE(loaded.toHex(), body().toHex());
    }

    // A coefficient that is no finite number is refused where it lies, and
    // nothing changes.
    void nonFiniteCoefficientsAreRefused_data()
    {
        QTest::addColumn<quint32>("bits");
        for (quint32 bits : nonFiniteCoefficients)
            QTest::addRow("%08x", bits) << bits;
    }

    void nonFiniteCoefficientsAreRefused()
    {
        QFETCH(quint32, bits);
        const QByteArray base = body();
        {
            AllData::Guard guard;
            // Output 8 is in coefficient mode after the fill, so its table is written to the body;
            // coefficient 2 lies within its count.
            record(11).fir.coefficients[2] = floatOf(bits);
        }
        const QByteArray edited = body();
        // Both bodies have the same length since only a value changed. The first byte that differs
        // lies somewhere in that value, not always at its start, because its low bytes may be
        // equal to the old ones.
        int firstDifference = 0;
        while (firstDifference < base.size() && base[firstDifference] == edited[firstDifference])
            ++firstDifference;
        QVERIFY(firstDifference < base.size());  // the value reached the file

        const ProjectBodyCheck check = AllData::checkProjectBody(edited);
        QCOMPARE(name(check.verdict), name(ProjectBodyCheck::NonFiniteCoefficient));
        // The fault is named by the first byte of the value, whichever of its
        // bytes changed.
        const int into = firstDifference - check.offset;
        QVERIFY2(into >= 0 && into < 4, qPrintable(QStringLiteral("%1 / %2").arg(check.offset).arg(firstDifference)));
        // Puts the number back, so that the model gives base again and the last comparison can
        // show that the refused load changed nothing.
        fillWithinControls();
        QVERIFY(!AllData::loadProjectBody(edited));
        QCOMPARE(body(), base);
    }

    void hostileBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("verdict");
        // Where given, it is the position in the body at which the check has to report the fault.
        QTest::addColumn<int>("offset");  // -1: not compared

        const QByteArray s = sectionStart;
        const QByteArray valid = body();
        auto row = [](const char *n, const QByteArray &b, ProjectBodyCheck::Verdict v, int offset = -1) {
            QTest::newRow(n) << b << int(v) << offset;
        };
        using V = ProjectBodyCheck;
        const int inputGains = indexOfSection(WireType::gain, ChannelIndex::typeInput);
        const int firParams = indexOfSection(WireType::firParams, ChannelIndex::typeOutput);
        const int coefficients = indexOfSection(WireType::firCoefficients, ChannelIndex::typeOutput);
        const int inputNames = indexOfSection(WireType::names, ChannelIndex::typeInput);
        // Points at the start bytes of the input names. The first slot lies 7 bytes further on:
        // three start bytes, the type and three bytes of header.
        const int namesPos = sectionPos(valid, inputNames);

        row("the program's dump", valid, V::Valid);
        // An unknown type is stepped over up to the next start or the end, so such a section may
        // stand before or after the known ones.
        row("another version's section type", valid + s + bytes({0x77, 1, 2, 3}), V::Valid);
        row("another version's section first", s + bytes({0x77, 1, 2, 3}) + valid, V::Valid);
        row("a preset name", valid + s + bytes({0xDA, 1, 2, 'a', 'b'}), V::Valid);
        row("preset slot 0", valid + s + bytes({0xDA, 0, 1, 'a'}), V::Valid);
        row("preset slot 31", valid + s + bytes({0xDA, 31, 1, 'a'}), V::Valid);
        row("a link group", valid + s + bytes({0xF9, 0, 2, 0, 0, 0, 1}), V::Valid);
        row("the device id", valid + s + bytes({0xDC, 7}), V::Valid);
        row("the current preset", valid + s + bytes({0xF0, 3}), V::Valid);
        row("parameter 09", valid + s + bytes({0x09, 0x00, 0x00, 0x03, 1, 2, 3, 4}), V::Valid);
        QByteArray tenBytes = valid;
        // Three characters of three bytes and an "L" fill the slot of input A with no zero behind
        // them.
        tenBytes.replace(namesPos + 7, 10, "\xE5\xB7\xA6\xE5\xA3\xB0\xE9\x81\x93L");
        row("a name of ten UTF-8 bytes", tenBytes, V::Valid);

        row("leading bytes", bytes({0x00}) + valid, V::NoSectionStart, 0);
        // Two bytes that could begin a start count as a section cut short, not as a missing start.
        row("half a section start", bytes({0xF0, 0xF1}), V::SectionCutShort, 0);
        row("a start without a type", valid + s, V::SectionCutShort, valid.size());
        // F0 is also the type of the current preset, but F0 F1 F2 is read as a new start here,
        // which leaves the first start without a type.
        row("a start followed by a start", s + valid, V::SectionCutShort, 0);
        row("a type alone at the end", valid + s + bytes({0x04}), V::SectionCutShort);
        row("a start cut short at the end", valid + bytes({0xF0, 0xF1}), V::SectionCutShort);
        row("a byte too many", valid + bytes({0x99}), V::SectionOverlong);
        QByteArray overlong = valid;
        // Three start bytes, the type, three header bytes and four gains make 11, so the extra
        // byte stands where the next start should be and is the one reported.
        overlong.insert(sectionStart.size() + 1 + 7, char(0x55));  // after the input gains
        row("a byte too many inside", overlong, V::SectionOverlong, 11);
        // The name's length says 5 and one character follows.
        row("a preset name cut short", valid + s + bytes({0xDA, 1, 5, 'a'}), V::SectionCutShort);
        // The header gives 3 as the first channel and 0 as the last.
        row("last channel below the first", valid + s + bytes({0x01, 0x00, 0x03, 0x00, 1, 2, 3, 4}), V::BadHeader);
        // Whole sections the parser ignores, or takes in part: the file opens
        // (what the load makes of them: sectionsTheParserIgnoresOrTakes).
        row("a fifth input", valid + s + bytes({0x01, 0x00, 0x00, 0x04, 1, 2, 3, 4, 5}), V::Valid);
        row("a ninth output", valid + s + bytes({0x08, 0x01, 0x08, 0x08, 1}), V::Valid);
        row("a second generator", valid + s + bytes({0x01, 0xFD, 0x00, 0x01, 1, 2}), V::Valid);
        row("an unlisted address type", valid + s + bytes({0x01, 0x05, 0x00, 0x00, 1}), V::Valid);
        row("a link member that is no channel", valid + s + bytes({0xF9, 0, 2, 0, 0, 0, 4}), V::Valid);
        // Builds a section for input A alone, with a band count in its header and then perChannel
        // bytes of 1.
        auto oneChannel = [&s](quint8 wire, int count, int perChannel) {
            return s + bytes({wire, 0x00, 0x00, 0x00, count}) + QByteArray(perChannel, '\x01');
        };
        // A parametric channel takes 7 bytes of its own (bypass, two types, two frequencies) and 6
        // for each band (type, gain, Q, frequency): 199 bytes for 32 bands.
        row("32 parametric bands", valid + oneChannel(0x04, 32, 7 + 6 * 32), V::Valid);
        // Graphic bands carry no type, so there are 5 bytes for each, plus one for the bypass: 161
        // bytes.
        row("32 graphic bands", valid + oneChannel(0xD0, 32, 1 + 5 * 32), V::Valid);
        row("6 dynamic bands", valid + oneChannel(0xD1, 6, 12 * 6), V::Valid);
        row("a ninth matrix column", valid + s + bytes({0x21, 0x00, 0x00, 0x03, 0x01, 0x08, 1, 1, 1, 1}), V::Valid);
        row("preset slot 32", valid + s + bytes({0xDA, 32, 3, 'a', 'b', 'c'}), V::Valid);
        row("link list 12", valid + s + bytes({0xF9, 12, 2, 1, 3, 1, 4}), V::Valid);
        row("the input gains again", valid + sectionOf(valid, inputGains), V::Valid);
        row("the input gains of two inputs", valid + s + bytes({0x01, 0x00, 0x00, 0x01, 10, 20}), V::Valid);
        row("ten parametric bands", valid + oneChannel(0x04, 10, 7 + 6 * 10), V::Valid);
        row("a matrix column of another row byte",
            valid + s + bytes({0x21, 0x00, 0x00, 0x03, 0x02, 0x00, 1, 1, 1, 1}), V::Valid);
        row("the names of outputs 1 and 2", valid + s + bytes({0xD2, 0x01, 0x00, 0x01}) + QByteArray(20, 'a'),
            V::Valid);

        // The coefficients follow the file's own FIR parameters.
        QByteArray noCoefficients;
        {
            // With no output in coefficient mode the dump writes no tables, which gives a body
            // whose coefficient section is empty.
            AllData::Guard guard;
            for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
                AllData::channels[i].fir.mode = 0;
        }
        noCoefficients = body();
        // Brings the usual fill back once that body has been taken.
        fillWithinControls();
        const QByteArray emptyD5 = sectionOf(noCoefficients, coefficients);
        // The section is still written, as its start and type alone.
        QCOMPARE(emptyD5, s + bytes({0xD5}));
        QByteArray swapped = noCoefficients;
        // Removed first and inserted after, with the position looked up again in between, because
        // the removal can move the FIR parameters.
        swapped.remove(sectionPos(swapped, coefficients), emptyD5.size());
        swapped.insert(sectionPos(swapped, firParams), emptyD5);
        row("no coefficients before the FIR parameters", swapped, V::Valid);
        // Before them no output is in coefficient mode: a table there is a
        // byte too many, whatever the model's modes.
        const QByteArray tables = sectionOf(valid, coefficients);
        QVERIFY(tables.size() > emptyD5.size());
        QByteArray tablesFirst = valid;
        tablesFirst.remove(sectionPos(tablesFirst, coefficients), tables.size());
        const int firParamsPos = sectionPos(tablesFirst, firParams);
        tablesFirst.insert(firParamsPos, tables);
        // The start and the type take 4 bytes; the first byte of the table behind them is already
        // too many.
        row("the coefficients before the FIR parameters", tablesFirst, V::SectionOverlong, firParamsPos + 4);
        QByteArray unplaced = noCoefficients;
        // Adds one well-formed table, a count of 1 and its four bytes, which no output is there to
        // take.
        unplaced.insert(sectionPos(unplaced, coefficients) + emptyD5.size(), be16(1) + bytes({1, 2, 3, 4}));
        row("coefficients for an output not in mode 5", unplaced, V::SectionOverlong);
        // Without its last byte the final coefficient is incomplete, while the count still asks
        // for it.
        QByteArray d5 = sectionOf(valid, coefficients);
        QByteArray cut = valid;
        cut.replace(sectionPos(valid, coefficients), d5.size(), d5.left(d5.size() - 1));
        row("coefficients cut short", cut, V::SectionCutShort);
        QByteArray tooMany = valid;
        // Two outputs are in coefficient mode, so two tables follow the type: 601 values in 2404
        // bytes, then 257. The filling 11 11 11 11 is a finite number.
        tooMany.replace(sectionPos(valid, coefficients), d5.size(),
                        s + bytes({0xD5}) + be16(601) + QByteArray(2404, '\x11') + be16(257) + QByteArray(4 * 257, '\x11'));
        row("601 coefficients", tooMany, V::Valid);  // the parser keeps 600

        // Names as another writer leaves them: every slot opens.
        for (const char *slot : {"\xFF", "ab\xC3", "\xE5\xB7", "\xC0\xAF", "\xED\xA0\x80",
                                 "\xE9\x80\x9A\xE9\x81\x93\xE4\xB8\x80\xE4"}) {
            QByteArray broken = valid;
            QByteArray padded(slot);
            // The rest of the slot is zeros, so the length of the body and the place of each later
            // section stay the same.
            padded.append(QByteArray(10 - padded.size(), '\0'));
            broken.replace(namesPos + 7, 10, padded);
            QTest::addRow("a name of broken UTF-8 %s", QByteArray(slot).toHex().constData())
                << broken << int(V::Valid) << -1;
        }
    }

    void hostileBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, verdict);
        QFETCH(int, offset);

        // Any row may hold broken bytes, so the model is compared after the check and, for a
        // refused body, after the load.
        const QByteArray before = AllData::fullStateDump();
        const ProjectBodyCheck check = AllData::checkProjectBody(body);
        QCOMPARE(AllData::fullStateDump(), before);  // read only
        QCOMPARE(name(check.verdict), name(ProjectBodyCheck::Verdict(verdict)));
        if (offset >= 0)
            QCOMPARE(check.offset, offset);
        // A valid body must be cut exactly as the parser cuts it. parserCuts changes the model, so
        // the row ends here.
        if (check.valid()) {
            QCOMPARE(checkedCuts(body, check), parserCuts(body));
            return;
        }
        fillWithinControls();
        QVERIFY(!AllData::loadProjectBody(body));
        QCOMPARE(AllData::fullStateDump(), before);
    }

    // A whole section the parser ignores is ignored, one it takes is taken,
    // in part where part of it has no place in the model, and the rest of
    // the file with it: the load gives the saved state with what the
    // parser makes of the section.
    void sectionsTheParserIgnoresOrTakes_data()
    {
        QTest::addColumn<QByteArray>("sections");
        QTest::addColumn<int>("edit");  // what the parser makes of them: an index of edits()
        const QByteArray s = sectionStart;
        const auto row = [](const char *name, const QByteArray &sections, int edit) {
            QTest::newRow(name) << sections << edit;
        };
        row("preset slot 32", s + bytes({0xDA, 0x20, 0x03, 'a', 'b', 'c'}), 0);
        QByteArray presetSections;
        // Each slot gets its own section with a two-character name, P1 to P9, then P0 and so on;
        // the first slot is 1 and the last 32. The load keeps the model's preset names, hence edit
        // 0.
        for (int slot = 1; slot <= 32; ++slot)
            presetSections += s + bytes({0xDA, slot, 2, 'P', '0' + slot % 10});
        row("preset names of slots 1 to 32, as a device dump holds them", presetSections, 0);
        row("link list 12 of two outputs", s + bytes({0xF9, 0x0C, 0x02, 0x01, 0x03, 0x01, 0x04}), 0);
        // The band count is more than the model holds, and then the whole section is dropped, not
        // just the surplus bands.
        row("32 parametric bands", s + bytes({0x04, 0x00, 0x01, 0x01, 32}) + QByteArray(7 + 6 * 32, '\x01'), 0);
        row("a ninth matrix column", s + bytes({0x21, 0x00, 0x00, 0x03, 0x01, 0x08, 1, 1, 1, 1}), 0);
        row("a ninth output", s + bytes({0x02, 0x01, 0x08, 0x08, 0x01}), 0);
        row("an unlisted address type", s + bytes({0x01, 0x05, 0x00, 0x00, 0x01}), 0);
        row("a fifth input", s + bytes({0x01, 0x00, 0x00, 0x04, 1, 2, 3, 4, 5}), 1);
        row("the input gains again", s + bytes({0x01, 0x00, 0x00, 0x03, 1, 2, 3, 4}), 1);
        row("the gains of inputs B and C", s + bytes({0x01, 0x00, 0x01, 0x02, 2, 3}), 2);
        // Input B, ten bands, then bypass 1, types 2 and 3 and the frequencies 0x0102 and 0x0304.
        // The ten band types come together; gain, Q and frequency follow band by band.
        QByteArray tenBands = s + bytes({0x04, 0x00, 0x01, 0x01, 10, 1, 2, 3, 0x01, 0x02, 0x03, 0x04});
        tenBands += QByteArray(10, '\x04');
        for (int b = 0; b < 10; ++b)
            tenBands += bytes({0x00, 0x05, 0x20, 0x04, b});
        row("ten parametric bands of input B", tenBands, 3);
        // The length is given because of the zeros inside: each name is filled up to ten bytes.
        row("the names of outputs 1 and 2",
            s + bytes({0xD2, 0x01, 0x00, 0x01}) + QByteArray("Left\0\0\0\0\0\0Right\0\0\0\0\0", 20), 4);
        // One table for each output in coefficient mode: 601 values counting up from the bits of
        // 1.0 for output 2, then -0.5 and 0 for output 8.
        QByteArray tables = s + bytes({0xD5}) + be16(601);
        for (int k = 0; k < 601; ++k)
            tables += le32(0x3F800000u + quint32(k));
        tables += be16(2) + le32(0xBF000000u) + le32(0);
        row("the coefficients again, 601 of output 2", tables, 5);
    }

    void sectionsTheParserIgnoresOrTakes()
    {
        QFETCH(QByteArray, sections);
        QFETCH(int, edit);
        // Taken before the edit: the file is this body with the section behind it, so the section
        // acts on the saved values.
        const QByteArray saved = body();  // outputs 2 and 8 in coefficient mode
        {
            AllData::Guard guard;
            // Makes by hand the state that the load should reach; expected is its dump.
            edits()[edit]();
        }
        const QByteArray expected = body();
        // The model is moved away from both states before the load. The values a load keeps are
        // noted after this fill, as they stand just before the load.
        fillWithinControls(7);
        const QStringList keptBefore = valuesTheLoadKeeps();

        const QByteArray file = saved + sections;
        const ProjectBodyCheck check = AllData::checkProjectBody(file);
        QVERIFY2(check.valid(), name(check.verdict));
        QVERIFY(AllData::loadProjectBody(file));
        QCOMPARE(body().toHex(' '), expected.toHex(' '));
        QCOMPARE(valuesTheLoadKeeps(), keptBefore);
    }

    // Every output whose table holds a value that is no finite number is
    // named, for the save's box; a value the parser does not keep (beyond
    // the table's count or the model's 600) refuses nothing.
    void nonFiniteCoefficientsNameTheirOutputs_data()
    {
        QTest::addColumn<QVector<int>>("records");  // where a NaN goes, at coefficient 3
        // Outputs counted from 0, so record 5 is named as 1 and record 11 as 7.
        QTest::addColumn<QVector<int>>("named");
        QTest::newRow("output 2") << QVector<int>{5} << QVector<int>{1};
        QTest::newRow("outputs 2 and 8") << QVector<int>{5, 11} << QVector<int>{1, 7};
        // Without coefficient mode the table of output 3 is not written, so the bad value never
        // reaches the body.
        QTest::newRow("output 3, not in coefficient mode") << QVector<int>{6} << QVector<int>{};
    }

    void nonFiniteCoefficientsNameTheirOutputs()
    {
        QFETCH(QVector<int>, records);
        QFETCH(QVector<int>, named);
        {
            AllData::Guard guard;
            for (int i : records)
                record(i).fir.coefficients[3] = floatOf(0x7FC00000u);
            // Puts an infinity one place behind the last coefficient that is written; naming
            // output 8 because of it would be wrong.
            record(11).fir.coefficients[record(11).fir.coefCount] = floatOf(0x7F800000u);  // beyond its count
        }
        const ProjectBodyCheck check = AllData::checkProjectBody(body());
        // All the outputs concerned are listed, not just the first, while the verdict is a single
        // one.
        QCOMPARE(check.nonFiniteOutputs, named);
        QCOMPARE(name(check.verdict), name(named.isEmpty() ? ProjectBodyCheck::Valid
                                                           : ProjectBodyCheck::NonFiniteCoefficient));

        // The 601st value of a table is skipped by the parser.
        QByteArray file = body();
        const QByteArray d5 = sectionStart + bytes({0xD5});
        // A second coefficient section: 600 zeros and a NaN as the 601st value for output 2, then
        // an empty table for output 8. The verdict must stay that of the first section, so the
        // skipped value adds no fault and the zeros remove none.
        QByteArray beyond = d5 + be16(601) + QByteArray(4 * 600, '\0') + le32(0x7FC00000u) + be16(0);
        QVERIFY(AllData::checkProjectBody(file + beyond).verdict == check.verdict);
    }

    // A writer that cuts a name at ten bytes, inside a character: the file
    // opens with the whole characters, and saved again it opens the same.
    void aNameCutInsideACharacterOpens()
    {
        const QByteArray valid = body();
        const int namesPos = sectionPos(valid, indexOfSection(WireType::names, ChannelIndex::typeOutput));
        QByteArray cut = valid;
        const QByteArray slot = QStringLiteral("通道一二").toUtf8().left(10);  // ends with E4
        QCOMPARE(slot.size(), 10);
        // Steps over the 7 bytes up to the first slot and three slots of ten bytes.
        cut.replace(namesPos + 7 + 10 * 3, 10, slot);  // output 4
        QVERIFY2(AllData::checkProjectBody(cut).valid(), name(AllData::checkProjectBody(cut).verdict));
        QVERIFY(AllData::loadProjectBody(cut));
        {
            AllData::Guard guard;
            // Output 4 is record 7; the lone E4 at the end of the slot is gone.
            QCOMPARE(record(7).name, QStringLiteral("通道一"));
        }
        // This body is written from the shortened name, so its slot ends in a zero and no longer
        // in half a character.
        const QByteArray saved = body();
        fillWithinControls(4);
        QVERIFY(AllData::loadProjectBody(saved));
        QCOMPARE(body().toHex(), saved.toHex());
        AllData::Guard guard;
        QCOMPARE(record(7).name, QStringLiteral("通道一"));
    }

    // Sections a load would send nothing for are skipped, whatever they say;
    // the parser of the device's dump takes them.
    void sectionsTheLoadSendsNothingFor_data()
    {
        QTest::addColumn<QByteArray>("section");
        const QByteArray s = sectionStart;
        // The sections of this table differ from the values the test puts into the model, such as
        // "New" against "Old" in slot 4; equal values would hide a load that takes them.
        QTest::newRow("preset name") << s + bytes({0xDA, 4, 3, 'N', 'e', 'w'});
        QTest::newRow("device id") << s + bytes({0xDC, 0x42});
        QTest::newRow("current preset") << s + bytes({0xF0, 0x07});
        QTest::newRow("link list") << s + bytes({0xF9, 4, 2, 1, 0, 1, 1});
        QTest::newRow("parameter 09") << s + bytes({0x09, 0x01, 0x00, 0x07, 1, 2, 3, 4, 5, 6, 7, 8});
        QTest::newRow("another version's") << s + bytes({0x7A, 0x01, 0x02});
    }

    void sectionsTheLoadSendsNothingFor()
    {
        QFETCH(QByteArray, section);
        {
            AllData::Guard guard;
            AllData::presetNames[4] = QStringLiteral("Old");
            AllData::deviceId = 9;
            AllData::currentMode = 2;
            // All groups are cleared first, so that just the two members set below belong to one.
            for (int i = 0; i < ChannelIndex::generator; ++i)
                AllData::channels[i].linkGroup = 0;
            // List 4 holds outputs 1 and 3; the members carry the list's index plus one, since 0
            // means no group. The section in the table would link outputs 1 and 2 instead.
            AllData::linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{1, 2}};
            AllData::channels[4].linkGroup = 5;
            AllData::channels[6].linkGroup = 5;
        }
        const QByteArray saved = body();
        const QByteArray file = saved + section;
        // Read before the fill with seed 3 and compared after the load, so neither of the two may
        // touch these values.
        const QStringList before = valuesTheLoadKeeps();

        const ProjectBodyCheck check = AllData::checkProjectBody(file);
        QVERIFY2(check.valid(), name(check.verdict));
        QCOMPARE(check.sections.size(), ProjectSections::projectFileCount + 1);
        // The extra section is counted among the sections but marked as not taken.
        QVERIFY(!check.sections.last().taken);
        fillWithinControls(3);
        QVERIFY(AllData::loadProjectBody(file));
        QCOMPARE(body().toHex(), saved.toHex());
        QCOMPARE(valuesTheLoadKeeps(), before);

        // Shows that the section does carry something: the parser for the device's dump changes
        // the kept values with the very same bytes. A type that is not known has nothing to show
        // and is left out.
        if (check.sections.last().known) {  // the device's dump would take it
            // parseDump works on a copy, since it uses up the stream it is given.
            QByteArray stream = file;
            AllData::parseDump(stream);
            QVERIFY(valuesTheLoadKeeps() != before);
        }
    }

    // The FIR modes the model holds play no part in how a file reads.
    void theModelsFirModesPlayNoPart()
    {
        const QByteArray b = body();
        const ProjectBodyCheck expected = AllData::checkProjectBody(b);
        QVERIFY(expected.valid());
        // With 0 no output of the model is in coefficient mode, with 5 all of them are, while the
        // file has two. A check that looked at the model would expect too few tables or too many.
        for (quint8 mode : {quint8(0), quint8(5)}) {
            {
                AllData::Guard guard;
                for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
                    AllData::channels[i].fir.mode = mode;
            }
            const ProjectBodyCheck check = AllData::checkProjectBody(b);
            QVERIFY(check.valid());
            QCOMPARE(checkedCuts(b, check), checkedCuts(b, expected));
            // The load has to bring the file's own modes back as well, or the body would differ
            // from b.
            QVERIFY(AllData::loadProjectBody(b));
            QCOMPARE(body(), b);
        }
    }
};

QTEST_APPLESS_MAIN(TestProjectCheck)
#include "tst_projectcheck.moc"
