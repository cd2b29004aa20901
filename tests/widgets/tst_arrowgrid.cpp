// The arrow keys within a grid of buttons, with key events as the window
// system delivers them: each checkable button of a QButtonGroup stays a Tab
// stop of its own, the arrows move the focus along rows and columns and stay
// at the edge, Space presses the focused button once, and the mouse is left
// as it was.

#include "widgets/arrowgrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A field, then a 3 x 4 grid of checkable push buttons in a non-exclusive
// group (as the routing matrix), then another field.
struct GridWindow
{
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    QList<QAbstractButton *> cells;
    QButtonGroup group;
    QLineEdit *after = nullptr;

    GridWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        auto *grid = new QGridLayout;
        for (int id = 0; id < 12; ++id) {
            auto *cell = new QPushButton(QString::number(id), &window);
            cell->setCheckable(true);
            cell->setFixedSize(30, 30);
            grid->addWidget(cell, id / 4, id % 4);
            cells << cell;
        }
        layout->addLayout(grid);
        after = new QLineEdit(&window);
        layout->addWidget(after);
        group.setExclusive(false);
        for (int id = 0; id < cells.size(); ++id)
            group.addButton(cells[id], id);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }

    int focusedCell() const { return cells.indexOf(qobject_cast<QAbstractButton *>(QApplication::focusWidget())); }
};

}  // namespace

class TestArrowGrid : public QObject
{
    Q_OBJECT

private slots:
    void tabVisitsEveryCell()
    {
        GridWindow g;
        new ArrowGrid(g.cells, &g.window);
        QVERIFY(g.show());
        g.before->setFocus(Qt::TabFocusReason);
        QList<int> visited;
        for (int i = 0; i < 12; ++i) {
            g.key(Qt::Key_Tab);
            visited << g.focusedCell();
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        g.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), g.after);
        // Back again, from a cell reached by an arrow too.
        g.key(Qt::Key_Backtab);
        g.key(Qt::Key_Up);
        QCOMPARE(g.focusedCell(), 7);
        g.key(Qt::Key_Backtab);
        QCOMPARE(g.focusedCell(), 6);
        g.key(Qt::Key_Backtab);
        QCOMPARE(g.focusedCell(), 5);
        // The buttons keep the policy they had: a click still takes the focus.
        QCOMPARE(g.cells[0]->focusPolicy(), Qt::StrongFocus);
    }

    void arrowsMoveAlongRowsAndColumns()
    {
        GridWindow g;
        new ArrowGrid(g.cells, &g.window);
        QVERIFY(g.show());
        g.cells[5]->setFocus(Qt::TabFocusReason);
        const QList<std::pair<Qt::Key, int>> steps{
            {Qt::Key_Right, 6}, {Qt::Key_Right, 7}, {Qt::Key_Right, 7},  // the edge: it stays
            {Qt::Key_Down, 11}, {Qt::Key_Down, 11}, {Qt::Key_Left, 10}, {Qt::Key_Up, 6},
            {Qt::Key_Up, 2},    {Qt::Key_Up, 2},    {Qt::Key_Left, 1},  {Qt::Key_Left, 0},
            {Qt::Key_Left, 0},
        };
        for (const auto &step : steps) {
            g.key(step.first);
            QCOMPARE(g.focusedCell(), step.second);
        }
        // Moving the focus presses nothing.
        for (QAbstractButton *cell : qAsConst(g.cells))
            QVERIFY(!cell->isChecked());
    }

    void hiddenAndDisabledCellsArePassedOver()
    {
        GridWindow g;
        new ArrowGrid(g.cells, &g.window);
        QVERIFY(g.show());
        g.cells[6]->hide();
        g.cells[9]->setEnabled(false);
        g.cells[5]->setFocus(Qt::TabFocusReason);
        g.key(Qt::Key_Right);
        QCOMPARE(g.focusedCell(), 7);
        g.cells[5]->setFocus(Qt::TabFocusReason);
        g.key(Qt::Key_Down);
        QCOMPARE(g.focusedCell(), 5);
    }

    void spacePressesTheFocusedCellOnce()
    {
        GridWindow g;
        new ArrowGrid(g.cells, &g.window);
        QVERIFY(g.show());
        QSignalSpy clicked(&g.group, &QButtonGroup::idClicked);
        g.cells[0]->setFocus(Qt::TabFocusReason);
        g.key(Qt::Key_Down);
        g.key(Qt::Key_Right);
        g.key(Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 5);
        QVERIFY(g.cells[5]->isChecked());
        // Toggled, it stays a Tab stop, as do the others.
        g.key(Qt::Key_Tab);
        QCOMPARE(g.focusedCell(), 6);
    }

    // A grid in a scroll area: an arrow brings the cell it reaches into
    // view, and at the edge it scrolls nothing.
    void arrowsScrollTheReachedCellIntoView()
    {
        QScrollArea area;
        auto *contents = new QWidget;
        auto *row = new QHBoxLayout(contents);
        QList<QAbstractButton *> cells;
        for (int i = 0; i < 20; ++i) {
            auto *cell = new QToolButton;
            cell->setFixedSize(40, 30);
            cell->setFocusPolicy(Qt::TabFocus);
            row->addWidget(cell);
            cells << cell;
        }
        area.setWidget(contents);
        area.resize(200, 80);
        new ArrowGrid(cells, &area);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        cells[0]->setFocus(Qt::TabFocusReason);
        QCOMPARE(area.horizontalScrollBar()->value(), 0);
        for (int i = 0; i < 19; ++i)
            QTest::keyClick(area.windowHandle(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), cells[19]);
        const QRect shown(contents->mapFrom(area.viewport(), QPoint()), area.viewport()->size());
        QVERIFY(shown.contains(cells[19]->geometry()));
        const int scrolled = area.horizontalScrollBar()->value();
        QVERIFY(scrolled > 0);
        QTest::keyClick(area.windowHandle(), Qt::Key_Right);
        QCOMPARE(area.horizontalScrollBar()->value(), scrolled);
    }
};

QTEST_MAIN(TestArrowGrid)
#include "tst_arrowgrid.moc"
