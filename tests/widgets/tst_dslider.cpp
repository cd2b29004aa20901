/*
 * Checks a slider both as numbers and as a live widget. The line positions from sliderScale are
 * compared directly for a 60 x 300 size; one test then takes the groove from a shown DSlider,
 * computes the scale from it and looks for those lines in the painted picture. The wheel and
 * double-click tests run from data tables, with a fresh slider for each row.
 */
#include "widgets/dslider.h"
#include "widgets/pixelprobe.h"
#include "widgets/slideroption.h"
#include "widgets/sliderscale.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QRect grooveOf(DSlider &slider)
{
    return SliderOption::partOf(slider, QStyle::SC_SliderGroove);
}

// The lines alternate sides, left at even indexes and right at odd ones, so stepping by two from 0
// or 1 picks out one side.
QList<int> heights(const SliderScale &scale, bool leftSide)
{
    QList<int> ys;
    for (int i = leftSide ? 0 : 1; i < scale.lines.size(); i += 2)
        ys << scale.lines.at(i).y1();
    return ys;
}
} // namespace

class TestDSlider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // A 60 x 300 fader (H = 299): no ticks gives groups of s = 70 pixels.
    void scaleWithoutTicks()
    {
        const SliderScale scale = sliderScale(QSlider::NoTicks, 60, 300, 22, 37);
        QCOMPARE(scale.colour, QColor(150, 150, 150));
        QCOMPARE(scale.lines.size(), 24);  // twelve on each side
        // Groups start every 70 pixels from y = 10, with lines a third of that apart: 10, 33.3 and
        // 56.7 are cut to 10, 33 and 56, and the next group starts at 80. Four groups give twelve
        // heights.
        QCOMPARE(heights(scale, true), QList<int>({10, 33, 56, 80, 103, 126, 150, 173, 196, 220, 243, 266}));
        QCOMPARE(heights(scale, false), heights(scale, true));
        QCOMPARE(scale.lines.at(0), QLine(4, 10, 19, 10));   // short, left
        QCOMPARE(scale.lines.at(1), QLine(41, 10, 56, 10));  // short, right
        QCOMPARE(scale.lines.at(4), QLine(1, 56, 19, 56));   // long, left
        QCOMPARE(scale.lines.at(5), QLine(41, 56, 59, 56));  // long, right
    }

    void scaleWithTicksOnBothSides()
    {
        const SliderScale scale = sliderScale(QSlider::TicksBothSides, 60, 300, 22, 37);
        QCOMPARE(scale.colour, QColor(100, 100, 100));
        QCOMPARE(scale.lines.size(), 48);
        const QList<int> ys = heights(scale, true);
        // Lines are half a group apart here: 10, 27.5 cut to 27, then 45. The doubled height stays
        // in the list and counts towards the 48.
        QCOMPARE(ys.mid(0, 4), QList<int>({10, 27, 45, 45}));  // s = 35: the third line meets the next group
        QCOMPARE(scale.lines.at(0), QLine(1, 10, 19, 10));
        QVERIFY(sliderScale(QSlider::TicksAbove, 60, 300, 22, 37).lines.isEmpty());
    }

    void scaleLinesLieUnderTheGroove()
    {
        DSlider slider;
        slider.setRange(0, 600);
        slider.setTickPosition(QSlider::NoTicks);
        QVERIFY(PixelProbe::showAt(slider, 60, 300));
        const QRect groove = grooveOf(slider);
        const SliderScale scale = sliderScale(QSlider::NoTicks, 60, 300, groove.left(), groove.right());
        const QImage image = PixelProbe::picture(slider);
        const QColor grey(150, 150, 150);
        const int longY = scale.lines.at(4).y1();
        // Index 4 is a long left line starting at x 1, so x 2 hits it; x 58 hits its right-hand
        // twin, which ends at 59.
        QVERIFY_PIXEL(image, 2, longY, grey, 0);
        QVERIFY_PIXEL(image, 58, longY, grey, 0);
        QVERIFY_PIXEL(image, 5, 10, grey, 0);
        QVERIFY(!PixelProbe::near(image.pixelColor(2, 10), grey, 5));  // short lines start at x 4
        QVERIFY(!PixelProbe::near(image.pixelColor(2, longY + 3), grey, 5));
    }

    void wheelStepsByOne_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<int>("after");
        // Only the direction of the turn counts: 15 and 120 both give one step up, -720 one step
        // down. With -240 sideways against 120 upwards the larger one decides, so 50 becomes 49.
        QTest::newRow("up") << 50 << QPoint(0, 120) << 51;
        QTest::newRow("small turn up") << 50 << QPoint(0, 15) << 51;
        QTest::newRow("large turn down") << 50 << QPoint(0, -720) << 49;
        QTest::newRow("sideways wins when larger") << 50 << QPoint(-240, 120) << 49;
        QTest::newRow("at the maximum") << 92 << QPoint(0, 120) << 92;
        QTest::newRow("at the minimum") << 0 << QPoint(0, -120) << 0;
        QTest::newRow("no turn") << 50 << QPoint(0, 0) << 50;
    }

    void wheelStepsByOne()
    {
        QFETCH(int, start);
        QFETCH(QPoint, delta);
        QFETCH(int, after);
        DSlider slider;
        slider.setRange(0, 92);
        slider.setValue(start);
        slider.resize(30, 200);
        QVERIFY(PixelProbe::wheel(&slider, delta));  // accepted: a scroll area around it stays put
        QCOMPARE(slider.value(), after);
    }

    void doubleClickGoesTo120_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("gain fader") << 92 << 92;
        QTest::newRow("delay fader") << 2500 << 120;
    }

    void doubleClickGoesTo120()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        DSlider slider;
        slider.setRange(0, maximum);
        slider.resize(30, 200);
        // The spy is created after setRange, so it counts only the double click, which must reach
        // its target, 120 held to the maximum, in a single change.
        QSignalSpy changes(&slider, &QSlider::valueChanged);
        PixelProbe::mouse(&slider, QEvent::MouseButtonDblClick, QPointF(15, 100));
        QCOMPARE(slider.value(), value);
        QCOMPARE(changes.count(), 1);
    }
};

QTEST_MAIN(TestDSlider)
#include "tst_dslider.moc"
