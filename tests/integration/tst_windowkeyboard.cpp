// The program's own window with the keyboard alone, started as main starts it
// and connected to the device simulator over loopback UDP, keys handed to
// the window as the window system hands them: Tab visits every control of
// the window and of each dialog in reading order, and only controls that act
// (no picture inside a button, no decoration, no page's scroll area); the
// arrows move within the grids (the routing matrix, the band and link
// buttons) and along the rows of exclusive buttons; Space, Return and Enter
// press what has the focus once and send the very frames a click sends,
// while Return in a field commits the field alone; the focus shows while
// the keyboard moves it, and nothing of it once the mouse is used.

#include "core/alldata.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/matrix/matrixcells.h"
#include "support/windowtestcase.h"
#include "widgets/keyboardfocusframe.h"
#include "widgets/switchbutton.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaMethod>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers
constexpr int longestCycle = 600;      // more stops than any window has

// A widget by the names of the program's own widgets around it (pages,
// strips, curve views), then its own: "page_Gain/widget_InA/lineEdit_gain".
QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("<none>");
    QStringList path{w->objectName()};
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (!QByteArray(p->metaObject()->className()).startsWith('Q') && !p->objectName().isEmpty())
            path.prepend(p->objectName());
    }
    return path.join(QLatin1Char('/'));
}

QStringList namesOf(const QList<QWidget *> &widgets)
{
    QStringList out;
    for (const QWidget *w : widgets)
        out << nameOf(w);
    return out;
}

// What a user operates: a button, a field, a fader, a list, a switch; not
// a field that only shows a value and takes no focus, nor a list's scroll
// bar.
bool isControl(const QWidget *w)
{
    if (qobject_cast<const QLineEdit *>(w) && w->focusPolicy() == Qt::NoFocus)
        return false;
    if (qobject_cast<const QScrollBar *>(w))
        return false;
    if (qobject_cast<const QAbstractScrollArea *>(w))
        return qobject_cast<const QListWidget *>(w);
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const SwitchButton *>(w);
}

// Buttons that only decorate: the address's picture, the side strips of the
// function tabs, the graphic page's colour swatch, the curves' "HP" and "LP"
// captions.
bool isDecoration(const QWidget *w)
{
    static const QStringList names{"toolButton",          "ToolBtn_1",           "ToolBtn_2",
                                   "ToolBtn_3",           "ToolBtn_4",           "page_Geq/pushButton",
                                   "widget_In/ToolBtn_HP", "widget_In/ToolBtn_LP", "widget_Out/ToolBtn_HP",
                                   "widget_Out/ToolBtn_LP"};
    return names.contains(nameOf(w));
}

// A stop acts: a button's press reaches someone (its click, its toggle, a
// check box's state, its group's, or a menu of its own), so that Space on
// it does something. (A tool button's pressed and released are always
// connected, to the button itself.)
bool acts(const QWidget *stop)
{
    const auto *button = qobject_cast<const QAbstractButton *>(stop);
    if (!button)
        return true;
    struct Signals : QObject
    {
        static auto connected() { return &Signals::isSignalConnected; }
    };
    const auto isConnected = Signals::connected();
    const auto any = [&](const QObject *sender, const QList<QMetaMethod> &signalList) {
        return std::any_of(signalList.cbegin(), signalList.cend(),
                           [&](const QMetaMethod &m) { return (sender->*isConnected)(m); });
    };
    if (any(button, {QMetaMethod::fromSignal(&QAbstractButton::clicked),
                     QMetaMethod::fromSignal(&QAbstractButton::toggled)}))
        return true;
    if (qobject_cast<const QCheckBox *>(button) && any(button, {QMetaMethod::fromSignal(&QCheckBox::stateChanged)}))
        return true;
    if (const auto *tool = qobject_cast<const QToolButton *>(button); tool && (tool->menu() || tool->defaultAction()))
        return true;
    const QButtonGroup *group = button->group();
    return group
        && any(group, {QMetaMethod::fromSignal(&QButtonGroup::buttonClicked), QMetaMethod::fromSignal(&QButtonGroup::idClicked),
                       QMetaMethod::fromSignal(&QButtonGroup::buttonToggled), QMetaMethod::fromSignal(&QButtonGroup::idToggled),
                       QMetaMethod::fromSignal(&QButtonGroup::buttonPressed), QMetaMethod::fromSignal(&QButtonGroup::idPressed),
                       QMetaMethod::fromSignal(&QButtonGroup::buttonReleased), QMetaMethod::fromSignal(&QButtonGroup::idReleased)});
}

// A control a user can reach in the window now: shown, enabled, with its
// own face (a picture laid over a button is the button's).
bool isShownControl(const QWidget *w)
{
    return isControl(w) && w->isVisible() && w->isEnabled() && !w->testAttribute(Qt::WA_TransparentForMouseEvents)
        && !w->size().isEmpty() && !isDecoration(w);
}

