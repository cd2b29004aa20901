/*
 * Checks the arithmetic behind a response chart, from pixel geometry and frequency grids through
 * the levels of single bands and cut filters to finished point lists. Several cases fill a
 * ChartResponse's params directly and ask for levels, which needs no earlier compute step. The
 * curve cases set geometry first, because computeBandCurve and computeSumCurve use it to turn
 * levels into pixels. Each case builds its own objects, so the cases can run in any order.
 */
#include "dsp/chartresponse.h"

#include <QtTest>

#include <cmath>

namespace {

// The bound is inclusive. A NaN on either side makes the comparison false, so a NaN result fails
// the check.
bool near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

// Counts the nonzero Q values, because 0.0 marks an unused slot. The position of those values is
// not looked at, so sectionTable checks separately that the tail is empty.
int sectionCount(const double (&t)[chartSectionSlots])
{
    return int(std::count_if(std::begin(t), std::end(t), [](double q) { return q != 0.0; }));
}

// Writes band 0 only. Geometry keeps its default, so a caller that wants pixel points must set it,
// as curves() does.
ChartResponse oneBand(int type, float freq, float gain, float q)
{
    ChartResponse r;
    r.params.count = 1;
    r.params.type[0] = type;
    r.params.freq[0] = freq;
    r.params.gain[0] = gain;
    r.params.q[0] = q;
    return r;
}

} // namespace

class TestChartResponse : public QObject
{
    Q_OBJECT

private slots:
    // At 650 by 365 the plot covers 24 dB down to -42 dB: 66 dB in 330 px, hence 5 px per dB. The
    // top edge is at y = 15, so 0 dB lies at 15 + 24 * 5 = 135 and -42 dB at 135 + 42 * 5 = 345.
    void geometry()
    {
        const ChartGeometry g = ChartGeometry::fromSize(650, 365);
        QCOMPARE(g.plotWidth, 600.0f);
        QCOMPARE(g.plotHeight, 330.0f);
        QCOMPARE(g.pxPerDb, 5.0f);
        QCOMPARE(g.zeroDbY, 135.0f);
        QCOMPARE(g.plotRight, 630);
        QCOMPARE(g.plotBottom, 345);
        QVERIFY(near(g.map(20.0f, 0.0f).x(), 30.0, 1e-3));
        QVERIFY(near(g.map(20000.0f, 0.0f).x(), 630.0, 1e-3));
        QVERIFY(near(g.map(1000.0f, 24.0f).y(), 15.0, 1e-9));
        QVERIFY(near(g.map(1000.0f, -42.0f).y(), 345.0, 1e-3));
    }

    void grids_data()
    {
        QTest::addColumn<bool>("sum");
        QTest::addColumn<int>("i");
        QTest::addColumn<double>("hz");
        QTest::newRow("band 8") << false << 8 << 20.617;
        QTest::newRow("band 23") << false << 23 << 34.674;
        // Index 24 gives a lower frequency than index 23, and index 27 repeats the value of 23, so
        // code that walks the band grid must not assume rising frequencies.
        QTest::newRow("band 24") << false << 24 << 31.25;
        QTest::newRow("band 27") << false << 27 << 34.674;
        QTest::newRow("band 247") << false << 247 << 20000.0;
        QTest::newRow("band 252") << false << 252 << 20000.0;
        QTest::newRow("sum 27") << true << 27 << 20.263;
        QTest::newRow("sum 743") << true << 743 << 19965.6;
    }
    void grids()
    {
        QFETCH(bool, sum);
        QFETCH(int, i);
        QFETCH(double, hz);
        const float f = sum ? sumGridFreq(i) : bandGridFreq(i);
        // The allowed error is 0.001 Hz up to 1 kHz and grows in proportion above it, to 0.02 Hz
        // at 20 kHz, because a float resolves less there.
        QVERIFY2(near(f, hz, 1e-3 * std::max(1.0, hz / 1000.0)), qPrintable(QString::number(f)));
    }

    // The sum grid, unlike the band grid, must rise strictly. The loop stops one short of
    // sumGridLast because it reads i + 1.
    void sumGridRises()
    {
        for (int i = sumGridFirst; i < sumGridLast; ++i)
            QVERIFY(sumGridFreq(i + 1) > sumGridFreq(i));
    }

