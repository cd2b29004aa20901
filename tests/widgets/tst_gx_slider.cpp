/*
 * Sends mouse, wheel and key events to a vertical slider and checks its value, its handle and how
 * often it emits sliderMoved. Most tests build a Fader, whose signal spies count from its
 * construction on, so an expected count includes what earlier steps of the same test emitted. A
 * long press is run by invoking the timer's slot, not by waiting for it. The rule that picks the
 * jump target is also tested by itself with plain numbers, and painting on a slider that is shown.
 */
#include "widgets/gx_slider.h"
#include "widgets/pixelprobe.h"
#include "widgets/sliderlongpress.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

namespace {
// A vertical fader of 30 x 300 pixels.
struct Fader
{
    // Must stay declared above the spies: members are initialised in order of declaration, and
    // both spies connect to the slider in their initialisers.
    GX_Slider slider;
    QSignalSpy moved{&slider, &QSlider::sliderMoved};
    QSignalSpy pressed{&slider, &QSlider::sliderPressed};

    Fader(int minimum, int maximum, int value)
    {
        slider.setRange(minimum, maximum);
        slider.setValue(value);
        slider.resize(30, 300);
    }

    // The y whose value is nearest to `value`.
    int yOf(int value) const
    {
        // Tries each pixel row of the 300 set in the constructor. The strict comparison keeps the
        // topmost row when several are equally near.
        int best = 0;
        for (int y = 0; y < 300; ++y)
            if (std::abs(slider.valueAtPosition(y) - value) < std::abs(slider.valueAtPosition(best) - value))
                best = y;
        return best;
    }

    int handleTop() const
    {
        // QSlider's own initStyleOption() is protected, so the option is filled by hand.
        // upsideDown puts the minimum at the bottom, as in a vertical slider of normal appearance;
        // without it the handle would be measured mirrored.
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = Qt::Vertical;
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = slider.sliderPosition();
        option.sliderValue = slider.value();
        option.upsideDown = true;
        return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).top();
    }

    void press(int y) { PixelProbe::mouse(&slider, QEvent::MouseButtonPress, QPointF(15, y)); }
    void move(int y) { PixelProbe::mouse(&slider, QEvent::MouseMove, QPointF(15, y)); }
    void release(int y) { PixelProbe::mouse(&slider, QEvent::MouseButtonRelease, QPointF(15, y)); }
    // Looks the slot up by name, so renaming it still compiles and fails only here. A failed
    // QVERIFY leaves just this helper; the calling test runs on.
    void longPress() { QVERIFY(QMetaObject::invokeMethod(&slider, "onTimerLPress")); }
    bool timerRunning() { return slider.findChild<QTimer *>()->isActive(); }
};
} // namespace

