// The frameless window's frame: the resize zones as a plain function, the
// drag by the mouse handlers, and the resize bands that presses reach before
// any child of the window (here, with no system resize, followed by the
// helper itself); and renaming by a double click, which the lock refuses.

#include "app/shelltestsupport.h"

#include "app/mainwindow.h"
#include "core/alldata.h"
#include "widgets/framehelper.h"
#include "widgets/textprompts.h"

#include <QMouseEvent>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace ShellTest;

// Makes the enum usable as a test data column and in QFETCH. The macro must stand at global scope,
// so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(FrameZone)

namespace {
// Sends the event straight to the widget, synchronously, without passing the window handle.
// `button` is the one that changed and `buttons` the state after the event: a press includes its
// button, a release leaves it out, a move has NoButton. The global position follows from where the
// widget is now, so the same local point means another screen point once the window has moved.
void send(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
}

// The tests reach the window in two ways: send() feeds the widget's own mouse handlers, for the
// drag, and QTest acts on the window handle, for the resize bands. init() builds a new window
// before each test and data row, while the prompt hook stays in place for the whole run.
class TestMainWindowFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    // Belongs to the window it was found in, so it is valid from init() until cleanup() destroys
    // that window.
    FrameHelper *frame = nullptr;

    // Waits until the window really has the geometry, which the platform may apply late; the
    // expected positions are counted from it. A failed check here returns from this helper only:
    // the calling test is marked failed but runs on.
    void showAt(const QRect &geometry)
    {
        w->setGeometry(geometry);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_COMPARE(w->geometry(), geometry);
    }