// The part of a widget that its parents (scroll areas' viewports among
// them) and the window leave in sight, in its own coordinates.
QRect shownPart(const QWidget *w)
{
    QRect part = w->rect();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        part &= QRect(w->mapFrom(p, QPoint()), p->size());
    return part;
}

// The groups dialog's stops for a model: the link grids line by line, a
// channel's buttons from the left.
QStringList groupsStops(int inputs, int outputs)
{
    QStringList stops{"toolButton_close"};
    for (int channel = 0; channel < inputs; ++channel) {
        for (int head = 0; head <= channel; ++head)
            stops << QStringLiteral("toolButton_In%1%2").arg(QChar('A' + head)).arg(channel - head + 1);
    }
    for (int channel = 0; channel < outputs; ++channel) {
        for (int head = 0; head <= channel; ++head)
            stops << QStringLiteral("toolButton_Out%1_%2").arg(head + 1).arg(channel - head + 1);
    }
    return stops << "pushButton_cancel";
}

QStringList numbered(const QString &prefix, int first, int last)
{
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << prefix + QString::number(i);
    return out;
}

}  // namespace

class TestWindowKeyboard : public WindowTestCase
{
    Q_OBJECT

    QWindow *window() const { return w->windowHandle(); }
    void key(Qt::Key key, QWindow *in = nullptr) { QTest::keyClick(in ? in : window(), key); }
    // Space, Return, or Enter on the keypad.
    void pressKey(Qt::Key key) { QTest::keyClick(window(), key, modifiersOf(key)); }
    static Qt::KeyboardModifiers modifiersOf(Qt::Key key)
    {
        return key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    }
    // A key held down: its press, three repeated by the window system, its release.
    void holdKey(Qt::Key key)
    {
        QTest::sendKeyEvent(QTest::Press, window(), key, QString(), modifiersOf(key));
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(window(), true, key, modifiersOf(key), QString(), true);
        QTest::sendKeyEvent(QTest::Release, window(), key, QString(), modifiersOf(key));
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    QString focusedName() const { return nameOf(focused()); }

    // The widgets Tab stops at from `from` until it is back there.
    QList<QWidget *> tabCycle(QWidget *from, QWindow *in)
    {
        from->setFocus(Qt::TabFocusReason);
        QList<QWidget *> stops{from};
        for (int i = 0; i < longestCycle; ++i) {
            key(Qt::Key_Tab, in);
            if (focused() == from)
                return stops;
            stops << focused();
        }
        qWarning("Tab never came back to %s", qPrintable(nameOf(from)));
        return {};
    }

    // Presses Tab from the window's first stop until `name` has the focus.
    bool tabTo(const QString &name)
    {
        child<QWidget>(QStringLiteral("ToolBtn_Project"))->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < longestCycle && focusedName() != name; ++i)
            key(Qt::Key_Tab);
        return focusedName() == name;
    }

    // The section of the window a stop lies in, in reading order: the title
    // bar, the input half (curve, buttons, page), the output half, the
    // function area (tabs, page, presets).
    int sectionOf(QWidget *stop) const
    {
        const char *const sections[] = {"widget",          "widget_In", "widget_6",   "stackedWidget_EQ",
                                        "stackedWidget",   "widget_7",  "stackedWidget_Out",
                                        "widget_func",     "stackedWidget_Func"};
        for (int s = 0; s < int(std::size(sections)); ++s) {
            if (child<QWidget>(QLatin1String(sections[s]))->isAncestorOf(stop))
                return s;
        }
        const QString name = stop->objectName();
        return name == QLatin1String("toolButton_Save") || name == QLatin1String("toolButton_Load") ? 9 : -1;
    }

    // Every stop of the window's Tab cycle is a shown control that acts,
    // the sections come in reading order, and every shown control is a stop
    // or a button of a row whose stop the cycle holds.
    QList<QWidget *> checkedCycle()
    {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return {};
        const QList<QWidget *> stops = tabCycle(child<QWidget>(QStringLiteral("ToolBtn_Project")), window());
        int section = 0;
        for (QWidget *stop : stops) {
            if (!isShownControl(stop)) {
                qWarning("a stop that is no control: %s", qPrintable(nameOf(stop)));
                return {};
            }
            if (!acts(stop)) {
                qWarning("a stop that does nothing: %s", qPrintable(nameOf(stop)));
                return {};
            }
            const int s = sectionOf(stop);
            if (s < section) {
                qWarning("%s (section %d) after section %d", qPrintable(nameOf(stop)), s, section);
                return {};
            }
            section = s;
        }
        for (QWidget *control : w->findChildren<QWidget *>()) {
            if (!isShownControl(control) || stops.contains(control) || stops.contains(control->focusProxy()))
                continue;
            // A row of exclusive buttons: its own siblings, or its group.
            QList<QAbstractButton *> row;
            if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable()) {
                if (button->group() && button->group()->exclusive())
                    row = button->group()->buttons();
                else if (button->autoExclusive()) {
                    for (QAbstractButton *sibling :
                         button->parentWidget()->findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
                        row << (sibling->autoExclusive() ? sibling : nullptr);
                    row.removeAll(nullptr);
                }
            }
            const bool rowHasStop = std::any_of(row.cbegin(), row.cend(), [&stops](QAbstractButton *b) {
                return stops.contains(b) && b->isChecked();
            });
            if (!rowHasStop) {
                qWarning("Tab never reaches %s", qPrintable(nameOf(control)));
                return {};
            }
        }
        return stops;
    }

