/*
 * Checks a vertical level meter through its pure arithmetic in GainMeter, its stored range and
 * value, and the pixels it paints. The expected rows in the pictures come from the same bar height
 * formula that the arithmetic tests pin down, applied to a trough 90 pixels high. Most widget
 * tests start from stripSetup(), which gives a range of 0 to 75 and an empty bar. Each picture is
 * taken anew after a change, since an earlier image does not follow the widget.
 */
#include "widgets/gainmeter.h"
#include "widgets/pixelprobe.h"
#include "widgets/slider_gain.h"

#include <QtTest>

// A 40 x 100 meter: the trough spans columns 15..24 and rows 5..94 (bh 90);
// the gradient runs from row 22 (top colour) to row 60 (bottom colour).
namespace {
const QColor trough(87, 97, 106);
const QColor topColor(0, 255, 255);
const QColor middleColor(0, 180, 240);
const QColor bottomColor(20, 100, 255);

void stripSetup(slider_gain &meter)
{
    // The argument order is middle, top, bottom, not the order on screen: the first colour is
    // expected at row 41, the second at row 10 and the third at row 80.
    meter.setColors(middleColor, topColor, bottomColor);
    meter.setRange(0, 75);
    meter.setZones(60, 10, 5);
    meter.setSpacing(3);
    meter.setMargin(2);
    meter.setValue(0);
}
} // namespace

class TestSliderGain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void barHeight_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("height");
        QTest::newRow("full") << 75 << 75 << 90;
        QTest::newRow("empty") << 75 << 0 << 0;
        // 90 * 37 / 75 is 44.4, and the fraction is dropped.
        QTest::newRow("truncated") << 75 << 37 << 44;
        // The height is not limited to the trough: 90 * 75 / 50 = 135. A value can exceed the
        // maximum because lowering the maximum leaves the value alone.
        QTest::newRow("above a lowered maximum") << 50 << 75 << 135;
        QTest::newRow("maximum 0") << 0 << 0 << 0;
        // Without a special case the two signs would cancel and give 90 * 20 / 10 = 180.
        QTest::newRow("negative maximum") << -10 << -20 << 0;
    }

    void barHeight()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, height);
        QCOMPARE(GainMeter::barHeight(90, maximum, value), height);
    }

    void valueIsClampedAndRangeChecked()
    {
        slider_gain meter;
        stripSetup(meter);
        meter.setValue(80);
        QCOMPARE(meter.value(), 75);
        meter.setValue(-3);
        QCOMPARE(meter.value(), 0);
        // This call and the next two must be ignored whole, since the minimum has to stay below
        // the maximum. The range is still 0 to 75 afterwards.
        meter.setRange(75, 75);
        meter.setRange(80, 10);
        meter.setMinimum(75);
        QCOMPARE(meter.minimum(), 0);
        QCOMPARE(meter.maximum(), 75);
        // A lower maximum does not re-clamp the value.
        meter.setValue(70);
        meter.setMaximum(50);
        QCOMPARE(meter.maximum(), 50);
        QCOMPARE(meter.value(), 70);
    }

    void zones_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QList<int>>("args");  // low, mid, high
        QTest::addColumn<QList<int>>("zones"); // low, middle, top
        QTest::newRow("strip setup") << 75 << QList<int>{60, 10, 5} << QList<int>{60, 10, 5};
        // 60 + 20 would pass 75, so the middle is cut to 75 - 60 = 15 and nothing remains for the
        // top.
        QTest::newRow("mid too large") << 75 << QList<int>{60, 20, 5} << QList<int>{60, 15, 0};
        QTest::newRow("high 0 keeps the top") << 75 << QList<int>{50, 10, 0} << QList<int>{50, 10, 0};
        // A low zone past the maximum falls back to 0, and the top takes the remainder, 75 - 0 -
        // 10 = 65, rather than the 5 asked for.
        QTest::newRow("low beyond the maximum") << 75 << QList<int>{90, 10, 5} << QList<int>{0, 10, 65};
        QTest::newRow("low 0") << 75 << QList<int>{0, 0, 0} << QList<int>{0, 75, 0};
    }

    void zones()
    {
        QFETCH(int, maximum);
        QFETCH(QList<int>, args);
        QFETCH(QList<int>, zones);
        const GainMeter::Zones z = GainMeter::splitZones({}, maximum, args[0], args[1], args[2]);
        QCOMPARE(QList<int>({z.low, z.middle, z.top}), zones);
    }

    void barRisesFromTheBottomOfTheTrough()
    {
        slider_gain meter;
        stripSetup(meter);
        QVERIFY(PixelProbe::showAt(meter, 40, 100));
        QImage image = PixelProbe::picture(meter);
        QVERIFY_PIXEL(image, 20, 50, trough, 1);
        QVERIFY_PIXEL(image, 20, 92, trough, 1);
        QVERIFY(!PixelProbe::near(image.pixelColor(10, 50), trough, 10));  // beside the trough

        meter.setValue(75);  // the whole trough
        image = PixelProbe::picture(meter);
        QVERIFY_PIXEL(image, 20, 10, topColor, 1);
        QVERIFY_PIXEL(image, 20, 80, bottomColor, 1);
        // Row 41 is halfway between 22 and 60, where the middle colour belongs; the wider
        // tolerance leaves room for interpolation.
        QVERIFY_PIXEL(image, 20, 41, middleColor, 3);

        // The gradient stays tied to the trough and does not shrink with the bar: all 30 rows lie
        // below row 60, so even the bar's middle has the plain bottom colour.
        meter.setValue(25);  // 30 pixels: rows 65..94
        image = PixelProbe::picture(meter);
        QVERIFY_PIXEL(image, 20, 80, bottomColor, 1);
        QVERIFY_PIXEL(image, 20, 55, trough, 1);
    }

    void zonesSpacingAndMarginLeaveThePicture()
    {
        slider_gain meter;
        stripSetup(meter);
        // The bar is 90 * 40 / 75 = 48 pixels high, rows 47 to 94, so the compared pictures hold
        // trough, gradient and plain bottom colour.
        meter.setValue(40);
        QVERIFY(PixelProbe::showAt(meter, 40, 100));
        const QImage before = PixelProbe::picture(meter);
        meter.setZones(10, 10, 10);
        meter.setSpacing(20);
        meter.setMargin(20);
        meter.setRange(0, 75);  // forces a redraw
        QCOMPARE(PixelProbe::picture(meter), before);
    }

    void nonPositiveMaximumDrawsNoBar()
    {
        slider_gain meter;
        meter.setColors(middleColor, topColor, bottomColor);
        meter.setRange(-20, 0);
        // The value is halfway through its range, but the height is measured against the maximum,
        // which is 0 here, so no bar appears.
        meter.setValue(-10);
        QVERIFY(PixelProbe::showAt(meter, 40, 100));
        const QImage image = PixelProbe::picture(meter);
        QVERIFY_PIXEL(image, 20, 50, trough, 1);
        QVERIFY_PIXEL(image, 20, 92, trough, 1);
    }

    void onlyTheFourSlotsAreMetaMethods()
    {
        const QMetaObject &meta = slider_gain::staticMetaObject;
        QStringList own;
        // Starting at methodOffset() skips what the base classes declare. The comparison below
        // also fixes the order, which follows the declarations.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            own << QString::fromLatin1(meta.method(i).methodSignature());
        QCOMPARE(own, QStringList({"setRange(int,int)", "setValue(int)", "setMinimum(int)", "setMaximum(int)"}));
    }
};

QTEST_MAIN(TestSliderGain)
#include "tst_slider_gain.moc"
