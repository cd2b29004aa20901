/*
 * Feeds short hand-made point lists to the CurvePaths builders and compares the resulting vertices
 * with outlines worked out by hand. The cases cover points that run backwards, jumps, the closing
 * of filled areas, far excursions and non-finite input. They share one plot rectangle and one
 * flattening helper and keep no state between them.
 */
#include "widgets/curvepaths.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The edges are x 40 to 1160 and y 5 to 480. The expected limits of 1 and 484 further down lie 4
// pixels outside the top and bottom.
const QRectF plot(40, 5, 1120, 475);
const qreal zeroY = 150.0;

// Flattens a path to its coordinates. Moves and lines look alike in the result, so a test that
// cares where a run starts must ask the path itself.
QVector<QPointF> vertices(const QPainterPath &path)
{
    QVector<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out << QPointF(path.elementAt(i));
    return out;
}

} // namespace

class TestCurvePaths : public QObject
{
    Q_OBJECT

private slots:
    void monotoneDropsPointsThatDoNotMoveRight()
    {
        // Once x = 60 is kept, the second 60 and the 55 are not to its right and go; 70 is
        // compared with the kept 60, not with the dropped 55.
        const QVector<QPointF> points{{50, 100}, {60, 110}, {60, 120}, {55, 90}, {70, 100}};
        QCOMPARE(vertices(CurvePaths::monotone(points, plot)),
                 (QVector<QPointF>{{50, 100}, {60, 110}, {70, 100}}));
        QVERIFY(CurvePaths::monotone({}, plot).isEmpty());
    }

    // A wrapped phase jumping from the top of its scale to the bottom is
    // drawn as two runs, not with a line across the plot.
    void monotoneRunsLiftAtJumps()
    {
        // From 10 to 400 is 390 pixels, over the limit of 100, so a new run starts at x = 70. The
        // point at 75 goes back and must not count as a jump either: 80 joins 90 directly, a step
        // of 10.
        const QVector<QPointF> points{{50, 20}, {60, 10}, {70, 400}, {80, 390}, {75, 0}, {90, 380}};
        const QPainterPath path = CurvePaths::monotoneRuns(points, plot, 100);
        QCOMPARE(vertices(path), (QVector<QPointF>{{50, 20}, {60, 10}, {70, 400}, {80, 390}, {90, 380}}));
        QVERIFY(path.elementAt(2).isMoveTo());
        QCOMPARE(path.toSubpathPolygons().size(), 2);
        // Without jumps it is the plain polyline.
        const QVector<QPointF> smooth{{50, 100}, {60, 110}, {60, 120}, {55, 90}, {70, 100}};
        QCOMPARE(vertices(CurvePaths::monotoneRuns(smooth, plot, 100)), vertices(CurvePaths::monotone(smooth, plot)));
        QVERIFY(CurvePaths::monotoneRuns({}, plot, 100).isEmpty());
    }

    void bandAreaRunsFromAndBackToTheZeroLine()
    {
        // The first point lies left of the plot and is dropped.
        const QVector<QPointF> points{{30, 140}, {100, 120}, {200, 100}};
        QCOMPARE(vertices(CurvePaths::bandArea(points, plot, zeroY)),
                 (QVector<QPointF>{{40, zeroY}, {100, 120}, {200, 100}, {1160, zeroY}}));
        // Ending on the zero line needs no closing line.
        const QVector<QPointF> flat{{100, zeroY}, {200, zeroY}};
        QCOMPARE(vertices(CurvePaths::bandArea(flat, plot, zeroY)),
                 (QVector<QPointF>{{40, zeroY}, {100, zeroY}, {200, zeroY}}));
    }

    void sumAreaClosesAtTheBottom_data()
    {
        QTest::addColumn<QVector<QPointF>>("points");
        QTest::addColumn<QVector<QPointF>>("outline");
        // An outline starts and ends at the bottom corners, y = 480, unless the curve itself is
        // already at or below the bottom there. In the second row the line falls by 400 over 1120
        // pixels; 16 of those 400 bring it from 500 to 484, so it crosses at 40 + 1120 * 0.04 =
        // 84.8.
        QTest::newRow("inside")
            << QVector<QPointF>{{40, 100}, {600, 200}, {1160, 100}}
            << QVector<QPointF>{{40, 480}, {40, 100}, {600, 200}, {1160, 100}, {1160, 480}};
        // Held 4 pixels below the plot until the curve crosses that line.
        QTest::newRow("starts below the bottom")
            << QVector<QPointF>{{40, 500}, {1160, 100}}
            << QVector<QPointF>{{40, 484}, {84.8, 484}, {1160, 100}, {1160, 480}};
        QTest::newRow("ends on the bottom")
            << QVector<QPointF>{{40, 100}, {1160, 480}}
            << QVector<QPointF>{{40, 480}, {40, 100}, {1160, 480}};
        QTest::newRow("empty") << QVector<QPointF>{} << QVector<QPointF>{};
    }
    void sumAreaClosesAtTheBottom()
    {
        QFETCH(QVector<QPointF>, points);
        QFETCH(QVector<QPointF>, outline);
        QCOMPARE(vertices(CurvePaths::sumArea(points, plot)), outline);
    }

    void excursionsBeyondThePlotKeepTheirCrossings()
    {
        // A notch far below the plot and a peak far above it.
        const QVector<QPointF> points{{100, 100}, {200, 10000}, {300, 100}, {400, -5000}, {500, 100}};
        const QVector<QPointF> v = vertices(CurvePaths::monotone(points, plot));
        // Five points plus a crossing on each of the four steep segments. Moving the far points to
        // the limit without adding crossings would change the slopes inside the plot.
        QCOMPARE(v.size(), 9);
        QCOMPARE(v.at(0), QPointF(100, 100));
        QCOMPARE(v.at(1).y(), 484.0);
        QVERIFY(qAbs(v.at(1).x() - (100 + 100 * 384.0 / 9900)) < 1e-9); // on the original segment
        QCOMPARE(v.at(2), QPointF(200, 484));
        QCOMPARE(v.at(3).y(), 484.0);
        QCOMPARE(v.at(4), QPointF(300, 100));
        QCOMPARE(v.at(5).y(), 1.0);
        // The peak's segment rises 5100 pixels over 100 columns and meets y = 1 after 99 of them,
        // at about x = 301.94.
        QVERIFY(qAbs(v.at(5).x() - (300 + 100 * 99.0 / 5100)) < 1e-9);
        QCOMPARE(v.at(6), QPointF(400, 1));
        QCOMPARE(v.at(8), QPointF(500, 100));
    }

    void nonFiniteAndFarPointsStayDrawable()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const QVector<QPointF> points{{-inf, 100}, {nan, 100}, {100, inf}, {200, 1e300}, {300, -1e300}, {400, 100}};
        for (const QPainterPath &path : {CurvePaths::monotone(points, plot), CurvePaths::bandArea(points, plot, zeroY),
                                         CurvePaths::sumArea(points, plot)}) {
            const QVector<QPointF> v = vertices(path);
            QVERIFY(!v.isEmpty());
            for (const QPointF &p : v) {
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
                // Far looser than the 4 pixel margin: it only has to catch a huge value that
                // reaches the path unlimited.
                QVERIFY(qAbs(p.y()) < 10000);
            }
        }
    }
};

// Painter paths are plain geometry, so no GUI application is needed; a test here that used a
// widget or pixmap would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TestCurvePaths)
#include "tst_curvepaths.moc"
