/*
 * Checks the compressor curve twice: as numbers from compTransferGeometry, and as pixels of a
 * COMP_VIEW that has been shown and captured. Both halves use the same plot size, so a point
 * proved in the geometry tests can be looked up at the same coordinates in a picture. The picture
 * tests build a new view, set its parameters, show it through PixelProbe and then sample single
 * spots. The last test needs no picture: it sends mouse events to the view and counts its clicked
 * signals.
 */
#include "widgets/comp_view.h"
#include "widgets/comptransfer.h"
#include "widgets/pixelprobe.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// Plot of 301 x 209 pixels: 3 pixels per dB across, 2 per dB down, origin (22, 11).
namespace {
// The expected coordinates below hold for this size only. They follow from x = 22 + 3 * (input +
// 60) and y = 11 + 2 * (30 - output), so -10 dB on the 1:1 line is at (172, 91) and +30 dB at
// (292, 11).
constexpr int plotWidth = 301;
constexpr int plotHeight = 209;
const QColor black(0, 0, 0);
const QColor active(170, 89, 0);
const QColor inactive(125, 125, 125);
const QColor unityDot(49, 181, 115);
const QColor kneeDot(243, 157, 119);
const QColor endDot(199, 144, 185);

// The ratio is the percentage taken off the rise above the knee: 0 keeps the 1:1 line, 100 makes
// it flat. With level -10 and ratio 50, the 40 dB up to the right edge become 20, so the curve
// ends at +10 dB, y 51. The offset is in dB and lifts the curve; a radius of 0 leaves the corner
// sharp.
CompTransferInput plot(double level, double ratio, double offset, int radius = 0)
{
    CompTransferInput in;
    in.width = plotWidth;
    in.height = plotHeight;
    in.level = level;
    in.ratio = ratio;
    in.offset = offset;
    in.kneeRadius = radius;
    return in;
}

// A division by a segment of no length would show here as infinity or NaN.
bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Kept outside the test class because a Qt message handler is a plain function and cannot carry
// state of its own. Set it to 0 before installing the handler.
int warnings = 0;
// While installed it replaces the normal output, so messages of other types are dropped unseen.
void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtWarningMsg)
        ++warnings;
}
} // namespace

