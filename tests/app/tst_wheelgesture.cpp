// The rule that ties a wheel gesture to the body it scrolled: given each
// event's time, the pointer's place and the touchpad's phase, it keeps
// scrolling the body until the wheel is still, the pointer moves on, a
// button or key is pressed or the touchpad's gesture ends.

#include "app/wheelgesture.h"

#include <QtTest>

namespace {

using Route = WheelGesture::Route;

// One scripted event for routes(), where kind picks the WheelGesture call it becomes. Only a Wheel
// step has its expected route checked, and a Pressed step uses neither its time nor its place.
struct Step
{
    enum Kind { Wheel, BodyScrolled, Moved, Pressed } kind;
    qint64 ms;
    QPoint at;
    Qt::ScrollPhase phase = Qt::NoScrollPhase;
    Route expected = Route::Deliver;  // of a wheel event
};

Step wheel(qint64 ms, QPoint at, Route expected, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    // Step holds phase before expected, the reverse of this parameter order, which lets mouse
    // wheel rows leave the phase out.
    return {Step::Wheel, ms, at, phase, expected};
}
Step scrolled(qint64 ms, QPoint at, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    return {Step::BodyScrolled, ms, at, phase};
}
Step moved(qint64 ms, QPoint at) { return {Step::Moved, ms, at}; }
Step pressed(qint64 ms) { return {Step::Pressed, ms, QPoint()}; }

const QPoint p(400, 300);
constexpr Route body = Route::ScrollBody;
constexpr Route deliver = Route::Deliver;

}  // namespace

// Lets the step list travel as a test data column; the macro has to stand at global scope, outside
// the namespace.
Q_DECLARE_METATYPE(QVector<Step>)

class TestWheelGesture : public QObject
{
    Q_OBJECT

private slots:
    void routes_data()
    {
        QTest::addColumn<QVector<Step>>("steps");
        QTest::newRow("no gesture: every event goes to the widget under the pointer")
            << QVector<Step>{wheel(0, p, deliver), wheel(250, p, deliver)};
        // The time limit runs from the latest notch, not from the start: 750 to 2250 is exactly
        // 1500 ms and still scrolls the body.
        QTest::newRow("notches a quarter second apart keep scrolling the body")
            << QVector<Step>{scrolled(0, p), wheel(250, p, body), wheel(500, p, body), wheel(750, p, body),
                             wheel(2250, p, body), wheel(3750, p, body)};
        // The notch at 1750 comes only 249 ms after the one before, yet an ended gesture is not
        // revived by it.
        QTest::newRow("the wheel still for more than 1.5 s ends the gesture")
            << QVector<Step>{scrolled(0, p), wheel(1501, p, deliver), wheel(1750, p, deliver)};
        QTest::newRow("the pointer moved on between two notches")
            << QVector<Step>{scrolled(0, p), wheel(250, p + QPoint(5, 4), deliver)};
        // The place is compared with the latest one, not the first: from (5, 3) to (13, 3) is 8
        // pixels, though 13 from the start.
        QTest::newRow("a few pixels of the hand on the wheel are no move")
            << QVector<Step>{scrolled(0, p), wheel(250, p + QPoint(5, 3), body), moved(600, p + QPoint(13, 3)),
                             wheel(700, p + QPoint(13, 3), body)};
        // A 40 pixel move 50 ms after a notch is tolerated; the next row makes the same move after
        // 200 ms, which ends the gesture for good.
        QTest::newRow("moved right after a notch, while still turning")
            << QVector<Step>{scrolled(0, p), moved(50, p + QPoint(0, 40)), wheel(99, p + QPoint(0, 40), body),
                             wheel(150, p + QPoint(0, 40), body)};
        QTest::newRow("moved away and back between notches")
            << QVector<Step>{scrolled(0, p), moved(200, p + QPoint(0, 40)), moved(300, p), wheel(400, p, deliver)};
        QTest::newRow("a button pressed")
            << QVector<Step>{scrolled(0, p), pressed(100), wheel(250, p, deliver)};
        // The late notch is delivered first; the body scrolling at that same time opens a new
        // gesture.
        QTest::newRow("a gesture ended starts again only where the body scrolls")
            << QVector<Step>{scrolled(0, p), wheel(2000, p, deliver), scrolled(2000, p), wheel(2250, p, body)};
        QTest::newRow("a touchpad's gesture to its end")
            << QVector<Step>{wheel(0, p, deliver, Qt::ScrollBegin), scrolled(10, p, Qt::ScrollUpdate),
                             wheel(20, p, body, Qt::ScrollUpdate), wheel(30, p, deliver, Qt::ScrollEnd),
                             wheel(40, p, deliver, Qt::ScrollUpdate)};
        // 500 ms is within the time limit, so it is the begin phase alone that ends the old
        // gesture.
        QTest::newRow("a touchpad's next gesture starts afresh")
            << QVector<Step>{scrolled(0, p, Qt::ScrollUpdate), wheel(500, p, deliver, Qt::ScrollBegin),
                             wheel(510, p, deliver, Qt::ScrollUpdate)};
        QTest::newRow("the body scrolled by the end of a touchpad's gesture")
            << QVector<Step>{scrolled(0, p, Qt::ScrollEnd), wheel(100, p, deliver)};
        QTest::newRow("a touchpad held still for more than 1.5 s")
            << QVector<Step>{scrolled(0, p, Qt::ScrollUpdate), wheel(1600, p, deliver, Qt::ScrollUpdate)};
    }
    void routes()
    {
        QFETCH(QVector<Step>, steps);
        // One object per row, since each step's result depends on the steps before it.
        WheelGesture gesture;
        for (int i = 0; i < steps.size(); ++i) {
            const Step &s = steps[i];
            switch (s.kind) {
            case Step::Wheel:
                // A failure prints the step's index, counted from 0, and leaves the row there.
                QVERIFY2(gesture.onWheel(s.ms, s.at, s.phase) == s.expected, qPrintable(QString::number(i)));
                break;
            case Step::BodyScrolled: gesture.onBodyScrolled(s.ms, s.at, s.phase); break;
            case Step::Moved: gesture.onPointerMoved(s.ms, s.at); break;
            case Step::Pressed: gesture.end(); break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestWheelGesture)
#include "tst_wheelgesture.moc"
