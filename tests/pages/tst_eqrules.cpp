// The plain rules of the equalizer pages: value codes and texts, typed
// values, the crossover list, the reset tables, link decisions and the host
// page's modes.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "pages/eq/crossovertypes.h"
#include "pages/eq/eqbandreset.h"
#include "pages/eq/eqhostmodes.h"
#include "pages/eq/eqshown.h"
#include "pages/eq/eqvaluecodes.h"
#include "pages/eq/linkrules.h"
#include "pages/eq/typedvalues.h"

#include <QtTest>

#include <optional>

using namespace EqValueCodes;

// Checks the arithmetic and decisions behind the equalizer pages without building a widget. Codes
// are followed to decibels, to texts and back, and then through the limits that apply to stored
// and typed values. Most cases are table rows, and the optional type is registered here so that a
// row can expect no value at all. The link tests first look at a plan as plain data and then apply
// plans to the shared AllData model, which has to be reset around them. Crossover shapes, band
// resets and page modes are checked by direct calls.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {
std::optional<int> none() { return std::nullopt; }
std::optional<int> some(int v) { return v; }
}

class TestEqRules : public QObject
{
    Q_OBJECT

private slots:
    void gainCodesAsDrawn_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("code");
        QTest::addColumn<float>("db");
        // The block kinds travel as int, so the enum needs no meta type; the test casts them back.
        const int g = int(Block::Graphic), d = int(Block::Dynamic), p = int(Block::Parametric);
        QTest::newRow("graphic 0 dB") << g << 400 << 0.0f;
        // Inside the range dB = (code - 400) / 10, so 200 gives -20. Code 150 would give -25 by
        // that formula, but a graphic code this low is drawn at -30.
        QTest::newRow("graphic 150 is -30") << g << 150 << -30.0f;
        QTest::newRow("graphic 700 is +20") << g << 700 << 20.0f;
        QTest::newRow("graphic 200") << g << 200 << -20.0f;
        // The same code 150 that gives -30 for the graphic block stops at -20 for the dynamic one,
        // so the block kind must be passed on correctly.
        QTest::newRow("dynamic 150 is -20") << d << 150 << -20.0f;
        QTest::newRow("dynamic 650 is +20") << d << 650 << 20.0f;
        // As an unsigned 16-bit word -16 is 65520, far above the top code, so it is drawn at +20
        // rather than at the bottom.
        QTest::newRow("dynamic negative meter reads unsigned") << d << -16 << 20.0f;
        QTest::newRow("parametric 700 is +20") << p << 700 << 20.0f;
        // Code 0 follows the plain formula, (0 - 400) / 10 = -40; only the upper end is capped for
        // this block.
        QTest::newRow("parametric has no lower rule") << p << 0 << -40.0f;
        QTest::newRow("parametric 415") << p << 415 << 1.5f;
    }
    void gainCodesAsDrawn()
    {
        QFETCH(int, block);
        QFETCH(int, code);
        QFETCH(float, db);
        QCOMPARE(gainDb(Block(block), code), db);
    }

    // What the pages and the curves show of a stored code: the code held to
    // the range of the control that edits it, at its nearer end; gain words
    // read signed, so 0xFFFB lies below every gain fader.
    void shownCodes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        const auto row = [](const char *field, int stored, int shown) {
            // The first word of the field picks the reader and the rest picks the value, so the
            // spelling here must match the comparisons in shownCodes.
            QTest::addRow("%s %d", field, stored) << QString::fromLatin1(field) << stored << shown;
        };
        row("parametric gain", 700, 600);
        // 0xFFFB is -5 as a signed word and goes to the lower end, 0; read unsigned it would be
        // 65531 and end at 600.
        row("parametric gain", qint16(0xFFFB), 0);
        row("parametric gain", 415, 415);
        row("parametric Q", 200, 150);
        row("parametric Q", 0, 3);
        row("parametric frequency", 0, 20);
        row("parametric frequency", 65535, 20000);
        row("parametric type", 9, 4);
        row("dynamic gain", 650, 600);
        // The lower end is 400, not 0, because the dynamic gain control starts at 0 dB.
        row("dynamic gain", qint16(0xFFFB), 400);
        row("dynamic gain", 150, 400);
        row("dynamic type", 5, 2);
        // The word "band" has no reader of its own and takes the parametric one.
        row("band bypass", 2, 1);
        row("band bypass", 0, 0);
        row("graphic gain", 150, 200);
        row("graphic gain", 700, 600);
        row("graphic gain", qint16(0xFFFB), 200);
        row("dynamics mode", 0, 1);
        row("dynamics mode", 9, 4);
        row("dynamics threshold", 99, 100);
        row("dynamics threshold", 200, 155);
        row("dynamics ratio", 0, 1);
        row("dynamics ratio", 13, 10);
        row("dynamics attack", 0, 1);
        row("dynamics release", 255, 250);
        row("crossover type", 23, 22);
        row("crossover type", 255, 22);
    }
    void shownCodes()
    {
        QFETCH(QString, field);
        QFETCH(int, stored);
        QFETCH(int, shown);
        EqBlock block{};
        block.freq[1] = 1000;
        block.q[1] = 10;
        // Band 1 carries the value under test while band 0 keeps ordinary contents, so a reader
        // that ignored its band index would be noticed.
        quint8 dynamics[5][5] = {{110, 1, 3, 20, 40}, {110, 1, 3, 20, 40}};
        const QString kind = field.section(QLatin1Char(' '), 0, 0);
        const QString part = field.section(QLatin1Char(' '), 1);
        // Converts to the type of the field it writes, so the value is stored just as the record
        // would hold it.
        const auto set = [&](auto &code) { code = std::remove_reference_t<decltype(code)>(stored); };
        if (part == QLatin1String("gain"))
            set(block.gain[1]);
        else if (part == QLatin1String("Q"))
            set(block.q[1]);
        else if (part == QLatin1String("frequency"))
            set(block.freq[1]);
        else if (part == QLatin1String("type"))
            set(block.type[1]);
        else if (part == QLatin1String("bypass"))
            set(block.bandBypass[1]);
        // This list, the places below and the values read back later share one order, and an index
        // found here is used in the other two. A name missing from the list would give index -1
        // and reach outside the arrays.
        const QStringList params{"threshold", "mode", "ratio", "attack", "release"};
        const int places[] = {DeqParam::threshold, DeqParam::mode, DeqParam::ratio, DeqParam::attack, DeqParam::release};
        if (kind == QLatin1String("dynamics"))
            dynamics[1][places[params.indexOf(part)]] = quint8(stored);

        // No row expects -1, so a value that was never read cannot pass.
        int got = -1;
        if (kind == QLatin1String("graphic")) {
            got = EqShown::graphicGain(block.gain[1]);
        } else if (kind == QLatin1String("crossover")) {
            // Takes the stored number directly; the copy written to the block's type field plays
            // no part here.
            got = EqShown::crossoverType(stored);
        } else if (kind == QLatin1String("dynamics")) {
            const EqShown::Dynamics d = EqShown::dynamics(dynamics[1]);
            const int values[] = {d.threshold, d.mode, d.ratio, d.attack, d.release};
            got = values[params.indexOf(part)];
        } else {
            // Both readers get the same block, so a stored gain of 150 shows as 400 through the
            // dynamic one and stays 150 through the parametric one.
            const EqShown::Band band = kind == QLatin1String("dynamic") ? EqShown::dynamic(block, 1) : EqShown::parametric(block, 1);
            got = part == QLatin1String("gain")        ? band.gain
                : part == QLatin1String("Q")           ? band.q
                : part == QLatin1String("frequency")   ? band.freq
                : part == QLatin1String("type")        ? band.type
                                                       : band.bypass;
        }
        QCOMPARE(got, shown);
    }

    void dynamicPoints()
    {
        // The first argument is the dynamics mode: 1 and 2 turn the effect downward, 4 leaves it
        // upward. Code 460 is an effect of 6 dB either way.
        QCOMPARE(dynamicPointGain(1, 460), -6.0f);   // cut: drawn below 0 dB
        QCOMPARE(dynamicPointGain(2, 650), -20.0f);  // cut, code above 600
        QCOMPARE(dynamicPointGain(4, 460), 6.0f);    // boost
        // Mirrors the sign before coding, so -6 dB becomes 400 + 60 = 460 and not 340.
        QCOMPARE(cutGainCode(-6.0f), 460);
        QCOMPARE(gainCode(6.0f), 460);
        QCOMPARE(gainCode(-0.55f), 394);             // truncation of 394.5
    }

    // A point loaded from a code and reported back unchanged gives the code again.
    void codesSurviveTheCurve()
    {
        // Tenths of a decibel have no exact binary form, so a conversion that merely truncated
        // could land one code too low. That is why the whole range is walked instead of a few
        // samples.
        for (int code = 0; code <= 600; ++code) {
            QCOMPARE(gainCode(gainDb(Block::Parametric, code)), code);
            if (code >= 400)
                QCOMPARE(cutGainCode(dynamicPointGain(1, code)), code);
        }
        // The same risk exists for Q, whose codes 3 to 150 stand for 0.3 to 15.0.
        for (int q = 3; q <= 150; ++q)
            QCOMPARE(qToIndex(qValue(q)), q);
    }

    void texts_data()
    {
        // The column holds the finished text, so the functions under test run while the table is
        // being built.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A gain text has a sign, even at zero, no blank before the unit, and a decimal only when
        // it is not zero: 395 gives -0.5dB and 400 gives +0dB.
        QTest::newRow("peq 395") << peqGainText(395) << "-0.5dB";
        QTest::newRow("peq 400") << peqGainText(400) << "+0dB";
        QTest::newRow("peq 525") << peqGainText(525) << "+12.5dB";
        QTest::newRow("peq 365") << peqGainText(365) << "-3.5dB";
        QTest::newRow("peq 600") << peqGainText(600) << "+20dB";
        QTest::newRow("peq 700") << peqGainText(700) << "+20dB";
        // Out-of-range codes are held before they are written: -1 counts as 0 and reads -40dB.
        QTest::newRow("peq -1") << peqGainText(-1) << "-40dB";
        QTest::newRow("geq 273") << geqGainText(273) << "-12.7dB";
        QTest::newRow("geq 434") << geqGainText(434) << "+3.4dB";
        // The text agrees with the drawn value, -30 for code 150, and not with the -25 of the
        // plain formula.
        QTest::newRow("geq 150") << geqGainText(150) << "-30dB";
        QTest::newRow("geq 650") << geqGainText(650) << "+20dB";
        QTest::newRow("max effect 400") << maxEffectText(400) << "+0dB";
        QTest::newRow("max effect 525") << maxEffectText(525) << "+12.5dB";
        // An effect cannot be negative, so codes below 400 read as zero.
        QTest::newRow("max effect 370") << maxEffectText(370) << "+0dB";
        QTest::newRow("max effect 750") << maxEffectText(750) << "+20dB";
        QTest::newRow("q 3") << qText(3) << "0.3";
        QTest::newRow("q 10") << qText(10) << "1.0";
        QTest::newRow("q 150") << qText(150) << "15.0";
        QTest::newRow("hertz") << hertzText(1000) << "1000Hz";
        // Unlike the gains, this text has a blank before the unit and no plus sign; dB = code -
        // 135, so 100 gives -35.
        QTest::newRow("threshold 100") << thresholdText(100) << "-35 dB";
        QTest::newRow("threshold 155") << thresholdText(155) << "20 dB";
        QTest::newRow("ratio") << ratioText(4) << "4:1";
        QTest::newRow("attack") << attackText(100) << "200 ms";
        QTest::newRow("release") << releaseText(250) << "2000 ms";
    }
    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("stored");
        // Puts both the kind and the typed text into the row name, because the same text, such as
        // 2k, is tried for several kinds.
        auto row = [](const char *kind, const char *text, std::optional<int> stored) {
            QTest::newRow(qPrintable(QStringLiteral("%1 '%2'").arg(kind, QString::fromUtf8(text))))
                << QString::fromLatin1(kind) << QString::fromUtf8(text) << stored;
        };
        row("freq", "1000", some(1000));
        row("freq", "1000.5", some(1000));
        row("freq", "1000,9Hz", some(1000));
        row("freq", "25000", some(20000));
        // Too large for an int, so the limit has to be applied before the conversion; the result
        // is then the nearer end, 20000 or 20.
        row("freq", "99999999999", some(20000));
        row("freq", "-99999999999", some(20));
        row("freq", "10", some(20));
        row("freq", "-5", some(20));
        // A text that is no number gives no value, while a number out of range is moved to the
        // nearer end. The rows below keep these two outcomes apart.
        row("freq", "abc", none());
        row("freq", "", none());
        row("freq", "1.2.3", none());
        row("freq", "-", none());
        row("freq", "1e3", some(1000));
        row("freq", "1000Hz", some(1000));
        // Decimal comma, capital exponent, blank and lower-case unit are all accepted together:
        // 2.5 times 1000 is 2500.
        row("freq", "2,5E3 hz", some(2500));
        row("freq", "2k", none());
        row("freq", "1000 dB", none());
        // 30 dB would be code 700, which is held to 600.
        row("peq gain", "+30", some(600));
        row("peq gain", "-50", some(0));
        row("peq gain", "+1.5dB", some(415));
        // The cut is made on the finished code: 400 - 35.5 = 364.5 becomes 364. Cutting the
        // decibels to -3.5 first would give 365.
        row("peq gain", "-3.55", some(364));
        row("peq gain", "99999", some(600));
        row("peq gain", "1e9", some(600));
        row("peq gain", "1e1", some(500));
        row("peq gain", "2k", none());
        row("peq gain", "abc", none());
        row("geq gain", "+12.7dB", some(527));
        row("geq gain", "-0.1dB", some(399));
        row("geq gain", "3.49", some(434));
        row("geq gain", "+12.5dB", some(525));
        row("geq gain", "25", some(600));
        // By the formula this is code 150, which the graphic fader's lower end raises to 200; the
        // parametric gain accepts it unchanged.
        row("geq gain", "-25", some(200));
        row("geq gain", "x", none());
        row("max effect", "35", some(600));
        // -3 dB would be code 370; the lowest effect is 0 dB, code 400.
        row("max effect", "-3", some(400));
        row("max effect", "12.7", some(527));
        row("max effect", "+0dB", some(400));
        row("q", "0.9", some(9));
        row("q", "0,9", some(9));
        row("q", "0.2", some(3));
        row("q", "20", some(150));
        // 15.5 tenths are cut to 15, not rounded to 16.
        row("q", "1.55", some(15));
        row("q", "", none());
        row("q", "1e0", some(10));
        row("q", "2k", none());
    }
    void typedValues()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(std::optional<int>, stored);
        std::optional<int> got;
        if (kind == QLatin1String("freq"))
            got = TypedValues::frequency(text);
        else if (kind == QLatin1String("peq gain"))
            got = TypedValues::peqGainCode(text);
        else if (kind == QLatin1String("geq gain"))
            got = TypedValues::geqGainCode(text);
        else if (kind == QLatin1String("max effect"))
            got = TypedValues::maxEffectCode(text);
        else
            got = TypedValues::qIndex(text);
        // Compares presence first, since reading an empty optional is undefined. QCOMPARE leaves
        // the function on a mismatch, so below this line both sides are filled or both are empty.
        QCOMPARE(got.has_value(), stored.has_value());
        if (stored)
            QCOMPARE(*got, *stored);
    }

    void crossoverList()
    {
        const QStringList names = CrossoverTypes::names();
        QCOMPARE(names.size(), 23);
        QCOMPARE(names.first(), QStringLiteral("Bypass"));
        QCOMPARE(names.at(13), QStringLiteral("Linkwitz-30dB"));
        QCOMPARE(names.last(), QStringLiteral("Linkwitz-48dB"));
        // The search runs one step past both ends of the list, so it also shows that -1 and 23 do
        // not count as hidden.
        QList<int> hidden;
        for (int k = -1; k <= 23; ++k)
            if (CrossoverTypes::isHidden(k))
                hidden << k;
        QCOMPARE(hidden, (QList<int>{7, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    }

    void crossoverShapes_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("slope");
        // Family 0 with slope 0 means no filter; 1, 2 and 3 are the Butterworth, Bessel and
        // Linkwitz rows, with the slope in dB per octave.
        QTest::newRow("bypass") << 0 << 0 << 0;
        QTest::newRow("bworth 6") << 1 << 1 << 6;
        QTest::newRow("bessel 12") << 3 << 2 << 12;
        QTest::newRow("linkwitz 12") << 4 << 3 << 12;
        // Hidden entries still need a shape, because a stored code can name one of them.
        QTest::newRow("linkwitz 18, hidden") << 7 << 3 << 18;
        QTest::newRow("bessel 24") << 9 << 2 << 24;
        QTest::newRow("linkwitz 36") << 16 << 3 << 36;
        QTest::newRow("bworth 48") << 20 << 1 << 48;
        QTest::newRow("linkwitz 48") << 22 << 3 << 48;
        // An index outside the list gives the empty shape here, whereas EqShown::crossoverType
        // moves 23 to the last entry, 22.
        QTest::newRow("beyond the list") << 23 << 0 << 0;
        QTest::newRow("byte 255") << 255 << 0 << 0;
        QTest::newRow("negative") << -1 << 0 << 0;
    }
    void crossoverShapes()
    {
        QFETCH(int, index);
        QFETCH(int, family);
        QFETCH(int, slope);
        const CrossoverTypes::Shape shape = CrossoverTypes::shape(index);
        QCOMPARE(shape.family, family);
        QCOMPARE(shape.slope, slope);
        // Only index 0 counts as bypassed. 23 and -1 have the same empty shape but must not be
        // taken for a bypass.
        QCOMPARE(CrossoverTypes::isBypassed(index), index == 0);
    }

    void resetKeepsQTypeAndBypass()
    {
        EqBlock geq;
        geq.bandCount = 31;
        for (int j = 0; j < 31; ++j) {
            // The starting values differ from what the reset writes, so a band that was skipped
            // would show up.
            geq.gain[j] = qint16(100 + j);
            geq.freq[j] = 1;
            geq.q[j] = 43;
            geq.type[j] = 2;
            geq.bandBypass[j] = 1;
        }
        EqBandReset::resetGraphic(geq);
        QCOMPARE(geq.freq[0], 20);
        QCOMPARE(geq.freq[17], 1000);
        QCOMPARE(geq.freq[30], 20000);
        for (int j = 0; j < 31; ++j) {
            QCOMPARE(geq.gain[j], qint16(400));
            QCOMPARE(geq.q[j], quint8(43));
            QCOMPARE(geq.type[j], quint8(2));
            QCOMPARE(geq.bandBypass[j], quint8(1));
        }

        EqBlock peq;
        peq.bandCount = 20;  // more bands than the table: the table bounds the reset
        for (int j = 0; j < 31; ++j)
            peq.gain[j] = 0;
        EqBandReset::resetParametric(peq);
        // Samples from inside and from the end of the frequency table; a shifted table would miss
        // them.
        QCOMPARE(peq.freq[6], 620);
        QCOMPARE(peq.freq[14], 16000);
        QCOMPARE(peq.gain[14], qint16(400));
        // Band 15 lies within the band count but past the 15 table entries, so it keeps its old
        // gain.
        QCOMPARE(peq.gain[15], qint16(0));

        // Here the band count is the smaller bound: bands 0 to 2 are reset and band 3 stays
        // untouched.
        EqBlock few;
        few.bandCount = 3;
        EqBandReset::resetParametric(few);
        QCOMPARE(few.freq[2], 100);
        QCOMPARE(few.freq[3], 0);
        // A negative count must lead to no writes at all, not to a huge unsigned one.
        EqBlock broken;
        broken.bandCount = -5;
        EqBandReset::resetGraphic(broken);
        QCOMPARE(broken.freq[0], 0);
    }

    void linkPlans()
    {
        using Plan = LinkRules::Plan;
        // Join into the shown channel's group.
        Plan p = LinkRules::planClick(8, 4, 5, true);
        // The arguments are the clicked channel, the shown channel, the shown channel's group
        // number and whether the button is now checked. Group numbers start at 1 and lists at 0,
        // so group 5 is list 4.
        QCOMPARE(p.kind, Plan::Join);
        QCOMPARE(p.joins, (QVector<Plan::Step>{{8, 4}}));
        // No group yet, the clicked channel is the lower: it leads.
        p = LinkRules::planClick(1, 2, 0, true);
        // Each step is a channel and the list it enters. Channel 1 is lower than 2, so both enter
        // list 1, the leader first.
        QCOMPARE(p.joins, (QVector<Plan::Step>{{1, 1}, {2, 1}}));
        // No group yet, the shown channel is the lower: its list takes the clicked one.
        p = LinkRules::planClick(6, 4, 0, true);
        // One step is enough, because the list is already that of the shown channel 4.
        QCOMPARE(p.joins, (QVector<Plan::Step>{{6, 4}}));
        // Leave.
        p = LinkRules::planClick(6, 4, 5, false);
        // Leaving again turns group 5 into list 4 and names only the clicked channel.
        QCOMPARE(p.kind, Plan::Leave);
        QCOMPARE(p.leaveChannel, 6);
        QCOMPARE(p.leaveList, 4);
        // Leave while the shown channel is in no group: nothing to do.
        p = LinkRules::planClick(6, 4, 0, false);
        // Group 0 means no group, so there is no list to leave; the plan only asks for the buttons
        // to be redrawn.
        QCOMPARE(p.kind, Plan::Refresh);
        QVERIFY(!p.changesGroups());
    }

    void linkPlansOnTheModel()
    {
        // The link groups are global state, so the test starts from known contents whatever ran
        // before it.
        CodecFixture::resetState();
        LinkRules::apply(LinkRules::planClick(6, 4, 0, true));  // output 1 shown, output 3 joins
        // Outputs follow the four inputs in the channel numbering: channel 4 is {1, 0} and channel
        // 6 is {1, 2}. The list and the channel's own group number have to change together, as the
        // next check shows.
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{{1, 0}, {1, 2}}));
        QCOMPARE(AllData::channels[6].linkGroup, quint8(5));
        LinkRules::apply(LinkRules::planClick(8, 4, 5, true));  // output 5 joins
        QCOMPARE(AllData::linkGroups[4].size(), 3);
        LinkRules::apply(LinkRules::planClick(6, 4, 5, false)); // output 3 leaves
        // Two members are left, so the group goes on; only output 3 drops out and gets group
        // number 0.
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{{1, 0}, {1, 4}}));
        QCOMPARE(AllData::channels[6].linkGroup, quint8(0));

        CodecFixture::resetState();
        LinkRules::apply(LinkRules::planClick(1, 2, 0, true));  // input C shown, B joins: led by B
        // The list belongs to input B, channel 1, though C was the channel shown; its group number
        // is therefore 2.
        QCOMPARE(AllData::linkGroups[1], (QList<TypeNumCH>{{0, 1}, {0, 2}}));
        QCOMPARE(AllData::channels[2].linkGroup, quint8(2));
        // Leaves no groups behind for the tests that follow.
        CodecFixture::resetState();
    }

    void linkButtonStates()
    {
        // Output 1 shown, linked with outputs 3 and 5.
        const QList<TypeNumCH> members{{1, 0}, {1, 2}, {1, 4}};
        // The arguments are the number of buttons, the first channel of that side, the shown
        // channel, its group number and the members. Button k stands for channel 4 + k here.
        QVector<LinkRules::ButtonState> s = LinkRules::buttonStates(8, 4, 4, 5, members);
        QCOMPARE(s.size(), 8);
        // The shown channel's own button is checked but locked, so a channel cannot be unlinked
        // from itself.
        QVERIFY(!s[0].enabled && s[0].checked);
        for (int k : {1, 3, 5, 6, 7})
            QVERIFY(s[k].enabled && !s[k].checked);
        QVERIFY(s[2].enabled && s[2].checked);
        QVERIFY(s[4].checked);
        // Not in a group: only the own button; members of another direction have no button.
        s = LinkRules::buttonStates(4, 0, 1, 0, members);
        // The members passed in are outputs and the group number is 0, so neither may check an
        // input button.
        QVERIFY(s[1].checked && !s[1].enabled);
        QVERIFY(!s[0].checked && !s[2].checked && !s[3].checked);
        // Mixed directions: input {0, 3} checks button 3, and no other member here belongs to
        // button 1.
        s = LinkRules::buttonStates(4, 0, 0, 1, {{0, 0}, {1, 3}, {0, 3}});
        QVERIFY(s[3].checked);
        QVERIFY(!s[1].checked);
    }

    void visibleLinkButtons()
    {
        // With the flag set, half of the channels get a button.
        QCOMPARE(LinkRules::visibleButtons(8, true), 4);
        QCOMPARE(LinkRules::visibleButtons(6, true), 3);
        QCOMPARE(LinkRules::visibleButtons(4, true), 2);
        QCOMPARE(LinkRules::visibleButtons(8, false), 8);
        QCOMPARE(LinkRules::visibleButtons(6, false), 6);
        QCOMPARE(LinkRules::visibleButtons(4, false), 4);
        // Only counts of 4, 6 and 8 have a layout; other counts show no buttons.
        QCOMPARE(LinkRules::visibleButtons(5, false), 0);
        QCOMPARE(LinkRules::visibleButtons(0, true), 0);
    }

    void hostModes()
    {
        // The page hub routes messages by these exact texts, so changing one would cut its page
        // off.
        QCOMPARE(EqHostModes::messageKey(0), QStringLiteral("UI_EQ_GEQ"));
        QCOMPARE(EqHostModes::messageKey(1), QStringLiteral("UI_EQ_DEQ"));
        QCOMPARE(EqHostModes::messageKey(2), QStringLiteral("UI_EQ_PEQ_IN"));
        QCOMPARE(EqHostModes::messageKey(3), QStringLiteral("UI_EQ_PEQ_AUX"));
        QCOMPARE(EqHostModes::curvePage(0), 0);
        QCOMPARE(EqHostModes::curvePage(1), 1);
        // Mode 3, the output side, has no curve page numbered 3; it uses page 2.
        QCOMPARE(EqHostModes::curvePage(3), 2);
        // The graphic page keeps only bypass and reset, the dynamic page only the phase button,
        // and the parametric page has all four tools.
        const EqHostModes::ToolRow graphic = EqHostModes::toolRow(0);
        QVERIFY(!graphic.crossover && !graphic.curveChoice && !graphic.phaseButton && graphic.bypassReset);
        const EqHostModes::ToolRow dynamic = EqHostModes::toolRow(1);
        QVERIFY(!dynamic.crossover && !dynamic.curveChoice && dynamic.phaseButton && !dynamic.bypassReset);
        const EqHostModes::ToolRow parametric = EqHostModes::toolRow(2);
        QVERIFY(parametric.crossover && parametric.curveChoice && parametric.phaseButton && parametric.bypassReset);
    }
};

// Starts a core application without a GUI, which is enough because no widget is created.
QTEST_GUILESS_MAIN(TestEqRules)
#include "tst_eqrules.moc"
