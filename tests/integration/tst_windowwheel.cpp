// The wheel over the program's own window, started as main starts it and
// connected to the device simulator over loopback UDP, at the window's
// minimum and at 1366 x 728 (a laptop's screen less its taskbar), where the
// body below the title bar scrolls: a gesture that scrolls the body goes on
// scrolling it past the faders and boxes that come under the pointer, up to
// its end and beyond, and nothing changes or goes to the device; after a
// pause the wheel over a control moves it by one step, which goes out as one
// write, byte for byte. The wheel events arrive as the window system brings
// them: each at the window, which finds the widget under the pointer anew
// and passes the event up its parents while they ignore it. The gesture's
// clock is the test's: the notches are a quarter second apart without
// waiting for it. What ends the gesture (a click, a key other than a
// modifier) and what it never takes (a turn over a disabled window, an open
// list, a place outside the body or another window, an event the program
// sends itself) each have a test that fails without that rule.

#include "app/bodywheelfilter.h"
#include "app/wheelgesture.h"
#include "core/alldata.h"
#include "pages/eq/peqview.h"
#include "support/windowtestcase.h"
#include "widgets/dslider.h"
#include "widgets/slideroption.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QWindow>
#include <QtTest>

#include <algorithm>

namespace {

constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// How the wheel turns: a mouse's notches, or a touchpad's many small steps
// (pixel deltas with the angles Qt gives them), as X11 reports both: without
// phases.
struct Turn
{
    QPoint angle;
    QPoint pixel;
    qint64 apartMs;
};
const Turn notch{QPoint(0, -120), QPoint(), 250};
const Turn touchpad{QPoint(0, -8), QPoint(0, -4), 12};

// How the gesture ends: the wheel still for a moment, or the pointer moved
// away and back.
enum Ending { Still, Moved };

// What a wheel turned over it moves.
int valueOf(const QWidget *control)
{
    if (auto *slider = qobject_cast<const QAbstractSlider *>(control))
        return slider->value();
    return qobject_cast<const QComboBox *>(control)->currentIndex();
}

bool takesTheWheel(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QComboBox *>(widget)
            || qobject_cast<const QAbstractSpinBox *>(widget))
            return true;
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Turn)
Q_DECLARE_METATYPE(Ending)

class TestWindowWheel : public WindowTestCase
{
    Q_OBJECT

    qint64 clockMs = 1000;

    QScrollArea *bodyArea() const { return child<QScrollArea>(QStringLiteral("scrollArea_Body")); }
    QScrollBar *bodyBar() const { return bodyArea()->verticalScrollBar(); }

    // A wheel event as QGuiApplication passes on what the window system
    // reports: spontaneous, to the window under the pointer, with the mouse
    // buttons held now.
    void wheelAt(QPoint global, QPoint angle, QPoint pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWheelEvent event(w->mapFromGlobal(global), global, pixel, angle, QGuiApplication::mouseButtons(),
                          modifiers, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(w->windowHandle(), &event);
    }

    void turnAt(QPoint global, const Turn &turn)
    {
        clockMs += turn.apartMs;
        wheelAt(global, turn.angle, turn.pixel);
    }

    void setSize(QSize size)
    {
        w->resize(size.isEmpty() ? w->minimumSize() : size);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        bodyBar()->setValue(0);
    }

    // A place in the window over no control that turns the wheel while the
    // body is at its top, and over `control` once the body is at its end:
    // the wheel scrolls the body until the control is under the pointer.
    QPoint placeAbove(const QWidget *control) const
    {
        const QWidget *body = bodyArea()->widget();
        const int travel = bodyBar()->maximum();
        const QRect at(control->mapTo(body, QPoint(0, 0)), control->size());
        // Over the control at the end, above it at the top.
        for (int y = std::min(at.bottom(), at.top() + travel - 1) - travel; y >= at.top() - travel; --y) {
            const QPoint inBody(at.center().x(), y);
            if (y >= 0 && !takesTheWheel(body->childAt(inBody)))
                return body->mapToGlobal(inBody);
        }
        qFatal("no place above %s", qPrintable(control->objectName()));
        return QPoint();
    }

    // The gain page at the window's minimum, and input A's fader on it.
    QSlider *showGainFader()
    {
        click(QStringLiteral("ToolButton_Gain"));
        setSize(QSize());
        auto *fader = child<QWidget>(QStringLiteral("widget_InA"))->findChild<QSlider *>(QStringLiteral("verticalSlider_gain"));
        if (!fader)
            qFatal("no gain fader");
        return fader;
    }

    // A gesture from a place over no control scrolls the body to its end,
    // where `control` has come under the pointer untouched; that place.
    QPoint scrollTheBodyOver(const QWidget *control)
    {
        const QPoint at = placeAbove(control);
        for (int turns = 0; bodyBar()->value() < bodyBar()->maximum() && turns < 2000; ++turns)
            turnAt(at, notch);
        return at;
    }

    // The write of input A's gain, as the device receives it.
    static QByteArray inputAGain(int code) { return hex("010000") + char(code); }

    // A place at the body's top edge over no control, where the wheel
    // scrolls the body, beside a place over the window's title bar, `apart`
    // pixels above it.
    QPair<QPoint, QPoint> placesAtTheBodysTop(int apart) const
    {
        const QWidget *area = bodyArea();
        const int top = area->mapTo(w, QPoint(0, 0)).y();
        for (int x = area->mapTo(w, QPoint(0, 0)).x() + 4; x < area->mapTo(w, QPoint(area->width(), 0)).x(); x += 4) {
            const QPoint inside(x, top + 1);
            const QPoint outside(x, top + 1 - apart);
            const QWidget *in = w->childAt(inside);
            const QWidget *out = w->childAt(outside);
            if (in && area->isAncestorOf(in) && !takesTheWheel(in) && out && !area->isAncestorOf(out)
                && !takesTheWheel(out))
                return {w->mapToGlobal(inside), w->mapToGlobal(outside)};
        }
        qFatal("no place at the body's top");
        return {};
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Turn>();
        qRegisterMetaType<Ending>();
        QVERIFY(startWindowTests());
        BodyWheelFilter::setClockForTests([this] { return clockMs; });
    }

    void init()
    {
        QVERIFY(beginWindowSession(connectLimitMs));
        // Values the wheel can move both ways.
        SimState &sim = udpDevice->device->state();
        sim.channels[0].gain = 46;
        sim.channels[ChannelIndex::firstOutput].peq.gain[0] = 350;
        startProgram(60 * 60 * 1000);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().count(updated()) == 1, connectLimitMs);
        udpDevice->clearTaken();
    }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase()
    {
        BodyWheelFilter::setClockForTests({});
        endWindowTests();
    }

