/*
 * Checks the FIR design functions against known values and structural properties: the Kaiser beta,
 * the Bessel function, the window shapes and whole designs from designFir. A slot ending in _data
 * fills a table, and Qt Test then calls the slot of the same base name once per row, where QFETCH
 * reads the columns by name and type. The tests share no state, as each design test builds its own
 * FirDesignParams and sets just the fields it needs. Order N means N + 1 taps, indexed 0 to N.
 */
#include "dsp/firdesign.h"

#include <QtTest>

#include <cmath>

class TestFirDesign : public QObject
{
    Q_OBJECT

private slots:
    void kaiserBeta_data()
    {
        QTest::addColumn<float>("attenuation");
        QTest::addColumn<double>("beta");
        // Up to 21 dB beta is 0, which makes the Kaiser window rectangular. Above 50 dB it is
        // 0.1102 * (A - 8.7), so 60 dB gives 0.1102 * 51.3 = 5.6533.
        QTest::newRow("20") << 20.0f << 0.0;
        QTest::newRow("21") << 21.0f << 0.0;
        QTest::newRow("30") << 30.0f << 2.1166;
        QTest::newRow("50") << 50.0f << 4.5335;
        QTest::newRow("60") << 60.0f << 5.6533;
        QTest::newRow("100") << 100.0f << 10.06126;
        // The result must be a real 0: a NaN beta would fail the check, because comparisons with
        // NaN are false.
        QTest::newRow("NaN") << std::nanf("") << 0.0;
    }
    void kaiserBeta()
    {
        QFETCH(float, attenuation);
        QFETCH(double, beta);
        // The leading :: is needed, since the slot's own name hides the free function inside the
        // class.
        QVERIFY2(std::fabs(::kaiserBeta(attenuation) - beta) < 1e-4,
                 qPrintable(QString::number(::kaiserBeta(attenuation))));
    }

    void besselI0Converges_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("1") << 1.0 << 1.2660658777520082;
        QTest::newRow("5") << 5.0 << 27.239871823604442;
        QTest::newRow("10") << 10.0 << 2815.716628466254;
        QTest::newRow("27") << 27.0 << 41042005854.75795; // beta of a 255 dB design
    }
    void besselI0Converges()
    {
        QFETCH(double, x);
        QFETCH(double, value);
        // The error is relative because the values run from 1 to 4e10, where a double cannot
        // resolve 1e-12 absolute.
        QVERIFY2(std::fabs(besselI0(x) / value - 1.0) < 1e-12, qPrintable(QString::number(besselI0(x), 'g', 17)));
    }

    void tukeyTaper()
    {
        const int N = 256;
        QCOMPARE(::tukeyTaper(N), 25);
        for (int n = 0; n <= N; ++n) {
            const double w = firWindowValue(FirWindow::Tukey, n, N, 0.0f);
            // The taper covers 25 intervals at each end and 256 - 25 = 231, so points 26 to 230
            // must be exactly 1.
            const bool tapered = n <= 25 || n >= 231;
            QVERIFY2(tapered ? w < 1.0 : w == 1.0, qPrintable(QString::number(n)));
        }
        QCOMPARE(firWindowValue(FirWindow::Tukey, 0, N, 0.0f), 0.0);
    }

    void windowsAreSymmetric_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("N");
        for (int w = 0; w <= 8; ++w) {
            QTest::addRow("window %d even", w) << w << 256;
            QTest::addRow("window %d odd", w) << w << 255;
        }
    }
    void windowsAreSymmetric()
    {
        QFETCH(int, window);
        QFETCH(int, N);
        const float beta = ::kaiserBeta(60.0f);
        for (int n = 0; n <= N; ++n) {
            const double a = firWindowValue(quint8(window), n, N, beta);
            const double b = firWindowValue(quint8(window), N - n, N, beta);
            // The slack below 0 admits end values that cancel to a tiny negative number in
            // rounding.
            QVERIFY2(std::fabs(a - b) < 1e-12 && a >= -1e-12 && a <= 1.0 + 1e-12,
                     qPrintable(QString("n %1: %2 %3").arg(n).arg(a).arg(b)));
        }
    }

    // The middle tap is the passed share of the band up to 24000 Hz: 12000 / 24000 = 0.5 for the
    // low-pass, 6000 / 24000 = 0.25 for the band-pass, and 1 minus that for the band-stop.
    void centreTap_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("centre");
        QTest::newRow("low-pass") << int(FirType::LowPass) << 0.5;
        QTest::newRow("high-pass") << int(FirType::HighPass) << 0.5;
        QTest::newRow("band-pass") << int(FirType::BandPass) << 0.25; // 12000..18000
        QTest::newRow("band-stop") << int(FirType::BandStop) << 0.75;
    }
    void centreTap()
    {
        QFETCH(int, type);
        QFETCH(double, centre);
        FirDesignParams p;
        p.f1Hz = 12000.0f;
        p.f2Hz = 18000.0f;
        p.filterType = quint8(type);
        p.window = FirWindow::Hamming;
        p.order = 256;
        const QVector<double> h = designFir(p);
        // Tap 128 is the midpoint of 0..256, where the sinc is 0/0 and its limit has to be used.
        QVERIFY(std::fabs(h[128] - centre) < 1e-7);
        for (double x : h)
            QVERIFY(std::isfinite(x));
    }

    // An odd order has no tap at L = 0: its two middle taps stay the sinc values.
    void oddOrderKeepsSymmetry()
    {
        FirDesignParams p;
        p.f1Hz = 3000.0f;
        p.window = FirWindow::Hanning;
        p.order = 255;
        const QVector<double> h = designFir(p);
        QCOMPARE(h.size(), 256);
        for (int n = 0; n <= 255; ++n)
            QVERIFY2(std::fabs(h[n] - h[255 - n]) < 1e-7, qPrintable(QString::number(n)));
    }

    void orderBounded_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("count");
        // The order is clamped to 1..1024, so even order 0 yields two taps.
        QTest::newRow("zero") << 0 << 2;
        QTest::newRow("negative") << -5 << 2;
        QTest::newRow("largest") << 1024 << 1025;
        QTest::newRow("too large") << 5000 << 1025;
    }
    void orderBounded()
    {
        QFETCH(int, order);
        QFETCH(int, count);
        FirDesignParams p;
        p.order = order;
        QCOMPARE(designFir(p).size(), count);
    }

    void unknownTypeGivesWindow()
    {
        FirDesignParams p;
        // With this type no ideal response shapes the taps, which leaves the bare window values.
        p.filterType = 7;
        p.window = FirWindow::Blackman;
        p.order = 64;
        const QVector<double> h = designFir(p);
        for (int n = 0; n <= 64; ++n)
            QCOMPARE(h[n], firWindowValue(FirWindow::Blackman, n, 64, 0.0f));
    }
};

QTEST_APPLESS_MAIN(TestFirDesign)
#include "tst_firdesign.moc"
