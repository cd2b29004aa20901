// The frame that shows the keyboard's focus, with key and mouse events as the
// window system delivers them: shown once Tab moves the focus, over the
// control's edges and above what the control holds, gone with a mouse press,
// never shown while only the mouse is used; the window's keyboard mark (from
// which the style draws its own focus rectangles) follows the same rule.

#include "widgets/keyboardfocusframe.h"

#include "widgets/pixelprobe.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QColor frameWhite(255, 255, 255);
const QColor frameDark(0, 0, 0);
const QColor buttonColour(40, 60, 140);

// A field, a tool button whose whole face is a child (as the window's
// buttons with a picture and a caption laid over them), another field.
struct FrameWindow
{
    QWidget window;
    QLineEdit *field = nullptr;
    QToolButton *button = nullptr;
    QLineEdit *other = nullptr;

    FrameWindow()
    {
        window.setStyleSheet(QStringLiteral("QWidget { background-color: rgb(40, 60, 140); }"));
        auto *layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        layout->addWidget(field);
        button = new QToolButton(&window);
        button->setFixedSize(80, 30);
        auto *face = new QHBoxLayout(button);
        face->setContentsMargins(0, 0, 0, 0);
        auto *caption = new QLabel(QStringLiteral("face"), button);
        caption->setAutoFillBackground(true);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        face->addWidget(caption);
        layout->addWidget(button);
        other = new QLineEdit(&window);
        layout->addWidget(other);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    void tab() { QTest::keyClick(window.windowHandle(), Qt::Key_Tab); }
    // A click on the widget, through the window as the window system hands it.
    void click(QWidget *w) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, w->mapTo(&window, w->rect().center())); }
    // A wheel turn over the widget, spontaneous, to the window as the
    // window system hands it.
    void wheelOver(QWidget *w)
    {
        const QPoint at = w->mapTo(&window, w->rect().center());
        QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(window.windowHandle(), &event);
    }
    bool keyboardMark() const { return window.testAttribute(Qt::WA_KeyboardFocusChange); }
};

}  // namespace

class TestKeyboardFocusFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void tabShowsItAndTheMouseTakesItAway()
    {
        FrameWindow f;
        KeyboardFocusFrame frame;
        QVERIFY(f.show());
        // The start gives a focus: no frame.
        QVERIFY(QApplication::focusWidget());
        QVERIFY(!frame.framed());
        QVERIFY(!f.keyboardMark());

        f.field->setFocus(Qt::MouseFocusReason);
        f.tab();
        QCOMPARE(QApplication::focusWidget(), f.button);
        QCOMPARE(frame.framed(), f.button);
        QVERIFY(f.keyboardMark());
        f.tab();
        QCOMPARE(frame.framed(), f.other);

        // A press, here on a field that takes the focus: no frame there.
        f.click(f.field);
        QCOMPARE(QApplication::focusWidget(), f.field);
        QVERIFY(!frame.framed());
        QVERIFY(!f.keyboardMark());
        // Typed into, the field gets none either: only a focus the keyboard
        // moves shows it.
        QTest::keyClicks(f.field, QStringLiteral("12"));
        QVERIFY(!frame.framed());
        // A press on the button, which takes no focus: the frame goes, the
        // focus stays.
        f.tab();
        QCOMPARE(frame.framed(), f.button);
        f.click(f.other);
        QVERIFY(!frame.framed());
        f.click(f.button);
        QCOMPARE(QApplication::focusWidget(), f.other);
        QVERIFY(!frame.framed());

        // A focus the keyboard moves in other ways than Tab (a key that
        // passes the focus on by itself): the frame and the mark too.
        QTest::keyClick(f.other, Qt::Key_Right);
        f.field->setFocus(Qt::OtherFocusReason);
        QCOMPARE(frame.framed(), f.field);
        QVERIFY(f.keyboardMark());
    }

    // A wheel turned over a control that takes the focus by it moves the
    // focus by the mouse: no frame there, nor the window's mark. A wheel
    // that moves no focus leaves the frame where it is.
    void wheelFocusShowsNoFrame()
    {
        FrameWindow f;
        auto *spin = new QSpinBox(&f.window);
        QCOMPARE(spin->focusPolicy(), Qt::WheelFocus);
        f.window.layout()->addWidget(spin);
        KeyboardFocusFrame frame;
        QVERIFY(f.show());
        f.field->setFocus(Qt::MouseFocusReason);
        f.tab();
        QCOMPARE(frame.framed(), f.button);

        f.wheelOver(f.other);
        QCOMPARE(QApplication::focusWidget(), f.button);
        QCOMPARE(frame.framed(), f.button);
        f.wheelOver(spin);
        QCOMPARE(QApplication::focusWidget(), spin);
        QVERIFY(!frame.framed());
        QVERIFY(!f.keyboardMark());
        f.tab();
        QVERIFY(frame.framed());
    }

    // Tab into a scroll area from outside it scrolls it so that the control
    // reached shows; a focus that Qt passes on by Tab after a click hid the
    // control holding it scrolls nothing.
    void tabScrollsTheControlReachedIntoView()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new QWidget(&window);
        auto *outside = new QLineEdit(box);
        (new QVBoxLayout(box))->addWidget(outside);
        layout->addWidget(box);
        auto *area = new QScrollArea(&window);
        area->setFixedSize(120, 60);
        area->setFocusPolicy(Qt::ClickFocus);  // as the pages' areas: no stop of its own
        auto *content = new QWidget;
        content->setFixedSize(600, 40);
        auto *inside = new QLineEdit(content);
        inside->setGeometry(500, 5, 80, 25);
        area->setWidget(content);
        layout->addWidget(area);
        KeyboardFocusFrame frame;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QScrollBar *bar = area->horizontalScrollBar();

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, outside->mapTo(&window, outside->rect().center()));
        QCOMPARE(QApplication::focusWidget(), outside);
        box->hide();
        QCOMPARE(QApplication::focusWidget(), inside);
        QCOMPARE(bar->value(), 0);

        box->show();
        outside->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), inside);
        QCOMPARE(frame.framed(), inside);
        QVERIFY(bar->value() > 0);
        QVERIFY(QRect(inside->mapTo(area->viewport(), QPoint()), inside->size()).intersects(area->viewport()->rect()));
    }

    // Over the control's edges, above the face it holds, as wide as it when
    // it grows; nothing of it while it is not shown.
    void drawnOverTheEdgesAboveTheFace()
    {
        FrameWindow f;
        KeyboardFocusFrame frame;
        QVERIFY(f.show());
        const QImage unfocused = PixelProbe::picture(f.window);
        f.field->setFocus(Qt::MouseFocusReason);
        f.tab();
        QCOMPARE(frame.framed(), f.button);
        QImage face = PixelProbe::picture(*f.button);
        const int w = face.width();
        const int h = face.height();
        for (const QPoint &edge : {QPoint(0, 0), QPoint(1, 1), QPoint(w - 1, h / 2), QPoint(w / 2, h - 2)})
            QVERIFY2(PixelProbe::near(face.pixelColor(edge), frameWhite), qPrintable(QString::number(edge.x())));
        QVERIFY(PixelProbe::near(face.pixelColor(2, h / 2), frameDark));
        QVERIFY(PixelProbe::near(face.pixelColor(w - 3, 2), frameDark));
        QVERIFY(PixelProbe::near(face.pixelColor(4, h / 2), buttonColour, 8));

        // Gone with a press: the window looks as before the keyboard was used.
        f.click(f.field);
        QVERIFY(!frame.framed());
        QTRY_COMPARE(PixelProbe::picture(f.window), unfocused);

        // Above a face laid over the button since it was last framed.
        auto *cover = new QLabel(f.button);
        cover->setAutoFillBackground(true);
        cover->setGeometry(f.button->rect());
        cover->show();
        f.tab();
        QCOMPARE(frame.framed(), f.button);
        face = PixelProbe::picture(*f.button);
        QVERIFY(PixelProbe::near(face.pixelColor(0, h / 2), frameWhite));

        // As large as the button when it grows.
        f.button->setFixedSize(120, 40);
        QTRY_COMPARE(f.button->size(), QSize(120, 40));
        face = PixelProbe::picture(*f.button);
        QVERIFY(PixelProbe::near(face.pixelColor(119, 20), frameWhite));
        QVERIFY(PixelProbe::near(face.pixelColor(60, 39), frameWhite));
    }
};

QTEST_MAIN(TestKeyboardFocusFrame)
#include "tst_keyboardfocusframe.moc"
