// The coefficients a FIR export writes, from an output's record alone.

#include "pages/fir/firexport.h"

#include "core/firlimits.h"

#include "dsp/firresponse.h"

#include <QtTest>

#include <cmath>

namespace {

// Frequencies, window and attenuation are fixed here, so a test varies only type and length. The
// casts wrap rather than clamp: 60000 taps fit a quint16, 65536 would become 0. The coefficient
// table is left as FirBlock initialises it, and the mode 5 row of the bypass test relies on that
// being an empty table.
FirBlock block(int mode, int taps)
{
    FirBlock fir;
    fir.mode = quint8(mode);
    fir.taps = quint16(taps);
    fir.lowFreq = 2000;
    fir.highFreq = 8000;
    fir.window = 4;
    fir.attenuation = 60;
    return fir;
}

// split() returns one part more than there are line feeds, so "a\nb\n" gives "a", "b" and an empty
// part, which is dropped here to leave 2. Text without a final line feed keeps its last part, and
// empty text gives an empty list.
QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// The cases work on a FirBlock alone, without pages or the shared model. filterOf() gives the
// coefficients as numbers and text() the lines written for them; the two lengths differ, because
// text() is also bounded by the record's taps.
class TestFirExport : public QObject
{
    Q_OBJECT

private slots:
    void bypassPassesThrough_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("bypass") << 0;
        QTest::newRow("external filter without a table") << 5;
    }
    void bypassPassesThrough()
    {
        QFETCH(int, mode);
        const FirBlock fir = block(mode, 256);
        const std::vector<double> h = FirExport::filterOf(fir);
        // A filter of 256 taps has 257 coefficients, but the text holds one line per tap, so the
        // last coefficient is not written. The pass-through is a 1 followed by zeros, which is why
        // the first and last lines are enough to recognise it.
        QCOMPARE(int(h.size()), 257);
        QVERIFY(std::fabs(firResponseDirect(h.data(), int(h.size()), 1000)) < 1e-9);  // flat
        const QList<QByteArray> lines = linesOf(FirExport::text(fir));
        QCOMPARE(lines.size(), 256);
        QCOMPARE(lines.first(), QByteArray("1.000000000000000000"));
        QCOMPARE(lines.last(), QByteArray("0.000000000000000000"));
        QVERIFY(FirExport::text(fir).endsWith('\n'));
    }

    // A low pass at 2 kHz passes 100 Hz and stops 10 kHz; a high pass the
    // other way round: the design follows the record's type.
    void filterTypesAreDesigned()
    {
        const std::vector<double> low = FirExport::filterOf(block(1, 512));
        const std::vector<double> high = FirExport::filterOf(block(2, 512));
        QCOMPARE(int(low.size()), 513);
        // The responses are levels in dB: within 1 dB of 0 counts as passed, below -40 as stopped.
        QVERIFY(std::fabs(firResponseDirect(low.data(), 513, 100)) < 1.0);
        QVERIFY(firResponseDirect(low.data(), 513, 10000) < -40.0);
        QVERIFY(firResponseDirect(high.data(), 513, 100) < -40.0);
        QVERIFY(std::fabs(firResponseDirect(high.data(), 513, 10000)) < 1.0);
        QCOMPARE(linesOf(FirExport::text(block(1, 480))).size(), 480);
    }

    void externalFilterIsItsTable()
    {
        FirBlock fir = block(5, 2);
        fir.coefCount = 3;
        // These values are exact in binary, so going from float to double changes nothing and the
        // comparison below can be exact.
        fir.coefficients[0] = 0.5f;
        fir.coefficients[1] = -0.25f;
        fir.coefficients[2] = 0.125f;
        QCOMPARE(FirExport::filterOf(fir), (std::vector<double>{0.5, -0.25, 0.125}));
        // With 2 taps and 3 coefficients the text stops after 2 lines, while filterOf() still
        // returns the whole table.
        QCOMPARE(FirExport::text(fir), QByteArray("0.500000000000000000\n-0.250000000000000000\n"));
        fir.taps = 512;  // more taps than the table holds: the table
        QCOMPARE(linesOf(FirExport::text(fir)).size(), 3);
        fir.coefCount = 60000;  // a count beyond the record's table
        QCOMPARE(int(FirExport::filterOf(fir).size()), ModelLimits::coefficientsPerOutput);
    }

