/*
 * Checks the computed frequency response of FIR tap sets, in dB, and the model that holds such a
 * set. The fast sums of firResponseLevels are compared with firResponseDirect and with an
 * extended-precision sum written here, all at a sampling rate of 48000 Hz on a grid of whole
 * frequencies. The model tests then follow a set from setFirParam or setFirData through
 * recomputeLevels to the coefficients and levels read back. A designed set is read after
 * recomputeLevels, while an imported one is kept as given. Each test creates its own model, so the
 * slots do not depend on each other.
 */
#include "dsp/firresponse.h"
#include "dsp/firresponsemodel.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Returns steps + 1 points, both ends included. Truncation to whole hertz can give neighbouring
// points the same frequency, which differences() has to allow for.
QVector<int> plotGrid(int steps)
{
    QVector<int> f(steps + 1);
    for (int i = 0; i <= steps; ++i)
        f[i] = int(firGridFrequency(steps, i));
    return f;
}

// The level in extended precision, one exact phase per term.
double exactLevel(const QVector<double> &h, int freqHz)
{
    // Phase advance per tap in radians. At 12000 Hz it is pi / 2, so the taps {1, -0.5} give re =
    // 1 and im = 0.5, a level of 10 * log10(1.25) = 0.97 dB.
    const long double w = 6.283185307179586L * freqHz / 48000.0L;
    long double re = 0.0L, im = 0.0L;
    for (int n = 0; n < h.size(); ++n) {
        re += h[n] * cosl(w * n);
        im -= h[n] * sinl(w * n);
    }
    // The factor is 10 and not 20 because the argument is the squared magnitude, which also saves
    // a square root.
    return double(10.0L * log10l(re * re + im * im));
}

struct Differences
{
    double toDirect = 0.0; // where the direct form is above -120 dB
    // Stays 0 when no exact comparison is requested, so its limit then holds by itself.
    double toExact = 0.0;  // everywhere
};

// Collects the largest absolute errors in dB over the grid. The frequencies must be sorted, since
// repeats are recognised only next to each other.
Differences differences(const QVector<double> &h, const QVector<int> &freqs, bool exact)
{
    const QVector<double> fast = firResponseLevels(h.constData(), h.size(), freqs);
    Differences d;
    for (int k = 0; k < freqs.size(); ++k) {
        // Equal frequencies must give bit-identical levels. A mismatch is recorded as infinity,
        // which no tolerance accepts; a match is skipped to spare the slow reference sums.
        if (k > 0 && freqs[k] == freqs[k - 1]) {
            if (fast[k] != fast[k - 1])
                d.toDirect = INFINITY;
            continue;
        }
        const double direct = firResponseDirect(h.constData(), h.size(), freqs[k]);
        if (direct > -120.0)
            d.toDirect = std::max(d.toDirect, std::fabs(fast[k] - direct));
        if (exact)
            d.toExact = std::max(d.toExact, std::fabs(fast[k] - exactLevel(h, freqs[k])));
    }
    return d;
}

} // namespace

class TestFirResponse : public QObject
{
    Q_OBJECT

private slots:
    void grid()
    {
        QCOMPARE(firGridFrequency(4800, 0), 1.0f);
        QVERIFY(std::fabs(firGridFrequency(4800, 4800) - 24000.0f) < 10.0f);
        QVERIFY(std::fabs(firGridFrequency(5000, 5000) - 24000.0f) < 10.0f);
        const QVector<int> g = plotGrid(4800);
        // Sorted order is what differences() relies on to find repeated frequencies.
        QVERIFY(std::is_sorted(g.begin(), g.end()));
        const QVector<float> all = firGridFrequencies(5000);
        QCOMPARE(all.size(), 5001);
        for (int i : {0, 1, 2500, 5000})
            QCOMPARE(all[i], firGridFrequency(5000, i));
    }

