// The main window shell: its state after construction, page navigation,
// channel selection, the device model's channel buttons, renaming, the
// captions after a language change and the close box.

#include "app/shelltestsupport.h"

#include "app/mainwindow.h"
#include "core/alldata.h"
#include "dialogs/chcopyview.h"
#include "pages/delay/delay_view.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/gain/gain_view.h"
#include "pages/matrix/matrix_view.h"
#include "widgets/messageboxes.h"
#include "widgets/textprompts.h"

#include <QEventLoop>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QComboBox>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
// The side first, 0 for inputs and 1 for outputs, then the channel's number from zero: {1, 0} is
// OUTPUT 1.
const TypeNumCH inputA{0, 0};
const TypeNumCH output1{1, 0};
// In the order of the flat channel index, which is also the index into AllData::channels: the
// inputs take 0 to 3, the outputs 4 to 11. ToolBtn_Out2 is therefore at 5.
const QStringList channelButtonNames = {
    "ToolBtn_In1",  "ToolBtn_In2",  "ToolBtn_In3",  "ToolBtn_In4",  "ToolBtn_Out1", "ToolBtn_Out2",
    "ToolBtn_Out3", "ToolBtn_Out4", "ToolBtn_Out5", "ToolBtn_Out6", "ToolBtn_Out7", "ToolBtn_Out8",
};

// Writes all twelve names under one guard. A list that is too short leaves the remaining names
// empty, since value() returns an empty string past the end.
void setNames(const QStringList &names)
{
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i)
        AllData::channels[i].name = names.value(i);
}

// The channel a page was given last, whichever page class it is.
TypeNumCH shownChannelOf(QWidget *page)
{
    // The page classes have no common base that this function could ask, so it tries them in turn.
    // A new page class that shows a channel needs its own branch.
    if (auto *p = qobject_cast<EqualizerView *>(page))
        return p->shownChannel();
    if (auto *p = qobject_cast<DeqView *>(page))
        return p->shownChannel();
    if (auto *p = qobject_cast<GeqView *>(page))
        return p->shownChannel();
    if (auto *p = qobject_cast<PeqView *>(page))
        return p->shownChannel();
    if (auto *p = qobject_cast<FirView *>(page))
        return p->shownChannel();
    if (auto *p = qobject_cast<FirGraphView *>(page))
        return p->shownChannel();
    // Reached also for the plain QWidget that stands in a stack until its page is built: a test
    // has to show such a page before it asks for its channel.
    qFatal("%s is given no channel", page->metaObject()->className());
    return {};
}

// Returns a copy taken under the guard, so the caller can compare it without holding the lock.
QString recordName(int index)
{
    AllData::Guard guard;
    return AllData::channels[index].name;
}

// The widgets handed to a parent, while it lives, that are or hold one of
// the main window's two body areas (windows aside: a window's flags give it
// to its parent again, which restyles nothing).
class AreaMoves : public QObject
{
public:
    // A filter on the application object sees the events of the widgets before they do, so the
    // object only has to exist while the window is built.
    AreaMoves() { QCoreApplication::instance()->installEventFilter(this); }
    ~AreaMoves() override { QCoreApplication::instance()->removeEventFilter(this); }

    // One entry for each move, as "object name (class)"; empty means that no area changed its
    // parent.
    QStringList moved;

protected:
    // Only watches: it returns false on every path, so the events reach their widgets unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // ParentChange is sent after the new parent is set, so isWindow() already tells what the
        // widget has become.
        if (event->type() != QEvent::ParentChange || !widget || widget->isWindow())
            return false;
        for (const char *area : {"widget_EQ", "widget_Fuc"}) {
            // Moving an ancestor restyles the area as well, so the search covers what lies below
            // the moved widget, not just the widget itself.
            if (widget->objectName() == QLatin1String(area) || widget->findChild<QWidget *>(QLatin1String(area))) {
                moved << QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className());
                // A widget that holds both areas is noted once.
                break;
            }
        }
        return false;
    }
};
}