    // A gesture that scrolls the body, from a place over no control: the
    // body scrolls to its end, and there the gesture does nothing. The
    // controls passing under the pointer, the one under it at the end
    // among them, are not turned.
    void aGestureThatScrollsTheBodyTurnsNoControl_data()
    {
        QTest::addColumn<QSize>("size");  // empty: the window's minimum
        QTest::addColumn<QString>("control");
        QTest::addColumn<Turn>("turn");
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("step");  // of the control by one turn down
        QTest::addColumn<QByteArray>("write");
        const QByteArray gainDown = hex("0100002d");                // input A's gain 46 -> 45
        const QByteArray bandDown = hex("04070100" "00015d0a0028");  // output 1, band 1: 350 -> 349
        const QByteArray typeDown = hex("0406010000" "01");          // output 1, band 1: the next type
        const QSize laptop(1366, 728);
        QTest::newRow("minimum, gain fader, mouse") << QSize() << "gain" << notch << Still << -1 << gainDown;
        QTest::newRow("minimum, gain fader, touchpad") << QSize() << "gain" << touchpad << Still << -1 << gainDown;
        QTest::newRow("1366x728, gain fader, mouse") << laptop << "gain" << notch << Still << -1 << gainDown;
        QTest::newRow("1366x728, gain fader, touchpad") << laptop << "gain" << touchpad << Still << -1 << gainDown;
        QTest::newRow("minimum, band fader, mouse") << QSize() << "band" << notch << Still << -1 << bandDown;
        QTest::newRow("1366x728, band fader, touchpad") << laptop << "band" << touchpad << Still << -1 << bandDown;
        QTest::newRow("minimum, band type, mouse") << QSize() << "type" << notch << Still << 1 << typeDown;
        QTest::newRow("1366x728, band type, touchpad") << laptop << "type" << touchpad << Still << 1 << typeDown;
        QTest::newRow("minimum, gain fader, mouse, moved") << QSize() << "gain" << notch << Moved << -1 << gainDown;
        QTest::newRow("1366x728, band type, touchpad, moved") << laptop << "type" << touchpad << Moved << 1 << typeDown;
    }
    void aGestureThatScrollsTheBodyTurnsNoControl()
    {
        QFETCH(QSize, size);
        QFETCH(QString, control);
        QFETCH(Turn, turn);
        QFETCH(Ending, ending);
        QFETCH(int, step);
        QFETCH(QByteArray, write);
        click(QStringLiteral("ToolButton_Gain"));
        setSize(size);
        QCOMPARE(w->size(), size.isEmpty() ? QSize(1299, 515) : size);
        QVERIFY(bodyBar()->maximum() > 0);
        QWidget *target = control == QLatin1String("gain")
            ? child<QWidget>(QStringLiteral("widget_InA"))->findChild<QWidget *>(QStringLiteral("verticalSlider_gain"))
            : control == QLatin1String("band") ? static_cast<QWidget *>(outputPeq()->fader(0))
                                               : outputPeq()->typeBox(0);
        QVERIFY(target);
        const QPoint at = placeAbove(target);
        const int value = valueOf(target);
        const QByteArray state = AllData::fullStateDump();

        // Down to the body's end, and on beyond it; Alt held turns the
        // wheel sideways, where the body has nowhere to go.
        int turns = 0;
        for (int beyond = 0; beyond < 6 && turns < 2000; ++turns) {
            turnAt(at, turn);
            beyond += bodyBar()->value() == bodyBar()->maximum();
        }
        clockMs += turn.apartMs;
        wheelAt(at, turn.angle.transposed(), turn.pixel.transposed(), Qt::AltModifier);
        QCOMPARE(bodyBar()->value(), bodyBar()->maximum());
        QVERIFY2(w->childAt(w->mapFromGlobal(at)) == target, "the control is under the pointer");
        QCOMPARE(valueOf(target), value);
        QCOMPARE(AllData::fullStateDump().toHex(), state.toHex());
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());

