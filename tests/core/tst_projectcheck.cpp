#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QtTest>

#include <cstring>

using namespace CodecFixture;

namespace {

using Modes = quint8[ModelLimits::outputs];

void setOutputModes(const Modes &modes)
{
    AllData::Guard guard;
    for (int k = 0; k < ModelLimits::outputs; ++k)
        AllData::channels[ChannelIndex::firstOutput + k].fir.mode = modes[k];
}

void outputModes(Modes &modes)
{
    AllData::Guard guard;
    for (int k = 0; k < ModelLimits::outputs; ++k)
        modes[k] = AllData::channels[ChannelIndex::firstOutput + k].fir.mode;
}

// The sections the parser cuts from a stream, read as parseDump reads them
// (each applied before the next is cut), from the given FIR modes. Changes
// the state model.
QList<QByteArray> parserCuts(QByteArray stream, const Modes &modes)
{
    setOutputModes(modes);
    QList<QByteArray> cuts;
    for (QByteArray s = AllData::takeSection(stream); !s.isEmpty(); s = AllData::takeSection(stream)) {
        cuts << s;
        AllData::parseSection(s);
    }
    return cuts;
}

QList<QByteArray> checkedCuts(const QByteArray &body, const ProjectBodyCheck &check)
{
    QList<QByteArray> cuts;
    for (const ProjectBodyCheck::Section &s : check.sections)
        cuts << body.mid(s.typePos, s.end - s.typePos);
    return cuts;
}

const char *name(ProjectBodyCheck::Verdict v)
{
    return ProjectBodyCheck::verdictName(v);
}

// Working band counts and every output in FIR mode 5 with a full table.
void largestState()
{
    fillDistinct();
    AllData::Guard guard;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        AllData::channels[i].fir.mode = 5;
        AllData::channels[i].fir.coefCount = ModelLimits::coefficientsPerOutput;
    }
}

// Values whose wire forms hold section starts, and names cut to ten bytes.
void startsInDataState()
{
    fillDistinct();
    AllData::Guard guard;
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &r = AllData::channels[i];
        r.gain = 0xF0;
        r.mute = 0xF1;
        r.phase = 0xF2;
        r.delay = qint16(0xF0F1);
        for (int b = 0; b < 31; ++b) {
            r.peq.gain[b] = qint16(0xF1F2);
            r.peq.freq[b] = 0xF0F1;
            r.geq.q[b] = 0xF0;
        }
        r.name = QStringLiteral("ÄÖÜäöüß");  // 14 UTF-8 bytes
        quint32 bits = 0xF2F1F0F2;
        memcpy(&r.fir.coefficients[1], &bits, sizeof bits);
    }
}

} // namespace

