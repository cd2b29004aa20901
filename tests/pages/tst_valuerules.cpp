// Typed numbers, and the value rules of the gain, delay and FIR pages: codes
// and texts.

#include "pages/delay/delayconversion.h"
#include "pages/fir/firentries.h"
#include "pages/gain/gaintext.h"
#include "widgets/numberreading.h"

#include <QtTest>

#include <cmath>

using namespace DelayConversion;

// Checks how typed text becomes a stored value and how stored values are shown again, mostly with
// tables of rows. readTypedNumber() is tested first, with and without a unit, then the gain, delay
// and FIR readers with their own rounding and limits. Text that is no number gives an empty
// optional, which the integer tables write as -1. Delays take two steps: a reader returns tenths
// of a millisecond that may be negative or infinite, and clampDelay() then makes the integer that
// is stored.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// Default constructed, so it holds no value; it differs from an optional holding 0, which is a
// valid entry.
const std::optional<double> noNumber;
const double infinity = std::numeric_limits<double>::infinity();
}

// Most tests come as a pair: the slot ending in _data fills a table, and the slot of the same name
// runs once for each row, fetching its columns by name.
class TestValueRules : public QObject
{
    Q_OBJECT

private slots:
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("text");
        // An optional can be a column because its type is declared to Qt's meta-type system above;
        // without that declaration this line does not compile.
        QTest::addColumn<std::optional<double>>("expected");
        QTest::newRow("integer") << "12" << std::optional<double>(12);
        QTest::newRow("signs") << "-3.5" << std::optional<double>(-3.5);
        QTest::newRow("plus") << "+2" << std::optional<double>(2);
        QTest::newRow("blanks") << "  7.25 \t" << std::optional<double>(7.25);
        QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
        QTest::newRow("trailing point") << "5." << std::optional<double>(5);
        QTest::newRow("exponent") << "1e2" << std::optional<double>(100);
        // A comma counts as a decimal point. That is also why "1,2,3" is among the refused texts:
        // it has two points.
        QTest::newRow("comma") << "12,5" << std::optional<double>(12.5);
        // Too large a number is still a number. Infinity lets a later clamp settle on the end of
        // the range, while the typed word "inf" is refused.
        QTest::newRow("overflow") << "1e400" << std::optional<double>(infinity);
        QTest::newRow("negative overflow") << "-1e400" << std::optional<double>(-infinity);
        QTest::newRow("underflow") << "1e-400" << std::optional<double>(0);
        // Each text must be refused as a whole: a valid beginning such as the 12 of "12 5" or the
        // 0 of "0x10" must not be taken for the entry.
        for (const char *bad : {"", " ", "abc", "1.2.3", "inf", "nan", "-", ".", "e5", "1e", "--3", "12 5", "1,2,3", "0x10"})
            QTest::newRow(qPrintable(QStringLiteral("not a number: '%1'").arg(QLatin1String(bad)))) << QString::fromLatin1(bad)
                                                                                                  << noNumber;
    }
    void typedNumbers()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        // Optionals are compared with ==, without the tolerance QCOMPARE has for plain doubles, so
        // the underflow row has to give exactly 0.
        QCOMPARE(readTypedNumber(text), expected);
    }

    // The field's own unit may follow the number; nothing else may.
    void typedNumbersWithTheirUnit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<std::optional<double>>("expected");
        // The row name holds both text and unit, which keeps "5 ms" read in ms apart from "5 ms"
        // read in m.
        auto row = [](const char *text, const char *unit, std::optional<double> expected) {
            QTest::addRow("'%s' in %s", text, unit) << QString::fromUtf8(text) << QString::fromLatin1(unit) << expected;
        };
        row("1000Hz", "Hz", 1000.0);
        row("1000 Hz", "Hz", 1000.0);
        // Blanks on either side, an exponent and the unit in another case are accepted together.
        row(" 1e3hz ", "Hz", 1000.0);
        row("5 ms", "ms", 5.0);
        row("5MS", "ms", 5.0);
        row("-2,5 dB", "dB", -2.5);
        // The e of the exponent must not be mistaken for part of the unit: 1.5e1 is 15, and ft
        // follows it.
        row("1.5e1ft", "ft", 15.0);
        row("12", "dB", 12.0);  // the unit may be left out
        row("2k", "Hz", noNumber);
        row("2kHz", "Hz", noNumber);
        row("Hz", "Hz", noNumber);
        // One unit may follow the number; a second one makes the text no number.
        row("1000 Hz Hz", "Hz", noNumber);
        row("Hz 1000", "Hz", noNumber);
        // The unit has to match as a whole. "5 ms" has an m after the number, yet it is not an
        // entry in metres.
        row("5 ms", "m", noNumber);
        row("5 dB", "ms", noNumber);
        row("1e3Hz", "", noNumber);  // a field without a unit takes none
        row("1e", "Hz", noNumber);
    }
    void typedNumbersWithTheirUnit()
    {
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QFETCH(std::optional<double>, expected);
        QCOMPARE(readTypedNumber(text, unit), expected);
    }

    void gainTexts()
    {
        // A gain code is the level in dB plus 80, so 77 shows as 77 - 80 = -3 and the top code 92
        // as 12.
        QCOMPARE(GainText::gainToText(0), QStringLiteral("-80dB"));
        QCOMPARE(GainText::gainToText(77), QStringLiteral("-3dB"));
        QCOMPARE(GainText::gainToText(80), QStringLiteral("0dB"));
        QCOMPARE(GainText::gainToText(92), QStringLiteral("12dB"));
    }

    void typedGains_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");  // -1: no number, nothing changes
        // The rounding is seen on the code: -3.5 + 80 = 76.5 goes up to 77, while -3.6 gives 76.4
        // and so 76.
        QTest::newRow("-3.5 rounds half up to -3") << "-3.5" << 77;
        QTest::newRow("-3.4") << "-3.4" << 77;
        QTest::newRow("-3.6") << "-3.6" << 76;
        QTest::newRow("plain") << "3" << 83;
        QTest::newRow("with unit") << "-3dB" << 77;
        QTest::newRow("blanks and unit") << " -12 dB " << 68;
        QTest::newRow("comma is a point") << "1,5" << 82;
        QTest::newRow("comma with unit") << "1,5dB" << 82;
        QTest::newRow("exponent") << "1e1" << 90;
        QTest::newRow("exponent with unit") << "-5e-1 dB" << 80;
        QTest::newRow("top") << "12" << 92;
        QTest::newRow("above the top") << "20" << 92;
        QTest::newRow("bottom") << "-80" << 0;
        QTest::newRow("below the bottom") << "-100" << 0;
        // -79.5 + 80 = 0.5 rounds up to 1, so this entry does not fall to the bottom code.
        QTest::newRow("just above the bottom") << "-79.5" << 1;
        // The value is far beyond the range of int, and converting such a double to int is
        // undefined in C++. The limit therefore has to act before the conversion.
        QTest::newRow("huge") << "99999999999999999999" << 92;
        QTest::newRow("hugely negative") << "-99999999999999999999" << 0;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("unit only") << "dB" << -1;
        QTest::newRow("a letter after the digits") << "2k" << -1;
        QTest::newRow("another unit") << "3 ms" << -1;
        QTest::newRow("two points") << "1.2.3" << -1;
        QTest::newRow("inf") << "inf" << -1;
        QTest::newRow("nan") << "nan" << -1;
        QTest::newRow("minus only") << "-" << -1;
    }
    void typedGains()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        const std::optional<int> read = GainText::textToGain(text);
        // A negative code in the table asks for an empty optional; if a number was read after all,
        // the failure message shows it.
        if (code < 0)
            QVERIFY2(!read, qPrintable(QString::number(read.value_or(-1))));
        else
            QCOMPARE(read, std::optional<int>(code));
    }

    void delayTexts_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("ms");
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("ft");
        QTest::newRow("0") << 0 << "0.0 ms" << "0.00m" << "0.00ft";
        QTest::newRow("1") << 1 << "0.1 ms" << "0.03m" << "0.11ft";
        QTest::newRow("8") << 8 << "0.8 ms" << "0.27m" << "0.89ft";
        // One step of delay is 0.1 ms, and sound is taken to travel 340 metres a second: 120 is
        // 12.0 ms, 12 x 0.34 = 4.08 m, and 12 / 0.89647 = 13.39 ft.
        QTest::newRow("120") << 120 << "12.0 ms" << "4.08m" << "13.39ft";
        QTest::newRow("125") << 125 << "12.5 ms" << "4.25m" << "13.94ft";
        QTest::newRow("2500") << 2500 << "250.0 ms" << "85.00m" << "278.87ft";
        QTest::newRow("5000") << 5000 << "500.0 ms" << "170.00m" << "557.74ft";
    }
    void delayTexts()
    {
        QFETCH(int, delay);
        QFETCH(QString, ms);
        QFETCH(QString, m);
        QFETCH(QString, ft);
        QCOMPARE(delayToMsText(delay), ms);
        QCOMPARE(delayToMText(delay), m);
        QCOMPARE(delayToFtText(delay), ft);
        // A written ms text always reads back as the value it shows.
        QCOMPARE(msTextToDelay(ms), std::optional<double>(delay));
    }

    void constantsAreTheSinglePrecisionOnes()
    {
        // Widening a float to double is exact, so the literal is the float's own value. It differs
        // from 1/340 by about 2 parts in 100 million, far more than QCOMPARE's tolerance for
        // doubles, so a constant in double precision would fail here.
        QCOMPARE(double(secondsPerMetre), 0.00294117652811110019683837890625);
        QCOMPARE(double(msPerFoot), 0.896470546722412109375);
    }

    // Tenths of a millisecond before the clamp; "none" is no number.
    void typedDelays_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("tenths");
        auto row = [](const char *unit, const char *text, std::optional<double> tenths) {
            QTest::addRow("%s '%s'", unit, text) << QString::fromLatin1(unit) << QString::fromUtf8(text) << tenths;
        };
        row("ms", "12.57", 125.0);   // truncated, not rounded to 126
        // 0.7 has no exact binary form. The product with 10 must still come out as 7, since a
        // value just below it would be cut to 6.
        row("ms", "0.7", 7.0);
        row("ms", "12.5 ms", 125.0);
        row("ms", "12.50", 125.0);
        row("ms", "1e2", 1000.0);
        row("ms", "12,5", 125.0);
        row("ms", "300", 3000.0);
        // Negative delays pass through the reader unchanged; raising them to 0 is left to
        // clampDelay().
        row("ms", "-5", -50.0);
        row("ms", "5 m", noNumber);
        row("ms", "abc", noNumber);
        row("ms", "", noNumber);
        row("ms", "1.2.3", noNumber);
        row("ms", "inf", noNumber);
        row("ms", "nan ms", noNumber);
        row("ms", "1e40", infinity);  // beyond single precision
        row("ms", "-1e400", -infinity);
        // 5 m take 5 / 340 s = 14.7 ms, which is 147.06 tenths, cut to 147.
        row("m", "5 m", 147.0);
        row("m", "5", 147.0);
        row("m", "4.25m", 125.0);
        // Distance texts need not read back as the delay they show. Delay 1 is written as 0.03m,
        // but 0.03 m is 0.88 tenths and is cut to 0.
        row("m", "0.03m", 0.0);
        row("m", "4,25m", 125.0);
        row("m", "m", noNumber);
        row("m", "4.25 ms", noNumber);  // another field's unit
        row("m", "4.25M", 125.0);
        row("ms", "1e2 ms", 1000.0);
        row("ms", "2k", noNumber);
        row("ms", "12 ms ms", noNumber);
        row("m", "abc", noNumber);
        row("ft", "1", 8.0);
        row("ft", "0.89ft", 7.0);
        // Delay 2500 is shown as 278.87ft, and 278.87 x 0.89647 = 249.999 ms, so the cut leaves
        // 2499.
        row("ft", "278.87ft", 2499.0);
        row("ft", "13.94 ft", 124.0);
        row("ft", "ft", noNumber);
        row("ft", "12,5,0ft", noNumber);
    }
    void typedDelays()
    {
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, tenths);
        // The three readers share one signature, so one pointer can hold whichever the row needs.
        // A unit other than ms or m selects the reader for feet.
        const auto read = unit == QLatin1String("ms") ? &msTextToDelay : unit == QLatin1String("m") ? &mTextToDelay : &ftTextToDelay;
        QCOMPARE(read(text), tenths);
    }

    void clamping_data()
    {
        QTest::addColumn<double>("tenths");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("stored");
        QTest::newRow("negative") << -50.0 << maxInputDelay << 0;
        QTest::newRow("zero") << 0.0 << maxInputDelay << 0;
        QTest::newRow("inside") << 125.0 << maxInputDelay << 125;
        QTest::newRow("input top") << 2500.0 << maxInputDelay << 2500;
        QTest::newRow("above input") << 3000.0 << maxInputDelay << 2500;
        // The same 3000 that was cut to 2500 for an input fits an output, whose limit is 5000.
        QTest::newRow("output") << 3000.0 << maxOutputDelay << 3000;
        QTest::newRow("above output") << 8000.0 << maxOutputDelay << 5000;
        // This row and the infinite ones need the comparison to be made in floating point, before
        // the value becomes an int.
        QTest::newRow("beyond 32 bits") << 1e31 << maxOutputDelay << 5000;
        QTest::newRow("infinity") << infinity << maxInputDelay << 2500;
        QTest::newRow("minus infinity") << -infinity << maxInputDelay << 0;
    }
    void clamping()
    {
        QFETCH(double, tenths);
        QFETCH(int, maximum);
        QFETCH(int, stored);
        QCOMPARE(clampDelay(tenths, maximum), stored);
    }

    // The FIR page's typed frequencies and attenuation: whole units, clamped.
    void firEntries_data()
    {
        QTest::addColumn<bool>("frequency");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");  // -1: no number, nothing changes
        QTest::newRow("frequency") << true << "1000" << 1000;
        QTest::newRow("exponent") << true << "1e3" << 1000;
        // Frequencies are cut to whole units, unlike gains, which are rounded: 1500.9 becomes
        // 1500.
        QTest::newRow("with its unit") << true << "1500.9 Hz" << 1500;
        QTest::newRow("comma") << true << "2,5e3Hz" << 2500;
        QTest::newRow("below") << true << "5" << 20;
        // The overflow is read as infinity and ends at the upper limit of 20000, just as 5 in the
        // row above ends at the lower limit of 20.
        QTest::newRow("overflow") << true << "1e400" << 20000;
        QTest::newRow("a letter") << true << "2k" << -1;
        QTest::newRow("not a number") << true << "abc" << -1;
        QTest::newRow("attenuation") << false << "60dB" << 60;
        QTest::newRow("attenuation above") << false << "1e3" << 100;
        QTest::newRow("attenuation in Hz") << false << "60 Hz" << -1;
    }
    void firEntries()
    {
        QFETCH(bool, frequency);
        QFETCH(QString, text);
        QFETCH(int, stored);
        const std::optional<int> read = frequency ? FirEntries::frequency(text) : FirEntries::attenuation(text);
        // Both sides are optionals, so a row with -1 passes only if the reader returned no value
        // at all.
        QCOMPARE(read, stored < 0 ? std::optional<int>() : std::optional<int>(stored));
    }

    void maximumPerChannel()
    {
        // Channels 0 to 3 are inputs with at most 250 ms, channels 4 to 11 outputs with at most
        // 500 ms.
        for (int ch = 0; ch < 4; ++ch)
            QCOMPARE(maximumDelay(ch), 2500);
        for (int ch = 4; ch < 12; ++ch)
            QCOMPARE(maximumDelay(ch), 5000);
    }
};

// These conversions need no application object, so the generated main() does not create one. The
// moc file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestValueRules)
#include "tst_valuerules.moc"
