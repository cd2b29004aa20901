#include "firresponse.h"
#include "firresponsemodel.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

QVector<int> plotGrid(int steps)
{
    QVector<int> f(steps + 1);
    for (int i = 0; i <= steps; ++i)
        f[i] = int(firGridFrequency(steps, i));
    return f;
}

// Largest level difference between the fast sums and the direct form.
double worstDifference(const QVector<double> &h, const QVector<int> &freqs)
{
    const QVector<double> fast = firResponseLevels(h.constData(), h.size(), freqs);
    double worst = 0.0;
    for (int k = 0; k < freqs.size(); ++k) {
        if (k > 0 && freqs[k] == freqs[k - 1]) {
            if (fast[k] != fast[k - 1])
                return INFINITY;
            continue;
        }
        worst = std::max(worst, std::fabs(fast[k] - firResponseDirect(h.constData(), h.size(), freqs[k])));
    }
    return worst;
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
        QVERIFY(std::is_sorted(g.begin(), g.end()));
    }

    // The fast sums agree with the direct form within 1e-6 dB on the whole grid.
    void fastMatchesDirect_data()
    {
        QTest::addColumn<QVector<double>>("h");
        FirDesignParams p;
        p.window = FirWindow::Hamming;
        p.f1Hz = 1000.0f;
        p.order = 512;
        QTest::newRow("hamming low-pass N 512") << designFir(p);
        p.order = 255;
        p.filterType = FirType::BandPass;
        p.f2Hz = 5000.0f;
        QTest::newRow("band-pass odd N 255") << designFir(p);
        QVector<double> random(301);
        QRandomGenerator rng(7);
        for (double &x : random)
            x = rng.generateDouble() - 0.5;
        QTest::newRow("asymmetric 301 taps") << random;
        QTest::newRow("single tap") << QVector<double>{0.25};
        QTest::newRow("two taps") << QVector<double>{1.0, -0.5};
    }
    void fastMatchesDirect()
    {
        QFETCH(QVector<double>, h);
        const double worst = worstDifference(h, plotGrid(4800));
        QVERIFY2(worst <= 1e-6, qPrintable(QString::number(worst)));
    }

    void emptyIsFlat()
    {
        const double h[1] = {0.5};
        const int f[3] = {1, 100, 1000};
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
        QCOMPARE(m.coefficients()[1024], 1.0);
    }

    void bypassIsFlat()
    {
        FirResponseModel m;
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
        const double expected = 20.0 * std::log10(std::fabs(2.0 * std::cos(M_PI * 512.0 * 30.0 / 48000.0)));
        QVERIFY(std::fabs(m.response(30) - expected) < 1e-9);
        // Not redesigned while imported.
        m.recomputeLevels(10);
        QCOMPARE(m.coefficients()[1], 0.0);
        QCOMPARE(m.coefficients()[512], 1.0);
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
        QCOMPARE(m.order(), 1024);
        m.setFirParam(1000, 1000, 0, 0, 0.0f, 0);
        QCOMPARE(m.order(), 1);

        const double ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        m.setFirData(ten, 10);
        double out[600];
        std::fill(std::begin(out), std::end(out), -1.0);
        QCOMPARE(m.getFirData(out, 600), 10);
        QCOMPARE(out[9], 10.0);
        QCOMPARE(out[10], -1.0);
        QCOMPARE(m.getFirData(out, -3), 0);

        m.setFirData(nullptr, 0);
        QCOMPARE(m.coefficientCount(), 0);
        QCOMPARE(m.getFirData(out, 600), 0);
        QCOMPARE(m.response(1000), 0.0);
        for (double v : m.recomputeLevels(100))
            QCOMPARE(v, 0.0);
    }

    void nonFiniteImportDoesNotCrash()
    {
        const double h[4] = {1.0, std::nan(""), INFINITY, -INFINITY};
        FirResponseModel m;
        m.setFirData(h, 4);
        const QVector<double> levels = m.recomputeLevels(50);
        QCOMPARE(levels.size(), 51);
    }
};

QTEST_APPLESS_MAIN(TestFirResponse)
#include "tst_firresponse.moc"