    QList<TextPrompts::Request> prompts;

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        // Answers the name prompt in place of a dialog that would wait for a user: accepted, with
        // the name "Kick". It captures this object, so cleanupTestCase() takes it out again.
        TextPrompts::setHookForTests([this](const TextPrompts::Request &r, bool *accepted) {
            prompts << r;
            *accepted = true;
            return QStringLiteral("Kick");
        });
    }

    void cleanupTestCase() { TextPrompts::setHookForTests({}); }

    void init()
    {
        // The hook outlives a single test, so requests from the previous row would otherwise be
        // counted in the next.
        prompts.clear();
        w = std::make_unique<MainWindow>();
        frame = w->findChild<FrameHelper *>();
        QVERIFY(frame);
    }

    void cleanup() { w.reset(); }

    // The lock disables the channel area; a double click on one of its
    // buttons still passes the window's event filter, and renames nothing.
    void renameOnlyWhileUnlocked_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("name");
        QTest::newRow("unlocked") << false << "Kick";
        QTest::newRow("locked") << true << "INPUT A";
    }

    void renameOnlyWhileUnlocked()
    {
        QFETCH(bool, locked);
        QFETCH(QString, name);
        if (locked) {
            w->setKeyState(true);
            // The lock disables the window until the link has closed; then
            // only the channel area stays disabled.
            QTRY_VERIFY(w->isEnabled());
        }
        QToolButton *first = button(w.get(), "ToolBtn_In1");
        // The locked row runs after the unlocked one has renamed this channel, so this also checks
        // that a new window starts with the default name.
        QCOMPARE(first->text(), QStringLiteral("INPUT A"));

        QTest::mouseDClick(first, Qt::LeftButton);

        QCOMPARE(prompts.size(), locked ? 0 : 1);
        QCOMPARE(first->text(), name);
        // Held while the shared channel data is read, until the function returns.
        AllData::Guard guard;
        QCOMPARE(AllData::channels[0].name, name);
    }

    void zones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<FrameZone>("zone");
        // The code depends on the zone alone: None gives 2, and the eight zones take 10 to 17.
        QTest::addColumn<int>("hitTest");
        // A window of 100 x 80: columns 0..99, rows 0..79.
        QTest::newRow("column 0") << QPoint(0, 40) << FrameZone::None << 2;
        QTest::newRow("row 0") << QPoint(50, 0) << FrameZone::None << 2;
        QTest::newRow("corner pixel 0,0") << QPoint(0, 0) << FrameZone::None << 2;
        // A band is four pixels deep. Left and top cover 1 to 4, leaving out pixel 0; right covers
        // 96 to 99 and bottom 76 to 79, including the last pixel.
        QTest::newRow("first left band column") << QPoint(1, 40) << FrameZone::Left << 10;
        QTest::newRow("last left band column") << QPoint(4, 40) << FrameZone::Left << 10;
        QTest::newRow("inside the left band") << QPoint(5, 40) << FrameZone::None << 2;
        QTest::newRow("last column") << QPoint(99, 40) << FrameZone::Right << 11;
        QTest::newRow("first right band column") << QPoint(96, 40) << FrameZone::Right << 11;
        QTest::newRow("inside the right band") << QPoint(95, 40) << FrameZone::None << 2;
        QTest::newRow("top band") << QPoint(50, 1) << FrameZone::Top << 12;
        QTest::newRow("top band, last row") << QPoint(50, 4) << FrameZone::Top << 12;
        QTest::newRow("last row") << QPoint(50, 79) << FrameZone::Bottom << 15;
        QTest::newRow("first bottom band row") << QPoint(50, 76) << FrameZone::Bottom << 15;
        QTest::newRow("top left") << QPoint(1, 1) << FrameZone::TopLeft << 13;
        // A corner needs both bands at once: column 99 lies in the right band and row 4 is the
        // last of the top band.
        QTest::newRow("top right") << QPoint(99, 4) << FrameZone::TopRight << 14;
        QTest::newRow("bottom left") << QPoint(3, 78) << FrameZone::BottomLeft << 16;
        QTest::newRow("bottom right, last pixel") << QPoint(99, 79) << FrameZone::BottomRight << 17;
        // Row 0 is in no top band, so this corner pixel counts for the right edge alone; the next
        // row shows the same for column 0 and the bottom edge.
        QTest::newRow("last column, row 0") << QPoint(99, 0) << FrameZone::Right << 11;
        QTest::newRow("column 0, last row") << QPoint(0, 79) << FrameZone::Bottom << 15;
        QTest::newRow("interior") << QPoint(50, 40) << FrameZone::None << 2;
        // Column 100 is one past the last, so the right band must have an upper limit too.
        QTest::newRow("outside") << QPoint(100, 40) << FrameZone::None << 2;
    }

    void zones()
    {
        QFETCH(QPoint, pos);
        QFETCH(FrameZone, zone);
        QFETCH(int, hitTest);
        QCOMPARE(FrameZones::zoneAt(pos, QSize(100, 80)), zone);
        QCOMPARE(FrameZones::hitTestCode(zone), hitTest);
    }

    void resizedGeometry_data()
    {
        QTest::addColumn<int>("edges");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("result");
        const int left = Qt::LeftEdge, right = Qt::RightEdge, top = Qt::TopEdge, bottom = Qt::BottomEdge;
        // An edge follows its own axis only: the 9 pixels down are ignored, x goes from 100 to 70
        // and the width from 400 to 430.
        QTest::newRow("left out") << left << QPoint(-30, 9) << QRect(70, 200, 430, 300);
        QTest::newRow("right in") << right << QPoint(-50, 0) << QRect(100, 200, 350, 300);
        QTest::newRow("bottom right") << (bottom | right) << QPoint(10, 20) << QRect(100, 200, 410, 320);
        QTest::newRow("top left") << (top | left) << QPoint(5, 5) << QRect(105, 205, 395, 295);
        // The right edge stays at 100 + 400 = 500. Moving by 390 would leave a width of 10, so the
        // minimum of 200 holds and the left edge stops at 500 - 200 = 300.
        QTest::newRow("left past the minimum") << left << QPoint(390, 0) << QRect(300, 200, 200, 300);
        // Likewise the bottom edge stays at 500 and the minimum height of 150 stops the top at
        // 350.
        QTest::newRow("top past the minimum") << top << QPoint(0, 500) << QRect(100, 350, 400, 150);
    }

    void resizedGeometry()
    {
        QFETCH(int, edges);
        QFETCH(QPoint, delta);
        QFETCH(QRect, result);
        // The edges travel through the table as an int and become Qt::Edges again here. The last
        // argument is the minimum size.
        QCOMPARE(FrameZones::resizedGeometry(QRect(100, 200, 400, 300), Qt::Edges(edges), delta, QSize(200, 150)),
                 result);
    }

    void leftDragMovesTheWindow()
    {
        showAt(QRect(100, 100, 1500, 800));
        send(w.get(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
        QVERIFY(frame->dragging());
        QCOMPARE(frame->pressPos(), QPoint(300, 300));
        send(w.get(), QEvent::MouseMove, QPoint(350, 320), Qt::NoButton, Qt::LeftButton);
        // The pointer went 50 right and 20 down from the press, and so does the window: 100 + 50,
        // 100 + 20.
        QTRY_COMPARE(w->pos(), QPoint(150, 120));
        send(w.get(), QEvent::MouseButtonRelease, QPoint(350, 320), Qt::LeftButton, Qt::NoButton);
        QVERIFY(!frame->dragging());
        send(w.get(), QEvent::MouseMove, QPoint(400, 400), Qt::NoButton, Qt::NoButton);
        // Lets a pending move take effect first; without it the comparison could pass before a
        // wrong move shows.
        QCoreApplication::processEvents();
        QCOMPARE(w->pos(), QPoint(150, 120));
    }

    void rightDragMovesNothing()
    {
        showAt(QRect(100, 100, 1500, 800));
        send(w.get(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::RightButton, Qt::RightButton);
        QVERIFY(!frame->dragging());
        send(w.get(), QEvent::MouseMove, QPoint(350, 320), Qt::NoButton, Qt::RightButton);
        QCoreApplication::processEvents();
        QCOMPARE(w->pos(), QPoint(100, 100));
    }

    void secondButtonReleasedEndsTheDrag()
    {
        showAt(QRect(100, 100, 1500, 800));
        send(w.get(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
        send(w.get(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        QVERIFY(frame->dragging());
        // The left button is still held here, yet the release of the right one ends the drag. The
        // move that follows would otherwise shift the window by 60, 30.
        send(w.get(), QEvent::MouseButtonRelease, QPoint(300, 300), Qt::RightButton, Qt::LeftButton);
        QVERIFY(!frame->dragging());
        send(w.get(), QEvent::MouseMove, QPoint(360, 330), Qt::NoButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(w->pos(), QPoint(100, 100));
    }

    void maximisedNeitherDragsNorResizes()
    {
        w->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY(w->isMaximized());
        const QRect before = w->geometry();
        send(w.get(), QEvent::MouseButtonPress, QPoint(300, 300), Qt::LeftButton, Qt::LeftButton);
        send(w.get(), QEvent::MouseMove, QPoint(350, 320), Qt::NoButton, Qt::LeftButton);
        send(w.get(), QEvent::MouseButtonRelease, QPoint(350, 320), Qt::LeftButton, Qt::NoButton);

        QWindow *handle = w->windowHandle();
        // Column 2 lies in the left band, where the same press starts a resize on a window that is
        // not maximised.
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 300));
        QVERIFY(!frame->resizing());
        QTest::mouseMove(handle, QPoint(-40, 300));
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(-40, 300));
        QCoreApplication::processEvents();
        QCOMPARE(w->geometry(), before);
    }

    void bandPressResizes_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QRect>("result");
        // A window at 100, 100 of 1500 x 800.
        QTest::newRow("left band") << QPoint(2, 300) << QPoint(-50, 7) << QRect(50, 100, 1550, 800);
        QTest::newRow("right band, last column") << QPoint(1499, 300) << QPoint(40, 0) << QRect(100, 100, 1540, 800);
        // Column 1498 and row 798 lie in both the right and the bottom band, so width and height
        // change together: 1500 + 60 and 800 - 50.
        QTest::newRow("bottom right corner") << QPoint(1498, 798) << QPoint(60, -50) << QRect(100, 100, 1560, 750);
        QTest::newRow("top band") << QPoint(450, 3) << QPoint(0, -20) << QRect(100, 80, 1500, 820);
    }

    void bandPressResizes()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, delta);
        QFETCH(QRect, result);
        showAt(QRect(100, 100, 1500, 800));
        QWindow *handle = w->windowHandle();
        // Goes in at the window handle, ahead of the delivery to widgets, so the band is tested
        // before a child under the pointer can take the press.
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, press);
        QVERIFY(frame->resizing());
        QVERIFY(!frame->dragging());  // the window's own handlers never saw the press
        QTest::mouseMove(handle, press + delta);
        // Compared while the button is still down: the geometry follows the move, not the release.
        QTRY_COMPARE(w->geometry(), result);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, press + delta);
        QVERIFY(!frame->resizing());
    }

    // The counterpart of the band presses: column 0 is in no zone, so the press passes on to the
    // window's own handlers.
    void pressOnColumnZeroIsNoBand()
    {
        showAt(QRect(100, 100, 1500, 800));
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 300));
        QVERIFY(!frame->resizing());
        QVERIFY(frame->dragging());  // an ordinary press on the window: a drag
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(0, 300));
    }
};

// Supplies main() with the application object that widgets need. The class is declared in a source
// file, so its moc output has to be included below it.
QTEST_MAIN(TestMainWindowFrame)
#include "tst_mainwindowframe.moc"
