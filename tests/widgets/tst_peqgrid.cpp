/*
 * Checks the background of the parametric equalizer's plot as pure geometry, without drawing
 * anything. The path is the same as for a real view: options describe margins, axes and ticks,
 * PeqPlotGeometry::compute turns them and a size into scales and coordinate maps, and
 * PeqGrid::build turns both into lists of lines and labels. The tests sort those lists by
 * direction, alignment or text. Geometry and grid have to come from the same options, or labels
 * and lines would not fit the plot.
 */
#include "widgets/peqgrid.h"
#include "widgets/peqplotgeometry.h"

#include <QtTest>

#include <cmath>

namespace {

// The parametric view as the equalizer page sets it up, at 1200 x 500.
PeqGrid::Options pageOptions(bool phaseMode)
{
    // The first margin is the top one and the last the bottom one; the two of 40 are the sides. In
    // 1200 x 500 that leaves a plot of 1120 x 475 at (40, 5).
    PeqGrid::Options o;
    o.margins = {5, 40, 40, 20};
    o.axes.gainMax = 24;
    o.axes.gainMin = -42;
    o.axes.freqMax = 23500;
    o.axes.freqMin = 10;
    o.axes.phaseMax = 24;
    o.axes.phaseMin = -24;
    // The tick at 0 has no place on a logarithmic axis and must yield no label, as
    // frequencyLinesAndLabels checks.
    o.freqTicks = {0, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    // Gives 12 gain ticks, from -42 to 24, and below them 9 phase ticks. They are listed upwards,
    // while the finished labels are expected from the top down.
    for (int v = -42; v <= 24; v += 6)
        o.gainTicks << float(v);
    for (int p = -180; p <= 180; p += 45)
        o.phaseTicks << float(p);
    o.phaseMode = phaseMode;
    return o;
}

PeqPlotGeometry layout(const PeqGrid::Options &o, QSize size = QSize(1200, 500))
{
    return PeqPlotGeometry::compute(size, o.margins, o.axes);
}

// Labels are told apart by their horizontal alignment: gain labels are right-aligned and frequency
// labels centred. The order of the grid's list is kept, so it is part of what gets compared.
QStringList texts(const CurveGrid &grid, Qt::Alignment horizontal)
{
    QStringList out;
    for (const CurveGrid::Label &l : grid.labels)
        if (l.alignment & horizontal)
            out << l.text;
    return out;
}

} // namespace

class TestPeqGrid : public QObject
{
    Q_OBJECT

private slots:
    void layoutOfThePageView()
    {
        const PeqPlotGeometry g = layout(pageOptions(false));
        QCOMPARE(g.plotLeft, 40);
        QCOMPARE(g.plotTop, 5);
        QCOMPARE(g.plotWidth, 1120);
        QCOMPARE(g.plotHeight, 475);
        // The gain range is 24 + 42 = 66 dB over 475 pixels, about 7.2 pixels per dB. For the
        // phase, 180 degrees fall on 24 dB, hence 7.5 degrees per dB. The frequency scale is in
        // pixels per unit of natural logarithm, about 144.
        QCOMPARE(g.pxPerDb, 475.0 / 66.0);
        QCOMPARE(g.degreesPerGain, 7.5f);
        QCOMPARE(g.pxPerLn, 1120.0 / (std::log(23500.0) - std::log(10.0)));
    }

    void coordinateMapsRoundTrip_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("db");
        QTest::newRow("axis minimum, top") << 10.0 << 24.0;
        QTest::newRow("1 kHz, 0 dB") << 1000.0 << 0.0;
        QTest::newRow("axis maximum, bottom") << 23500.0 << -42.0;
        // The maps must not clamp: 1 Hz and 60 dB lie beyond the axes and still have to come back
        // unchanged.
        QTest::newRow("outside the plot") << 1.0 << 60.0;
    }
    void coordinateMapsRoundTrip()
    {
        QFETCH(double, freq);
        QFETCH(double, db);
        const PeqPlotGeometry g = layout(pageOptions(false));
        // The frequency passes through a logarithm and back, so its error grows with its value and
        // the tolerance is relative: 1e-6 Hz at 1 kHz.
        QVERIFY(qAbs(g.freqAt(g.x(freq)) - freq) < 1e-9 * freq);
        QVERIFY(qAbs(g.dbAt(g.y(db)) - db) < 1e-9);
    }

