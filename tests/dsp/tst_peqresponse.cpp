/*
 * Checks the equaliser response code: the frequencies at which a curve is evaluated, the summed
 * level and phase, the separate band curves, and the dynamic variant that works with clamped
 * gains. The curve tests fill a PeqCurveSet, run it through one of the dsp functions and inspect
 * the returned vectors, where one index stands for the same frequency in all of them. The
 * fifteen-band test compares against a reference built from separate biquad sections. The tests
 * share no state, so none depends on another having run.
 */
#include "dsp/biquadresponse.h"
#include "dsp/filtersections.h"
#include "dsp/peqresponse.h"

#include <QtTest>

#include <cmath>

namespace {

constexpr quint32 axis = 23500;

PeqCurveSet fifteenBands()
{
    PeqCurveSet s;
    s.count = 15;
    for (int i = 0; i < 15; ++i) {
        PeqBand &b = s.bands[i];
        // Centres run geometrically from 40 Hz at i = 0 to 40 * 400 = 16000 Hz at i = 14. The cast
        // drops the fraction, so they are whole hertz.
        b.freq = quint32(40.0 * std::pow(400.0, i / 14.0));
        // Gains repeat every 5 bands (-6, -3, 0, 3, 6) and types every 6, so no pair of gain and
        // type occurs twice among the fifteen.
        b.gain = float((i % 5) * 3 - 6);
        b.q = 0.5f + 0.3f * i;
        b.type = quint8(i % 6);
    }
    s.lowCut = {40, FilterFamily::LinkwitzRiley, 48, 0};
    s.highCut = {16000, FilterFamily::Bessel, 48, 0};
    return s;
}

// The sum and phase at one frequency, section by section with the complex helpers.
void referencePoint(const PeqCurveSet &s, float f, double *sum, double *phase)
{
    *sum = 0.0;
    *phase = 0.0;
    for (int i = 0; i < s.count; ++i) {
        if (s.bands[i].bypass)
            continue;
        // Sections in series multiply their complex responses, so decibels and degrees simply add.
        // The phase total is not wrapped and may exceed one turn.
        const ComplexValue h = biquadResponse(peqBandSection(s.bands[i]), f);
        *sum += levelDb(h);
        *phase += phaseDegrees(h);
    }
    const SectionList cuts = highPassSections(quint8(s.lowCut.family), s.lowCut.slope, float(s.lowCut.freq))
        + lowPassSections(quint8(s.highCut.family), s.highCut.slope, float(s.highCut.freq));
    for (const BiquadCoeffs &c : cuts) {
        const ComplexValue h = biquadResponse(c, f);
        *sum += levelDb(h);
        *phase += phaseDegrees(h);
    }
}

int countOf(const QVector<double> &v, double x)
{
    return int(std::count(v.begin(), v.end(), x));
}

} // namespace

class TestPeqResponse : public QObject
{
    Q_OBJECT

private slots:
    void grid()
    {
        QCOMPARE(peqGridFrequency(axis, 600, 0), 1.0f);
        // The ratio between neighbours is rounded to float, and raising it to the 600th power
        // magnifies that rounding to something under 1 Hz here, hence a tolerance instead of
        // equality.
        QVERIFY(std::fabs(peqGridFrequency(axis, 600, 600) - 23500.0f) < 5.0f);
        const float r = float(std::pow(23500.0, 1.0 / 600));
        QCOMPARE(peqGridFrequency(axis, 600, 300), float(std::pow(double(r), 300)));
    }

    void bypassedSetIsFlat()
    {
        PeqCurveSet s = fifteenBands();
        for (PeqBand &b : s.bands)
            b.bypass = 1;
        s.lowCut.bypass = 1;
        s.highCut.bypass = 1;
        const PeqResponse r = computePeqResponse(s, {axis, true, true});
        QVERIFY(r.frequencies.size() > 601);
        // A fuzzy comparison of doubles against 0.0 accepts nothing but zero, so a bypassed
        // section may not leave even rounding noise in the sum.
        for (double v : r.sumDb)
            QCOMPARE(v, 0.0);
        for (double v : r.phaseDeg)
            QCOMPARE(v, 0.0);
        // Bypassed bands keep their row, so row i still belongs to band i.
        QCOMPARE(r.bandDb.size(), 15);
        for (const QVector<double> &band : r.bandDb)
            for (double v : band)
                QCOMPARE(v, 0.0);
    }