// Drives the window by its buttons, found by object name, and reads the result from the stacks,
// the pages and AllData. Boxes and prompts are answered by hooks that record the requests. Most
// tests share one window, so the open page and tab are those the test before left; a test that
// depends on them has to choose them itself.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    // The box requests since init(), in the order in which they were made.
    QList<MessageBoxes::Request> boxes;
    QList<TextPrompts::Request> prompts;
    QStringList answers;  // the texts the rename prompt gets, in turn; "\x18" cancels

    // The index is the page's position, in the order that pagesSitInTheirStacks() checks.
    int stackIndex(const char *name) { return child<QStackedWidget>(w.get(), name)->currentIndex(); }
    // Looks the page up at each call, because the widget under a name changes when a late page is
    // built.
    TypeNumCH channelOf(const QString &name) { return shownChannelOf(child<QWidget>(w.get(), name)); }
    EqualizerView *curve(const char *name) { return child<EqualizerView>(w.get(), name); }

    // Building a window is the dearest step of these tests: the ones that
    // look at a window as it was just built, or leave it maximised and
    // minimised, get one of their own; the others share one, the names, the
    // device model and the start's channels (input A, output 1) set anew
    // before each.
    static bool needsFreshWindow()
    {
        // Valid in init() and cleanup() too, which both ask. The names are compared as text: a
        // renamed test has to be renamed here as well, or it silently gets the shared window.
        const QByteArray function = QTest::currentTestFunction();
        return function == "stateAfterConstruction" || function == "windowButtons";
    }

    void answerBoxes(QMessageBox::StandardButton answer)
    {
        // Replaces the hook that was set before, so a test can change the answer given by init().
        // The answer is captured by value and outlives this call.
        MessageBoxes::setHookForTests([this, answer](const MessageBoxes::Request &r) {
            boxes << r;
            return answer;
        });
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        // Stays for the whole run; the tests only change the list of answers.
        TextPrompts::setHookForTests([this](const TextPrompts::Request &r, bool *accepted) {
            prompts << r;
            // A prompt beyond the prepared answers is cancelled. That ends a rename that keeps
            // asking, and the surplus request still shows in the count of prompts.
            const QString answer = answers.isEmpty() ? QStringLiteral("\x18") : answers.takeFirst();
            *accepted = answer != QLatin1String("\x18");
            return *accepted ? answer : QString();
        });
    }

    // Sets the shared state first, since a new window reads its labels from it, and puts the
    // answers in place before the window can ask anything.
    void init()
    {
        AllData::setModelCode(QByteArray(AllData::initialModelCode));
        AllData::clearConnection();
        AllData::appVersion = QStringLiteral("V1.5");
        AllData::deviceIp = QStringLiteral("127.0.0.1");
        AllData::deviceId = 0;
        boxes.clear();
        prompts.clear();
        answers.clear();
        answerBoxes(QMessageBox::Ok);
        // True for the first test, for one that needs its own window, and for the one after that,
        // as cleanup() has dropped the window.
        if (!w || needsFreshWindow()) {
            w = std::make_unique<MainWindow>();
        } else {
            // Goes through the buttons, so the lit buttons, the current channels and the visible
            // pages return to input A and output 1 together.
            click(w.get(), "ToolBtn_In1");
            click(w.get(), "ToolBtn_Out1");
        }
        // The window starts with the working defaults; the test's names go
        // in after them, and a device report redraws the captions.
        setNames({"Kick", "Snare", "INPUT C", "INPUT D", "Left", "Right", "OUTPUT 3", "OUTPUT 4",
                  "OUTPUT 5", "OUTPUT 6", "OUTPUT 7", "OUTPUT 8"});
        w->onMessageHandle(QStringLiteral("RECV_EQRESET"), MessageCtl());
    }

    void cleanup()
    {
        // Drops the special window, so that a maximised or minimised one is not handed to the next
        // test.
        if (needsFreshWindow())
            w.reset();
        MessageBoxes::setHookForTests({});
    }

    void cleanupTestCase()
    {
        // The window goes while the prompt hook is still set; the hook itself points to this
        // object and is removed after it.
        w.reset();
        TextPrompts::setHookForTests({});
    }

    // No navigation comes before this test: init() has only set the names and sent a report. The
    // values are thus those of the constructor, except for the button texts.
    void stateAfterConstruction()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("VX36S - DSP RIRARUDOZ"));
        // Masks the three flags under test, so further flags that the platform or Qt adds don't
        // matter.
        QCOMPARE(w->windowFlags() & (Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
                 Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
        QCOMPARE(w->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(w->currentInputChannel(), inputA);
        QCOMPARE(w->currentOutputChannel(), output1);
        QCOMPARE(AllData::languageIndex, 1);

        // Position 0 in the four stacks means DEQ, output PEQ in both output stacks, and Gain.
        QCOMPARE(stackIndex("stackedWidget_EQ"), 0);
        QCOMPARE(stackIndex("stackedWidget"), 0);
        QCOMPARE(stackIndex("stackedWidget_Out"), 0);
        QCOMPARE(stackIndex("stackedWidget_Func"), 0);
        // One button of each group: input, output, input mode, output mode and function tab.
        for (const char *name : {"ToolBtn_In1", "ToolBtn_Out1", "ToolBtn_DEQ", "toolButton_PEQ_AUX", "ToolButton_Gain"})
            QVERIFY2(button(w.get(), name)->isChecked(), name);
        for (const char *name : {"ToolBtn_In2", "ToolBtn_Out2", "ToolBtn_GEQ", "toolButton_FIR", "ToolButton_Delay"})
            QVERIFY2(!button(w.get(), name)->isChecked(), name);

        // isHidden() rather than !isVisible(): the window has not been shown, so nothing in it is
        // visible, and only isHidden() tells what was hidden explicitly.
        QVERIFY(button(w.get(), "ToolBtn_Language")->isHidden());
        QVERIFY(button(w.get(), "toolButton_Max")->isHidden());
        QVERIFY(child<QLabel>(w.get(), "label_Device")->isHidden());
        QVERIFY(child<QLabel>(w.get(), "busyLabel")->isHidden());
        QCOMPARE(child<QWidget>(w.get(), "widget_Func")->width(), 105 - 32);

        QCOMPARE(child<QLabel>(w.get(), "label_Version")->text(), QStringLiteral("V1.5"));
        QCOMPARE(child<QLabel>(w.get(), "label_Ip")->text(), QStringLiteral("127.0.0.1"));
        // This label ends in a space that the window title doesn't have.
        QCOMPARE(child<QLabel>(w.get(), "label_name")->text(), QStringLiteral("VX36S - DSP RIRARUDOZ "));
        QCOMPARE(child<QLabel>(w.get(), "label_Device")->text(), QStringLiteral("ID:000"));

        // The pages the start shows were given their channels.
        QCOMPARE(curve("widget_In")->eqMode(), 1);
        QCOMPARE(curve("widget_In")->shownChannel(), inputA);
        QCOMPARE(curve("widget_Out")->eqMode(), 3);
        QCOMPARE(curve("widget_Out")->shownChannel(), output1);
        QCOMPARE(channelOf("page_Deq"), inputA);
        QCOMPARE(channelOf("widget_Peq"), output1);
        // The others are built when they are first shown.
        for (const char *name : {"page_Geq", "page_Peq", "page_Delay", "page_Gate_View", "page_Matrix"})
            QCOMPARE(child<QWidget>(w.get(), name)->metaObject(), &QWidget::staticMetaObject);
        // Searched by class, because the widget that later carries the page's name may already
        // exist as a plain QWidget.
        QVERIFY(!w->findChild<FirView *>());
        QVERIFY(!w->findChild<FirGraphView *>());
        // Only the FIR page's writes are reported: a report before it is
        // built finds no page and builds none.
        w->onWriteReport(1, true);
        QVERIFY(!w->findChild<FirView *>());

        // The buttons show the record names.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(button(w.get(), channelButtonNames[i])->text(), recordName(i));
    }

    void formObjects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("maximum");
        QTest::addColumn<QString>("shownBy");  // the button that shows a page built late
        // An invalid size means that the row makes no claim about that limit. 16777215 in the rows
        // below is Qt's own maximum, so that side is unlimited.
        const QSize any(-1, -1);
        QTest::newRow("channel button") << "ToolBtn_Out8" << "QToolButton" << QSize(50, 25) << QSize(70, 25) << QString();
        QTest::newRow("mode button") << "ToolBtn_GEQ" << "QToolButton" << QSize(50, 25) << QSize(70, 25) << QString();
        QTest::newRow("menu button") << "ToolBtn_Project" << "QToolButton" << QSize(60, 0) << QSize(70, 25) << QString();
        QTest::newRow("tab") << "ToolButton_Matrix" << "QToolButton" << QSize(140, 30) << QSize(140, 16777215) << QString();
        QTest::newRow("side strip") << "ToolBtn_4" << "QToolButton" << QSize(10, 30) << QSize(10, 16777215) << QString();
        QTest::newRow("connect") << "ToolBtn_connect" << "QToolButton" << QSize(100, 35) << QSize(100, 35) << QString();
        QTest::newRow("close") << "toolButton_Close" << "QToolButton" << QSize(32, 32) << QSize(32, 32) << QString();
        QTest::newRow("store") << "toolButton_Save" << "QToolButton" << QSize(150, 30) << any << QString();
        QTest::newRow("signal") << "ToolBtn_Signal" << "QToolButton" << QSize(140, 25) << any << QString();
        QTest::newRow("input curve") << "widget_In" << "EqualizerView" << any << any << QString();
        QTest::newRow("output curve") << "widget_Out" << "EqualizerView" << any << any << QString();
        QTest::newRow("deq") << "page_Deq" << "DeqView" << any << any << QString();
        // Until its button is clicked this page is a plain QWidget with the same name, so without
        // the last column the class check would fail.
        QTest::newRow("geq") << "page_Geq" << "GeqView" << any << any << QStringLiteral("ToolBtn_GEQ");
        QTest::newRow("input peq") << "page_Peq" << "PeqView" << any << any << QStringLiteral("ToolBtn_PEQ");
        QTest::newRow("output peq") << "widget_Peq" << "PeqView" << QSize(100, 0) << any << QString();
        QTest::newRow("fir") << "widget_Fir" << "FirView" << any << any << QStringLiteral("toolButton_FIR");
        QTest::newRow("fir response") << "widget_Fir_View" << "FirGraphView" << any << any << QStringLiteral("toolButton_FIR");
        QTest::newRow("gain") << "page_Gain" << "Gain_View" << any << any << QString();
        QTest::newRow("delay") << "page_Delay" << "Delay_View" << any << any << QStringLiteral("ToolButton_Delay");
        QTest::newRow("dynamics") << "page_Gate_View" << "Comp_Gate_View" << any << any << QStringLiteral("ToolButton_Comp");
        QTest::newRow("matrix") << "page_Matrix" << "Matrix_View" << any << any << QStringLiteral("ToolButton_Matrix");
        QTest::newRow("logo") << "label_logo" << "QLabel" << QSize(60, 20) << QSize(80, 30) << QString();
        // At least 110 wide; wider where a state's text needs it (connectionTextFitsEveryState).
        QTest::newRow("connection text") << "label_Connect" << "QLabel" << any << any << QString();
    }

    // Clicks first and searches afterwards: the click can put another object under the same name,
    // and a pointer taken before would belong to the old one.
    void formObjects()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QSize, minimum);
        QFETCH(QSize, maximum);
        QFETCH(QString, shownBy);
        if (!shownBy.isEmpty())
            click(w.get(), shownBy);
        QWidget *widget = w->findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
        // The unlimited marker (-1, -1) is invalid, which skips the comparison.
        if (minimum.isValid())
            QCOMPARE(widget->minimumSize(), minimum);
        if (maximum.isValid())
            QCOMPARE(widget->maximumSize(), maximum);
    }

    // Fixes the order that the index checks of the other tests rely on. It holds whether or not
    // the late pages are built, since the plain widgets carry the same names.
    void pagesSitInTheirStacks()
    {
        // The two output stacks each have a PEQ and a FIR page at the same positions, and
        // outputModeButtons() expects them to switch together.
        const QList<QPair<const char *, QStringList>> stacks = {
            {"stackedWidget_EQ", {"page_Deq", "page_Geq", "page_Peq"}},
            {"stackedWidget", {"Peq_View", "Fir_View"}},
            {"stackedWidget_Out", {"Peq", "Fir"}},
            {"stackedWidget_Func", {"page_Gain", "page_Delay", "page_Gate_View", "page_Matrix"}},
        };
        for (const auto &stack : stacks) {
            auto *s = child<QStackedWidget>(w.get(), stack.first);
            QCOMPARE(s->count(), stack.second.size());
            for (int i = 0; i < s->count(); ++i)
                QCOMPARE(s->widget(i)->objectName(), stack.second[i]);
        }
    }

    // The body's areas are built in the scroll area that holds them and stay
    // there: a widget handed to another parent has each styled widget below
    // it polished once more, most of what the scrolling body added to the
    // start-up.
    void bodyAreasAreBuiltInPlace()
    {
        // Has to be declared before the window, so that it watches the whole construction, and it
        // is destroyed after it.
        AreaMoves moves;
        // A window of its own, because the shared one was built before anything was watching.
        MainWindow other;
        // Without the area there would be nothing to move, and the check below would pass for the
        // wrong reason.
        QVERIFY(other.findChild<QWidget *>(QStringLiteral("widget_EQ")));
        QVERIFY2(moves.moved.isEmpty(), qPrintable(moves.moved.join(QStringLiteral(", "))));
    }

    // Mode and page number differ: DEQ is curve mode 1 on page 0, GEQ is mode 0 on page 1, and
    // only PEQ has 2 for both.
    void inputModeButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::newRow("DEQ") << "ToolBtn_DEQ" << 1 << 0;
        QTest::newRow("GEQ") << "ToolBtn_GEQ" << 0 << 1;
        QTest::newRow("PEQ") << "ToolBtn_PEQ" << 2 << 2;
    }

    // One click must change three things together: the mode of the input curve, the page in the
    // stack and the channel that the page shows.
    void inputModeButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, mode);
        QFETCH(int, page);
        // The dynamic and graphic pages load a channel once a device has
        // named its model.
        AllData::setModelCode(QByteArray::fromHex("a408"));
        // Both ways out of the window are watched, since moving between pages must neither report
        // an edit nor send a frame.
        QSignalSpy sent(w.get(), &MainWindow::sigDataChange);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        // The channel is chosen while another page may be in front, so the page that the next
        // click shows has to fetch input C, {0, 2}, itself.
        click(w.get(), "ToolBtn_In3");
        click(w.get(), button);
        const TypeNumCH inputC{0, 2};
        QCOMPARE(curve("widget_In")->eqMode(), mode);
        QCOMPARE(curve("widget_In")->shownChannel(), inputC);
        QCOMPARE(stackIndex("stackedWidget_EQ"), page);
        // In stack order, so the expected index also picks the page to ask.
        const char *pages[] = {"page_Deq", "page_Geq", "page_Peq"};
        QCOMPARE(channelOf(pages[page]), inputC);

        // Clicked again while checked, the page loads again.
        click(w.get(), "ToolBtn_In4");
        click(w.get(), button);
        QCOMPARE(channelOf(pages[page]), TypeNumCH({0, 3}));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(frames.count(), 0);
    }

    void outputModeButtons()
    {
        click(w.get(), "ToolBtn_Out6");
        click(w.get(), "toolButton_FIR");
        QCOMPARE(stackIndex("stackedWidget_Out"), 1);
        QCOMPARE(stackIndex("stackedWidget"), 1);
        // The sixth output has number 5, as the numbers start at zero. The page was built after
        // the channel was chosen, so it took the current output then.
        QCOMPARE(channelOf("widget_Fir_View"), TypeNumCH({1, 5}));
        QVERIFY(button(w.get(), "toolButton_FIR")->isChecked());
        QVERIFY(!button(w.get(), "toolButton_PEQ_AUX")->isChecked());

        // The way back has to turn both stacks again, not only the one with the value fields.
        click(w.get(), "toolButton_PEQ_AUX");
        QCOMPARE(stackIndex("stackedWidget_Out"), 0);
        QCOMPARE(stackIndex("stackedWidget"), 0);
    }

    void functionTabs_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("page");
        QTest::newRow("Gain") << "ToolButton_Gain" << 0;
        QTest::newRow("Delay") << "ToolButton_Delay" << 1;
        QTest::newRow("Comp") << "ToolButton_Comp" << 2;
        QTest::newRow("Matrix") << "ToolButton_Matrix" << 3;
    }

    void functionTabs()
    {
        QFETCH(QString, button);
        // The index of the page in stackedWidget_Func.
        QFETCH(int, page);
        // Start elsewhere, so that every tab has a page to switch from.
        click(w.get(), page == 1 ? "ToolButton_Matrix" : "ToolButton_Delay");
        click(w.get(), button);
        QCOMPARE(stackIndex("stackedWidget_Func"), page);
        // The fetched text named button hides the helper of that name, hence the qualified call.
        QVERIFY(ShellTest::button(w.get(), button)->isChecked());
        // The side strips look the same whichever tab is chosen.
        const QString strip = ShellTest::button(w.get(), "ToolBtn_1")->styleSheet();
        QVERIFY(strip.contains(QLatin1String("rgb(45, 52, 83)")));
        for (const char *name : {"ToolBtn_2", "ToolBtn_3", "ToolBtn_4"})
            QCOMPARE(ShellTest::button(w.get(), name)->styleSheet(), strip);

        // A click that reports "unchecked" switches nothing.
        const QString other = page == 0 ? QStringLiteral("ToolButton_Delay") : QStringLiteral("ToolButton_Gain");
        // Emitted by hand, so the button itself stays as it is and only the slot's reaction to
        // "false" is tested.
        emit ShellTest::button(w.get(), other)->clicked(false);
        QCOMPARE(stackIndex("stackedWidget_Func"), page);
    }

    void channelSelection_data()
    {
        QTest::addColumn<QString>("mode");       // mode button clicked first
        QTest::addColumn<QString>("channel");    // channel button clicked then
        QTest::addColumn<QString>("input");      // currentInput afterwards
        QTest::addColumn<QString>("output");     // currentOutput afterwards
        QTest::addColumn<QStringList>("loaded"); // page=channel for the pages that got it
        QTest::addColumn<QStringList>("kept");   // pages that kept what they had
        // The pages not shown yet are not built: they load when first shown.
        QTest::newRow("input on DEQ") << "ToolBtn_DEQ" << "ToolBtn_In3" << "{0, 2}" << "{1, 0}"
            << QStringList{"widget_In={0, 2}", "page_Deq={0, 2}"} << QStringList{"widget_Out"};
        // The DEQ page is hidden behind GEQ here and must keep its channel: only the visible input
        // page follows a click.
        QTest::newRow("input on GEQ") << "ToolBtn_GEQ" << "ToolBtn_In4" << "{0, 3}" << "{1, 0}"
            << QStringList{"widget_In={0, 3}", "page_Geq={0, 3}"} << QStringList{"page_Deq"};
        // page_Peq and widget_Peq are of one class but belong to different sides; an input click
        // must leave the second alone.
        QTest::newRow("input on PEQ") << "ToolBtn_PEQ" << "ToolBtn_In2" << "{0, 1}" << "{1, 0}"
            << QStringList{"widget_In={0, 1}", "page_Peq={0, 1}"} << QStringList{"page_Deq", "widget_Peq"};
        QTest::newRow("output on PEQ") << "toolButton_PEQ_AUX" << "ToolBtn_Out5" << "{0, 0}" << "{1, 4}"
            << QStringList{"widget_Out={1, 4}", "widget_Peq={1, 4}"} << QStringList{"widget_In", "page_Deq"};
        // The output PEQ follows the output even while the FIR page covers it, unlike the hidden
        // pages on the input side.
        QTest::newRow("output on FIR") << "toolButton_FIR" << "ToolBtn_Out8" << "{0, 0}" << "{1, 7}"
            << QStringList{"widget_Out={1, 7}", "widget_Peq={1, 7}", "widget_Fir={1, 7}", "widget_Fir_View={1, 7}"}
            << QStringList{"widget_In", "page_Deq"};
    }

    void channelSelection()
    {
        QFETCH(QString, mode);
        QFETCH(QString, channel);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, kept);
        AllData::setModelCode(QByteArray::fromHex("a408"));
        // Shows the page first, so that it exists before its channel is asked for.
        click(w.get(), mode);
        // Taken after the mode click, which may load a page itself; from here on only the channel
        // click can change anything.
        QHash<QString, TypeNumCH> before;
        for (const QString &page : kept)
            before[page] = channelOf(page);
        QSignalSpy sent(w.get(), &MainWindow::sigDataChange);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);

        // The one action under test. The side it doesn't touch is expected at the channel that
        // init() chose.
        click(w.get(), channel);

        QCOMPARE(channelText(w->currentInputChannel()), input);
        QCOMPARE(channelText(w->currentOutputChannel()), output);
        for (const QString &entry : loaded) {
            // Splits an entry such as "page_Deq={0, 2}" at the equals sign into the object name
            // and the text that channelText() gives.
            const QString page = entry.section('=', 0, 0);
            QCOMPARE(channelText(channelOf(page)), entry.section('=', 1));
        }
        for (const QString &page : kept)
            QCOMPARE(channelOf(page), before[page]);
        QVERIFY(button(w.get(), channel)->isChecked());
        QCOMPARE(sent.count(), 0);
        QCOMPARE(frames.count(), 0);
    }

    void modelSwitch_data()
    {
        QTest::addColumn<QByteArray>("first");   // model applied first
        QTest::addColumn<QString>("input");      // input button clicked then
        QTest::addColumn<QString>("output");     // output button clicked then
        QTest::addColumn<QByteArray>("code");    // then this model
        // Indices into channelButtonNames: "3 10 11" stands for the fourth input and the outputs 7
        // and 8.
        QTest::addColumn<QString>("hidden");     // channel buttons hidden afterwards, by flat index
        QTest::addColumn<QString>("inputAfter");  // current input afterwards
        QTest::addColumn<QString>("outputAfter"); // current output afterwards
        const QByteArray eight("\xA4\x08", 2), six("\xA4\x06", 2), four("\xA4\x04", 2);
        QTest::newRow("8 outputs") << four << "ToolBtn_In2" << "ToolBtn_Out4" << eight << ""
                                   << "{0, 1}" << "{1, 3}";
        // Both chosen buttons, 3 and 11, are among the hidden ones, so each side falls back to its
        // first channel.
        QTest::newRow("6 outputs, the last channels") << eight << "ToolBtn_In4" << "ToolBtn_Out8" << six
                                                      << "3 10 11" << "{0, 0}" << "{1, 0}";
        QTest::newRow("6 outputs, channels it has") << eight << "ToolBtn_In3" << "ToolBtn_Out6" << six
                                                    << "3 10 11" << "{0, 2}" << "{1, 5}";
        // Four outputs go with two inputs, so input C is lost as well: 2 and 3 are hidden beside 8
        // to 11.
        QTest::newRow("4 outputs") << eight << "ToolBtn_In3" << "ToolBtn_Out5" << four << "2 3 8 9 10 11"
                                   << "{0, 0}" << "{1, 0}";
        // The sides are treated separately: INPUT B stays while the seventh output gives way to
        // the first.
        QTest::newRow("4 outputs, only the output") << eight << "ToolBtn_In2" << "ToolBtn_Out7" << four
                                                    << "2 3 8 9 10 11" << "{0, 1}" << "{1, 0}";
        QTest::newRow("6 after 4") << four << "ToolBtn_In2" << "ToolBtn_Out4" << six << "3 10 11"
                                   << "{0, 1}" << "{1, 3}";
        // A count without a layout of its own changes nothing: the buttons hidden for six outputs
        // stay hidden.
        QTest::newRow("other count") << six << "ToolBtn_In3" << "ToolBtn_Out6" << QByteArray("\xA4\x05", 2)
                                     << "3 10 11" << "{0, 2}" << "{1, 5}";
        // The code of an unidentified device keeps the layout of the model before, here the four
        // outputs, and the channels with it.
        QTest::newRow("unidentified") << four << "ToolBtn_In2" << "ToolBtn_Out4"
                                      << QByteArray(AllData::initialModelCode) << "2 3 8 9 10 11" << "{0, 1}"
                                      << "{1, 3}";
        // Too short to carry a count in its second byte, so the earlier layout stays.
        QTest::newRow("one byte") << six << "ToolBtn_In3" << "ToolBtn_Out6" << QByteArray("\x08", 1)
                                  << "3 10 11" << "{0, 2}" << "{1, 5}";
    }

    // The buttons follow the model; a current channel it lacks gives way to
    // the first of its side: lit, and loaded on the pages shown, unsent.
    void modelSwitch()
    {
        QFETCH(QByteArray, first);
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QByteArray, code);
        QFETCH(QString, hidden);
        QFETCH(QString, inputAfter);
        QFETCH(QString, outputAfter);
        // Brings the pages that are checked at the end to the front: only a visible input page
        // follows a channel change.
        click(w.get(), "ToolBtn_DEQ");
        click(w.get(), "toolButton_FIR");  // the FIR pages follow the output too
        AllData::setModelCode(first);
        // Applies the first model before the clicks, as the row before may have left the buttons
        // for these channels hidden.
        w->modelSwitch();
        click(w.get(), input);
        click(w.get(), output);
        click(w.get(), "ToolBtn_Copy");  // the dialog is made when it is first opened
        // Fetched before a second dialog of this class is made below, so there is no doubt which
        // one is meant.
        auto *copy = topLevel<ChCopyView>();
        QVERIFY(copy);
        copy->hide();
        QSignalSpy sent(w.get(), &MainWindow::sigDataChange);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        // The code has to be stored first; modeChange() is given none and works from the stored
        // one.
        AllData::setModelCode(code);
        w->modeChange();
        // The copy dialog was refreshed for the new model: its lists are those
        // of a dialog refreshed now.
        ChCopyView fresh;
        fresh.refresh();
        for (const char *list : {"comboBox_In_Copy", "comboBox_Out_Copy"}) {
            auto *shown = copy->findChild<QComboBox *>(QLatin1String(list));
            auto *expected = fresh.findChild<QComboBox *>(QLatin1String(list));
            QVERIFY(shown && expected);
            // Compares the number of entries, which is what the model's channel count changes.
            QCOMPARE(shown->count(), expected->count());
        }

        // Collected as indices and joined, so a failure shows at once which buttons are hidden.
        QStringList hiddenNow;
        for (int i = 0; i < 12; ++i) {
            if (button(w.get(), channelButtonNames[i])->isHidden())
                hiddenNow << QString::number(i);
        }
        QCOMPARE(hiddenNow.join(' '), hidden);
        QCOMPARE(channelText(w->currentInputChannel()), inputAfter);
        QCOMPARE(channelText(w->currentOutputChannel()), outputAfter);
        // Back to the flat index: {0, 1} becomes 1, and {1, 3} becomes 4 + 3 = 7, the button of
        // the fourth output.
        const int inputButton = typeNumToChannel(w->currentInputChannel());
        const int outputButton = typeNumToChannel(w->currentOutputChannel());
        for (int i = 0; i < 12; ++i) {
            QToolButton *b = button(w.get(), channelButtonNames[i]);
            // Exactly two buttons may be lit, so the button of a channel that was given up has to
            // go out.
            QCOMPARE(b->isChecked(), i == inputButton || i == outputButton);
            // A lit button that is hidden would leave the user without a sign of the current
            // channel.
            QVERIFY(!b->isChecked() || !b->isHidden());
        }
        for (const char *page : {"widget_In", "page_Deq"})
            QCOMPARE(channelText(channelOf(QLatin1String(page))), inputAfter);
        for (const char *page : {"widget_Out", "widget_Peq", "widget_Fir", "widget_Fir_View"})
            QCOMPARE(channelText(channelOf(QLatin1String(page))), outputAfter);
        // Falling back to another channel is a change of view, so nothing may be sent to the
        // device for it.
        QCOMPARE(sent.count(), 0);
        QCOMPARE(frames.count(), 0);
    }

    void rename_data()
    {
        // The answers in the order of the prompts: one for each time the window asks.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("warnings");
        const QString cancel = QStringLiteral("\x18");
        QTest::newRow("ten characters") << QStringList{"Sub Left 1"} << "Sub Left 1" << 0;
        QTest::newRow("eleven, then good") << QStringList{"Subwoofer 1", "Sub 1"} << "Sub 1" << 1;
        // The window asks again after each refused text, and a cancel then leaves the old name in
        // place.
        QTest::newRow("eleven twice, then cancel") << QStringList{"Subwoofer 1", "Subwoofer 2", cancel} << "Right" << 2;
        // An accepted but empty text keeps the name as well, and without a warning.
        QTest::newRow("empty") << QStringList{""} << "Right" << 0;
        QTest::newRow("cancel") << QStringList{cancel} << "Right" << 0;
        QTest::newRow("Chinese") << QStringList{"左声道L"} << "左声道L" << 0;  // ten bytes, as a file keeps it
    }

    // Follows the name from the double click through the prompts and warnings to the caption and
    // the channel record.
    void rename()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, name);
        QFETCH(int, warnings);
        answers = typed;
        QSignalSpy sent(w.get(), &MainWindow::sigDataChange);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        QToolButton *right = button(w.get(), "ToolBtn_Out2");

        // A double click is two clicks and the double click itself.
        QTest::mouseClick(right, Qt::LeftButton);
        QTest::mouseDClick(right, Qt::LeftButton);

        // The clicks also select the channel, so the second output is current before it is
        // renamed.
        QCOMPARE(w->currentOutputChannel(), TypeNumCH({1, 1}));
        // Equal counts mean that all prepared answers were used and that no further prompt came.
        QCOMPARE(prompts.size(), typed.size());
        for (const TextPrompts::Request &r : prompts) {
            QCOMPARE(r.title, QStringLiteral("Edit Text"));
            QCOMPARE(r.label, QStringLiteral("Enter new button text:"));
            QCOMPARE(r.maxLength, 10);
            QCOMPARE(r.text, QStringLiteral("Right"));  // the caption, not the refused text
            QCOMPARE(r.parent, w.get());
        }
        // One box for each refused text, none for an empty one or a cancel.
        QCOMPARE(boxes.size(), warnings);
        for (const MessageBoxes::Request &box : boxes) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QStringLiteral("input error"));
            QCOMPARE(box.text, QStringLiteral("The number of characters entered cannot exceed 10, please re-enter."));
        }
        QCOMPARE(right->text(), name);
        // The second output has the flat index 4 + 1 = 5; its neighbour at 4 is checked to have
        // kept its name.
        QCOMPARE(recordName(5), name);
        QCOMPARE(recordName(4), QStringLiteral("Left"));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(frames.count(), 0);
    }

    // Connected, a rename gives the device every channel's name, so that its
    // next dump brings the new one back; a cancel sends nothing.
    void renameWhileConnectedGivesTheDeviceTheNames()
    {
        const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
        // Set after init(), which clears the connection; without one, rename() expects no frame at
        // all.
        AllData::setConnection(device);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        // The cancel comes first, while the spy is still empty, so the single frame counted later
        // can only be from the real rename.
        answers = QStringList{QStringLiteral("\x18")};
        QTest::mouseDClick(button(w.get(), "ToolBtn_Out2"), Qt::LeftButton);
        QCOMPARE(frames.count(), 0);

        answers = QStringList{QStringLiteral("Bühne 2")};
        QTest::mouseDClick(button(w.get(), "ToolBtn_Out2"), Qt::LeftButton);
        AllData::clearConnection();
        QCOMPARE(recordName(5), QStringLiteral("Bühne 2"));
        QCOMPARE(frames.count(), 1);
        QCOMPARE(frames.first().at(0).value<SendType>(), device);
        const QByteArray names = frames.first().at(1).toByteArray();
        // Encoded after the rename, so the expected bytes contain the new name too. The checks
        // below then look at the layout independently of the encoder.
        QCOMPARE(names.toHex(), AllData::encodeCommand(CMD_BULK, CMD_NAMES).toHex());
        // F2 00 E1, the inputs' section, then the outputs': Out2's slot, "Bühne 2" as UTF-8.
        QCOMPARE(names.size(), 3 + (4 + 3 + 40) + (4 + 3 + 80));
        // Skips the 3 leading bytes and the inputs' 4 + 3 + 40 = 47 bytes, which leads to the
        // start of the outputs' section at offset 50.
        QCOMPARE(names.mid(3 + 47, 7).toHex(), QByteArray::fromHex("f0f1f2d2010007").toHex());
        // The section's 7 leading bytes and the first output's slot of 10 give offset 67. The name
        // takes 8 bytes, because "ü" needs two in UTF-8, and two zeros fill the slot.
        QCOMPARE(names.mid(3 + 47 + 7 + 10, 10).toHex(), QByteArray::fromHex("42c3bc686e65203200").toHex() + "00");
    }

    // An answer is ready, so a prompt that did come up would be recorded and accepted instead of
    // being cancelled.
    void doubleClickElsewhereRenamesNothing()
    {
        answers = QStringList{"x"};
        QTest::mouseDClick(button(w.get(), "ToolBtn_DEQ"), Qt::LeftButton);
        QTest::mouseDClick(child<QLabel>(w.get(), "label_name"), Qt::LeftButton);
        QVERIFY(prompts.isEmpty());
    }

    // Whichever state it shows, the connection text is never cut off.
    void captionsKeepTheirRoom()
    {
        auto *label = child<QLabel>(w.get(), "label_Connect");
        // The lower limit holds for short texts as well; the loop below adds what the font needs
        // for the longer ones.
        QVERIFY(label->minimumWidth() >= 110);
        for (const char *text : {"Device Connected", "Device DisConnected", "Device Connect", "Device Disconnect"})
            QVERIFY2(label->minimumWidth() >= label->fontMetrics().horizontalAdvance(QLabel::tr(text)), text);
    }

    // Two kinds of text are told apart here: captions that are translated again at a language
    // change, and names and titles that must stay.
    void captionsAfterLanguageChange()
    {
        // Renamed first, so the test can show that the language change resets the button's caption
        // while the record keeps the name.
        click(w.get(), "ToolBtn_Out2");
        answers = QStringList{"Renamed"};
        QTest::mouseDClick(button(w.get(), "ToolBtn_Out2"), Qt::LeftButton);
        QCOMPARE(button(w.get(), "ToolBtn_Out2")->text(), QStringLiteral("Renamed"));

        MarkingTranslator translator;
        // The translator is a local object, so it has to be removed again before the end of the
        // test.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Delivers the posted language events; before that the old texts are still shown.
        QCoreApplication::processEvents();

        // These buttons show their caption in a label inside them, so the button's own text would
        // prove nothing.
        const QList<QPair<const char *, QString>> captions = {
            {"ToolBtn_Signal", "<Signal Generator>"}, {"ToolButton_Gain", "<Gain>"},
            {"ToolButton_Delay", "<Delay>"},          {"ToolButton_Comp", "<Comp & Gate>"},
            {"ToolButton_Matrix", "<Matrix>"},        {"toolButton_Save", "<Store to device>"},
            {"toolButton_Load", "<Recall to device>"}, {"ToolBtn_connect", "<Connect>"},
        };
        for (const auto &c : captions) {
            auto *caption = button(w.get(), c.first)->findChild<QLabel *>();
            QVERIFY2(caption, c.first);
            QCOMPARE(caption->text(), c.second);
        }
        // The channel buttons return to their default captions here, even the second output that
        // was renamed above.
        const QList<QPair<const char *, QString>> texts = {
            {"ToolBtn_Setting", "<Setting>"}, {"ToolBtn_Groups", "<Groups>"},
            {"ToolBtn_In1", "<INPUT A>"},     {"ToolBtn_In4", "<INPUT D>"},
            {"ToolBtn_Out2", "<OUTPUT 2>"},   {"ToolBtn_Out8", "<OUTPUT 8>"},
            {"ToolBtn_DEQ", "<DEQ>"},         {"ToolBtn_GEQ", "<GEQ>"},
            {"ToolBtn_PEQ", "<PEQ>"},         {"toolButton_PEQ_AUX", "<PEQ>"},
            {"ToolBtn_Project", "<Project>"}, {"ToolBtn_Language", "<语言>"},
            {"ToolBtn_Copy", "<复制>"},
        };
        for (const auto &t : texts)
            QCOMPARE(button(w.get(), t.first)->text(), t.second);
        QCOMPARE(child<QLabel>(w.get(), "label_Connect")->text(), QStringLiteral("<Device DisConnected>"));
        // The form's own texts and the title stay; the record names too.
        QCOMPARE(child<QLabel>(w.get(), "label_name")->text(), QStringLiteral("VX36S - DSP RIRARUDOZ "));
        QCOMPARE(w->windowTitle(), QStringLiteral("VX36S - DSP RIRARUDOZ"));
        QCOMPARE(recordName(5), QStringLiteral("Renamed"));

        // The window isn't told of this connection. The label is still expected to show it after
        // the next language change, so its text must come from the current state and not from a
        // remembered one.
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::processEvents();
        QCOMPARE(child<QLabel>(w.get(), "label_Connect")->text(), QStringLiteral("Device Connected"));
        QCOMPARE(button(w.get(), "ToolBtn_Setting")->text(), QStringLiteral("Setting Setting"));
        AllData::clearConnection();
    }

    // Each state is waited for with QTRY_VERIFY, because the window system can carry out the
    // request after the click has returned.
    void windowButtons()
    {
        // The window must be shown and exposed before its state is changed.
        w->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        button(w.get(), "toolButton_Max")->click();  // hidden in the program; still wired
        QTRY_VERIFY(w->isMaximized());
        // The same button is a toggle: the second click brings back the normal size.
        button(w.get(), "toolButton_Max")->click();
        QTRY_VERIFY(!w->isMaximized());
        click(w.get(), "toolButton_Min");
        QTRY_VERIFY(w->isMinimized());
    }

    // The number is padded with zeros to three digits, which fits the full range of the quint8 id
    // up to 255.
    void deviceIdLabel_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("one digit") << 7 << "ID:007";
        QTest::newRow("two digits") << 42 << "ID:042";
        QTest::newRow("three digits") << 255 << "ID:255";
    }

    void deviceIdLabel()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        // A second window, so that the label can be seen before any id message has reached it.
        MainWindow other;
        QCOMPARE(child<QLabel>(&other, "label_Device")->text(), QStringLiteral("ID:000"));  // the default id
        AllData::deviceId = quint8(id);
        // Changing the stored id alone isn't enough; this message makes the window read it again.
        // The message content is empty, so the number has to come from AllData.
        other.onMessageHandle(QStringLiteral("UI_DEVICE"), MessageCtl());
        QCOMPARE(child<QLabel>(&other, "label_Device")->text(), text);
        QVERIFY(child<QLabel>(&other, "label_Device")->isHidden());
    }

    // The overlay is a child without a layout to rely on here, so the test checks that a resize of
    // the window reaches it.
    void busyOverlayFollowsTheWindowSize()
    {
        w->show();
        w->resize(1500, 900);
        // Waits for the size to arrive, as the window system may apply it later; the overlay is
        // compared only then.
        QTRY_COMPARE(w->size(), QSize(1500, 900));
        QCOMPARE(child<QLabel>(w.get(), "busyLabel")->geometry(), QRect(0, 0, w->width(), w->height()));
    }

    // Last of the tests, for the reason of its last row.
    void closeBox_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("exitCode");  // of the running loop; 42: still running when the test ended it
        QTest::newRow("No") << int(QMessageBox::No) << 42;
        QTest::newRow("box closed") << int(QMessageBox::NoButton) << 42;
        // Last: once the application was told to exit, no further loop runs.
        QTest::newRow("OK") << int(QMessageBox::Ok) << 0;
    }

    // Answers the question inside a running event loop, because the result of an exit request can
    // only be seen from the loop that it ends.
    void closeBox()
    {
        QFETCH(int, answer);
        QFETCH(int, exitCode);
        answerBoxes(QMessageBox::StandardButton(answer));
        w->show();
        QEventLoop loop;
        // A timer of zero fires once exec() is running. A click made before exec() would ask for
        // the exit while there is no loop to end.
        QTimer::singleShot(0, this, [this, &loop] {
            click(w.get(), "toolButton_Close");
            // Posted behind whatever the answer set going: when it runs, an
            // exit the close asked for has been asked for.
            QMetaObject::invokeMethod(&loop, [&loop] {
                // With OK the loop has been told to exit with 0 already; the check keeps 42 from
                // taking the place of that code.
                if (loop.isRunning())
                    loop.exit(42);
            }, Qt::QueuedConnection);
        });
        // 0 means that the answer ended the loop, and 42 that the program would have gone on
        // running.
        QCOMPARE(loop.exec(), exitCode);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes[0].title, w->windowTitle());
        QCOMPARE(boxes[0].text, QStringLiteral("Would you really close the software?"));
        QCOMPARE(boxes[0].buttons, QMessageBox::Ok | QMessageBox::No);
        // No is the default, so pressing Enter by accident doesn't close the program.
        QCOMPARE(boxes[0].defaultButton, QMessageBox::No);
        // Holds for OK too: closing asks the application to exit and doesn't hide the window
        // first.
        QVERIFY(w->isVisible());
    }
};

// Creates the QApplication that the widgets need and runs the slots in the order of their
// declaration, which is what keeps closeBox() last.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