    // A record beyond the page's controls, as a device or a project may hold
    // it, exports the filter the page shows of it: each code held to its
    // control's nearer end, never a filter of its own.
    void codesBeyondTheControlsExportTheShownFilter_data()
    {
        // Columns come in pairs: the code as stored, then the code the page shows for it. Equal
        // pairs are fields already within their control's range.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("shownMode");
        QTest::addColumn<int>("lowFreq");
        QTest::addColumn<int>("shownLow");
        QTest::addColumn<int>("highFreq");
        QTest::addColumn<int>("shownHigh");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("shownWindow");
        QTest::addColumn<int>("attenuation");
        QTest::addColumn<int>("shownAttenuation");
        QTest::addColumn<int>("coefCount");
        const int fMin = FirLimits::minFrequency;
        const int fMax = FirLimits::maxFrequency;
        const int kaiser = FirLimits::lastWindow;
        QTest::newRow("a mode beyond the types and a table: the table")
            << 128 << 5 << 2000 << 2000 << 8000 << 8000 << 4 << 4 << 60 << 60 << 3;
        QTest::newRow("a mode beyond the types without a table: the signal passes")
            << 128 << 5 << 2000 << 2000 << 8000 << 8000 << 4 << 4 << 60 << 60 << 0;
        QTest::newRow("a band pass beyond both frequency ends and the window list")
            << 3 << 3 << 0 << fMin << 65535 << fMax << 9 << kaiser << 60 << 60 << 0;
        QTest::newRow("a Kaiser high pass beyond the attenuation field")
            << 2 << 2 << 2000 << 2000 << 8000 << 8000 << kaiser << kaiser << 255 << FirLimits::maxAttenuation << 0;
    }
    void codesBeyondTheControlsExportTheShownFilter()
    {
        QFETCH(int, mode);
        QFETCH(int, shownMode);
        QFETCH(int, lowFreq);
        QFETCH(int, shownLow);
        QFETCH(int, highFreq);
        QFETCH(int, shownHigh);
        QFETCH(int, window);
        QFETCH(int, shownWindow);
        QFETCH(int, attenuation);
        QFETCH(int, shownAttenuation);
        QFETCH(int, coefCount);
        // Both records get the same taps, count and table, so only the fields held to a control
        // can make their exports differ.
        const auto blockOf = [&](int m, int low, int high, int win, int att) {
            FirBlock fir = block(m, 320);
            fir.lowFreq = quint16(low);
            fir.highFreq = quint16(high);
            fir.window = quint8(win);
            fir.attenuation = quint8(att);
            fir.coefCount = quint16(coefCount);
            fir.coefficients[0] = 0.5f;
            fir.coefficients[1] = -0.25f;
            fir.coefficients[2] = 0.125f;
            return fir;
        };
        const FirBlock stored = blockOf(mode, lowFreq, highFreq, window, attenuation);
        const FirBlock shown = blockOf(shownMode, shownLow, shownHigh, shownWindow, shownAttenuation);
        // Exact equality of doubles is intended: once the codes are held to their ends, both
        // designs start from the same inputs.
        QCOMPARE(FirExport::filterOf(stored), FirExport::filterOf(shown));
        QCOMPARE(FirExport::text(stored), FirExport::text(shown));
    }

    void tapsBeyondTheDesignAreBounded()
    {
        // 60000 taps are cut to the longest design, 1024 taps with 1025 coefficients, and here all
        // 1025 are written. With 0 taps no line is written, not even the leading 1 of a
        // pass-through.
        QCOMPARE(linesOf(FirExport::text(block(1, 60000))).size(), 1025);
        QVERIFY(FirExport::text(block(0, 0)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFirExport)
#include "tst_firexport.moc"
