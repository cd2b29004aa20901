#include "widgets/dlevelbar.h"
#include "widgets/levelbarscale.h"
#include "widgets/levelbartestsupport.h"
#include "widgets/pixelprobe.h"

#include <QtTest>

#include <cmath>

namespace {
const QColor orange(239, 130, 0);
const QColor grey(89, 87, 87);
const QColor green(0, 255, 0);
const QColor yellow(255, 255, 0);
const QColor black(0, 0, 0);

using namespace LevelBarTest;

// The page's scale without labels or zones, opaque, otherwise the defaults.
void plainBar(DLevelBar &bar)
{
    bar.setScale(pageValues(), pagePositions(), pageLabels());
    bar.setZones(0, 0);
    bar.setAlpha(255);
}

bool anyWhitish(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200 && c != QColor(239, 239, 239))
                return true;
        }
    return false;
}

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

class TestDLevelBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void litValue_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("lit");
        QTest::newRow("middle") << pageValues() << pagePositions() << 35.0 << 35;
        QTest::newRow("above the last value") << pageValues() << pagePositions() << 80.0 << 70;
        QTest::newRow("the last value") << pageValues() << pagePositions() << 70.0 << 70;
        QTest::newRow("below the first value") << pageValues() << pagePositions() << -100.0 << 0;
        QTest::newRow("truncated") << pageValues() << pagePositions() << 69.9 << 69;
        QTest::newRow("empty scale") << QList<double>() << QList<int>() << 35.0 << 0;
        QTest::newRow("not a number") << pageValues() << pagePositions() << double(NAN) << 0;
        QTest::newRow("steeper positions") << QList<double>{0, 10} << QList<int>{0, 70} << 5.0 << 35;
        // Only the entries that both lists hold count.
        QTest::newRow("fewer positions") << pageValues() << QList<int>{0, 20, 40} << 100.0 << 40;
        QTest::newRow("fewer values") << QList<double>{0, 10} << pagePositions() << 100.0 << 10;
        QTest::newRow("equal values") << QList<double>{0, 10, 10, 20} << QList<int>{0, 10, 20, 30} << 15.0 << 25;
        QTest::newRow("equal positions") << QList<double>{0, 10, 20} << QList<int>{0, 10, 10} << 15.0 << 10;
        QTest::newRow("beyond 255") << QList<double>{0, 1} << QList<int>{0, 1000} << 0.5 << 255;
        QTest::newRow("negative") << QList<double>{0, 1} << QList<int>{-50, -10} << 0.5 << 0;
    }

    void litValue()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, positions);
        QFETCH(double, value);
        QFETCH(int, lit);
        QCOMPARE(LevelBarScale::litValue(value, values, positions), lit);
    }

    void segmentGeometry()
    {
        // Strip 159 pixels high, 3-pixel segments 5 apart: 31 segments, the
        // last at the top with room for a 3-pixel piece above it.
        QCOMPARE(LevelBarScale::segmentRect(0, 7, 159, 3, 5), QRect(0, 155, 7, 3));
        QCOMPARE(LevelBarScale::segmentRect(30, 7, 159, 3, 5), QRect(0, 5, 7, 3));
        QCOMPARE(LevelBarScale::topRemainder(5, 7, 3, 5), QRect(0, 0, 7, 3));
        QCOMPARE(LevelBarScale::topRemainder(1, 7, 2, 3), QRect(0, 0, 7, 1));
        QVERIFY(LevelBarScale::topRemainder(0, 7, 2, 2).isNull());
        QCOMPARE(LevelBarScale::segmentsCovering(35, 159 / 70.0, 2), 40);
        QCOMPARE(LevelBarScale::segmentsCovering(0, 2.0, 2), 0);
        QCOMPARE(LevelBarScale::segmentsCovering(10, 2.0, 0), 0);
    }

    // 40 x 160, hanging from the top: the strip occupies columns 28..38 and
    // grows downward from row 1; 2.27 pixels per scale unit.
    void pageMeterHangsFromTheTop()
    {
        DLevelBar bar;
        pageMeter(bar);
        QVERIFY(PixelProbe::showAt(bar, 40, 160));
        QVERIFY_PIXEL(PixelProbe::picture(bar), 33, 40, grey, 1);
        bar.setLevels(35, 0);  // 40 segments: rows 1..80
        const QImage image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 33, 2, orange, 1);
        QVERIFY_PIXEL(image, 33, 79, orange, 1);
        QVERIFY_PIXEL(image, 33, 84, grey, 1);
        QVERIFY_PIXEL(image, 33, 150, grey, 1);
        // Value 0 lights nothing again.
        bar.setLevels(0, 0);
        QVERIFY_PIXEL(PixelProbe::picture(bar), 33, 2, grey, 1);
    }

    void labelsReadFromTheTop()
    {
        DLevelBar withLabels;
        pageMeter(withLabels);
        QVERIFY(PixelProbe::showAt(withLabels, 40, 160));
        const QImage image = PixelProbe::picture(withLabels);
        // "0" stands left of the strip near the top edge, "70" near the bottom edge.
        QVERIFY(anyWhitish(image, QRect(6, 0, 22, 12)));
        QVERIFY(anyWhitish(image, QRect(6, 146, 22, 14)));
        QVERIFY(!anyWhitish(image, QRect(28, 0, 11, 160)));  // none on the strip

        DLevelBar without;
        pageMeter(without, false);
        QVERIFY(PixelProbe::showAt(without, 40, 160));
        QVERIFY(!anyWhitish(PixelProbe::picture(without), QRect(0, 0, 40, 160)));
    }

    void labelsStopAtTheShortestList()
    {
        DLevelBar bar;
        pageMeter(bar);
        bar.setScale(pageValues(), {0, 70}, {"0", "10", "20"});
        QVERIFY(PixelProbe::showAt(bar, 40, 160));
        const QImage image = PixelProbe::picture(bar);
        QVERIFY(anyWhitish(image, QRect(6, 0, 22, 12)));     // "0" at position 0
        QVERIFY(anyWhitish(image, QRect(6, 146, 22, 14)));   // "10" at position 70
        QVERIFY(!anyWhitish(image, QRect(6, 30, 22, 100)));  // nothing in between
        bar.setLevels(70, 0);
        QVERIFY_PIXEL(PixelProbe::picture(bar), 33, 150, orange, 1);
    }

    // Upright 30 x 160, 3-pixel segments 5 apart, no zones: the strip spans
    // columns 1..7; segment 0 covers rows 156..158 and a 3-pixel piece tops it at rows 1..3.
    void fullScaleLightsTheTopRemainder()
    {
        DLevelBar bar;
        plainBar(bar);
        bar.setSegmentSpace(2);
        QVERIFY(PixelProbe::showAt(bar, 30, 160));
        QImage image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 2, grey, 1);
        QVERIFY_PIXEL(image, 4, 157, grey, 1);
        bar.setLevels(60, 0);  // 28 of 31 segments
        image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 157, orange, 1);
        QVERIFY_PIXEL(image, 4, 2, grey, 1);
        bar.setLevels(70, 0);
        image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 2, orange, 1);
        QVERIFY_PIXEL(image, 4, 8, orange, 1);
    }

    void zones()
    {
        DLevelBar bar;
        bar.setScale(pageValues(), pagePositions(), pageLabels());
        bar.setAlpha(255);
        bar.setZones(60, 50);  // refused: low above high
        bar.setZones(0, 100);  // refused: high at the ceiling
        QVERIFY(PixelProbe::showAt(bar, 30, 160));
        QImage image = PixelProbe::picture(bar);
        // The default zones 60 and 90: green up to 60 units, yellow above.
        QVERIFY_PIXEL(image, 4, 157, green, 1);
        QVERIFY_PIXEL(image, 4, 12, yellow, 1);

        // Segment k covers rows 156 - 5k to 158 - 5k: 15 units lie in segment 6, 40 in segment 18.
        bar.setZones(10, 20);  // needs a redraw to show
        bar.setScale(QList<double>{0, 200}, QList<int>{0, 200}, pageLabels());
        bar.setLevels(50, 0);
        image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 157, green, 1);
        QVERIFY_PIXEL(image, 4, 127, yellow, 1);
        QVERIFY_PIXEL(image, 4, 67, orange, 1);
        // Above the zone ceiling only the zones light up.
        bar.setLevels(150, 0);
        image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 127, yellow, 1);
        QVERIFY_PIXEL(image, 4, 67, grey, 1);

        bar.setZones(0, 0);
        bar.setAlpha(255);
        QVERIFY_PIXEL(PixelProbe::picture(bar), 4, 157, grey, 1);
    }

    void equalLevelsRedrawNothing()
    {
        DLevelBar bar;
        pageMeter(bar);
        QVERIFY(PixelProbe::showAt(bar, 40, 160));
        PaintCounter counter;
        bar.installEventFilter(&counter);
        bar.setLevels(35, 0);
        QCOMPARE(counter.paints, 1);  // repainted at once
        bar.setLevels(35, 0);
        QCOMPARE(counter.paints, 1);
        bar.setLevels(35, 1);
        QCOMPARE(counter.paints, 2);
    }

    // Segment height 1: a continuous strip on a black frame; without a green
    // band below it the red band leaves the bottom row black.
    void continuousStrip()
    {
        DLevelBar bar;
        plainBar(bar);
        bar.setSegmentHeight(1);
        QVERIFY(PixelProbe::showAt(bar, 30, 100));  // strip columns 1..7, rows 1..99
        QImage image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 50, QColor(255, 0, 0), 1);
        QVERIFY_PIXEL(image, 4, 99, black, 0);
        QVERIFY_PIXEL(image, 0, 50, black, 0);  // the frame left of the strip
        bar.setLevels(35, 0);                   // lit from y 49.5 down
        image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 4, 70, orange, 1);
        QVERIFY_PIXEL(image, 4, 40, QColor(255, 0, 0), 1);
        QVERIFY_PIXEL(image, 4, 99, black, 0);
    }

    // Turned by 90 degrees the bar grows from the left edge to the right.
    void turnedBarGrowsToTheRight()
    {
        DLevelBar bar;
        plainBar(bar);
        bar.setSegmentSpace(0);
        bar.setSegmentHeight(2);
        bar.setDirection(1);
        QVERIFY(PixelProbe::showAt(bar, 160, 30));
        bar.setLevels(35, 0);
        const QImage image = PixelProbe::picture(bar);
        QVERIFY_PIXEL(image, 20, 4, orange, 1);
        QVERIFY_PIXEL(image, 120, 4, grey, 1);
    }
};

QTEST_MAIN(TestDLevelBar)
#include "tst_dlevelbar.moc"