class TestGXSlider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void longPressTarget_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("target");  // -1: no jump
        // The snap value is 190 in all rows. From 100 with the pointer at 150, 190 lies further
        // on, so the jump ends there; with the pointer at 250 it is already passed and the jump
        // goes to the maximum, 600. Downwards is the mirror image: 400 to 300 gives 190, 100 to 50
        // gives the minimum.
        QTest::newRow("above, snap beyond the pointer") << 100 << 150 << 0 << 600 << 190;
        QTest::newRow("above, pointer beyond the snap") << 100 << 250 << 0 << 600 << 600;
        QTest::newRow("below, snap beyond the pointer") << 400 << 300 << 0 << 600 << 190;
        QTest::newRow("below, pointer beyond the snap") << 100 << 50 << 0 << 600 << 0;
        // A pointer level with the value counts as below it, hence the minimum.
        QTest::newRow("at the handle") << 100 << 100 << 0 << 600 << 0;
        QTest::newRow("snap outside the range") << 300 << 500 << 200 << 600 << -1;
    }

    void longPressTarget()
    {
        QFETCH(int, value);
        QFETCH(int, pointer);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, target);
        // The leading :: is needed: inside this class the plain name means the test slot.
        const std::optional<int> jump = ::longPressTarget(value, pointer, 190, minimum, maximum);
        QCOMPARE(jump.value_or(-1), target);
    }

    void clickReannouncesTheValue()
    {
        Fader f(200, 600, 400);
        f.press(50);
        QCOMPARE(f.pressed.count(), 1);
        QVERIFY(f.timerRunning());
        f.release(50);
        QCOMPARE(f.slider.value(), 400);
        // The value did not change, so this one signal comes from the click itself.
        QCOMPARE(f.moved.count(), 1);
        QCOMPARE(f.moved.at(0).at(0).toInt(), 400);
        QVERIFY(!f.timerRunning());
    }

    // Pressing far from the handle and dragging moves the handle by the
    // pointer's distance; it does not jump to the pointer.
    void dragKeepsTheGrabDistance()
    {
        Fader f(0, 600, 300);
        const int top = f.handleTop();
        f.press(20);
        f.move(60);
        QVERIFY(!f.timerRunning());
        // The pointer went down 40 pixels, from 20 to 60, and so must the handle. One pixel of
        // tolerance covers rounding: 600 values share fewer than 300 pixels, so a pixel stands for
        // more than two values.
        QVERIFY(std::abs(f.handleTop() - (top + 40)) <= 1);
        QVERIFY(f.slider.value() < 300);
        QCOMPARE(f.moved.count(), 1);
        QCOMPARE(f.moved.last().at(0).toInt(), f.slider.value());
        const int afterMove = f.slider.value();
        // Back on the press pixel: ignored, the value stays where the move put it.
        f.move(20);
        QCOMPARE(f.slider.value(), afterMove);
        f.release(20);
        QCOMPARE(f.moved.count(), 1);  // not a click: the timer was stopped by the move
    }

    void longPressJumpsTowardsThePointer()
    {
        Fader above(0, 600, 100);
        // The row found may be a value or two off 150, which does no harm: anything between the
        // handle's 100 and the snap value 190 gives the same jump.
        const int y150 = above.yOf(150);
        above.press(y150);
        above.longPress();
        QCOMPARE(above.slider.value(), 190);
        QCOMPARE(above.moved.last().at(0).toInt(), 190);

        Fader far(0, 600, 100);
        far.press(far.yOf(250));
        far.longPress();
        QCOMPARE(far.slider.value(), 600);
    }

    // With the page's range 200 to 600 the snap value 190 is out of reach:
    // a long press does not move the fader, which then ignores the pointer
    // until the next press.
    void longPressOutsideTheRangeFreezesUntilTheNextPress()
    {
        Fader f(200, 600, 400);
        f.press(100);
        f.longPress();
        QCOMPARE(f.slider.value(), 400);
        f.move(200);
        QCOMPARE(f.slider.value(), 400);
        f.release(200);
        // The release after a long press is no click either, so nothing is announced.
        QCOMPARE(f.moved.count(), 0);
        f.press(100);
        f.move(200);
        QVERIFY(f.slider.value() < 400);
        QCOMPARE(f.moved.count(), 1);
    }

    void wheelAndKeysReannounce()
    {
        Fader f(200, 600, 400);
        QVERIFY(PixelProbe::wheel(&f.slider, QPoint(0, 120)));
        QCOMPARE(f.moved.count(), 1);
        QCOMPARE(f.moved.last().at(0).toInt(), f.slider.sliderPosition());
        QVERIFY(f.slider.value() > 400);

        const int before = f.slider.value();
        // Built and sent by hand, because the accepted flag of the release event is read
        // afterwards.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&f.slider, &press);
        QCOMPARE(f.slider.value(), before - 1);
        QCOMPARE(f.moved.count(), 2);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&f.slider, &release);
        QVERIFY(!release.isAccepted());  // passed on to the parent
        QCOMPARE(f.moved.count(), 3);
        QCOMPARE(f.moved.last().at(0).toInt(), before - 1);
    }

    void paintsGrooveAndHandle()
    {
        GX_Slider slider;
        slider.setRange(200, 600);
        slider.setTickPosition(QSlider::TicksBothSides);
        QVERIFY(PixelProbe::showAt(slider, 30, 300));
        // Something is drawn down the middle; no style tick marks at the edges.
        const QImage image = PixelProbe::picture(slider);
        // Column 1 serves as the background sample, and the loop at the end checks that this whole
        // column has the same colour. Ticks are switched on above so that any drawn there would
        // show.
        const QColor window = image.pixelColor(1, 150);
        bool drawn = false;
        for (int y = 0; y < 300 && !drawn; ++y)
            drawn = image.pixelColor(15, y) != window;
        QVERIFY(drawn);
        for (int y = 0; y < 300; ++y)
            QCOMPARE(image.pixelColor(1, y), window);
    }
};

QTEST_MAIN(TestGXSlider)
#include "tst_gx_slider.moc"
