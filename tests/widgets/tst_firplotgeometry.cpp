/*
 * Checks the pixel arithmetic of a frequency plot without drawing anything. Each test sets any
 * axis limits it changes, calls layout with a fixed 850 x 238 size and compares what the mapping
 * and grid functions return. That order matters, because layout works out the scale from the
 * limits.
 */
#include "widgets/firplotgeometry.h"

#include <QtTest>

#include <cmath>

class TestFirPlotGeometry : public QObject
{
    Q_OBJECT

private slots:
    void defaultLayout()
    {
        FirPlotGeometry g;
        g.layout(QSize(850, 238));
        // The margins take 50 pixels from the width and 30 from the height, which leaves 800 x
        // 208. The axis runs from 12 down to -96, hence the 108 dB below.
        QCOMPARE(g.plotLeft, 40);
        QCOMPARE(g.plotTop, 10);
        QCOMPARE(g.plotWidth, 800);
        QCOMPARE(g.plotHeight, 208);
        QCOMPARE(g.pxPerDb, 208.0 / 108.0);
        QCOMPARE(g.x(10), 40.0);
        QVERIFY(qAbs(g.x(24000) - 840.0) < 1e-9);
        QCOMPARE(g.y(12), 10.0);
        QVERIFY(qAbs(g.y(-96) - 218.0) < 1e-9);
        QCOMPARE(g.clipRect(), QRect(41, 11, 800, 208));
    }

    // A level above the axis is drawn along its top edge, inside the clip;
    // one below the floor, minus infinity too, leaves the plot.
    void curveBeyondTheAxis()
    {
        FirPlotGeometry g;
        g.layout(QSize(850, 238));
        QCOMPARE(g.curveY(0), g.y(0));
        QCOMPARE(g.curveY(12), g.y(12));
        QCOMPARE(g.curveY(-200), g.y(-200));
        // Pixels grow downwards, so a level of minus infinity becomes plus infinity.
        QCOMPARE(g.curveY(-INFINITY), INFINITY);
        for (double above : {12.5, 800.0, double(INFINITY)}) {
            // Levels over 12 all land at 12.0, two pixels below the axis top at 10. One pixel less
            // is 11, the first row inside the clip.
            QCOMPARE(g.curveY(above), 12.0);
            QVERIFY(g.clipRect().contains(QPoint(100, int(g.curveY(above)) - 1)));
        }
        QVERIFY(std::isnan(g.curveY(NAN)));
    }

    void dbLinesAndLabels_data()
    {
        QTest::addColumn<int>("minDb");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("lineCount");
        // Lines come every 6 dB and labels every 12, both counted from the top: 108 / 6 = 18 steps
        // make 19 lines. At -32 the steps do not fit evenly, so the last of the 8 lines is at -30
        // and the last label at -24.
        QTest::newRow("-96") << -96
                             << QStringList{"12dB", "0dB", "-12dB", "-24dB", "-36dB", "-48dB", "-60dB", "-72dB",
                                            "-84dB", "-96dB"}
                             << 19;
        QTest::newRow("-48") << -48 << QStringList{"12dB", "0dB", "-12dB", "-24dB", "-36dB", "-48dB"} << 11;
        QTest::newRow("-32") << -32 << QStringList{"12dB", "0dB", "-12dB", "-24dB"} << 8;
    }
    void dbLinesAndLabels()
    {
        QFETCH(int, minDb);
        QFETCH(QStringList, labels);
        QFETCH(int, lineCount);
        FirPlotGeometry g;
        g.minDb = minDb;
        g.layout(QSize(850, 238));
        const CurveGrid grid = g.grid();
        QStringList db;
        QVector<CurveGrid::Line> horizontal;
        for (const CurveGrid::Label &l : grid.labels)
            if (l.text.endsWith("dB")) {
                db << l.text;
                QCOMPARE(l.alignment, 0x82);
                QCOMPARE(l.box.left(), 2.0);
                QCOMPARE(l.box.right(), 36.0); // 4 pixels left of the plot
            }
        for (const CurveGrid::Line &l : grid.lines)
            if (l.from.y() == l.to.y())
                horizontal << l;
        QCOMPARE(db, labels);
        QCOMPARE(horizontal.size(), lineCount);
        // Each offset is cut to a whole pixel: steps of 11.56 give 10, 21 and 33. Single precision
        // matters where the product is close to a whole number, as 18 steps are to 208, since
        // rounding then decides the pixel.
        const float step = float(6.0 * g.pxPerDb);
        for (int k = 0; k < horizontal.size(); ++k) {
            const CurveGrid::Line &l = horizontal.at(k);
            QCOMPARE(l.from, QPointF(40, 10 + int(k * step)));
            QCOMPARE(l.to.x(), 840.0);
            const bool strong = k == 0 || k == 2 || k == horizontal.size() - 1; // 12, 0 and the bottom
            QCOMPARE(l.width, strong ? 0.8 : 0.5);
        }
    }

    void frequencyLinesAndLabels()
    {
        FirPlotGeometry g;
        g.layout(QSize(850, 238));
        const CurveGrid grid = g.grid();
        QVector<qreal> strongXs;
        int vertical = 0;
        for (const CurveGrid::Line &l : grid.lines)
            if (l.from.x() == l.to.x()) {
                ++vertical;
                if (l.width == 0.8)
                    strongXs << l.from.x();
            }
        QCOMPARE(vertical, 9 * 3 + 3); // 10..9000 Hz, 10 k, 20 k, 24 k
        QCOMPARE(strongXs, (QVector<qreal>{g.x(10), g.x(100), g.x(1000), g.x(10000), g.x(24000)}));
        QStringList freq;
        for (const CurveGrid::Label &l : grid.labels)
            if (!l.text.endsWith("dB")) {
                freq << l.text;
                QCOMPARE(l.alignment, 0x24);
                QCOMPARE(l.box.top(), 221.0);
            }
        // The axis ends, 10 and 24000, have strong lines but no labels.
        QCOMPARE(freq, (QStringList{"20", "50", "100", "200", "500", "1K", "2K", "5K", "10K", "20K"}));
    }

    void frequencyLinesStopAtTheAxisMaximum()
    {
        FirPlotGeometry g;
        g.maxFreq = 20000;
        g.layout(QSize(850, 238));
        // The horizontal lines pass through this loop too; they start at the plot's left edge, so
        // they meet the limit.
        for (const CurveGrid::Line &l : g.grid().lines)
            QVERIFY(l.from.x() <= g.x(20000) + 1e-9);
    }
};

// This main creates no GUI application, so tests added here cannot use widgets.
QTEST_GUILESS_MAIN(TestFirPlotGeometry)
#include "tst_firplotgeometry.moc"
