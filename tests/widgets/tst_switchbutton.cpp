/*
 * Checks a sliding on/off switch: where its knob rests in each style, how the knob moves, which
 * input toggles it, when it reports a change, and what it paints. Geometry and motion are tested
 * first as plain values, then through the widget. A state change starts the switch's timer, and
 * the tests mostly stand in for that timer by calling updateValue() themselves, which makes the
 * number of steps exact. User input is expected to emit checkedChanged, while changes made by code
 * stay silent.
 */
#include "widgets/pixelprobe.h"
#include "widgets/switchbutton.h"
#include "widgets/switchgeometry.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
const QColor trackOff(148, 148, 148);
const QColor trackOn(20, 20, 20);

// Performs one animation step without waiting for the timer. The call goes by name, so updateValue
// has to remain known to the meta-object system under exactly this name. Within one thread it runs
// directly, and the knob has its new position on return. A failed QVERIFY here leaves only this
// helper, not the calling test.
void tick(SwitchButton &sw)
{
    QVERIFY(QMetaObject::invokeMethod(&sw, "updateValue"));
}

// Finds the timer by type among the switch's child objects, so the switch must own its animation
// timer as a child, and a second QTimer child would make the answer ambiguous.
bool animating(SwitchButton &sw)
{
    return sw.findChild<QTimer *>()->isActive();
}

// Runs the animation to its end; returns the number of ticks that moved the knob.
int runAnimation(SwitchButton &sw)
{
    // The closing tick finds the knob at its target and only stops the timer, so it is not
    // counted: a slide from 0 to 35 returns 35 although it takes 36 ticks.
    int moves = 0;
    while (animating(sw) && moves < 1000) {
        const int before = sw.knobPosition();
        tick(sw);
        if (sw.knobPosition() != before)
            ++moves;
    }
    return moves;
}

// Looks for one pixel near the text grey, since smoothed letters have few pixels of the pure
// colour. The default tracks do not count: their greys 148 and 20 are 48 and 80 away from 100,
// beyond the tolerance of 30. Both edges of the area are included, as QRect::right() and bottom()
// name the last pixel inside.
bool anyTextPixel(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelProbe::near(image.pixelColor(x, y), QColor(100, 100, 100), 30))
                return true;
    return false;
}
} // namespace

class TestSwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void restingOffsets_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("onOffset");
        QTest::addColumn<QRect>("knobAtOff");
        // With the knob on, the first two styles leave 2 pixels free at the right: 2 + 33 + 28 =
        // 63 and 2 + 35 + 26 = 63 of 65. The inset track's knob reaches the edge, 0 + 37 + 28 =
        // 65.
        QTest::newRow("rounded rectangle") << int(SwitchGeometry::RoundedRect) << 33 << QRect(2, 2, 28, 26);
        QTest::newRow("capsule") << int(SwitchGeometry::Capsule) << 35 << QRect(2, 2, 26, 26);
        QTest::newRow("inset track") << int(SwitchGeometry::InsetTrack) << 37 << QRect(0, 1, 28, 28);
    }

    void restingOffsets()
    {
        QFETCH(int, style);
        QFETCH(int, onOffset);
        QFETCH(QRect, knobAtOff);
        QCOMPARE(SwitchGeometry::onOffset(style, 65, 30, 2), std::optional<int>(onOffset));
        QCOMPARE(SwitchGeometry::knobBox(style, 65, 30, 2, 0), knobAtOff);
        QCOMPARE(SwitchGeometry::knobBox(style, 65, 30, 2, 10).left(), knobAtOff.left() + 10);
        // The picture style has no knob offset, so the result is an empty optional rather than 0,
        // which would be a valid place.
        QVERIFY(!SwitchGeometry::onOffset(SwitchGeometry::Picture, 65, 30, 2));
    }

    void motionStepsOnePixelAtATime()
    {
        SwitchKnobMotion motion;
        motion.aim(true, 35, 65);
        QCOMPARE(motion.stepWidth, 1);
        QCOMPARE(motion.targetOffset, 35);
        int moves = 0;
        while (motion.step(true))
            ++moves;
        QCOMPARE(moves, 35);
        QCOMPARE(motion.knobOffset, 35);
        // Wide switches step further; the last step may pass the target.
        motion = SwitchKnobMotion();
        // The step grows with the width, from 1 at 65 to 3 at 175. After 23 steps the knob is at
        // 69, still short of 70, so the 24th takes it to 72. The next call puts it on 70 and
        // returns false.
        motion.aim(true, 70, 175);
        QCOMPARE(motion.stepWidth, 3);
        for (int i = 0; i < 24; ++i)
            QVERIFY(motion.step(true));
        QCOMPARE(motion.knobOffset, 72);
        QVERIFY(!motion.step(true));
        QCOMPARE(motion.knobOffset, 70);
    }

    void pressTogglesAndReports()
    {
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        QSignalSpy spy(&sw, &SwitchButton::checkedChanged);
        PixelProbe::mouse(&sw, QEvent::MouseButtonPress, QPointF(10, 10));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(sw.isChecked());
        QVERIFY(animating(sw));
        QCOMPARE(runAnimation(sw), 35);
        QCOMPARE(sw.knobPosition(), 35);
        QVERIFY(!animating(sw));
        // The button makes no difference: a right press toggles too, here back to off.
        PixelProbe::mouse(&sw, QEvent::MouseButtonPress, QPointF(10, 10), Qt::RightButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    // Space toggles the focused switch as a press does, once for each press
    // (a held key repeats its press) when it is let go, and only when it was
    // pressed on the switch.
    void spaceTogglesOncePerPress()
    {
        // Keys are sent to the window and reach whichever widget has the focus, which needs an
        // active window and a switch that can lose its focus to a neighbour.
        QWidget window;
        auto *sw = new SwitchButton(&window);
        sw->setFocusPolicy(Qt::TabFocus);
        sw->setGeometry(0, 0, 65, 30);
        auto *other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(0, 40, 65, 30);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        sw->setFocus(Qt::TabFocusReason);
        QSignalSpy spy(sw, &SwitchButton::checkedChanged);

        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(sw->isChecked());
        QVERIFY(animating(*sw));

        // Held down: presses repeat, the switch turns once.
        QTest::sendKeyEvent(QTest::Press, window.windowHandle(), Qt::Key_Space, ' ', Qt::NoModifier);
        // The last argument marks these presses as auto-repeat. No release comes between them, and
        // as the toggle waits for the release, the count stays at 1.
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(window.windowHandle(), true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCOMPARE(spy.count(), 1);
        QTest::sendKeyEvent(QTest::Release, window.windowHandle(), Qt::Key_Space, ' ', Qt::NoModifier);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!sw->isChecked());

        // Pressed here, let go after the focus went on: nothing.
        QTest::sendKeyEvent(QTest::Press, window.windowHandle(), Qt::Key_Space, ' ', Qt::NoModifier);
        // The focus returns before the release, so the switch does receive that release. It must
        // have dropped the pending press when it lost the focus, otherwise the count would reach
        // 3.
        other->setFocus(Qt::TabFocusReason);
        sw->setFocus(Qt::TabFocusReason);
        QTest::sendKeyEvent(QTest::Release, window.windowHandle(), Qt::Key_Space, ' ', Qt::NoModifier);
        // Other keys are not the switch's.
        QTest::keyClick(window.windowHandle(), Qt::Key_A);
        // Return alone would toggle, but not together with Ctrl.
        QTest::keyClick(window.windowHandle(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(spy.count(), 2);
    }

    // Return and Enter toggle the focused switch as a button's press does,
    // when the key goes down, once however long it is held.
    void returnTogglesOncePerPress_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // The keypad's Enter carries KeypadModifier, so a switch that accepted only an empty
        // modifier set would miss it.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnTogglesOncePerPress()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto *sw = new SwitchButton(&window);
        sw->setFocusPolicy(Qt::TabFocus);
        sw->setGeometry(0, 0, 65, 30);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        sw->setFocus(Qt::TabFocusReason);
        QSignalSpy spy(sw, &SwitchButton::checkedChanged);
        const Qt::Key k = Qt::Key(key);
        const Qt::KeyboardModifiers m(modifiers);

        // Unlike Space, the toggle comes with the press, so the state is already on before the
        // release, and neither the repeats nor the release may add to it.
        QTest::sendKeyEvent(QTest::Press, window.windowHandle(), k, QString(), m);
        QCOMPARE(spy.count(), 1);
        QVERIFY(sw->isChecked());
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(window.windowHandle(), true, k, m, QString(), true);
        QTest::sendKeyEvent(QTest::Release, window.windowHandle(), k, QString(), m);
        QCOMPARE(spy.count(), 1);
        // A fresh press after the release counts again and turns the switch back off.
        QTest::keyClick(window.windowHandle(), k, m);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
        QVERIFY(!sw->isChecked());
    }

    void codeSetsTheStateSilently()
    {
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        QSignalSpy spy(&sw, &SwitchButton::checkedChanged);
        sw.setChecked(false);  // already off: nothing
        QVERIFY(!animating(sw));
        sw.setChecked(true);
        QVERIFY(animating(sw));
        runAnimation(sw);
        QCOMPARE(sw.knobPosition(), 35);
        sw.ChangeBypass(1);  // already on: the slide restarts towards the on place
        QVERIFY(animating(sw));
        // The knob is already at 35, so this single tick has nothing to move and ends the
        // animation.
        tick(sw);
        QVERIFY(!animating(sw));
        sw.ChangeBypass(2);  // keeps the state, re-aims
        QVERIFY(sw.isChecked());
        QVERIFY(animating(sw));
        // The timer is still active from the call before; the slide now aims at 0 and needs the
        // full 35 moves.
        sw.ChangeBypass(0);
        QVERIFY(!sw.isChecked());
        QCOMPARE(runAnimation(sw), 35);
        QCOMPARE(sw.knobPosition(), 0);
        // Covers the whole test: neither setChecked() nor ChangeBypass() has emitted anything.
        QCOMPARE(spy.count(), 0);
    }

    void pressDuringTheSlideTurnsBack()
    {
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        sw.setChecked(true);
        for (int i = 0; i < 10; ++i)
            tick(sw);
        QCOMPARE(sw.knobPosition(), 10);
        // The slide turns round where the knob is, without jumping to an end first: from 10 it
        // goes to 9, and 9 more moves bring it to 0.
        PixelProbe::mouse(&sw, QEvent::MouseButtonPress, QPointF(10, 10));
        QVERIFY(!sw.isChecked());
        tick(sw);
        QCOMPARE(sw.knobPosition(), 9);
        QCOMPARE(runAnimation(sw), 9);
    }

    void resizePutsTheKnobAtItsNewPlace()
    {
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        sw.setChecked(true);
        runAnimation(sw);
        // The capsule's on offset is width minus height, 100 - 30 = 70. The knob is there at once,
        // without a slide.
        sw.resize(100, 30);
        QCOMPARE(sw.knobPosition(), 70);
    }

    // A resize while the knob slides moves the slide's target with it.
    void resizeDuringTheSlideMovesTheTarget_data()
    {
        QTest::addColumn<int>("newWidth");
        QTest::addColumn<int>("onPlace");
        QTest::newRow("wider") << 100 << 70;
        QTest::newRow("narrower") << 50 << 20;
    }

    void resizeDuringTheSlideMovesTheTarget()
    {
        QFETCH(int, newWidth);
        QFETCH(int, onPlace);
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        sw.setChecked(true);
        for (int i = 0; i < 10; ++i)
            tick(sw);
        sw.resize(newWidth, 30);
        QCOMPARE(sw.knobPosition(), onPlace);
        // The remaining ticks must not pull the knob back to 35, the target of the old width. At
        // width 50 that would lie beyond the new on place of 20.
        runAnimation(sw);
        QCOMPARE(sw.knobPosition(), onPlace);
        QVERIFY(!animating(sw));
    }

    void narrowSwitchStillMoves()
    {
        SwitchButton sw;
        // The on place is 40 - 20 = 20, reached by 1 + 19 moves. The step must not round down to 0
        // on a small width, or the knob would never arrive.
        QVERIFY(PixelProbe::showAt(sw, 40, 20));
        sw.setChecked(true);
        tick(sw);
        QCOMPARE(sw.knobPosition(), 1);
        QCOMPARE(runAnimation(sw), 19);
    }

    void newStyleWaitsForTheNextChange()
    {
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        sw.setChecked(true);
        runAnimation(sw);
        sw.setButtonStyle(SwitchButton::RoundedRectStyle);
        QCOMPARE(sw.knobPosition(), 35);
        // One pixel wider, because Qt sends no resize event for an unchanged size. The rounded
        // rectangle's place at width 66 is 33; the capsule's would be 66 - 30 = 36.
        sw.resize(66, 30);
        QCOMPARE(sw.knobPosition(), 33);
    }

    // 65 x 30 capsule: the knob picture (from the resource bundle) in a 26 x 26
    // box at x = offset + 2, "OFF" from x 32 and "ON" from x 5, baseline 20.
    void paintsTrackKnobAndText()
    {
        SwitchButton sw;
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        QImage image = PixelProbe::picture(sw);
        // Column 30 lies between the knob's two places, 2 to 27 when off and 37 to 62 when on, and
        // row 4 is above the text, so this point shows bare track in both states.
        QVERIFY_PIXEL(image, 30, 4, trackOff, 1);
        QVERIFY(PixelProbe::anyNear(image, 15, 15, 1, QColor(250, 250, 250), 8));
        QVERIFY(anyTextPixel(image, QRect(33, 9, 28, 12)));
        QVERIFY(!anyTextPixel(image, QRect(2, 9, 26, 12)));

        sw.setChecked(true);
        runAnimation(sw);
        image = PixelProbe::picture(sw);
        QVERIFY_PIXEL(image, 30, 4, trackOn, 1);
        // The middle of the knob box has moved from 2 + 13 = 15 to 37 + 13 = 50.
        QVERIFY(PixelProbe::anyNear(image, 50, 15, 1, QColor(250, 250, 250), 8));
        QVERIFY(anyTextPixel(image, QRect(5, 9, 24, 12)));

        // The first colour is for off and the second for on. The switch is on, so the second must
        // show without another change of state.
        sw.setBgColor(QColor(128, 128, 128), QColor(40, 40, 40));
        QVERIFY_PIXEL(PixelProbe::picture(sw), 30, 4, QColor(40, 40, 40), 1);
    }

    void pictureStyleShowsTheStatePictures()
    {
        SwitchButton sw;
        sw.setButtonStyle(SwitchButton::PictureStyle);
        QVERIFY(PixelProbe::showAt(sw, 65, 30));
        QImage image = PixelProbe::picture(sw);
        // The pictures are larger than the 65 x 30 switch and get scaled, so a match within one
        // pixel and a tolerance of 6 is enough.
        QVERIFY(PixelProbe::anyNear(image, 5, 15, 1, trackOff, 6));
        sw.setChecked(true);
        runAnimation(sw);
        image = PixelProbe::picture(sw);
        QVERIFY(PixelProbe::anyNear(image, 60, 15, 1, QColor(0, 134, 224), 6));
    }

    void bundleHoldsTheSwitchPictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("knob") << ":/img/image/switch.png" << QSize(36, 36);
        QTest::newRow("on") << ":/img/image/ON.png" << QSize(119, 54);
        QTest::newRow("off") << ":/img/image/OFF.png" << QSize(122, 56);
    }

    void bundleHoldsTheSwitchPictures()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        // A path that cannot be loaded gives a null image of size 0 x 0, so the size check fails
        // before any pixel is read.
        const QImage picture(path);
        QCOMPARE(picture.size(), size);
        QVERIFY(picture.hasAlphaChannel());
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);  // drawn on a transparent field
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSwitchButton)
#include "tst_switchbutton.moc"