    void coordinateMapsHitThePlotEdges()
    {
        const PeqPlotGeometry g = layout(pageOptions(false));
        // y grows downwards, so the highest gain is at the top edge, 5, and the lowest at 5 + 475
        // = 480; the frequency axis runs from 40 to 40 + 1120 = 1160.
        QCOMPARE(g.x(10.0), 40.0);
        QVERIFY(qAbs(g.x(23500.0) - 1160.0) < 1e-9);
        QCOMPARE(g.y(24.0), 5.0);
        QVERIFY(qAbs(g.y(-42.0) - 480.0) < 1e-9);
        // +-180 degrees span the gain range +-24 dB.
        QVERIFY(qAbs(g.phaseY(180.0) - g.y(24.0)) < 1e-9);
        QVERIFY(qAbs(g.phaseY(-180.0) - g.y(-24.0)) < 1e-9);
    }

    void degenerateAxesGiveNoInfiniteScale()
    {
        // Each axis gets a range of zero, which would be a division by zero in its scale. The
        // scales must become 0, and the maps back, which would divide by such a scale, must still
        // give finite values.
        PeqGrid::Options o = pageOptions(false);
        o.axes.gainMax = 0;
        o.axes.gainMin = 0;
        o.axes.freqMax = o.axes.freqMin = 1000;
        o.axes.phaseMax = o.axes.phaseMin = 0;
        const PeqPlotGeometry g = layout(o);
        QCOMPARE(g.pxPerDb, 0.0);
        QCOMPARE(g.pxPerLn, 0.0);
        QCOMPARE(g.degreesPerGain, 0.0f);
        QVERIFY(std::isfinite(g.freqAt(500)));
        QVERIFY(std::isfinite(g.dbAt(100)));
        QVERIFY(std::isfinite(g.phaseY(90)));
    }

    void frequencyLines_data()
    {
        QTest::addColumn<quint32>("axisMin");
        QTest::addColumn<quint32>("axisMax");
        QTest::addColumn<QVector<quint32>>("lines");
        // The step follows the decade: 10 below 100, 100 below 1000, 1000 below 10000 and 10000
        // from there on. With the axis end at 23500 this makes 9 + 9 + 9 + 3 = 30 lines.
        QVector<quint32> page;
        for (quint32 f = 10; f < 100; f += 10)
            page << f;
        for (quint32 f = 100; f < 1000; f += 100)
            page << f;
        for (quint32 f = 1000; f < 10000; f += 1000)
            page << f;
        page << 10000 << 20000 << 23500;
        QTest::newRow("page axis") << 10u << 23500u << page;
        // An axis that begins between two steps has its first line at the minimum itself and goes
        // on at the next multiple, so 15 is followed by 20 and not by 25.
        QTest::newRow("from 15 Hz") << 15u << 60u << QVector<quint32>{15, 20, 30, 40, 50, 60};
        QTest::newRow("maximum a multiple of 10000") << 9000u << 30000u << QVector<quint32>{9000, 10000, 20000, 30000};
        // Used to loop for ever: 23505 rounds down to 23500 and climbs back.
        QTest::newRow("maximum not a multiple of 10") << 10000u << 23505u << QVector<quint32>{10000, 20000, 23505};
        // In this row the maximum gets no line of its own: the lines stop at 4000, whereas the
        // axis up to 23505 above does end with its maximum.
        QTest::newRow("maximum below a step") << 3000u << 4500u << QVector<quint32>{3000, 4000};
        // A 16-bit count wrapped above 65535.
        QTest::newRow("above 16 bits") << 50000u << 70000u << QVector<quint32>{50000, 60000, 70000};
        QTest::newRow("single line") << 1000u << 1000u << QVector<quint32>{1000};
        QTest::newRow("reversed axis") << 2000u << 1000u << QVector<quint32>{};
    }
    void frequencyLines()
    {
        QFETCH(quint32, axisMin);
        QFETCH(quint32, axisMax);
        QFETCH(QVector<quint32>, lines);
        QCOMPARE(PeqGrid::frequencyLines(axisMin, axisMax), lines);
    }