class TestProjectCheck : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    void dumpsOfSeveralStatesAreValid_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("distinct, two outputs in mode 5") << 0;
        QTest::newRow("every output with 600 coefficients") << 1;
        QTest::newRow("section starts inside the data") << 2;
        QTest::newRow("zero values, working band counts") << 3;
    }

    void dumpsOfSeveralStatesAreValid()
    {
        QFETCH(int, state);
        switch (state) {
        case 0: fillDistinct(); break;
        case 1: largestState(); break;
        case 2: startsInDataState(); break;
        default: {
            AllData::Guard guard;
            for (int i = 0; i < ChannelIndex::generator; ++i) {
                AllData::channels[i].peq.bandCount = 15;
                AllData::channels[i].deq.bandCount = 5;
                AllData::channels[i].geq.bandCount = 31;
            }
        }
        }
        const QByteArray body = AllData::fullStateDump().mid(1);
        Modes modes;
        outputModes(modes);
        const ProjectBodyCheck check = AllData::checkProjectBody(body);
        QVERIFY2(check.valid(), name(check.verdict));
        QCOMPARE(check.sections.size(), 32);
        QCOMPARE(checkedCuts(body, check), parserCuts(body, modes));
    }

    // A file cut anywhere but between two sections is refused as cut short;
    // one cut between sections is valid and read exactly as the parser cuts it.
    void everyTruncation_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("distinct") << 0;
        QTest::newRow("section starts inside the data") << 2;
    }

    void everyTruncation()
    {
        QFETCH(int, state);
        state == 0 ? fillDistinct() : startsInDataState();
        const QByteArray body = AllData::fullStateDump().mid(1);
        Modes start = {};
        QList<int> boundaries{0};
        for (const QByteArray &cut : parserCuts(body, start))
            boundaries << boundaries.last() + 3 + cut.size();
        QCOMPARE(boundaries.last(), body.size());

        for (int n = 0; n <= body.size(); ++n) {
            const QByteArray part = body.left(n);
            const ProjectBodyCheck check = AllData::checkProjectBody(part, start);
            if (!boundaries.contains(n)) {
                QVERIFY2(check.verdict == ProjectBodyCheck::SectionCutShort,
                         qPrintable(QStringLiteral("%1 bytes: %2").arg(n).arg(name(check.verdict))));
                continue;
            }
            QVERIFY2(check.valid(), qPrintable(QStringLiteral("%1 bytes: %2").arg(n).arg(name(check.verdict))));
            QCOMPARE(checkedCuts(part, check), parserCuts(part, start));
        }
    }

    void hostileBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outputInMode5");  // -1: none
        QTest::addColumn<int>("verdict");

        const QByteArray s = bytes({0xF0, 0xF1, 0xF2});
        const QByteArray inputGains = s + bytes({0x01, 0x00, 0x00, 0x03, 10, 20, 30, 40});
        auto row = [](const char *n, const QByteArray &body, int mode5, ProjectBodyCheck::Verdict v) {
            QTest::newRow(n) << body << mode5 << int(v);
        };
        using V = ProjectBodyCheck;

        row("a lone dump start", QByteArray(), -1, V::Valid);
        row("input gains", inputGains, -1, V::Valid);
        row("a section start inside the data", s + bytes({0x01, 0x00, 0x00, 0x03, 0xF0, 0xF1, 0xF2, 1}), -1,
            V::Valid);
        row("another version's section type", s + bytes({0x77, 1, 2, 3}) + inputGains, -1, V::Valid);
        row("an empty coefficient section", s + bytes({0xD5}), -1, V::Valid);
        row("600 coefficients", s + bytes({0xD5}) + be16(600) + QByteArray(2400, '\x11'), 0, V::Valid);
        row("a preset name", s + bytes({0xDA, 1, 2, 'a', 'b'}), -1, V::Valid);
        row("preset slot 0", s + bytes({0xDA, 0, 1, 'a'}), -1, V::Valid);
        row("preset slot 31", s + bytes({0xDA, 31, 1, 'a'}), -1, V::Valid);
        row("a link group", s + bytes({0xF9, 0, 2, 0, 0, 0, 1}), -1, V::Valid);
        row("the generator row", s + bytes({0x21, 0x01, 0x00, 0x07, 0xFD, 0x00, 1, 0, 1, 0, 1, 0, 1, 0}), -1,
            V::Valid);

        row("leading bytes", bytes({0x00}) + inputGains, -1, V::NoSectionStart);
        row("no section at all", bytes({0x12, 0x34}), -1, V::NoSectionStart);
        row("half a section start", bytes({0xF0, 0xF1}), -1, V::SectionCutShort);
        row("a start without a type", inputGains + s, -1, V::SectionCutShort);
        row("a start followed by a start", s + inputGains, -1, V::SectionCutShort);
        row("gains cut short", inputGains.left(inputGains.size() - 1), -1, V::SectionCutShort);
        row("header cut short", s + bytes({0x01, 0x00, 0x00}), -1, V::SectionCutShort);
        row("a type alone", s + bytes({0x04}), -1, V::SectionCutShort);
        row("a start cut short at the end", inputGains + bytes({0xF0, 0xF1}), -1, V::SectionCutShort);
        row("coefficients cut short", s + bytes({0xD5}) + be16(3) + QByteArray(8, '\x22'), 2, V::SectionCutShort);
        row("a preset name cut short", s + bytes({0xDA, 1, 5, 'a'}), -1, V::SectionCutShort);
        row("a byte too many", inputGains + bytes({0x99}), -1, V::SectionOverlong);
        row("a byte too many, then a section", inputGains + bytes({0x99}) + inputGains, -1, V::SectionOverlong);
        row("coefficients for an output not in mode 5", s + bytes({0xD5}) + be16(1) + QByteArray(4, '\x22'), -1,
            V::SectionOverlong);
        row("last channel below the first", s + bytes({0x01, 0x00, 0x03, 0x00, 1, 2, 3, 4}), -1, V::BadHeader);

        row("a fifth input", s + bytes({0x01, 0x00, 0x00, 0x04, 1, 2, 3, 4, 5}), -1, V::AddressBeyondModel);
        row("a ninth output", s + bytes({0x08, 0x01, 0x08, 0x08, 1}), -1, V::AddressBeyondModel);
        row("a second generator", s + bytes({0x01, 0xFD, 0x00, 0x01, 1, 2}), -1, V::AddressBeyondModel);
        row("an unlisted address type", s + bytes({0x01, 0x05, 0x00, 0x00, 1}), -1, V::AddressBeyondModel);
        row("a link member that is no channel", s + bytes({0xF9, 0, 2, 0, 0, 0, 4}), -1, V::AddressBeyondModel);

        auto oneChannel = [&s](quint8 wire, int count, int perChannel) {
            return s + bytes({wire, 0x00, 0x00, 0x00, count}) + QByteArray(perChannel, '\x01');
        };
        row("32 parametric bands", oneChannel(0x04, 32, 7 + 6 * 32), -1, V::CountBeyondModel);
        row("31 parametric bands", oneChannel(0x04, 31, 7 + 6 * 31), -1, V::Valid);
        row("32 graphic bands", oneChannel(0xD0, 32, 1 + 5 * 32), -1, V::CountBeyondModel);
        row("6 dynamic bands", oneChannel(0xD1, 6, 12 * 6), -1, V::CountBeyondModel);
        row("a ninth matrix column", s + bytes({0x21, 0x00, 0x00, 0x03, 0x01, 0x08, 1, 1, 1, 1}), -1,
            V::CountBeyondModel);
        row("601 coefficients", s + bytes({0xD5}) + be16(601) + QByteArray(2404, '\x11'), 7, V::CountBeyondModel);
        row("65535 coefficients", s + bytes({0xD5}) + be16(65535) + QByteArray(4 * 65535, '\x11'), 3,
            V::CountBeyondModel);
        row("preset slot 32", s + bytes({0xDA, 32, 1, 'a'}), -1, V::CountBeyondModel);
        row("link list 12", s + bytes({0xF9, 12, 2, 0, 0, 0, 1}), -1, V::CountBeyondModel);

        // The D4 section before D5 decides which outputs carry coefficients.
        QByteArray d4 = s + bytes({0xD4, 0x01, 0x02, 0x02, 5, 1, 0, 0, 0, 20, 0x4E, 0x20, 21});
        row("modes from the file's own D4", d4 + s + bytes({0xD5}) + be16(1) + QByteArray(4, '\x33'), -1,
            V::Valid);
        row("601 after the file's own D4", d4 + s + bytes({0xD5}) + be16(601) + QByteArray(2404, '\x33'), -1,
            V::CountBeyondModel);
        d4[7] = 0;  // output 3 back to bypass
        row("D4 takes an output out of mode 5", d4 + s + bytes({0xD5}) + be16(1) + QByteArray(4, '\x33'), 2,
            V::SectionOverlong);
    }

    void hostileBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, outputInMode5);
        QFETCH(int, verdict);

        Modes modes = {};
        if (outputInMode5 >= 0)
            modes[outputInMode5] = 5;
        fillDistinct();
        const QByteArray before = AllData::fullStateDump();
        const ProjectBodyCheck check = AllData::checkProjectBody(body, modes);
        QCOMPARE(AllData::fullStateDump(), before);  // read only
        QCOMPARE(name(check.verdict), name(ProjectBodyCheck::Verdict(verdict)));
        if (check.valid())
            QCOMPARE(checkedCuts(body, check), parserCuts(body, modes));
    }

    void unknownSectionsAreSkippedAndTheRestRead()
    {
        const QByteArray body = bytes({0xF0, 0xF1, 0xF2, 0x77, 0xAA, 0xBB, 0xF0, 0xF1, 0xF2, 0x01, 0x00, 0x00,
                                       0x03, 10, 20, 30, 40});
        const ProjectBodyCheck check = AllData::checkProjectBody(body);
        QVERIFY(check.valid());
        QCOMPARE(check.sections.size(), 2);
        QVERIFY(!check.sections[0].known);
        QCOMPARE(check.sections[0].wire, quint8(0x77));
        QVERIFY(check.sections[1].known);
        QByteArray stream = body;
        AllData::parseDump(stream);
        AllData::Guard guard;
        QCOMPARE(AllData::channels[3].gain, quint8(40));
    }

    // Without D4 in the body the coefficients follow the modes the state holds.
    void coefficientsFollowTheStateWithoutD4()
    {
        const QByteArray body = bytes({0xF0, 0xF1, 0xF2, 0xD5}) + be16(1) + bytes({1, 2, 3, 4});
        QCOMPARE(name(AllData::checkProjectBody(body).verdict), name(ProjectBodyCheck::SectionOverlong));
        {
            AllData::Guard guard;
            AllData::channels[ChannelIndex::firstOutput + 6].fir.mode = 5;
        }
        QVERIFY(AllData::checkProjectBody(body).valid());
    }
};

QTEST_APPLESS_MAIN(TestProjectCheck)
#include "tst_projectcheck.moc"