    // The part of the cycle from `first` up to and including `last`.
    static QStringList part(const QStringList &cycle, const QString &first, const QString &last)
    {
        const int from = cycle.indexOf(first);
        const int to = cycle.indexOf(last);
        return from < 0 || to < from ? QStringList{QStringLiteral("no %1 .. %2").arg(first, last)}
                                     : cycle.mid(from, to - from + 1);
    }

    // The writes the simulator took for what `act` did.
    QList<QByteArray> writesOf(const std::function<void()> &act)
    {
        act();
        return writesBeforeMarker();
    }

    void clickAt(QWidget *target)
    {
        QTest::mouseClick(window(), Qt::LeftButton, {}, target->mapTo(w, target->rect().center()));
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init()
    {
        QVERIFY(beginWindowSession(connectLimitMs));
        QVERIFY(startConnected(connectLimitMs));
        udpDevice->clearTaken();
    }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    // The window as the start shows it (the DEQ, output PEQ and gain pages):
    // the title bar's buttons without the pictures inside them, the rows of
    // exclusive buttons at their selection, the band and link buttons, the
    // pages in reading order after the buttons that show them.
    void tabVisitsTheWindowInReadingOrder()
    {
        const QStringList cycle = namesOf(checkedCycle());
        QVERIFY(!cycle.isEmpty());
        QCOMPARE(part(cycle, "ToolBtn_Project", "ToolBtn_DEQ"),
                 (QStringList{"ToolBtn_Project", "ToolBtn_Groups", "ToolBtn_Setting", "ToolBtn_Copy",
                              "ToolBtn_Signal", "ToolBtn_connect", "toolButton_Min", "toolButton_Close",
                              "ToolBtn_In1", "ToolBtn_DEQ"}));
        // Input A is shown: its own link button is off limits.
        const QStringList deq{"ToolBtn_B", "ToolBtn_C", "ToolBtn_D", "widget_sw", "comboBox_Mode", "comboBox_Type",
                              "ToolBtn_DEQ1", "ToolBtn_DEQ2", "ToolBtn_DEQ3", "ToolBtn_DEQ4", "ToolBtn_DEQ5",
                              "Thresh_Slider", "lineEdit_Freq", "spinBox_ratio", "Attack_Slider", "doubleSpinBox_Q",
                              "Release_Slider", "MaxEffect_Slider", "lineEdit_Max"};
        QStringList deqNames;
        for (const QString &n : deq)
            deqNames << "page_Deq/" + n;
        QCOMPARE(part(cycle, "page_Deq/ToolBtn_B", "page_Deq/lineEdit_Max"), deqNames);
        QCOMPARE(cycle.indexOf("page_Deq/ToolBtn_B"), cycle.indexOf("ToolBtn_DEQ") + 1);
        // The output half: the curve's controls, the row, the PEQ page with
        // its link buttons (row by row, output 1's own off limits) first.
        const int outputCurve = cycle.indexOf("widget_Out/comboBox_HP");
        QCOMPARE(outputCurve, cycle.indexOf("page_Deq/lineEdit_Max") + 1);
        QCOMPARE(part(cycle, "widget_Out/ToolBtn_Reset", "widget_Peq/lineEdit_Gain_1"),
                 (QStringList{"widget_Out/ToolBtn_Reset", "ToolBtn_Out1", "toolButton_PEQ_AUX",
                              "widget_Peq/pushButton_5", "widget_Peq/pushButton_2", "widget_Peq/pushButton_6",
                              "widget_Peq/pushButton_3", "widget_Peq/pushButton_7", "widget_Peq/pushButton_4",
                              "widget_Peq/pushButton_8", "widget_Peq/lineEdit_Gain_1"}));
        QCOMPARE(part(cycle, "widget_Peq/lineEdit_Gain_15", "widget_Peq/VSlider_Gain_1"),
                 (QStringList{"widget_Peq/lineEdit_Gain_15", "widget_Peq/VSlider_Gain_1"}));
        // The function area: the tab of the page shown, the page, the presets.
        QCOMPARE(part(cycle, "ToolButton_Gain", "page_Gain/widget_InB/verticalSlider_gain"),
                 (QStringList{"ToolButton_Gain", "page_Gain/widget_InA/verticalSlider_gain",
                              "page_Gain/widget_InA/lineEdit_gain", "page_Gain/widget_InA/toolButton_phaser",
                              "page_Gain/widget_InA/toolButton_mute", "page_Gain/widget_InA/toolButton_B",
                              "page_Gain/widget_InA/toolButton_C", "page_Gain/widget_InA/toolButton_D",
                              "page_Gain/widget_InB/verticalSlider_gain"}));
        QCOMPARE(cycle.indexOf("ToolButton_Gain"), cycle.indexOf("widget_Peq/comboBox_Type_15") + 1);
        QCOMPARE(cycle.mid(cycle.size() - 3),
                 (QStringList{"page_Gain/widget_Out_8/toolButton_4", "toolButton_Save", "toolButton_Load"}));
        QCOMPARE(cycle.count("page_Gain/widget_Out_8/verticalSlider_gain"), 1);
    }

    // The pages built late take their place in the chain; the routing
    // matrix has each crosspoint as a stop, row by row.
    void latePagesTakeTheirPlace()
    {
        click("ToolButton_Matrix");
        QStringList cycle = namesOf(checkedCycle());
        QVERIFY(!cycle.isEmpty());
        QStringList matrix{"ToolButton_Matrix"};
        for (int id = 0; id < MatrixCells::count; ++id)
            matrix << "page_Matrix/" + MatrixCells::buttonName(id);
        matrix << "page_Matrix/pushButton_reset"
               << "toolButton_Save";
        QCOMPARE(part(cycle, "ToolButton_Matrix", "toolButton_Save"), matrix);

        click("ToolButton_Comp");
        click("ToolBtn_GEQ");
        click("toolButton_FIR");
        cycle = namesOf(checkedCycle());
        QVERIFY(!cycle.isEmpty());
        QCOMPARE(part(cycle, "ToolBtn_GEQ", "page_Geq/verticalSlider_1"),
                 (QStringList{"ToolBtn_GEQ", "page_Geq/lineEdit", "page_Geq/Btn_B", "page_Geq/Btn_C",
                              "page_Geq/Btn_D", "page_Geq/verticalSlider_1"}));
        QCOMPARE(cycle.indexOf("widget_Fir/toolButton_write"), cycle.indexOf("toolButton_FIR") + 1);
        QCOMPARE(part(cycle, "ToolButton_Comp", "page_Gate_View/toolButton_InCH_2"),
                 (QStringList{"ToolButton_Comp", "page_Gate_View/toolButton_InCH_1", "page_Gate_View/toolButton_InCH_2"}));
        QCOMPARE(cycle.last(), QStringLiteral("toolButton_Load"));

        click("ToolBtn_PEQ");
        click("ToolButton_Delay");
        cycle = namesOf(checkedCycle());
        QVERIFY(!cycle.isEmpty());
        QCOMPARE(cycle.indexOf("page_Peq/lineEdit_Gain_1") - cycle.indexOf("ToolBtn_PEQ"), 4);  // B, C, D
        QCOMPARE(cycle.indexOf("page_Delay/widget_InA/toolButton_bypass"), cycle.indexOf("ToolButton_Delay") + 1);
    }

    void arrowsMoveWithinTheGrids()
    {
        // The routing matrix, from its first crosspoint.
        click("ToolButton_Matrix");
        QVERIFY(tabTo("page_Matrix/pushButton_A1"));
        const QList<std::pair<Qt::Key, const char *>> matrixSteps{
            {Qt::Key_Right, "A2"}, {Qt::Key_Right, "A3"}, {Qt::Key_Down, "B3"}, {Qt::Key_Down, "C3"},
            {Qt::Key_Down, "D3"},  {Qt::Key_Down, "D3"},  {Qt::Key_Left, "D2"}, {Qt::Key_Left, "D1"},
            {Qt::Key_Left, "D1"},  {Qt::Key_Up, "C1"},    {Qt::Key_End, "C1"},
        };
        for (const auto &step : matrixSteps) {
            key(step.first);
            QCOMPARE(focusedName(), "page_Matrix/pushButton_" + QLatin1String(step.second));
        }
        for (int i = 0; i < 7; ++i)
            key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Matrix/pushButton_C8"));
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Matrix/pushButton_C8"));

        // The dynamic equalizer's bands: the focus moves, the band stays.
        QVERIFY(tabTo("page_Deq/ToolBtn_DEQ1"));
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Deq/ToolBtn_DEQ3"));
        QCOMPARE(deq()->selectedBand(), 0);
        key(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("page_Deq/ToolBtn_DEQ2"));
        // Its link buttons, a column: down from B, up to B (A is the shown input's).
        QVERIFY(tabTo("page_Deq/ToolBtn_B"));
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("page_Deq/ToolBtn_D"));
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        QCOMPARE(focusedName(), QStringLiteral("page_Deq/ToolBtn_B"));
        // The output PEQ's link buttons, two columns.
        QVERIFY(tabTo("widget_Peq/pushButton_5"));
        key(Qt::Key_Down);
        key(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("widget_Peq/pushButton_2"));
        // A gain strip's, two columns, over the strip's own (output 2).
        click("ToolButton_Gain");
        QVERIFY(tabTo("page_Gain/widget_Out_2/toolButton_1"));
        key(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("page_Gain/widget_Out_2/toolButton_3"));
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Gain/widget_Out_2/toolButton_7"));

        // The graphic page's link buttons, a row; the dynamics page's rows.
        click("ToolBtn_GEQ");
        QVERIFY(tabTo("page_Geq/Btn_B"));
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Geq/Btn_C"));
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("page_Geq/Btn_B"));  // A is the shown input's
        click("ToolBtn_DEQ");
        click("ToolButton_Comp");
        QVERIFY(tabTo("page_Gate_View/toolButton_InCH_1"));
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Gate_View/toolButton_InCH_2"));
        QVERIFY(tabTo("page_Gate_View/toolButton_hard"));
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("page_Gate_View/toolButton_medium"));

        // A row of channel buttons: the arrows select along it, sending
        // nothing, and the row's stop goes with the selection.
        QVERIFY(tabTo("ToolBtn_In1"));
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("ToolBtn_In3"));
        QVERIFY(child<QToolButton>(QStringLiteral("ToolBtn_In3"))->isChecked());
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("ToolBtn_DEQ"));
        QVERIFY(tabTo("ToolBtn_In3"));
    }

    void keysSendTheFramesOfAClick_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // Space, Return or Enter on a control sends what a click on it sends,
    // once, byte for byte: each change made once by the keyboard and once by
    // the mouse; held down, the key acts once.
    void keysSendTheFramesOfAClick()
    {
        QFETCH(int, key);
        const Qt::Key pressed = Qt::Key(key);
        const auto press = [this, pressed](const QString &name) {
            return [this, name, pressed] {
                QVERIFY(tabTo(name));
                holdKey(pressed);
            };
        };
        const auto mouse = [this](const QString &name) {
            return [this, name] {
                QWidget *target = nullptr;
                for (QWidget *c : w->findChildren<QWidget *>())
                    target = nameOf(c) == name ? c : target;
                QVERIFY(target);
                clickAt(target);
            };
        };
        const QStringList controls{"page_Deq/widget_sw", "widget_Peq/pushButton_3", "page_Deq/ToolBtn_C",
                                   "page_Gain/widget_Out_1/toolButton_mute"};
        for (const QString &name : controls) {
            const QList<QByteArray> byKey = writesOf(press(name));
            const QList<QByteArray> byMouse = writesOf(mouse(name));  // undone by a click
            const QList<QByteArray> byMouseAgain = writesOf(mouse(name));
            const QList<QByteArray> byKeyAgain = writesOf(press(name));  // undone by Space
            QVERIFY2(!byKey.isEmpty(), qPrintable(name));
            QCOMPARE(hexList(byKey), hexList(byMouseAgain));
            QCOMPARE(hexList(byKeyAgain), hexList(byMouse));
        }

        // A crosspoint: one write, the route the record now holds.
        click("ToolButton_Matrix");
        const quint8 routed = udpDevice->device->state().channels[2].matrix[4];
        QVERIFY(tabTo("page_Matrix/pushButton_C5"));
        pressKey(pressed);
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>{QByteArray::fromHex("2100020104") + char(routed ? 0 : 1)});
        // A band button selects its band and sends nothing.
        QVERIFY(tabTo("page_Deq/ToolBtn_DEQ4"));
        pressKey(pressed);
        QCOMPARE(deq()->selectedBand(), 3);
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    void returnPressesTheCaptionButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // The buttons that wear a picture and a caption: "Store to device" opens
    // its dialog and sends nothing; "Connect", held, lets the device go once
    // (its one "offline" frame), and pressed again finds it again.
    void returnPressesTheCaptionButtons()
    {
        QFETCH(int, key);
        const Qt::Key pressed = Qt::Key(key);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(tabTo("toolButton_Save"));
        pressKey(pressed);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeModalWidget()) && dialog != w);
        QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("lineEdit_name"))->isVisible(), true);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());

        const QByteArray offline = QByteArray::fromHex("f000");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(tabTo("ToolBtn_connect"));
        holdKey(pressed);
        QCOMPARE(child<QLabel>(QStringLiteral("label_Connect"))->text(), QStringLiteral("Device Disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->count(offline) == 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), 3000);
        QTest::qWait(100);
        QCOMPARE(udpDevice->count(offline), 1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        child<QWidget>(QStringLiteral("ToolBtn_connect"))->setFocus(Qt::TabFocusReason);
        pressKey(pressed);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().count(updated()) == 2, connectLimitMs);
    }

    // Return or Enter in a typed field commits the field, once, and presses
    // none of the strip's buttons beside it.
    void returnInAFieldCommitsTheFieldAlone()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(tabTo("page_Gain/widget_Out_2/lineEdit_gain"));
        for (const Qt::Key pressed : {Qt::Key_Return, Qt::Key_Enter}) {
            QVERIFY(tabTo("page_Gain/widget_Out_2/lineEdit_gain"));
            auto *field = qobject_cast<QLineEdit *>(focused());
            QVERIFY(field);
            field->selectAll();
            QTest::keyClicks(field, pressed == Qt::Key_Return ? QStringLiteral("-3") : QStringLiteral("-4"));
            pressKey(pressed);
            QCOMPARE(hexList(writesBeforeMarker()),
                     QStringList{pressed == Qt::Key_Return ? QStringLiteral("01 01 01 4d") : QStringLiteral("01 01 01 4c")});
        }
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    // Each dialog, opened with Space on its button: Tab visits its controls
    // and nothing else, and its close button, pressed with Space, closes it.
    void tabVisitsEachDialog_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("stops");
        QTest::addColumn<QString>("page");  // a page button pressed first
        QTest::newRow("settings") << "ToolBtn_Setting"
                                  << QStringList{"toolButton_close", "toolButton_system", "toolButton_network",
                                                 "lineEdit_set",     "lineEdit_set_3",    "toolButton_set",
                                                 "lineEdit_old",     "lineEdit_new",      "lineEdit_confirm",
                                                 "toolButton_confirm"}
                                  << QString();
        QTest::newRow("settings, network") << "ToolBtn_Setting"
                                           << QStringList{"toolButton_close",    "toolButton_system",
                                                          "toolButton_network",  "widget_ip/lineEdit1",
                                                          "widget_ip/lineEdit2", "widget_ip/lineEdit3",
                                                          "widget_ip/lineEdit4", "pushButton_setting",
                                                          "pushButton_cancel"}
                                           << QStringLiteral("toolButton_network");
        QTest::newRow("channel copy") << "ToolBtn_Copy"
                                      << QStringList{"toolButton_close",   "comboBox_In_Copy",  "comboBox_In_CopyTo",
                                                     "toolButton_InCopy",  "comboBox_Out_Copy", "comboBox_Out_CopyTo",
                                                     "toolButton_OutCopy", "pushButton_cancel"}
                                      << QString();
        QTest::newRow("generator") << "ToolBtn_Signal"
                                   << QStringList{"toolButton_close", "toolButton_sw", "comboBox", "spinBox_F",
                                                  "spinBox_time", "horizontalSlider_level", "lineEdit_level",
                                                  "checkBox_all"}
                + numbered("checkBox_Out_", 1, 8) + QStringList{"pushButton_cancel"} << QString();
        QTest::newRow("store") << "toolButton_Save"
                               << QStringList{"toolButton_close", "listWidget", "lineEdit_name", "pushButton_setting",
                                              "pushButton_cancel"}
                               << QString();
        QTest::newRow("recall") << "toolButton_Load"
                                << QStringList{"toolButton_close", "listWidget", "pushButton_select"} << QString();
        QTest::newRow("groups") << "ToolBtn_Groups" << groupsStops(4, 8) << QString();
    }

    void tabVisitsEachDialog()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, stops);
        QFETCH(QString, page);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(tabTo(button));
        key(Qt::Key_Space);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeWindow()) && dialog != w);
        if (!page.isEmpty()) {
            dialog->findChild<QWidget *>(page)->setFocus(Qt::TabFocusReason);
            key(Qt::Key_Space, dialog->windowHandle());
        }
        QList<QWidget *> cycle = tabCycle(dialog->findChild<QWidget *>(QStringLiteral("toolButton_close")),
                                          dialog->windowHandle());
        for (QWidget *stop : cycle)
            QVERIFY2(isShownControl(stop) && acts(stop), qPrintable(nameOf(stop)));
        QCOMPARE(namesOf(cycle), stops);
        // Every control of the dialog is a stop (the lock switch is not a
        // control here: it only shows the lock, and takes no click either).
        for (QWidget *control : dialog->findChildren<QWidget *>()) {
            if (isShownControl(control))
                QVERIFY2(cycle.contains(control) || cycle.contains(control->focusProxy()),
                         qPrintable(nameOf(control) + QLatin1Char(' ') + control->metaObject()->className()));
        }
        QCOMPARE(focusedName(), QStringLiteral("toolButton_close"));
        key(Qt::Key_Space, dialog->windowHandle());
        QTRY_VERIFY(!dialog->isVisible());
    }

    // The link dialog's grids: the arrows move along a channel's line and
    // down a group's column, Tab goes on from where they left.
    void arrowsMoveWithinTheLinkGrids()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(tabTo("ToolBtn_Groups"));
        key(Qt::Key_Space);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeWindow()) && dialog != w);
        dialog->findChild<QWidget *>(QStringLiteral("toolButton_InA2"))->setFocus(Qt::TabFocusReason);
        const QList<std::pair<Qt::Key, const char *>> steps{
            {Qt::Key_Right, "InB1"}, {Qt::Key_Up, "InB1"},   {Qt::Key_Down, "InB2"}, {Qt::Key_Right, "InC1"},
            {Qt::Key_Right, "InC1"}, {Qt::Key_Down, "InC2"}, {Qt::Key_Left, "InB3"}, {Qt::Key_Tab, "InC2"},
        };
        for (const auto &step : steps) {
            key(step.first, dialog->windowHandle());
            QCOMPARE(focusedName(), "toolButton_" + QLatin1String(step.second));
        }
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());
    }

    // A field that takes text is read by its page or dialog: on every page
    // and in every dialog, each shown field that is neither read-only nor
    // disabled commits what is typed (or a button takes its text). A field
    // that only shows a value (the dynamic equalizer's ratio, attack and
    // release) takes no text at all, also none dropped onto it.
    void noFieldTakesTextItIgnores()
    {
        for (const char *page : {"ToolButton_Matrix", "ToolButton_Comp", "ToolBtn_GEQ", "toolButton_FIR",
                                 "ToolBtn_PEQ", "ToolButton_Delay", "ToolBtn_DEQ", "ToolButton_Gain"})
            click(QLatin1String(page));
        // Fields whose text the dialog's buttons take.
        const QStringList takenByButtons{"lineEdit_set", "lineEdit_set_3", "lineEdit_old", "lineEdit_new",
                                         "lineEdit_confirm"};
        struct Signals : QObject
        {
            static auto connected() { return &Signals::isSignalConnected; }
        };
        const auto isConnected = Signals::connected();
        const QList<QMetaMethod> reads{QMetaMethod::fromSignal(&QLineEdit::editingFinished),
                                       QMetaMethod::fromSignal(&QLineEdit::returnPressed),
                                       QMetaMethod::fromSignal(&QLineEdit::textChanged),
                                       QMetaMethod::fromSignal(&QLineEdit::textEdited)};
        const auto check = [&](QWidget *top) {
            QStringList ignoring;
            for (QLineEdit *field : top->findChildren<QLineEdit *>()) {
                if (qobject_cast<QAbstractSpinBox *>(field->parentWidget()) || qobject_cast<QComboBox *>(field->parentWidget())
                    || field->isReadOnly() || !field->isEnabled() || takenByButtons.contains(field->objectName()))
                    continue;
                if (std::none_of(reads.cbegin(), reads.cend(), [&](const QMetaMethod &m) { return (field->*isConnected)(m); }))
                    ignoring << nameOf(field);
            }
            return ignoring;
        };
        QCOMPARE(check(w), QStringList());
        for (const char *button : {"ToolBtn_Setting", "ToolBtn_Copy", "ToolBtn_Signal", "toolButton_Save",
                                   "toolButton_Load", "ToolBtn_Groups"}) {
            click(QLatin1String(button));
            QWidget *dialog = nullptr;
            QTRY_VERIFY((dialog = QApplication::activeModalWidget()) && dialog != w);
            QVERIFY2(check(dialog).isEmpty(), qPrintable(check(dialog).join(QLatin1Char(' '))));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            QTRY_VERIFY(!dialog->isVisible());
        }

        click("ToolBtn_DEQ");
        for (const char *shown : {"lineEdit_Ratio", "lineEdit_Attack", "lineEdit_Release"}) {
            auto *field = deq()->findChild<QLineEdit *>(QLatin1String(shown));
            QVERIFY(field);
            const QString before = field->text();
            QMimeData text;
            text.setText(QStringLiteral("7"));
            const QPoint at = field->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &move);
            QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &drop);
            QCOMPARE(field->text(), before);
            QCOMPARE(field->cursor().shape(), Qt::ArrowCursor);
        }
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());
    }

    // A model of two inputs and four outputs: Tab stops at every control of
    // its channels (checkedCycle) and at none of the channels it lacks, on
    // the strip pages, the dynamics and matrix pages and in the groups
    // dialog; nothing is sent on the way.
    void aSmallModelsChannelsAloneTakeTheFocus()
    {
        endWindowSession();
        QVERIFY(beginWindowSession(connectLimitMs, 4));
        QVERIFY(startConnected(connectLimitMs));
        udpDevice->clearTaken();
        struct Page
        {
            const char *button;
            const char *stops;  // the page's stops begin so
            int count;
        };
        const Page pages[] = {
            {"ToolButton_Gain", "page_Gain/", 2 * (4 + 1) + 4 * (4 + 3)},    // fader, field, phase, mute; links
            {"ToolButton_Delay", "page_Delay/", 2 * (5 + 1) + 4 * (5 + 3)},  // bypass, fader, three fields; links
            {"ToolButton_Comp", "page_Gate_View/", 2 + 8 + 4 + 10 + 3},     // channels, rows, channels, rows, modes
            {"ToolButton_Matrix", "page_Matrix/", 2 * 4 + 1},               // the crosspoints, RESET
        };
        QStringList cycle;
        for (const Page &page : pages) {
            click(QLatin1String(page.button));
            cycle = namesOf(checkedCycle());
            QVERIFY2(!cycle.isEmpty(), page.button);
            QCOMPARE(cycle.filter(QRegularExpression(QStringLiteral("^") + page.stops)).size(), page.count);
        }
        // The equalizer pages' link buttons: input A's to B, output 1's to 2 to 4.
        QCOMPARE(cycle.filter(QRegularExpression("^page_Deq/ToolBtn_[A-D]$")), QStringList{"page_Deq/ToolBtn_B"});
        QCOMPARE(cycle.filter(QRegularExpression("^widget_Peq/pushButton_")),
                 (QStringList{"widget_Peq/pushButton_2", "widget_Peq/pushButton_3", "widget_Peq/pushButton_4"}));
        QVERIFY(tabTo("ToolBtn_Groups"));
        key(Qt::Key_Space);
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeWindow()) && dialog != w);
        QCOMPARE(namesOf(tabCycle(dialog->findChild<QWidget *>(QStringLiteral("toolButton_close")), dialog->windowHandle())),
                 groupsStops(2, 4));
        key(Qt::Key_Escape, dialog->windowHandle());
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());
    }

    // Tab or Shift+Tab into a scroll area from outside it (a page's bands or
    // strips, the body of a short window) scrolls it so that the control
    // reached shows whole, with its frame, wherever the area had been
    // scrolled to; within an area as well.
    void theControlReachedScrollsIntoView_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("atEnd");  // the areas around `to` scrolled to their end, else their start
        QTest::addColumn<bool>("shortWindow");
        QTest::newRow("into the DEQ bands, scrolled to their end")
            << "ToolBtn_DEQ" << int(Qt::Key_Tab) << "page_Deq/ToolBtn_B" << true << false;
        QTest::newRow("into the gain strips, scrolled to their end")
            << "ToolButton_Gain" << int(Qt::Key_Tab) << "page_Gain/widget_InA/verticalSlider_gain" << true << false;
        QTest::newRow("back into the gain strips, at their start")
            << "toolButton_Save" << int(Qt::Key_Backtab) << "page_Gain/widget_Out_8/toolButton_4" << false << false;
        QTest::newRow("a short window, into the body scrolled down")
            << "toolButton_Close" << int(Qt::Key_Tab) << "ToolBtn_In1" << true << true;
        QTest::newRow("a short window, back to the presets below the fold")
            << "ToolBtn_Project" << int(Qt::Key_Backtab) << "toolButton_Load" << false << true;
        QTest::newRow("a short window, down a strip below the fold")
            << "page_Gain/widget_InA/toolButton_phaser" << int(Qt::Key_Tab) << "page_Gain/widget_InA/toolButton_mute"
            << false << true;
    }

    void theControlReachedScrollsIntoView()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(bool, atEnd);
        QFETCH(bool, shortWindow);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *body = child<QScrollArea>(QStringLiteral("scrollArea_Body"));
        if (shortWindow) {
            w->resize(w->minimumSize());
            QTRY_VERIFY(body->verticalScrollBar()->maximum() > 0);
        }
        QVERIFY(tabTo(from));
        QWidget *target = nullptr;
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (nameOf(c) == to)
                target = c;
        }
        QVERIFY(target);
        // Scrolled as a user drags the bars.
        for (QWidget *p = target->parentWidget(); p; p = p->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(p)) {
                for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
                    bar->setValue(atEnd ? bar->maximum() : bar->minimum());
            }
        }
        QVERIFY2(shownPart(target) != target->rect(), "the control shows before the key");
        // Shift+Tab comes from the window system as Backtab with Shift held.
        QTest::keyClick(window(), Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focusedName(), to);
        QCOMPARE(shownPart(target), target->rect());
        QCOMPARE(w->findChild<KeyboardFocusFrame *>()->framed(), target);
        QCOMPARE(writesBeforeMarker(), QList<QByteArray>());
    }

    // The focus shows on a fader, a tool button and a link button as Tab
    // reaches them, and a click on a curve, which takes no focus, leaves the
    // window as it looked before the keyboard was used.
    void theFocusShowsWhileTheKeyboardMovesIt()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *curve = outputCurve();
        auto *project = child<QWidget>(QStringLiteral("ToolBtn_Project"));
        const QImage before = project->grab().toImage();
        for (const QString &name : {QStringLiteral("page_Gain/widget_InA/verticalSlider_gain"),
                                    QStringLiteral("ToolBtn_Groups"), QStringLiteral("widget_Peq/pushButton_2")}) {
            QVERIFY(tabTo(name));
            const QImage shown = focused()->grab().toImage();
            QCOMPARE(shown.pixelColor(0, shown.height() / 2), QColor(255, 255, 255));
            QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() - 1), QColor(255, 255, 255));
        }
        QVERIFY(tabTo("ToolBtn_Project"));
        QVERIFY(project->grab().toImage() != before);
        clickAt(curve);
        QCOMPARE(focused(), project);
        QCOMPARE(project->grab().toImage(), before);
    }
};

QTEST_MAIN(TestWindowKeyboard)
#include "tst_windowkeyboard.moc"