    void frequencyLinesEndAtTheTopOfTheRange()
    {
        // Near the top another step no longer fits into 32 bits: 4294960000 + 10000 would wrap
        // round to 2704. The check for strictly rising values finds such a wrap, and the last line
        // must be the maximum.
        const QVector<quint32> lines = PeqGrid::frequencyLines(1, 0xFFFFFFFFu);
        QCOMPARE(lines.last(), 0xFFFFFFFFu);
        for (int i = 1; i < lines.size(); ++i)
            QVERIFY(lines.at(i) > lines.at(i - 1));
    }

    void gainLinesAndLabels()
    {
        const PeqGrid::Options o = pageOptions(false);
        const PeqPlotGeometry g = layout(o);
        const CurveGrid grid = PeqGrid::build(g, o);
        QCOMPARE(grid.frame, QRectF(40, 5, 1120, 475));

        QVector<qreal> widths;
        QVector<qreal> ys;
        // A horizontal line is known by its equal y values at both ends; the vertical ones are
        // left to frequencyLinesAndLabels.
        for (const CurveGrid::Line &l : grid.lines)
            if (l.from.y() == l.to.y()) {
                widths << l.width;
                ys << l.from.y();
            }
        // 24 .. -42 in 3 dB steps, without the two axis ends.
        QCOMPARE(widths.size(), 21);
        // Only the 0 dB line is 1.0 wide, so its width serves to find it.
        QCOMPARE(widths.count(1.0), 1);
        // The expected value is computed in float, as a result in double would differ by more than
        // QCOMPARE allows. 0 dB is 24 / 3 = 8 steps below the top; the looser check after it ties
        // the line to the exact map.
        const float step = float(3.0 * g.pxPerDb);
        QCOMPARE(ys.at(widths.indexOf(1.0)), qreal(5.0f + 8 * step)); // 0 dB
        QVERIFY(qAbs(ys.at(widths.indexOf(1.0)) - g.y(0)) < 0.01);

        QStringList gain;
        for (int v = 24; v >= -42; v -= 6)
            gain << QString::number(v) + "dB";
        QCOMPARE(texts(grid, Qt::AlignRight), gain);
        // Right-aligned 5 pixels left of the plot, from the widget's edge margin on.
        for (const CurveGrid::Label &l : grid.labels)
            if (l.text == "-6dB") {
                QCOMPARE(l.box.left(), 2.0);
                QCOMPARE(l.box.right(), 35.0);
                QCOMPARE(l.box.height(), 20.0);
                QCOMPARE(l.box.center().y(), std::round(g.y(-6)));
            }
        // The text may use the whole height but keeps 2 pixels from each side: 1200 - 2 * 2 =
        // 1196.
        QCOMPARE(grid.textArea, QRectF(2, 0, 1196, 500));
    }

