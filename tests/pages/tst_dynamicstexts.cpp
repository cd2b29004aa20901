// Value texts of the dynamics page and the codes read back from them.

#include "core/alldata.h"
#include "pages/dynamics/dynamicsparams.h"
#include "pages/dynamics/dynamicstexts.h"

#include <QtTest>

#include <limits>

using namespace DynamicsTexts;

using TextFunction = QString (*)(int);
using ParseFunction = std::optional<int> (*)(const QString &);
// Checks that the codes of the dynamics page turn into the right display texts and that typed
// texts turn back into codes. Qt Test runs a slot ending in _data first and then the slot of the
// same name once per row, so the function under test travels in the row as a pointer. That needs
// the function types and the optional result registered as meta types. textsReadBack joins both
// directions over the working ranges, and clampsAndKnees covers the limits in DynamicsParams,
// which the parsers do not apply themselves.
Q_DECLARE_METATYPE(TextFunction)
Q_DECLARE_METATYPE(ParseFunction)
Q_DECLARE_METATYPE(std::optional<int>)

class TestDynamicsTexts : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<TextFunction>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        // The cast gives the streamed value exactly the column's type, which Qt Test checks. Gate
        // level and threshold share one offset, dB = code - 135, so 96 gives -39.
        QTest::newRow("gate level 0") << TextFunction(thresholdText) << 0 << "-135 dB";
        QTest::newRow("gate level 96") << TextFunction(thresholdText) << 96 << "-39 dB";
        QTest::newRow("threshold 85") << TextFunction(thresholdText) << 85 << "-50 dB";
        QTest::newRow("threshold 135") << TextFunction(thresholdText) << 135 << "0 dB";
        QTest::newRow("threshold 155") << TextFunction(thresholdText) << 155 << "20 dB";
        // Gain uses its own offset, dB = code - 80, so 68 gives -12 dB.
        QTest::newRow("gain 68") << TextFunction(gainText) << 68 << "-12 dB";
        QTest::newRow("gain 80") << TextFunction(gainText) << 80 << "0 dB";
        QTest::newRow("gain 92") << TextFunction(gainText) << 92 << "12 dB";
        // Attack counts in steps of 2 ms and release in steps of 8 ms, so the same code 250 reads
        // 500 ms here and 2000 ms below.
        QTest::newRow("attack 0") << TextFunction(attackText) << 0 << "0 ms";
        QTest::newRow("attack 1") << TextFunction(attackText) << 1 << "2 ms";
        QTest::newRow("attack 250") << TextFunction(attackText) << 250 << "500 ms";
        QTest::newRow("release 1") << TextFunction(releaseText) << 1 << "8 ms";
        QTest::newRow("release 250") << TextFunction(releaseText) << 250 << "2000 ms";
        // The rows follow 100 / (100 - code): 75 gives 100 / 25 = 4.00. At 100 the divisor is
        // zero, so that code has a text of its own.
        QTest::newRow("ratio 0") << TextFunction(AllData::ratioText) << 0 << "1.00 : 1";
        QTest::newRow("ratio 50") << TextFunction(AllData::ratioText) << 50 << "2.00 : 1";
        QTest::newRow("ratio 75") << TextFunction(AllData::ratioText) << 75 << "4.00 : 1";
        QTest::newRow("ratio 99") << TextFunction(AllData::ratioText) << 99 << "100.00 : 1";
        QTest::newRow("ratio 100") << TextFunction(AllData::ratioText) << 100 << "INF : 1";
    }
    void texts()
    {
        QFETCH(TextFunction, text);
        QFETCH(int, code);
        QFETCH(QString, expected);
        QCOMPARE(text(code), expected);
    }

    // A number with its field's unit or none, cut toward zero to the step of
    // the record; anything else is no number and changes nothing.
    void parses_data()
    {
        QTest::addColumn<ParseFunction>("parse");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("code");
        const std::optional<int> none;
        // Wraps the code because a bare int in the row would not match the optional column type.
        auto some = [](int code) { return std::optional<int>(code); };
        QTest::newRow("threshold") << ParseFunction(parseThreshold) << "-50 dB" << some(85);
        QTest::newRow("threshold +20") << ParseFunction(parseThreshold) << "20 dB" << some(155);
        QTest::newRow("threshold without unit") << ParseFunction(parseThreshold) << "-39" << some(96);
        QTest::newRow("threshold, unit without blank") << ParseFunction(parseThreshold) << "-1dB" << some(134);
        // -1.5 is cut to -1 before the offset is added, giving 134; rounding down would give -2
        // and 133.
        QTest::newRow("threshold decimal cut toward zero") << ParseFunction(parseThreshold) << "-1.5 dB" << some(134);
        QTest::newRow("threshold exponent") << ParseFunction(parseThreshold) << "-5e1 dB" << some(85);
        QTest::newRow("threshold comma") << ParseFunction(parseThreshold) << "-1,9" << some(134);
        QTest::newRow("threshold, unit twice") << ParseFunction(parseThreshold) << "-1 dB dB" << none;
        QTest::newRow("threshold not a number") << ParseFunction(parseThreshold) << "loud" << none;
        QTest::newRow("threshold empty") << ParseFunction(parseThreshold) << "" << none;
        QTest::newRow("gain") << ParseFunction(parseGain) << "-12 dB" << some(68);
        QTest::newRow("gain exponent") << ParseFunction(parseGain) << "1e1" << some(90);
        QTest::newRow("gain not a number") << ParseFunction(parseGain) << "x dB" << none;
        QTest::newRow("attack") << ParseFunction(parseAttack) << "500 ms" << some(250);
        // 7 ms lies between two steps: 7 / 2 = 3.5 is cut to 3, which reads back as 6 ms.
        QTest::newRow("attack odd") << ParseFunction(parseAttack) << "7 ms" << some(3);
        QTest::newRow("attack decimal") << ParseFunction(parseAttack) << "7.9ms" << some(3);
        QTest::newRow("attack zero") << ParseFunction(parseAttack) << "0 ms" << some(0);
        // The parser accepts values below the range: -3 / 2 = -1.5 becomes -1. Holding a code in
        // range is left to the clamps in DynamicsParams.
        QTest::newRow("attack negative truncates toward zero") << ParseFunction(parseAttack) << "-3 ms" << some(-1);
        QTest::newRow("attack in dB is no number") << ParseFunction(parseAttack) << "4 dB" << none;
        QTest::newRow("attack with a letter") << ParseFunction(parseAttack) << "2k" << none;
        QTest::newRow("release") << ParseFunction(parseRelease) << "2000 ms" << some(250);
        QTest::newRow("release truncated") << ParseFunction(parseRelease) << "15 ms" << some(1);
        QTest::newRow("release exponent") << ParseFunction(parseRelease) << "1.6e1 ms" << some(2);
        QTest::newRow("release not a number") << ParseFunction(parseRelease) << "ms" << none;
        // Far outside what the page writes: saturated, never an overflow.
        QTest::newRow("threshold at the int limit") << ParseFunction(parseThreshold) << "2147483647 dB"
                                                   << some(std::numeric_limits<int>::max());
        // The number itself fits an int, but adding the gain offset of 80 would pass the maximum
        // of 2147483647.
        QTest::newRow("gain at the int limit") << ParseFunction(parseGain) << "2147483600"
                                               << some(std::numeric_limits<int>::max());
        // The exponent is beyond the range of a double, yet the text still counts as a number and
        // ends at the lowest int.
        QTest::newRow("threshold overflow") << ParseFunction(parseThreshold) << "-1e400"
                                            << some(std::numeric_limits<int>::min());
    }
    void parses()
    {
        QFETCH(ParseFunction, parse);
        QFETCH(QString, text);
        QFETCH(std::optional<int>, code);
        // Optionals compare equal only when both are empty or both hold the same code, so a
        // rejected text cannot pass for code 0.
        QCOMPARE(parse(text), code);
    }

    // Every code of a row survives its text and parse.
    void textsReadBack()
    {
        // These are the gate level's limits; the compressor threshold goes on up to 155.
        for (int code = 0; code <= 96; ++code)
            QCOMPARE(parseThreshold(thresholdText(code)), std::optional<int>(code));
        for (int code = 68; code <= 92; ++code)
            QCOMPARE(parseGain(gainText(code)), std::optional<int>(code));
        // Starts at 1 because that is the lowest attack code the clamp lets through.
        for (int code = 1; code <= 250; ++code) {
            QCOMPARE(parseAttack(attackText(code)), std::optional<int>(code));
            QCOMPARE(parseRelease(releaseText(code)), std::optional<int>(code));
        }
    }

    void clampsAndKnees()
    {
        namespace P = DynamicsParams;
        // Each limit is tried one step outside, so a range that is off by one fails here.
        QCOMPARE(P::gateLevel.clamp(-1), 0);
        QCOMPARE(P::gateLevel.clamp(97), 96);
        QCOMPARE(P::gateAttack.clamp(0), 1);
        QCOMPARE(P::compRelease.clamp(251), 250);
        QCOMPARE(P::compThreshold.clamp(155), 155);  // the whole slider range, +20 dB
        QCOMPARE(P::compThreshold.clamp(156), 155);
        QCOMPARE(P::compThreshold.clamp(84), 85);
        QCOMPARE(P::compGain.clamp(67), 68);
        QCOMPARE(P::compGain.clamp(93), 92);
        // Only the choices 0, 1 and 2 have a radius; -1 marks an index outside them, which differs
        // from the valid radius 0.
        QCOMPARE(P::kneeRadius(0), 0);
        QCOMPARE(P::kneeRadius(1), 20);
        QCOMPARE(P::kneeRadius(2), 50);
        QCOMPARE(P::kneeRadius(3), -1);
        QCOMPARE(P::kneeRadius(-1), -1);
    }
};

QTEST_APPLESS_MAIN(TestDynamicsTexts)
#include "tst_dynamicstexts.moc"
