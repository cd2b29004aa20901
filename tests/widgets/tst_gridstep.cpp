// Where an arrow key moves in a grid of cells: along the row or column only,
// the nearest cell beyond, never across to another row at the grid's edge.

#include "widgets/gridstep.h"

#include <QtTest>

using GridStep::Direction;

namespace {

// A 3 x 4 grid of 20 x 20 cells, 10 apart; cell id = row * 4 + column.
QVector<QRect> grid()
{
    QVector<QRect> cells;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            cells << QRect(column * 30, row * 30, 20, 20);
    return cells;
}

}  // namespace

Q_DECLARE_METATYPE(QVector<QRect>)

class TestGridStep : public QObject
{
    Q_OBJECT

private slots:
    void step_data()
    {
        QTest::addColumn<QVector<QRect>>("cells");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("reached");

        const QVector<QRect> g = grid();
        QTest::newRow("right") << g << 5 << int(Direction::right) << 6;
        QTest::newRow("left") << g << 5 << int(Direction::left) << 4;
        QTest::newRow("down") << g << 5 << int(Direction::down) << 9;
        QTest::newRow("up") << g << 5 << int(Direction::up) << 1;
        // At an edge the step stays: no wrap into the next row or column.
        QTest::newRow("right edge") << g << 7 << int(Direction::right) << -1;
        QTest::newRow("left edge") << g << 4 << int(Direction::left) << -1;
        QTest::newRow("bottom edge") << g << 9 << int(Direction::down) << -1;
        QTest::newRow("top edge") << g << 2 << int(Direction::up) << -1;

        // A cell not shown is passed over, to the next one of the row.
        QVector<QRect> hidden = g;
        hidden[6] = QRect();
        QTest::newRow("over a hidden cell") << hidden << 5 << int(Direction::right) << 7;
        QVector<QRect> lastHidden = g;
        lastHidden[9] = QRect();
        QTest::newRow("column's last hidden") << lastHidden << 5 << int(Direction::down) << -1;
        QTest::newRow("from a hidden cell") << hidden << 6 << int(Direction::right) << -1;

        // A row whose cells are offset by a few pixels is still the row,
        // and the nearer cell of it is reached first.
        QVector<QRect> ragged = g;
        ragged[6].translate(0, 8);
        ragged[7].translate(0, -8);
        QTest::newRow("ragged row") << ragged << 5 << int(Direction::right) << 6;
        // A wide cell below two narrow ones is below both of them.
        QVector<QRect> wide = g;
        wide[9] = QRect(0, 60, 80, 20);
        wide[8] = QRect();
        QTest::newRow("down to a wide cell") << wide << 4 << int(Direction::down) << 9;
        QTest::newRow("down to a wide cell 2") << wide << 5 << int(Direction::down) << 9;
        QTest::newRow("down beside a wide cell") << wide << 6 << int(Direction::down) << 10;
        // Out of line cells are never reached, however near.
        const QVector<QRect> diagonal{QRect(0, 0, 20, 20), QRect(25, 25, 20, 20)};
        QTest::newRow("diagonal") << diagonal << 0 << int(Direction::right) << -1;
        QTest::newRow("no such cell") << g << 12 << int(Direction::left) << -1;
    }

    void step()
    {
        QFETCH(QVector<QRect>, cells);
        QFETCH(int, from);
        QFETCH(int, direction);
        QFETCH(int, reached);
        QCOMPARE(GridStep::next(cells, from, Direction(direction)), reached);
    }

    void arrowKeysOnly()
    {
        QCOMPARE(GridStep::ofKey(Qt::Key_Left), std::optional<Direction>(Direction::left));
        QCOMPARE(GridStep::ofKey(Qt::Key_Right), std::optional<Direction>(Direction::right));
        QCOMPARE(GridStep::ofKey(Qt::Key_Up), std::optional<Direction>(Direction::up));
        QCOMPARE(GridStep::ofKey(Qt::Key_Down), std::optional<Direction>(Direction::down));
        QVERIFY(!GridStep::ofKey(Qt::Key_Tab));
        QVERIFY(!GridStep::ofKey(Qt::Key_Space));
    }
};

QTEST_APPLESS_MAIN(TestGridStep)
#include "tst_gridstep.moc"