    void phaseLabelsRightOfThePlot()
    {
        const PeqGrid::Options o = pageOptions(true);
        const PeqPlotGeometry g = layout(o);
        const CurveGrid grid = PeqGrid::build(g, o);
        QStringList phase;
        QVector<double> ys;
        for (const CurveGrid::Label &l : grid.labels)
            if (l.text.endsWith(QChar(0x00B0))) {
                phase << l.text;
                ys << l.box.center().y();
                // From 5 pixels right of the plot to the widget's edge margin.
                QCOMPARE(l.box.left(), 1165.0);
                QCOMPARE(l.box.right(), 1198.0);
            }
        QCOMPARE(phase, QStringList({QStringLiteral("180\u00B0"), QStringLiteral("135\u00B0"),
                                     QStringLiteral("90\u00B0"), QStringLiteral("45\u00B0"),
                                     QStringLiteral("0\u00B0"), QStringLiteral("-45\u00B0"),
                                     QStringLiteral("-90\u00B0"), QStringLiteral("-135\u00B0"),
                                     QStringLiteral("-180\u00B0")}));
        // The phase labels do not reach the bottom of the plot: -180 degrees stand at -24 dB, y
        // 350, while the gain axis goes on to -42 dB at 480.
        QCOMPARE(ys.first(), std::round(g.y(24)));
        QCOMPARE(ys.last(), std::round(g.y(-24)));
    }

    void frequencyLinesAndLabels()
    {
        const PeqGrid::Options o = pageOptions(false);
        const PeqPlotGeometry g = layout(o);
        const CurveGrid grid = PeqGrid::build(g, o);
        QVector<qreal> xs;
        QVector<qreal> widths;
        for (const CurveGrid::Line &l : grid.lines)
            if (l.from.x() == l.to.x()) {
                xs << l.from.x();
                widths << l.width;
                QCOMPARE(l.from.y(), 5.0);
                QCOMPARE(l.to.y(), 480.0);
            }
        // One line for each value of the page axis in frequencyLines_data, both ends included,
        // unlike the gain lines, which leave their ends out.
        QCOMPARE(xs.size(), 30);
        QCOMPARE(widths.first(), 0.8); // axis minimum
        QCOMPARE(widths.last(), 0.8);  // axis maximum
        QCOMPARE(widths.count(1.0), 3); // 100, 1000, 10000
        // Index 9 is 100 Hz, as 10 to 90 Hz take the indexes 0 to 8. The position goes through
        // float here too, to match the stored one.
        QCOMPARE(xs.at(9), qreal(float(g.x(100))));

        QCOMPARE(texts(grid, Qt::AlignHCenter),
                 QStringList({"20Hz", "50Hz", "100Hz", "200Hz", "500Hz", "1KHz", "2KHz", "5KHz", "10KHz", "20KHz"}));
        for (const CurveGrid::Label &l : grid.labels)
            if (l.text == "1KHz") {
                QCOMPARE(l.box.size(), QSizeF(80, 20));
                // The label's centre lies 12 pixels below the plot's bottom edge at 480.
                QCOMPARE(l.box.center(), QPointF(std::round(g.x(1000)), 492.0));
            }
    }

    void labelsOffLeavesTheLines()
    {
        PeqGrid::Options o = pageOptions(true);
        o.axisLabels = false;
        const CurveGrid grid = PeqGrid::build(layout(o), o);
        QVERIFY(grid.labels.isEmpty());
        // 21 gain lines and 30 frequency lines: phase mode adds labels but no lines of its own.
        QCOMPARE(grid.lines.size(), 21 + 30);
    }

    void axisFromZeroHertzSkipsItsFirstLine()
    {
        PeqGrid::Options o = pageOptions(false);
        // The logarithm of 0 is minus infinity, so a line at the axis minimum would have no finite
        // x; it has to be left out rather than handed to the painter.
        o.axes.freqMin = 0;
        const CurveGrid grid = PeqGrid::build(layout(o), o);
        for (const CurveGrid::Line &l : grid.lines) {
            QVERIFY(std::isfinite(l.from.x()));
            QVERIFY(std::isfinite(l.to.x()));
        }
    }
};

// No widget or pixmap is made here, so the test does without a GUI application and needs no
// display.
QTEST_GUILESS_MAIN(TestPeqGrid)
#include "tst_peqgrid.moc"