    // The fast sums agree with the direct form within 1e-6 dB on the plot's
    // grid wherever the level is above -120 dB. Deeper down the direct form's
    // own rounding (a complex power per term, about 1e-13 absolute) dominates:
    // there the fast sums stay within 1e-6 dB of an extended-precision sum,
    // the direct form only within about 1e-4 dB.
    void fastMatchesDirect_data()
    {
        QTest::addColumn<QVector<double>>("h");
        QTest::addColumn<bool>("exact");
        // One parameter set is changed step by step, so each row inherits what the earlier ones
        // set: the Kaiser row keeps 1000 Hz and order 512, and the order of these lines matters.
        FirDesignParams p;
        p.window = FirWindow::Hamming;
        p.f1Hz = 1000.0f;
        p.order = 512;
        QTest::newRow("hamming low-pass N 512") << designFir(p) << false;
        p.window = FirWindow::Kaiser;
        p.attenuationDb = 100.0f;
        QTest::newRow("kaiser 100 dB N 512, down to -184 dB") << designFir(p) << true;
        p.window = FirWindow::Hamming;
        p.order = 255;
        p.filterType = FirType::BandPass;
        p.f2Hz = 5000.0f;
        QTest::newRow("band-pass odd N 255") << designFir(p) << false;
        QVector<double> random(301);
        // The fixed seed makes the taps the same in every run. Values from -0.5 to 0.5 have no
        // symmetry, so a sum that relied on mirrored taps would fail here.
        QRandomGenerator rng(7);
        for (double &x : random)
            x = rng.generateDouble() - 0.5;
        QTest::newRow("asymmetric 301 taps") << random << true;
        // The smallest sets: 0.25 alone is flat at -12.04 dB, and {1, -0.5} rises from about -6.02
        // dB near 0 Hz to 3.52 dB near 24000 Hz.
        QTest::newRow("single tap") << QVector<double>{0.25} << false;
        QTest::newRow("two taps") << QVector<double>{1.0, -0.5} << false;
    }
    void fastMatchesDirect()
    {
        QFETCH(QVector<double>, h);
        QFETCH(bool, exact);
        const Differences d = differences(h, plotGrid(4800), exact);
        QVERIFY2(d.toDirect <= 1e-6, qPrintable(QString::number(d.toDirect)));
        QVERIFY2(d.toExact <= 1e-6, qPrintable(QString::number(d.toExact)));
    }

    void emptyIsFlat()
    {
        const double h[1] = {0.5};
        const int f[3] = {1, 100, 1000};
        // The 9s show that the outputs are really written. With no taps the level is defined as 0
        // dB, not the minus infinity that the logarithm of an empty sum would give.
        double out[3] = {9, 9, 9};
        firResponseLevels(h, 0, f, 3, out);
        QCOMPARE(out[0], 0.0);
        QCOMPARE(out[2], 0.0);
        QCOMPARE(firResponseDirect(h, 0, 100), 0.0);
    }

    void modelDefaults()
    {
        FirResponseModel m;
        QCOMPARE(m.order(), 256);
        QCOMPARE(m.params().f1Hz, 99.0f);
        QVERIFY(!m.imported() && !m.bypass());
        // The coefficient storage reaches index 1024 whatever the order, here far beyond the last
        // tap of order 256.
        QCOMPARE(m.coefficients()[1024], 1.0);
    }

    void bypassIsFlat()
    {
        FirResponseModel m;
        // 1000 Hz is the cutoff, where this low-pass would read about -6 dB, so the 0 dB at the
        // end can only come from the bypass.
        m.setFirParam(1000, 1000, FirWindow::Hamming, FirType::LowPass, 0.0f, 256);
        m.setBypass(true);
        const QVector<double> levels = m.recomputeLevels(4800);
        QCOMPARE(levels.size(), 4801);
        for (double v : levels)
            QCOMPARE(v, 0.0);
        QCOMPARE(m.response(1000), 0.0);
    }

    void importedSetSumsAllTerms()
    {
        QVector<double> h(513, 0.0);
        h[0] = 1.0;
        h[512] = 1.0; // |1 + z^-512|: only right if all 513 terms count
        FirResponseModel m;
        m.setFirData(h.constData(), h.size());
        QCOMPARE(m.order(), 512);
        QVERIFY(m.imported());
        // The magnitude of 1 + z^-512 is 2 * |cos(pi * 512 * f / 48000)|. At 30 Hz that is 2 *
        // 0.536, or 0.60 dB; without the last term it would be 0 dB.
        const double expected = 20.0 * std::log10(std::fabs(2.0 * std::cos(M_PI * 512.0 * 30.0 / 48000.0)));
        QVERIFY(std::fabs(m.response(30) - expected) < 1e-9);
        // Not redesigned while imported.
        m.recomputeLevels(10);
        QCOMPARE(m.coefficients()[1], 0.0);
        QCOMPARE(m.coefficients()[512], 1.0);
        // Setting parameters ends the import, and the next recomputeLevels replaces the imported
        // values with a design.
        m.setFirParam(1000, 1000, 0, 0, 0.0f, 128);
        QVERIFY(!m.imported());
        m.recomputeLevels(10);
        QCOMPARE(m.order(), 128);
        QVERIFY(m.coefficients()[1] != 0.0);
    }

    void gridPointsTruncateToWholeHertz()
    {
        FirResponseModel m;
        m.setFirParam(300, 300, FirWindow::Hanning, FirType::LowPass, 0.0f, 128);
        const QVector<double> levels = m.recomputeLevels(4800);
        int k = 0;
        // Finds the first grid point at or above 99 Hz. It must still truncate to 99, or the
        // comparison below would be between different frequencies.
        while (firGridFrequency(4800, k) < 99.0f)
            ++k;
        QVERIFY(int(firGridFrequency(4800, k)) == 99);
        QVERIFY(std::fabs(levels[k] - m.response(99)) < 1e-9);
    }