    // The band sits at 1000 Hz and "at" is the frequency asked for. 10 Hz and 100 kHz are two
    // decades away, where a shelf has settled; at its corner a shelf gives half its gain in dB, so
    // 6 becomes 3.
    void bandShapes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("q");
        QTest::addColumn<float>("at");
        QTest::addColumn<double>("db");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("peak centre") << 0 << 6.0f << 1.0f << 1000.0f << 6.0 << 1e-4;
        QTest::newRow("toggled peak") << 127 << -9.0f << 2.0f << 1000.0f << -9.0 << 1e-4;
        QTest::newRow("low shelf below") << 1 << 6.0f << 0.6f << 10.0f << 6.0 << 0.01;
        QTest::newRow("low shelf corner") << 1 << 6.0f << 0.6f << 1000.0f << 3.0 << 0.01;
        QTest::newRow("low shelf above") << 1 << 6.0f << 0.6f << 100000.0f << 0.0 << 0.01;
        QTest::newRow("high shelf above") << 2 << 6.0f << 0.6f << 100000.0f << 6.0 << 0.01;
        QTest::newRow("high shelf below") << 2 << 6.0f << 0.6f << 10.0f << 0.0 << 0.01;
        QTest::newRow("drawn flat") << 3 << 12.0f << 1.0f << 1000.0f << 0.0 << 1e-6;
    }
    void bandShapes()
    {
        QFETCH(int, type);
        QFETCH(float, gain);
        QFETCH(float, q);
        QFETCH(float, at);
        QFETCH(double, db);
        QFETCH(double, tolerance);
        const ChartResponse r = oneBand(type, 1000.0f, gain, q);
        const float v = r.bandLevelDb(0, at);
        QVERIFY2(near(v, db, tolerance), qPrintable(QString::number(v)));
    }

    void cutSections()
    {
        QVERIFY(near(highPassSectionDb(1000.0f, 1000.0f, 0.707f), -3.0, 0.02));
        // One decade into the stop band a second-order section falls by the square of the ratio:
        // 0.1 squared is 0.01, or -40 dB.
        QVERIFY(near(highPassSectionDb(100.0f, 1000.0f, 0.707f), -40.0, 0.01));
        QVERIFY(near(lowPassSectionDb(10000.0f, 1000.0f, 0.707f), -40.0, 0.01));
        ChartResponse r;
        QCOMPARE(r.cutResponseDb(1000.0f), 0.0f); // empty tables
        r.params.cutL = 1000.0;
        // Side 0 is the high-pass table, whose corner comes from cutL. Family 1 with order 2 fills
        // it with the four Q values listed below, and their levels in dB add up.
        r.fillSectionTable(0, 1, 2, 0);
        float expected = 0.0f;
        for (double q : {0.36, 0.84, 1.02, 0.79})
            expected += highPassSectionDb(500.0f, 1000.0f, float(q));
        QCOMPARE(r.cutResponseDb(500.0f), expected);
    }

    void deqPass()
    {
        ChartResponse r;
        r.params.count = 6;
        for (int b = 0; b < 6; ++b) {
            r.params.freq[b] = 1000.0f;
            r.params.gain[b] = 10.0f;
            r.params.q[b] = 1.0f;
        }
        // Switching band 2 off flattens that band alone; bands 1 and 5 keep their 10 dB.
        r.deqPass[2] = false;
        QVERIFY(near(r.bandLevelDb(2, 1000.0f), 0.0, 1e-6));
        QVERIFY(near(r.bandLevelDb(5, 1000.0f), 10.0, 1e-4));
        QVERIFY(near(r.bandLevelDb(1, 1000.0f), 10.0, 1e-4));
    }

    void sectionTable_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("sections");
        QTest::newRow("BW 1") << 1 << 1 << 2;
        QTest::newRow("BW 5") << 1 << 5 << 9;
        QTest::newRow("BW 8") << 1 << 8 << 18;
        QTest::newRow("Bessel 5") << 2 << 5 << 11;
        QTest::newRow("Bessel 8") << 2 << 8 << 16;
        QTest::newRow("LR 7") << 3 << 7 << 14;
        QTest::newRow("LR 8") << 3 << 8 << 17;
        QTest::newRow("order 0") << 1 << 0 << 0;
    }
    void sectionTable()
    {
        QFETCH(int, family);
        QFETCH(int, order);
        QFETCH(int, sections);
        double t[chartSectionSlots];
        // The 9.0 fill stands for stale content: a slot that fillSectionTable leaves unwritten
        // past the last section would show up in the loop below.
        std::fill(std::begin(t), std::end(t), 9.0);
        QVERIFY(fillSectionTable(t, family, order, 0));
        QCOMPARE(sectionCount(t), sections);
        for (int k = sections; k < chartSectionSlots; ++k)
            QCOMPARE(t[k], 0.0);
    }

    void sectionTableKeepsOrEmpties()
    {
        ChartResponse r;
        r.fillSectionTable(1, 3, 8, 0);
        // Family 3 with order 8 has 17 sections, so slot 16 is the last one in use.
        QCOMPARE(r.lpSectionQ[16], 2.104);
        r.fillSectionTable(1, 1, 9, 0); // unlisted order: kept
        QCOMPARE(sectionCount(r.lpSectionQ), 17);
        r.fillSectionTable(1, 4, 2, 0); // unlisted family: kept
        QCOMPARE(sectionCount(r.lpSectionQ), 17);
        r.fillSectionTable(2, 1, 2, 0); // unknown side
        QCOMPARE(sectionCount(r.lpSectionQ), 17);
        QCOMPARE(sectionCount(r.hpSectionQ), 0);
        r.fillSectionTable(1, 9, 42, 1); // bypass empties whatever the rest
        QCOMPARE(sectionCount(r.lpSectionQ), 0);
    }

    void curves()
    {
        ChartResponse r = oneBand(0, 1000.0f, 6.0f, 1.0f);
        r.geometry = ChartGeometry::fromSize(650, 365);
        r.computeBandCurve(0);
        // Band grid indices 8 to 252 give 245 points, and sum grid indices 27 to 743 give 717.
        QCOMPARE(r.bandPoints.size(), 245);
        r.computeSumCurve();
        QCOMPARE(r.sumPoints.size(), 717);
        QCOMPARE(r.sumPoints.first(), r.geometry.map(sumGridFreq(27), r.bandLevelDb(0, sumGridFreq(27))));
        r.params.count = -1; // no block yet: no bands
        r.computeSumCurve();
        for (const QPointF &p : r.sumPoints)
            QCOMPARE(p.y(), double(r.geometry.zeroDbY));
    }

    // Counts above 31 are bounded; a band at 0 Hz or with Q 0 adds 0 dB
    // instead of dividing by zero.
    void mends()
    {
        QCOMPARE(boundedChartCount(40), 31);
        QCOMPARE(boundedChartCount(-7), -1);
        ChartResponse r;
        r.geometry = ChartGeometry::fromSize(650, 365);
        r.params.count = 1000;
        for (int b = 0; b < chartMaxBands; ++b) {
            r.params.freq[b] = 1000.0f;
            r.params.gain[b] = 0.5f;
            r.params.q[b] = 1.0f;
        }
        QCOMPARE(r.bandCount(), 31);
        r.computeSumCurve();
        // Point 0 of the sum curve belongs to grid index 27, so point 360 belongs to index 387.
        const float f = sumGridFreq(27 + 72 * 5);
        float sum = 0.0f;
        for (int b = 0; b < 31; ++b)
            sum += r.bandLevelDb(b, f);
        QCOMPARE(r.sumPoints[72 * 5], r.geometry.map(f, sum));

        r.params.freq[3] = 0.0f;
        r.params.q[4] = 0.0f;
        QCOMPARE(r.bandLevelDb(3, 500.0f), 0.0f);
        QCOMPARE(r.bandLevelDb(4, 500.0f), 0.0f);
        r.computeSumCurve();
        for (const QPointF &p : r.sumPoints)
            QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
};

// Runs without an application object. The moc file is included below because a class with Q_OBJECT
// is defined in this source file.
QTEST_APPLESS_MAIN(TestChartResponse)
#include "tst_chartresponse.moc"
