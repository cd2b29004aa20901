/*
 * Checks the lines and labels built for a chart's grid at one fixed size, 650 x 365, against
 * numbers worked out by hand. ChartGeometry::fromSize() gives the plot rectangle and the scales,
 * ChartGrid::build() turns them into a CurveGrid, and lines() splits that by direction for the two
 * tests. At this size the plot spans x 30 to 630 and y 15 to 345, at 5 pixels per dB.
 */
#include "widgets/chartgrid.h"

#include <QtTest>

#include <cmath>

class TestChartGrid : public QObject
{
    Q_OBJECT

    static QVector<CurveGrid::Line> lines(const CurveGrid &grid, bool horizontal)
    {
        QVector<CurveGrid::Line> out;
        // A line of no length also has equal y values and would pass as horizontal, hence the
        // second condition.
        for (const CurveGrid::Line &l : grid.lines)
            if ((l.from.y() == l.to.y()) == horizontal && l.from != l.to)
                out << l;
        return out;
    }

private slots:
    void levelLinesAndLabels()
    {
        const ChartGeometry g = ChartGeometry::fromSize(650, 365);
        const CurveGrid grid = ChartGrid::build(g);
        const QVector<CurveGrid::Line> levels = lines(grid, true);
        QCOMPARE(levels.size(), 23);
        // Steps of 3 dB are 15 pixels: k = 8 is 0 dB at y 135, k = 22 is -42 dB at y 345, the
        // plot's bottom.
        for (int k = 0; k < 23; ++k) {
            const int db = 24 - 3 * k;
            QCOMPARE(levels.at(k).from, QPointF(30, 15 + 15 * k));
            QCOMPARE(levels.at(k).to.x(), 630.0);
            QCOMPARE(levels.at(k).width, 0.8);
            const bool white = db == 24 || db == 0 || db == -42;
            QCOMPARE(levels.at(k).color, white ? QColor(Qt::white) : ChartGrid::gridColor);
        }
        QStringList texts;
        // Level labels are told by their place: they end at x 5 + 25 = 30, the plot's left edge,
        // while the leftmost frequency label reaches x 45.
        for (const CurveGrid::Label &l : grid.labels)
            if (l.box.right() <= g.plotLeft) {
                texts << l.text;
                const int k = texts.size() - 1;
                QCOMPARE(l.box, QRectF(5, 15 + 30 * k - 9, 25, 18));
            }
        QCOMPARE(texts, (QStringList{"24", "18", "12", "6", "0", "-6", "-12", "-18", "-24", "-30", "-36", "-42"}));
    }

    void frequencyLinesAndLabels()
    {
        const ChartGeometry g = ChartGeometry::fromSize(650, 365);
        const CurveGrid grid = ChartGrid::build(g);
        QVector<int> grey;
        QVector<qreal> white;
        for (const CurveGrid::Line &l : lines(grid, false)) {
            QCOMPARE(l.from.y(), 15.0);
            QCOMPARE(l.to.y(), 345.0);
            if (l.color == ChartGrid::gridColor)
                grey << int(l.from.x());
            else
                white << l.from.x();
        }
        QCOMPARE(grey.size(), 26); // 30..100, 200..1000, 2000..10000 Hz
        // The offset from the left edge is cut to whole pixels: ln(30 / 20) * 86.86 = 35.2 puts
        // the 30 Hz line at x 65.
        QCOMPARE(grey.first(), 30 + int((std::log(30.0) - std::log(20.0)) * g.pxPerLn));
        QCOMPARE(grey.last(), 30 + int((std::log(10000.0) - std::log(20.0)) * g.pxPerLn));
        QCOMPARE(white, (QVector<qreal>{30, 630})); // the two edges

        QStringList texts;
        QVector<qreal> lefts;
        for (const CurveGrid::Label &l : grid.labels)
            if (l.box.top() > g.plotBottom) {
                texts << l.text;
                lefts << l.box.left();
                QCOMPARE(l.box.top(), 347.0);
                QCOMPARE(l.box.size(), QSizeF(30, 15));
            }
        QCOMPARE(texts, (QStringList{"20", "50", "100", "200", "500", "1K", "2K", "5K", "10K", "20K"}));
        QCOMPARE(lefts.first(), 15.0); // below the left edge
        QCOMPARE(lefts.last(), 615.0); // below the right edge
    }
};

QTEST_GUILESS_MAIN(TestChartGrid)
#include "tst_chartgrid.moc"
