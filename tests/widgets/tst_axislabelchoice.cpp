// Which of an axis's labels a plot too small for all of them shows: every
// n-th from the anchor, the least n that keeps them apart, the ends allowed
// to go.

#include "widgets/axislabelchoice.h"

#include <QtTest>

namespace {

// Marks `spacing` pixels apart, each `extent` long, centred on its place;
// the first and the last moved inwards by `pushedFirst` and `pushedLast`, as
// a label at a plot's edge is moved inside the widget.
QVector<AxisLabelChoice::Mark> marks(const QVector<int> &ranks, double spacing, double extent, double pushedFirst = 0,
                                     double pushedLast = 0)
{
    QVector<AxisLabelChoice::Mark> out;
    for (int i = 0; i < ranks.size(); ++i) {
        double centre = 20 + i * spacing;
        if (i == 0)
            centre += pushedFirst;
        else if (i == ranks.size() - 1)
            centre -= pushedLast;
        out.append({ranks.at(i), centre - extent / 2, centre + extent / 2});
    }
    return out;
}

QVector<int> range(int from, int to)  // from down to `to`, the order of a level axis
{
    QVector<int> out;
    for (int r = from; r >= to; --r)
        out.append(r);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(AxisLabelChoice::Mark)

class TestAxisLabelChoice : public QObject
{
    Q_OBJECT

private slots:
    void shown_data()
    {
        using Marks = QVector<AxisLabelChoice::Mark>;
        QTest::addColumn<Marks>("given");
        QTest::addColumn<QVector<int>>("ranks");  // the ranks shown
        // 24 dB down to -42 dB every 6 dB: ranks 4 down to -7.
        const QVector<int> levels = range(4, -7);
        QTest::newRow("all with room") << marks(levels, 20, 14) << levels;
        QTest::newRow("a pixel between is apart") << marks(levels, 15, 14) << levels;
        QTest::newRow("touching is not apart") << marks(levels, 14, 14) << QVector<int>{4, 2, 0, -2, -4, -6};
        QTest::newRow("every other") << marks(levels, 12, 14) << QVector<int>{4, 2, 0, -2, -4, -6};
        QTest::newRow("every third") << marks(levels, 7, 14) << QVector<int>{3, 0, -3, -6};
        QTest::newRow("every fourth") << marks(levels, 4, 14) << QVector<int>{4, 0, -4};
        // The top label moved down into the widget runs into the next one
        // shown: it goes, the others keep their step and 0 dB.
        QTest::newRow("the first end goes") << marks(levels, 10, 14, 7) << QVector<int>{2, 0, -2, -4, -6};
        QTest::newRow("an end goes, the others all shown") << marks(levels, 20, 14, 8) << range(3, -7);
        QTest::newRow("both ends go") << marks(range(3, -3), 20, 14, 8, 8) << range(2, -2);
        QTest::newRow("the last end goes") << marks(range(3, -3), 20, 14, 0, 8) << range(3, -2);
        // Only the axis's ends go: another first or last of those chosen
        // that runs into the next one shown takes the next n.
        QTest::newRow("an end that is not moved") << marks(range(3, -3), 6, 14) << QVector<int>{3, 0, -3};
        QTest::newRow("the anchor at an end") << marks(range(0, -6), 20, 14, 8) << QVector<int>{0, -2, -4, -6};
        QTest::newRow("the anchor alone") << marks(levels, 1, 14) << QVector<int>{0};
        // No anchor among them: the multiples of n, else the nearest.
        QTest::newRow("no anchor, every other") << marks(range(6, 1), 12, 14) << QVector<int>{6, 4, 2};
        QTest::newRow("one") << marks({-3}, 0, 14) << QVector<int>{-3};
        QTest::newRow("none") << Marks() << QVector<int>();
        // Frequencies 20 Hz to 20 kHz in steps of 1, 2 and 5, from 1 kHz:
        // every third one is a decade.
        Marks hertz;
        int rank = -5;
        for (const double centre : {0, 24, 42, 60, 84, 102, 120, 144, 162, 180})  // 60 px a decade
            hertz.append({rank++, centre - 19, centre + 19});
        QTest::newRow("decades") << hertz << QVector<int>{-3, 0, 3};
        const Marks roomy{{-5, 0, 24}, {-4, 42, 66}, {-3, 80, 110}, {-2, 120, 150}, {-1, 162, 192}};
        QTest::newRow("frequencies with room") << roomy << QVector<int>{-5, -4, -3, -2, -1};
    }
    void shown()
    {
        QFETCH(QVector<AxisLabelChoice::Mark>, given);
        QFETCH(QVector<int>, ranks);
        QVector<int> shownRanks;
        for (const int k : AxisLabelChoice::shown(given, 1.0))
            shownRanks.append(given.at(k).rank);
        QCOMPARE(shownRanks, ranks);
    }
};

QTEST_MAIN(TestAxisLabelChoice)
#include "tst_axislabelchoice.moc"