class TestCompView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, so the style is set before a view
    // exists.
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // Qt Test pairs this with geometry() by the _data suffix; the column names and types must
    // match the QFETCH calls there.
    void geometry_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("offset");
        QTest::addColumn<QPointF>("knee");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("unity");
        QTest::addColumn<QPointF>("endDot");
        QTest::newRow("half ratio") << -10.0 << 50.0 << 0.0 << QPointF(172, 91) << QPointF(292, 51)
                                    << QPointF(292, 11) << QPointF(292, 51);
        QTest::newRow("1:1 line") << -10.0 << 0.0 << 0.0 << QPointF(172, 91) << QPointF(292, 11) << QPointF(292, 11)
                                  << QPointF(292, 11);
        QTest::newRow("limiter") << -10.0 << 100.0 << 0.0 << QPointF(172, 91) << QPointF(292, 91)
                                 << QPointF(292, 11) << QPointF(292, 91);
        // Lifted by 6 dB = 12 pixels: the unity line meets the top edge at +24 dB input.
        QTest::newRow("lifted") << -10.0 << 50.0 << 6.0 << QPointF(172, 79) << QPointF(292, 39)
                                << QPointF(274, 11) << QPointF(292, 39);
        // Lowered by 6 dB: the unity line leaves through the right edge at +24 dB output.
        QTest::newRow("lowered") << -10.0 << 50.0 << -6.0 << QPointF(172, 103) << QPointF(292, 63)
                                 << QPointF(292, 23) << QPointF(292, 63);
        // Lifted past the top: the end dot goes where the upper segment crosses the top edge.
        QTest::newRow("end above top") << -10.0 << 0.0 << 12.0 << QPointF(172, 67) << QPointF(292, -13)
                                       << QPointF(256, 11) << QPointF(256, 11);
    }

    void geometry()
    {
        QFETCH(double, level);
        QFETCH(double, ratio);
        QFETCH(double, offset);
        const CompTransferGeometry g = compTransferGeometry(plot(level, ratio, offset));
        QCOMPARE(g.start, QPointF(22, 191));
        // Lifting moves points up, towards smaller y, by 2 pixels per dB: an offset of 6 puts the
        // start at y 179, one of -6 at y 203.
        QCOMPARE(g.liftedStart, QPointF(22, 191 - 2 * offset));
        QFETCH(QPointF, knee);
        QFETCH(QPointF, end);
        QFETCH(QPointF, unity);
        QFETCH(QPointF, endDot);
        QCOMPARE(g.liftedKnee, knee);
        QCOMPARE(g.liftedEnd, end);
        QCOMPARE(g.unityDot, unity);
        QCOMPARE(g.endDot, endDot);
        QVERIFY(!g.rounded);
        QCOMPARE(g.clip, QRect(23, 10, 278, 179));
        QCOMPARE(g.dotClip, QRect(23, 3, 278, 179));
    }

    void roundedKneeRunsAlongBothSegments()
    {
        const CompTransferGeometry g = compTransferGeometry(plot(-10, 100, 6, 20));
        QVERIFY(g.rounded);
        // The upper segment is flat: the knee ends 20 pixels right of the knee.
        QCOMPARE(g.kneeOut, QPointF(192, 91));
        QCOMPARE(g.liftedKneeOut, QPointF(192, 79));
        // The vector points from the start of the rounding to the corner, right and up. As y grows
        // downwards its y part is negative, hence a quotient of -1.5 for a rise of 2 pixels per 3.
        const QPointF back = g.knee - g.kneeIn;
        QCOMPARE(std::hypot(back.x(), back.y()), 20.0);
        // Along the 1:1 segment, which rises 2 pixels per 3.
        QVERIFY(std::abs(back.x() / back.y() + 1.5) < 1e-9);
        QCOMPARE(g.liftedKneeIn, g.kneeIn - QPointF(0, 12));
    }

    // A knee at either end of the axis leaves one segment without length:
    // the corner stays sharp instead of dividing by that length.
    void kneeWithoutSegmentStaysSharp_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("ratio");
        QTest::newRow("knee at -60 dB") << -60.0 << 50.0;
        QTest::newRow("knee at +30 dB") << 30.0 << 50.0;
        QTest::newRow("limiter at +30 dB") << 30.0 << 100.0;
    }

    void kneeWithoutSegmentStaysSharp()
    {
        QFETCH(double, level);
        QFETCH(double, ratio);
        const CompTransferGeometry g = compTransferGeometry(plot(level, ratio, 3, 20));
        QVERIFY(!g.rounded);
        for (const QPointF &p : {g.start, g.knee, g.end, g.liftedKnee, g.liftedEnd, g.unityDot, g.endDot})
            QVERIFY(finite(p));

        COMP_VIEW view;
        // The arguments are level, ratio, colour mode, knee radius and offset, the same curve as
        // in the geometry above.
        view.setParams(int(level), int(ratio), 1, 20, 3);
        warnings = 0;
        const QtMessageHandler previous = qInstallMessageHandler(countWarnings);
        const bool shown = PixelProbe::showAt(view, plotWidth, plotHeight);
        const QImage image = PixelProbe::picture(view);
        // The old handler goes back before the checks, since a failing QVERIFY returns from the
        // function at once and would leave the counting handler installed for later tests.
        qInstallMessageHandler(previous);
        QVERIFY(shown);
        QCOMPARE(warnings, 0);
        // The curve is drawn: half-way along the lifted upper segment.
        const QPointF mid = (g.liftedKnee + g.liftedEnd) / 2;
        // At +30 dB knee and end share x 292, so there is no upper segment to sample; at -60 dB it
        // spans the whole width.
        if (mid.x() > g.liftedKnee.x())
            QVERIFY(PixelProbe::anyNear(image, int(mid.x()), int(mid.y()), 1, active, 20));
        else  // knee at +30 dB: the knee dot marks the end of the 1:1 line
            QVERIFY_PIXEL(image, int(g.liftedKnee.x()), int(g.liftedKnee.y()), kneeDot, 2);
    }

    void dotsAndCurve()
    {
        COMP_VIEW view;
        // A colour mode other than 0, here 127, draws the curve in the active colour.
        view.setParams(-10, 50, 127, 0, 0);
        QVERIFY(PixelProbe::showAt(view, plotWidth, plotHeight));
        const QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 172, 91, kneeDot, 2);
        QVERIFY_PIXEL(image, 292, 11, unityDot, 2);
        QVERIFY_PIXEL(image, 292, 51, endDot, 2);
        // On the upper segment, between the grid lines.
        QVERIFY(PixelProbe::anyNear(image, 217, 76, 1, active, 20));
        // The plot field below the curve stays black.
        QVERIFY_PIXEL(image, 217, 120, black, 0);
        // Horizontal grid line of +20 dB.
        QVERIFY(PixelProbe::anyNear(image, 40, 31, 1, QColor(0, 117, 32), 0));
    }

    void colourModeZeroDrawsInactiveColour()
    {
        COMP_VIEW view;
        // Same curve as in dotsAndCurve, so (217, 76) is on the upper segment again: 45 pixels
        // right of the knee and 15 above it, a third of the slope's run.
        view.setParams(-10, 50, 0, 0, 0);
        QVERIFY(PixelProbe::showAt(view, plotWidth, plotHeight));
        const QImage image = PixelProbe::picture(view);
        QVERIFY(PixelProbe::anyNear(image, 217, 76, 1, inactive, 20));
        QVERIFY(!PixelProbe::anyNear(image, 217, 76, 1, active, 60));
    }

    void limiterIsFlatRightOfTheKnee()
    {
        COMP_VIEW view;
        view.setParams(-10, 100, 1, 0, 0);
        QVERIFY(PixelProbe::showAt(view, plotWidth, plotHeight));
        const QImage image = PixelProbe::picture(view);
        QVERIFY(PixelProbe::anyNear(image, 250, 91, 1, active, 10));
        QVERIFY_PIXEL(image, 292, 91, endDot, 2);
        // This spot is on the curve at ratio 50; finding the colour here would mean the ratio had
        // not flattened the segment.
        QVERIFY(!PixelProbe::anyNear(image, 217, 76, 1, active, 60));
    }

    void makeUpGainFillsTheBandBetweenTheCurves()
    {
        COMP_VIEW view;
        // Without an offset the two curves coincide and the band has no height, so the black pixel
        // shows that the later fill comes from the setter.
        view.setParams(-10, 50, 1, 0, 0);
        QVERIFY(PixelProbe::showAt(view, plotWidth, plotHeight));
        // Half-way between the plain (y 141) and the lifted (y 129) 1:1 segment at x 97.
        QVERIFY_PIXEL(PixelProbe::picture(view), 97, 135, black, 0);
        // Despite its name this sets the offset, the last argument of setParams: the knee dot
        // moves up 12 pixels, from y 91 to 79, and the view must repaint without being shown
        // again.
        view.setThreshold(6);
        const QImage image = PixelProbe::picture(view);
        QVERIFY_PIXEL(image, 97, 135, QColor(67, 35, 0), 2);
        QVERIFY_PIXEL(image, 172, 79, kneeDot, 2);
        QVERIFY_PIXEL(image, 274, 11, unityDot, 2);
    }

    void settersBeforeTheFirstResizeAreDrawnByIt()
    {
        COMP_VIEW view;
        // The view has no plot size from the test yet, so the values must be kept until showAt
        // resizes it.
        view.setLevel(-40);  // knee at (82, 151)
        view.setRatio(50);
        view.setKnee(0);
        view.setThreshold(0);
        QVERIFY(PixelProbe::showAt(view, plotWidth, plotHeight));
        QVERIFY_PIXEL(PixelProbe::picture(view), 82, 151, kneeDot, 2);
    }

    // The accepted area is lopsided: from 9 pixels before to 10 pixels after the press on both
    // axes, 91 to 110 for a press at 100.
    void clickNearThePress_data()
    {
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("same place") << QPoint(100, 100) << true;
        QTest::newRow("9 left and above") << QPoint(91, 91) << true;
        QTest::newRow("10 right and below") << QPoint(110, 110) << true;
        QTest::newRow("10 left") << QPoint(90, 100) << false;
        QTest::newRow("10 above") << QPoint(100, 90) << false;
        QTest::newRow("11 right") << QPoint(111, 100) << false;
        QTest::newRow("11 below") << QPoint(100, 111) << false;
    }

    void clickNearThePress()
    {
        QFETCH(QPoint, release);
        QFETCH(bool, clicked);
        COMP_VIEW view;
        view.resize(plotWidth, plotHeight);
        // The spy records only signals emitted after it is connected, so it comes before the mouse
        // events.
        QSignalSpy spy(&view, &COMP_VIEW::clicked);
        PixelProbe::mouse(&view, QEvent::MouseButtonPress, QPointF(100, 100));
        PixelProbe::mouse(&view, QEvent::MouseButtonRelease, release);
        QCOMPARE(spy.count(), clicked ? 1 : 0);
    }
};

QTEST_MAIN(TestCompView)
#include "tst_comp_view.moc"