    void centreIsVisited()
    {
        PeqCurveSet s;
        s.count = 1;
        // Field order is gain, Q, frequency, type, bypass.
        s.bands[0] = {6.0f, 1.0f, 1000, 0, 0};
        const PeqResponse r = computePeqResponse(s, {axis, false, true});
        // 601 grid points (0 to 600) plus the one centre.
        QCOMPARE(r.frequencies.size(), 602);
        const int k = r.frequencies.indexOf(1000.0);
        QVERIFY(k > 0);
        QVERIFY(std::fabs(r.sumDb[k] - 6.0) < 1e-3);
        QCOMPARE(r.bandDb[0][k], r.sumDb[k]);
        QVERIFY(std::is_sorted(r.frequencies.begin(), r.frequencies.end()));
    }

    // A centre not above the last visited frequency no longer blocks the later ones.
    void walkDropsStaleCentres_data()
    {
        QTest::addColumn<QVector<quint32>>("centres");
        QTest::addColumn<QVector<double>>("visited");
        QTest::addColumn<int>("points");
        // The repeated 1000 is visited once: 601 + 2 = 603.
        QTest::newRow("two at one frequency") << QVector<quint32>{1000, 1000, 5000}
                                              << QVector<double>{1000, 5000} << 603;
        QTest::newRow("one at 0 Hz") << QVector<quint32>{0, 3000, 7000}
                                     << QVector<double>{3000, 7000} << 603;
        // A centre of 1 Hz coincides with the first grid point and adds nothing; 250 and 2500 add
        // one point each.
        QTest::newRow("one on the grid") << QVector<quint32>{1, 250, 2500}
                                         << QVector<double>{250, 2500} << 603;
        QTest::newRow("above the axis") << QVector<quint32>{100, 30000} << QVector<double>{100} << 602;
    }
    void walkDropsStaleCentres()
    {
        QFETCH(QVector<quint32>, centres);
        QFETCH(QVector<double>, visited);
        QFETCH(int, points);
        PeqCurveSet s;
        s.count = quint8(centres.size());
        for (int i = 0; i < centres.size(); ++i)
            s.bands[i] = {3.0f, 1.0f, centres[i], 0, 0};
        const QVector<double> walk = peqWalkFrequencies(s, axis);
        QCOMPARE(walk.size(), points);
        for (double f : visited)
            QCOMPARE(countOf(walk, f), 1);
        // Searching for a neighbour pair with left >= right and finding none proves the walk
        // strictly increasing, which rules out duplicates as well as disorder.
        QVERIFY(std::adjacent_find(walk.begin(), walk.end(), std::greater_equal<double>()) == walk.end());
    }

    // The shared-phasor evaluation agrees with the complex-helper evaluation
    // of every section.
    void matchesSectionBySection()
    {
        const PeqCurveSet s = fifteenBands();
        const PeqResponse r = computePeqResponse(s, {axis, true, true});
        QCOMPARE(r.frequencies.size(), 601 + 15);
        for (int k = 0; k < r.frequencies.size(); ++k) {
            double sum, phase;
            referencePoint(s, float(r.frequencies[k]), &sum, &phase);
            // The tolerance is relative for large levels and absolute below 1 dB: at -200 dB it
            // allows 2e-7, near 0 dB it stays 1e-9.
            QVERIFY2(std::fabs(r.sumDb[k] - sum) < 1e-9 * std::max(1.0, std::fabs(sum)),
                     qPrintable(QString("%1 Hz: %2 vs %3").arg(r.frequencies[k]).arg(r.sumDb[k]).arg(sum)));
            // A section at +-180 degrees may land on either side of the branch cut.
            const double d = std::fmod(std::fabs(r.phaseDeg[k] - phase) + 1.0, 360.0) - 1.0;
            // Adding 1 before the remainder and taking it off after brings differences on both
            // sides of a full turn close to zero: 360.0 gives 361 mod 360 - 1 = 0, and 359.5 gives
            // -0.5 instead of 359.5.
            QVERIFY2(std::fabs(d) < 1e-7, qPrintable(QString("%1 Hz: %2").arg(r.frequencies[k]).arg(r.phaseDeg[k] - phase)));
        }
        const PeqResponse level = computePeqResponse(s, {axis, false, false});
        // Leaving out phase and band curves must not change the level: the vectors are compared
        // element by element for equality.
        QCOMPARE(level.sumDb, r.sumDb);
        QVERIFY(level.bandDb.isEmpty());
        for (double v : level.phaseDeg)
            QCOMPARE(v, 0.0);
    }