        // The gesture over, the next turn is the control's.
        if (ending == Still) {
            clockMs += 2000;
        } else {
            clockMs += 200;
            QTest::mouseMove(w->windowHandle(), w->mapFromGlobal(at) + QPoint(0, 30));
            QTest::mouseMove(w->windowHandle(), w->mapFromGlobal(at));
        }
        turnAt(at, turn);
        QCOMPARE(valueOf(target), value + step);
        const QStringList writes = hexList(writesBeforeMarker());
        QCOMPARE(writes, hexList({write}));
    }

    // A fader held by the mouse stays under the pointer that holds it: the
    // wheel turned beside it while it is held does not move the body.
    void aFaderBeingDraggedStaysUnderThePointer()
    {
        click(QStringLiteral("ToolButton_Gain"));
        setSize(QSize());
        bodyBar()->setValue(bodyBar()->maximum());  // the gain page in view
        auto *fader = child<QWidget>(QStringLiteral("widget_InA"))->findChild<QSlider *>(QStringLiteral("verticalSlider_gain"));
        QVERIFY(fader);
        QWindow *window = w->windowHandle();
        const QPoint grip = fader->mapTo(w, SliderOption::partOf(*fader, QStyle::SC_SliderHandle).center());
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip);
        QVERIFY(fader->isSliderDown());
        // Off its side, at the height it is held.
        QPoint beside = grip + QPoint(fader->width(), 0);
        while (takesTheWheel(w->childAt(beside)))
            beside.rx() += 4;
        QTest::mouseMove(window, beside);
        writesBeforeMarker();  // what the grip itself moved
        const int value = fader->value();
        const Turn up{-notch.angle, QPoint(), notch.apartMs};
        for (int i = 0; i < 3; ++i)
            turnAt(w->mapToGlobal(beside), up);
        QTest::mouseMove(window, beside + QPoint(2, 0));
        QCOMPARE(bodyBar()->value(), bodyBar()->maximum());
        QCOMPARE(fader->value(), value);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, beside + QPoint(2, 0));
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
    }

    // The user scrolls a fader under the pointer, clicks it and turns the
    // wheel at once, well within the gesture's pause: the click ended the
    // body's gesture, and the turn is the fader's.
    void aClickEndsTheGesture()
    {
        QSlider *fader = showGainFader();
        const QPoint at = scrollTheBodyOver(fader);
        QCOMPARE(w->childAt(w->mapFromGlobal(at)), fader);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapFromGlobal(at));
        writesBeforeMarker();  // what the click itself moved
        const int value = fader->value();
        turnAt(at, notch);
        QCOMPARE(fader->value(), value - 1);
        QCOMPARE(hexList(writesBeforeMarker()), hexList({inputAGain(value - 1)}));
    }

    // A modifier pressed while the wheel turns (Alt turns it sideways) is
    // part of the gesture; any other key ends it.
    void aKeyEndsTheGestureAModifierDoesNot()
    {
        QSlider *fader = showGainFader();
        const QPoint at = scrollTheBodyOver(fader);
        const int value = fader->value();
        for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}) {
            QTest::keyClick(w->windowHandle(), modifier);
            turnAt(at, notch);
            QCOMPARE(fader->value(), value);
        }
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
        QTest::keyClick(w->windowHandle(), Qt::Key_F13);  // a key nothing in the window takes
        turnAt(at, notch);
        QCOMPARE(fader->value(), value - 1);
        QCOMPARE(hexList(writesBeforeMarker()), hexList({inputAGain(value - 1)}));
    }

    // A search disables the window: the wheel turned over it then scrolls
    // nothing and keeps no gesture going. Once the window is back, a
    // gesture last moved the body more than its pause ago: the turn is
    // the fader's.
    void theWheelOverADisabledWindowKeepsNoGesture()
    {
        QSlider *fader = showGainFader();
        const QPoint at = scrollTheBodyOver(fader);
        const int value = fader->value();
        w->setEnabled(false);
        for (qint64 turned = 0; turned <= WheelGesture::stillMs; turned += notch.apartMs)
            turnAt(at, notch);
        w->setEnabled(true);
        QCOMPARE(bodyBar()->value(), bodyBar()->maximum());
        QCOMPARE(fader->value(), value);
        turnAt(at, notch);
        QCOMPARE(fader->value(), value - 1);
        QCOMPARE(hexList(writesBeforeMarker()), hexList({inputAGain(value - 1)}));
    }

    // A list opened under the pointer while the body's gesture goes on
    // takes the wheel, also where the window system hands the turn to the
    // window below it: the list's entries scroll, the body stays.
    void anOpenListTakesTheWheel()
    {
        click(QStringLiteral("ToolButton_Gain"));
        setSize(QSize());
        QComboBox *box = nullptr;
        for (QComboBox *candidate : bodyArea()->widget()->findChildren<QComboBox *>()) {
            if (candidate->isVisible() && candidate->count() > 2 * candidate->maxVisibleItems()) {
                box = candidate;
                break;
            }
        }
        QVERIFY2(box, "a list longer than its popup");
        const QPair<QPoint, QPoint> places = placesAtTheBodysTop(WheelGesture::moveSlop - 2);
        const QPoint at = places.first;
        turnAt(at, notch);
        const int scrolled = bodyBar()->value();
        QVERIFY(scrolled > 0 && scrolled < bodyBar()->maximum());
        const int index = box->currentIndex();
        box->showPopup();
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        auto *list = box->view();
        popup->move(popup->pos() + at - list->viewport()->mapToGlobal(list->viewport()->rect().center()));
        QCOMPARE(popup->childAt(popup->mapFromGlobal(at)), list->viewport());
        list->verticalScrollBar()->setValue(0);
        turnAt(at, notch);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        QCOMPARE(bodyBar()->value(), scrolled);
        box->hidePopup();
        QCOMPARE(box->currentIndex(), index);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
    }

    // While the body's gesture goes on, a turn aimed at a place outside the
    // body, a few pixels from the last one, is not the body's: over the
    // title bar, and over another window lying on the body.
    void aTurnOutsideTheBodyIsNotTheBodys()
    {
        click(QStringLiteral("ToolButton_Gain"));
        setSize(QSize());
        const QPair<QPoint, QPoint> places = placesAtTheBodysTop(WheelGesture::moveSlop - 2);
        turnAt(places.first, notch);
        const int scrolled = bodyBar()->value();
        QVERIFY(scrolled > 0 && scrolled < bodyBar()->maximum());
        turnAt(places.second, notch);
        QCOMPARE(bodyBar()->value(), scrolled);

        turnAt(places.first, notch);
        const int further = bodyBar()->value();
        QVERIFY(further > scrolled && further < bodyBar()->maximum());
        QWidget other(nullptr, Qt::FramelessWindowHint);  // frameless as the window is
        other.setGeometry(w->geometry());
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(other.mapFromGlobal(places.first), w->mapFromGlobal(places.first));
        clockMs += notch.apartMs;
        QWheelEvent turn(other.mapFromGlobal(places.first), places.first, QPoint(), notch.angle, Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&turn);
        qApp->notify(other.windowHandle(), &turn);
        QCOMPARE(bodyBar()->value(), further);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
    }

    // Only what the window system brings counts: a key the program sends
    // itself ends no gesture, and a turn it sends to the window goes to
    // the control under the pointer.
    void eventsTheProgramSendsItselfAreNotTheGesturesOwn()
    {
        QSlider *fader = showGainFader();
        const QPoint at = scrollTheBodyOver(fader);
        const int value = fader->value();
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &key);
        turnAt(at, notch);
        QCOMPARE(fader->value(), value);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());

        clockMs += notch.apartMs;
        QWheelEvent turn(w->mapFromGlobal(at), at, QPoint(), notch.angle, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w->windowHandle(), &turn);
        QCOMPARE(fader->value(), value - 1);
        QCOMPARE(hexList(writesBeforeMarker()), hexList({inputAGain(value - 1)}));
    }
};

QTEST_MAIN(TestWindowWheel)
#include "tst_windowwheel.moc"
