#include "widgets/gate_view.h"
#include "widgets/gatescale.h"
#include "widgets/pixelprobe.h"

#include <QtTest>

// A 100 x 240 view: steps of 20 pixels both ways, left margin 20, bottom margin
// 17. With the page's scale (0 to -135 dB in 15 dB rows) row 0 (-135 dB) lies
// at y 223 and row 9 (0 dB) at y 43; the dots sit on x 40.
namespace {
const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor magenta(255, 0, 255);

void pageScale(Gate_View &view)
{
    view.setRange(0, -135);
    view.setScaleStep(15, 1);
}

bool anyLit(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::black))
                return true;
    return false;
}
} // namespace

class TestGateView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    void rowCount_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("rows");
        QTest::newRow("page scale") << 0 << -135 << 15 << 10;
        QTest::newRow("defaults") << 0 << -100 << 10 << 11;
        QTest::newRow("no end at 0 dB") << 10 << -20 << 10 << 3;
        QTest::newRow("step 0") << 0 << -100 << 0 << 0;
    }

    void rowCount()
    {
        QFETCH(int, maximum);
        QFETCH(int, minimum);
        QFETCH(int, step);
        QFETCH(int, rows);
        QCOMPARE(GateScale::rowCount(maximum, minimum, step), rows);
    }

    void labelledRows()
    {
        const QList<int> expected{0, 3, 6, 9};
        QList<int> labelled;
        for (int row = 0; row < 10; ++row)
            if (GateScale::rowLabelled(row, 3))
                labelled << row;
        QCOMPARE(labelled, expected);
        QVERIFY(GateScale::rowLabelled(0, 0));
        QVERIFY(!GateScale::rowLabelled(1, 0));
    }

    void dotHeight_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("y");
        QTest::newRow("-135 dB on the bottom row") << -135.0f << 223;
        QTest::newRow("0 dB on the top row") << 0.0f << 43;
        QTest::newRow("between rows") << -67.5f << 133;
        QTest::newRow("+45 dB like -45 dB") << 45.0f << 103;
        QTest::newRow("-45 dB") << -45.0f << 103;
    }

    void dotHeight()
    {
        QFETCH(float, value);
        QFETCH(int, y);
        QCOMPARE(GateScale::dotY(value, 10, 15, 240, 17, 20), double(y));

        Gate_View view;
        pageScale(view);
        view.setPoint(0, value, blue);
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        const QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 40, y, blue, 0);
        // Only one dot: 30 pixels away the middle line shows through.
        QVERIFY(!PixelProbe::near(image.pixelColor(40, y < 150 ? y + 30 : y - 30), blue, 60));
    }

    void noDotsShowOnlyTheScale()
    {
        Gate_View view;
        pageScale(view);
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        const QImage image = PixelProbe::picture(view);
        // The thick middle line, grey on black, where a dot of -135 dB would sit.
        const QColor onLine = image.pixelColor(40, 150);
        QVERIFY2(onLine.red() > 40 && onLine.red() == onLine.green() && onLine.green() == onLine.blue(),
                 PixelProbe::describe(onLine).constData());
        QVERIFY_PIXEL(image, 10, 150, QColor(Qt::black), 0);
        QVERIFY(anyLit(image, QRect(62, 218, 28, 8)));  // label "-135" of row 0
    }

    void firstDisabledRecordEndsTheList()
    {
        Gate_View view;
        pageScale(view);
        view.setPoint(0, -135, blue);
        view.setPoint(1, -105, red);
        view.setPoint(3, -75, magenta);  // record 2 stays disabled
        view.setPoint(31, -45, green);   // outside the table: ignored
        view.setPoint(-1, -45, green);
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        const QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 40, 223, blue, 0);
        QVERIFY_PIXEL(image, 40, 183, red, 0);
        QVERIFY(!PixelProbe::anyNear(image, 40, 143, 3, magenta, 60));
        QVERIFY(!PixelProbe::anyNear(image, 40, 103, 3, green, 60));
    }

    // A hidden dot is not drawn and ends nothing: the ones after it show; a
    // dot shown again shows where it was moved meanwhile.
    void hiddenDotKeepsItsPlace()
    {
        Gate_View view;
        pageScale(view);
        view.setPoint(0, -135, blue);
        view.setPoint(1, -105, red);
        view.setPoint(2, -75, magenta);
        view.setPointVisible(1, false);
        view.setPointVisible(31, false);  // outside the table: ignored
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 40, 223, blue, 0);
        QVERIFY(!PixelProbe::anyNear(image, 40, 183, 3, red, 60));
        QVERIFY_PIXEL(image, 40, 143, magenta, 0);
        view.setPointValue(1, 0);
        view.setPointVisible(1, true);
        image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 40, 43, red, 0);
        QVERIFY(!PixelProbe::anyNear(image, 40, 183, 3, red, 60));
    }

    void laterDotCoversEarlierAndMovesKeepColour()
    {
        Gate_View view;
        pageScale(view);
        view.setPoint(0, -135, blue);
        view.setPoint(1, -135, red);
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        QVERIFY_PIXEL(PixelProbe::picture(view), 40, 223, red, 0);
        view.setPointValue(1, 0);
        const QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 40, 223, blue, 0);
        QVERIFY_PIXEL(image, 40, 43, red, 0);
    }

    void labelsOnEveryNthRow()
    {
        Gate_View view;
        view.setRange(0, -135);
        view.setScaleStep(15, 2);
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        const QImage image = PixelProbe::picture(view);
        // Label boxes span x 60..90 and 5 pixels above and below their row.
        QVERIFY(anyLit(image, QRect(62, 218, 28, 8)));   // row 0
        QVERIFY(!anyLit(image, QRect(62, 198, 28, 10))); // row 1
        QVERIFY(anyLit(image, QRect(62, 178, 28, 8)));   // row 2
    }

    // A step or interval below 1 is ignored: the scale keeps its 15 dB rows.
    void stepBelowOneIsIgnored()
    {
        Gate_View view;
        pageScale(view);
        view.setScaleStep(0, 0);
        view.setScaleStep(-15, -1);
        view.setPoint(0, 0, green);
        QVERIFY(PixelProbe::showAt(view, 100, 240));
        const QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 40, 43, green, 0);
        QVERIFY(anyLit(image, QRect(62, 198, 28, 10)));  // interval 1 still labels row 1
    }
};

QTEST_MAIN(TestGateView)
#include "tst_gate_view.moc"