    void bandCountBounded()
    {
        QCOMPARE(int(boundedBandCount(200)), 31);
        QCOMPARE(int(boundedBandCount(31)), 31);
        QCOMPARE(int(boundedBandCount(-1)), 0);
        PeqCurveSet s;
        s.count = 255; // a raw record may hold anything
        for (PeqBand &b : s.bands)
            b = {1.0f, 1.0f, 1000, 0, 0};
        // Of the 255 claimed bands 31 are evaluated, and as they share one centre the walk gains a
        // single point.
        const PeqResponse r = computePeqResponse(s, {axis, false, true});
        QCOMPARE(r.bandDb.size(), 31);
        QCOMPARE(r.frequencies.size(), 602);
    }

    void cutFamilyOutOfRangeAddsNothing()
    {
        PeqCurveSet s;
        // Narrowed to quint8, this family would become Butterworth and the low pass at 1000 Hz
        // would show up in the sum.
        s.highCut = {1000, 256 + FilterFamily::Butterworth, 24, 0}; // not wrapped to a byte
        const PeqResponse r = computePeqResponse(s, {axis, false, false});
        for (double v : r.sumDb)
            QCOMPARE(v, 0.0);
    }

    void dynamicGainClamp_data()
    {
        QTest::addColumn<float>("band");
        QTest::addColumn<float>("dynamic");
        QTest::addColumn<float>("shown");
        // The shown gain stays between 0 and the band's own gain: a 6 dB band gives 0 to 6, so -8
        // becomes 0, while a -6 dB band gives -6 to 0, so -8 becomes -6.
        QTest::newRow("cut on a boost") << 6.0f << -8.0f << 0.0f;
        QTest::newRow("deep cut on a cut") << -6.0f << -8.0f << -6.0f;
        QTest::newRow("inside a boost") << 6.0f << 3.0f << 3.0f;
        QTest::newRow("boost on a cut") << -6.0f << 2.0f << 0.0f;
        QTest::newRow("flat band") << 0.0f << 5.0f << 0.0f;
    }
    void dynamicGainClamp()
    {
        QFETCH(float, band);
        QFETCH(float, dynamic);
        QFETCH(float, shown);
        QCOMPARE(clampDynamicGain(band, dynamic), shown);
    }

    void dynamicCurves()
    {
        PeqCurveSet s;
        s.count = 2;
        s.bands[0] = {6.0f, 1.0f, 500, 0, 1}; // bypass is not consulted
        s.bands[1] = {-6.0f, 1.0f, 4000, 0, 0};
        s.lowCut = {1000, FilterFamily::Butterworth, 48, 0}; // nor are the cuts
        float gains[31] = {-8.0f, -8.0f};
        PeqResponse r;
        // The gains are clamped in place, so the caller's array holds the values actually drawn:
        // -8 turns into 0 for the first band and -6 for the second.
        computeDeqResponse(s, gains, axis, r);
        QCOMPARE(gains[0], 0.0f);
        QCOMPARE(gains[1], -6.0f);
        QCOMPARE(r.bandDb.size(), 2);
        QVERIFY(r.sumDb.isEmpty());
        const int k0 = r.frequencies.indexOf(500.0), k1 = r.frequencies.indexOf(4000.0);
        QVERIFY(std::fabs(r.bandDb[0][k0]) < 1e-9);
        QVERIFY(std::fabs(r.bandDb[1][k1] + 6.0) < 1e-3);
    }
};

QTEST_APPLESS_MAIN(TestPeqResponse)
#include "tst_peqresponse.moc"