    // Bounds: at most 1025 imported values, design order 1..1024, export only
    // of what exists, and an empty import draws flat.
    void bounds()
    {
        FirResponseModel m;
        QVector<double> big(3000, 0.001);
        m.setFirData(big.constData(), big.size());
        QCOMPARE(m.coefficientCount(), 1025);
        m.setFirParam(1000, 1000, 0, 0, 0.0f, 4096);
        // The clamped order can be read back at once, before any recompute.
        QCOMPARE(m.order(), 1024);
        m.setFirParam(1000, 1000, 0, 0, 0.0f, 0);
        QCOMPARE(m.order(), 1);

        const double ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        m.setFirData(ten, 10);
        double out[600];
        // The -1 fill shows where copying stops: a request for 600 values from a set of ten must
        // leave out[10] untouched.
        std::fill(std::begin(out), std::end(out), -1.0);
        QCOMPARE(m.getFirData(out, 600), 10);
        QCOMPARE(out[9], 10.0);
        QCOMPARE(out[10], -1.0);
        // A negative request copies nothing and returns 0.
        QCOMPARE(m.getFirData(out, -3), 0);

        m.setFirData(nullptr, 0);
        QCOMPARE(m.coefficientCount(), 0);
        QCOMPARE(m.getFirData(out, 600), 0);
        QCOMPARE(m.response(1000), 0.0);
        for (double v : m.recomputeLevels(100))
            QCOMPARE(v, 0.0);
    }

    // Finite tables at the ends of the float range: the level of the table
    // scaled to ordinary values, plus the scale in dB, by both forms. Huge
    // values once summed to infinity and NaN: an empty plot.
    void hugeAndTinyTablesHaveLevels_data()
    {
        // Squaring 1e300 overflows a double and squaring 1e-300 gives 0, so a plain sum of squares
        // has no usable logarithm for these rows.
        QTest::addColumn<double>("scale");
        QTest::newRow("the largest float") << double(3.4028234e38f);
        QTest::newRow("minus the largest float") << -double(3.4028234e38f);
        QTest::newRow("1e300") << 1e300;
        QTest::newRow("the smallest float") << double(1.4e-45f);
        QTest::newRow("1e-300") << 1e-300;
    }
    void hugeAndTinyTablesHaveLevels()
    {
        QFETCH(double, scale);
        FirDesignParams p;
        p.window = FirWindow::Hamming;
        p.f1Hz = 1000.0f;
        p.order = 300;
        const QVector<double> unit = designFir(p);
        QVector<double> h = unit;
        // The largest value at the scale, the others below it; ones that
        // would fall below a double's range stay 0.
        const double largest = *std::max_element(h.begin(), h.end());
        // Dividing first keeps the ratio at 1 or below, so no product exceeds the scale in size.
        for (double &x : h)
            x = x / largest * scale;
        const QVector<int> freqs = plotGrid(4800);
        const QVector<double> fast = firResponseLevels(h.constData(), h.size(), freqs);
        const QVector<double> ordinary = firResponseLevels(unit.constData(), unit.size(), freqs);
        // Scaling the taps moves the whole curve by a constant. For 1e300 and a largest tap near
        // 0.0417 that is about 6000 + 27.6 dB. The sign of the scale does not affect the level,
        // hence fabs.
        const double shift = 20.0 * std::log10(std::fabs(scale) / largest);
        // Every 97th point gives 50 samples of the 4801, which limits the number of direct sums.
        for (int k = 0; k < freqs.size(); k += 97) {
            QVERIFY2(std::isfinite(fast[k]), qPrintable(QString::number(k)));
            // The threshold applies to the unscaled level. Near deep nulls rounding dominates, so
            // there the level only has to be finite.
            if (ordinary[k] > -120.0) {
                QVERIFY2(std::fabs(fast[k] - (ordinary[k] + shift)) < 1e-3, qPrintable(QString::number(k)));
                const double direct = firResponseDirect(h.constData(), h.size(), freqs[k]);
                QVERIFY2(std::fabs(direct - fast[k]) < 1e-3, qPrintable(QString::number(k)));
            }
        }
    }

    void nonFiniteImportDoesNotCrash()
    {
        const double h[4] = {1.0, std::nan(""), INFINITY, -INFINITY};
        FirResponseModel m;
        m.setFirData(h, 4);
        // The levels themselves may be anything here; just their number is checked, 50 steps
        // giving 51 points.
        const QVector<double> levels = m.recomputeLevels(50);
        QCOMPARE(levels.size(), 51);
    }
};

// This main creates no application object, so the tests cannot rely on one or on its event loop.
QTEST_APPLESS_MAIN(TestFirResponse)
#include "tst_firresponse.moc"
