/*
 * Drives a Chartview off screen with setter calls and synthetic mouse events, and checks the
 * stored parameters, the signals sent and the painted pixels. shown() makes the chart most tests
 * work on; dotCentre() and handleCentre() work out from its geometry and parameters where a dot or
 * a handle must lie, and those points serve both for pressing and for probing colours. A redraw is
 * seen as a new cacheKey() of the frame pixmap. The counters that thin out moves and Q changes are
 * shared by all charts, so init() resets them before each test.
 */
#include "widgets/chartview.h"
#include "widgets/curvetestsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace CurveTest;

namespace {

// Expected pixels in the tests rest on this size: the plot spans x 30 to 630 and y 15 to 345, with
// 5 pixels per dB, so 0 dB lies at y 135.
const QSize chartSize(650, 365);

// count bands spread from 30 Hz, gain 0, Q 1; both crossovers off at the plot's ends.
ChartParams spreadBands(int count)
{
    ChartParams p;
    p.count = count;
    // The count is stored as given, but the loop stops at the arrays' end. Band 30 comes to 30 *
    // 1.25^30, about 24233 Hz, which setParams() lowers to 23500; band 29 is the last one inside
    // the plot, at about 19387 Hz.
    for (int i = 0; i < count && i < chartMaxBands; ++i) {
        p.freq[i] = 30.0f * std::pow(1.25f, float(i));
        p.q[i] = 1.0f;
    }
    p.cutL = 20;
    p.cutH = 20000;
    return p;
}

bool isWhite(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

// The colour of an antialiased one-pixel outline crossing a column near
// `at`: the brightest pixel of the three around it.
QRgb outlineAt(const QImage &image, QPoint at)
{
    // Reads one row above and one below `at` without a bounds check, so the point must lie at
    // least a pixel inside the image.
    QRgb best = image.pixel(at);
    for (int dy : {-1, 1}) {
        const QRgb c = image.pixel(at + QPoint(0, dy));
        if (qGray(c) > qGray(best))
            best = c;
    }
    return best;
}

// Laxer than isWhite(), since an antialiased outline is mixed with what lies under it.
bool whiteOutline(QRgb c)
{
    return qRed(c) > 130 && qGreen(c) > 130 && qBlue(c) > 130;
}

// The low red value is what tells a selected outline from a white one; green and blue pass the
// same bound in both.
bool cyanOutline(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) > 130 && qBlue(c) > 130;
}

} // namespace

class TestChartview : public QObject
{
    Q_OBJECT

    std::unique_ptr<Chartview> chart;

    // Replaces the fixture's chart, so a reference from an earlier call dangles after the next
    // one. The parameters are set before showing, so the first layout already paints the bands.
    Chartview &shown(int bands)
    {
        chart.reset(new Chartview);
        chart->setParams(spreadBands(bands));
        showOffscreen(*chart, chartSize);
        return *chart;
    }

    // The frequency is cut to whole Hz before the logarithm, as the chart does for its dots. Band
    // 3 of spreadBands() has 58.59 Hz, taken as 58: x is ln(58 / 20) * 86.86 + 30 = 122.5, and y
    // is 24 * 5 + 15 = 135 at gain 0.
    QPointF dotCentre(int band) const
    {
        const ChartGeometry &g = chart->geometry();
        const ChartParams &p = chart->params();
        return QPointF((std::log(double(int(p.freq[band]))) - std::log(20.0)) * g.pxPerLn + g.plotLeft,
                       (24.0f - p.gain[band]) * g.pxPerDb + g.plotTop);
    }

    // Side 0 is the high-pass corner, kept in cutL, and side 1 the low-pass corner, kept in cutH.
    // Unlike a dot's frequency, the corner is not cut to whole Hz. Handles sit 30 dB below the top
    // of the scale, at -6 dB.
    QPointF handleCentre(int side) const
    {
        const ChartGeometry &g = chart->geometry();
        const double corner = side == 0 ? chart->params().cutL : chart->params().cutH;
        return QPointF((std::log(corner) - std::log(20.0)) * g.pxPerLn + g.plotLeft, 30.0f * g.pxPerDb + g.plotTop);
    }

    // Three moves: the first two are thinned away.
    void drag(QPoint to, Qt::MouseButtons held)
    {
        // One in three successive counted moves acts, wherever the counter stands. As all three go
        // to the same point, it does not matter which one it is.
        for (int i = 0; i < 3; ++i)
            move(chart.get(), to, held);
    }

private slots:
    // Runs before every test function and every data row; counts left over from an earlier one
    // would shift which call or move acts.
    void init() { Chartview::resetThrottleCounters(); }
    void cleanup() { chart.reset(); }

    void constructionDefaults()
    {
        Chartview c;
        // No band count is set yet, though the selection starts at band 0 and not at -1. The
        // geometry holds -1 until the first layout.
        QCOMPARE(c.getSegNum(), -1);
        QCOMPARE(c.pEQ_N_Value(), 0);
        QVERIFY(c.getPass());
        QVERIFY(c.hpHandleShown && c.lpHandleShown);
        QCOMPARE(c.geometry().widgetWidth, -1.0f);
        QCOMPARE(c.property("param_num").toInt(), -1);
    }

    void oneArgumentQActsOnEveryThirdCall()
    {
        Chartview &c = shown(31);
        c.redrawWithSelection(4);
        QSignalSpy never(&c, &Chartview::valueChange);
        qint64 key = c.framePixmap().cacheKey();
        const float values[] = {1, 2, 3, 4, 5, 6};
        for (int call = 1; call <= 6; ++call) {
            // The overload without an index goes to the selected band, here 4. Calls in between
            // are dropped, not added up: the third call stores 3, the sixth 6. A dropped call does
            // not redraw either.
            c.setvalue_Q(values[call - 1]);
            const bool acted = call % 3 == 0;
            QCOMPARE(c.framePixmap().cacheKey() != key, acted);
            key = c.framePixmap().cacheKey();
            QCOMPARE(c.params().q[4], call < 3 ? 1.0f : call < 6 ? 3.0f : 6.0f);
        }
        QCOMPARE(never.count(), 0);
    }

    void qCounterIsSharedByAllCharts()
    {
        Chartview a;
        Chartview b;
        a.onSelectDot(0);
        b.onSelectDot(0);
        a.setvalue_Q(2.0f);
        a.setvalue_Q(2.0f);
        // The third call counted over both charts, though the first one on b: it acts, while the
        // two on a were dropped and leave its Q at 0.
        b.setvalue_Q(7.0f);
        QCOMPARE(b.params().q[0], 7.0f);
        QCOMPARE(a.params().q[0], 0.0f);
    }

    void setParamsClampsFrequenciesOnly()
    {
        Chartview c;
        // The gain range does not limit setParams(): the -30 below is stored although the range
        // ends at -20.
        c.setGainrange(20, -20);
        ChartParams p = spreadBands(3);
        p.freq[1] = 30000;
        p.gain[2] = -30;
        p.freq[5] = 30000; // not in use: left alone
        c.setParams(p);
        QCOMPARE(c.params().freq[1], 23500.0f);
        QCOMPARE(c.params().gain[2], -30.0f);
        QCOMPARE(c.params().freq[5], 30000.0f);
    }

    void countsAreBounded_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stored");
        QTest::newRow("none yet") << -1 << -1;
        QTest::newRow("negative") << -7 << -1;
        QTest::newRow("all bands") << 31 << 31;
        QTest::newRow("too many") << 40 << 31;
    }
    void countsAreBounded()
    {
        QFETCH(int, count);
        QFETCH(int, stored);
        Chartview &c = shown(5);
        ChartParams p = spreadBands(31);
        p.count = count;
        c.setParams(p);
        QCOMPARE(c.getSegNum(), stored);
        // The property is a second way to set the count and keeps the same bounds: anything below
        // 0 becomes -1, anything above 31 becomes 31.
        c.setProperty("param_num", count);
        QCOMPARE(c.getSegNum(), stored);
        c.grab(); // draws no band beyond the 31 there are
    }

    void resets()
    {
        Chartview c;
        QSignalSpy reset(&c, &Chartview::resetSig);
        ChartParams p = spreadBands(31);
        for (int i = 0; i < 31; ++i)
            p.gain[i] = 5, p.q[i] = 2;
        c.setParams(p);
        c.resetInChart(3);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(c.getSegNum(), 3);
        // The frequencies of all five bands are written although only 3 are in use, whereas gain
        // and Q are reset for the first 3 only.
        const float in[] = {50, 155, 512, 2000, 7508};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(c.params().freq[i], in[i]);
        QCOMPARE(c.params().gain[2], 0.0f);
        QCOMPARE(c.params().q[2], 0.6f);
        QCOMPARE(c.params().gain[3], 5.0f); // beyond num: untouched
        QCOMPARE(c.params().q[4], 2.0f);

        // Here too the frequencies go past the count: index 14 is filled with 10 bands in use,
        // while gain 10 keeps its 5.
        c.resetOutChart(10);
        QCOMPARE(c.getSegNum(), 10);
        QCOMPARE(c.params().freq[6], 620.0f);
        QCOMPARE(c.params().freq[14], 16000.0f);
        QCOMPARE(c.params().gain[9], 0.0f);
        QCOMPARE(c.params().gain[10], 5.0f);

        // With 31 bands the frequencies lie closer together, doubling about every three bands: 316
        // Hz at index 12, 629 Hz at index 15.
        c.resetOutChart(31);
        QCOMPARE(c.getSegNum(), 31);
        QCOMPARE(c.params().freq[12], 316.0f);
        QCOMPARE(c.params().freq[15], 629.0f);
        QCOMPARE(c.params().freq[17], 1001.0f);
        QCOMPARE(c.params().freq[22], 3152.0f);
        QCOMPARE(c.params().q[30], 0.6f);

        c.resetInChart(99); // bounded to the 31 bands there are
        QCOMPARE(c.getSegNum(), 31);
        QCOMPARE(reset.count(), 4);
    }

    // Mind the letters: side 0 of setHLPType() is read back through getType_H() and hpSectionQ,
    // but its order and bypass are kept in orderL and bypassL.
    void crossoverTypes()
    {
        Chartview c;
        c.setHLPType(0, 9, 0); // Bessel, order 2
        QCOMPARE(c.getType_H(), 2);
        QCOMPARE(c.params().orderL, 2.0);
        QCOMPARE(c.response().hpSectionQ[0], 0.339);
        QCOMPARE(c.response().hpSectionQ[3], 0.932);
        QCOMPARE(c.response().hpSectionQ[4], 0.0);

        c.setType_H(3); // stored, the sections stay
        QCOMPARE(c.getType_H(), 3);
        QCOMPARE(c.response().hpSectionQ[0], 0.339);

        // A value outside the table still sets the bypass, and clearing the bypass works out the
        // sections again from the stored family and order. That is when the 3 given to setType_H()
        // reaches the section Qs.
        c.setHLPType(0, 24, 1);
        c.setHLPType(0, 24, 0); // out of the table: family and order kept, bypass cleared
        QCOMPARE(c.params().bypassL, 0);
        QCOMPARE(c.params().orderL, 2.0);
        // The family of setType_H takes effect now: the family 3, order 2 row.
        QCOMPARE(c.getType_H(), 3);
        QCOMPARE(c.response().hpSectionQ[2], 0.593);
        // The family is stored even while bypassed; only the section Qs are zeroed.
        c.setHLPType(1, 16, 1); // bypassed low-pass: no sections
        QCOMPARE(c.getType_L(), 3);
        QCOMPARE(c.response().lpSectionQ[0], 0.0);
    }

    void cutValues()
    {
        Chartview &c = shown(5);
        ChartParams p = spreadBands(5);
        p.cutL = 20.9;
        c.setParams(p);
        // The getter cuts the corner to whole Hz, while the parameters keep the fraction, as the
        // check after the next call shows.
        QCOMPARE(c.getCut_L(), 20);
        const qint64 key = c.framePixmap().cacheKey();
        c.setHLP_VAL(2, 500); // stores nothing, still redraws
        QCOMPARE(c.params().cutL, 20.9);
        QVERIFY(c.framePixmap().cacheKey() != key);
        // Corners are limited to 0 to 23500 Hz, the same upper limit as for band frequencies, and
        // so may lie beyond the plot's 20 kHz edge.
        c.setHLP_VAL(0, 30000);
        QCOMPARE(c.params().cutL, 23500.0);
        c.setHLP_VAL(1, -5);
        QCOMPARE(c.params().cutH, 0.0);
        QCOMPARE(c.getCut_H(), 0);
    }

    void passSignals()
    {
        Chartview c;
        QSignalSpy spy(&c, &Chartview::passChange);
        // passChange is sent on every setPass() call, changed or not: the chart starts with pass
        // on, yet both calls count. setEQPass() changes the same state silently.
        c.setPass(true);
        c.setPass(true);
        c.setEQPass(false); // no signal
        QCOMPARE(spy.count(), 2);
        QVERIFY(!c.getPass());
    }

    void bandIndexesOutsideTheArraysAreIgnored()
    {
        Chartview &c = shown(31);
        const ChartParams before = c.params();
        const qint64 key = c.framePixmap().cacheKey();
        // 31 is the first index past the arrays, whose last one is 30. A refused call must not
        // redraw either, hence the key compared after the loop.
        for (int index : {-1, 31, 100}) {
            c.setvalue_G(index, 5);
            c.setvalue_F(index, 5);
            c.setvalue_Q(index, 5);
            c.setEQ_Value(index, 1, 2, 3);
            QCOMPARE(c.getShelf(index), 0);
        }
        QCOMPARE(c.framePixmap().cacheKey(), key);
        QVERIFY(std::equal(std::begin(before.gain), std::end(before.gain), std::begin(c.params().gain)));
        c.setvalue_G(30, 4);
        QCOMPARE(c.params().gain[30], 4.0f);

        // No band selected, or a handle: no band's Q, no band's type.
        for (int selection : {-1, 100, 200}) {
            // 100 and 200 are the selection values of the two handles. Used as band indexes they
            // would reach far past the 31 entries, so the Q reads as 0 and the type change does
            // nothing.
            c.redrawWithSelection(selection);
            QCOMPARE(c.getCurQ(), 0.0f);
            c.setShilf();
        }
        for (int i = 0; i < 31; ++i)
            QCOMPARE(c.getShelf(i), 0);
        c.redrawWithSelection(7);
        QCOMPARE(c.getCurQ(), 1.0f);
        // Switches the selected band's type between 0 and 127, so a second call restores it.
        c.setShilf();
        QCOMPARE(c.getShelf(7), 127);
        c.setShilf();
        QCOMPARE(c.getShelf(7), 0);
    }

    void bandAndDeqFlags()
    {
        Chartview c;
        c.setDEQPass(false, 2);
        c.setDEQPass(false, 5); // no such band
        c.setDEQPass(false, -1);
        // The flags start as true, so only band 2 may differ after the calls with bad indexes.
        QVERIFY(!c.response().deqPass[2]);
        QVERIFY(c.response().deqPass[0] && c.response().deqPass[4]);
        c.setGainrange(5, 3, -3); // no such band
        c.setGainrange(1, 6, -6);
    }

    void redrawGate()
    {
        Chartview &c = shown(5);
        c.setRedrawEnabled(false);
        const qint64 key = c.framePixmap().cacheKey();
        // While redrawing is off, edits leave the frame as it was, but a selection is still taken.
        // Turning it on again drops that selection, so a caller that needs one must select again
        // afterwards.
        c.setParams(spreadBands(8));
        c.setvalue_G(1, 3);
        QCOMPARE(c.framePixmap().cacheKey(), key);
        c.redrawWithSelection(2);
        QCOMPARE(c.pEQ_N_Value(), 2);
        c.setRedrawEnabled(true); // clears the selection and redraws
        QCOMPARE(c.pEQ_N_Value(), -1);
        QVERIFY(c.framePixmap().cacheKey() != key);
    }

    void editAfterAResizeDrawsAtTheNewSize()
    {
        Chartview &c = shown(8); // the first layout painted the bands layer at 650 x 365
        c.setRedrawEnabled(false);
        c.setRedrawEnabled(true); // no selection now
        c.resize(800, 400);
        // Delivers the resize before the edit. A dot still laid out for 650 x 365 would have its
        // centre at y (24 - 5) * 5 + 15 = 110.
        QCoreApplication::processEvents();
        c.setvalue_G(2, 5); // a foreground redraw over the bands layer
        QCOMPARE(c.framePixmap().size(), QSize(800, 400));
        QCOMPARE(c.dotRect(2).center().y(), double(int(dotCentre(2).y())));
    }

    void dotsAndSelection()
    {
        Chartview &c = shown(8);
        c.setvalue_G(3, 6);
        const QPointF centre = dotCentre(3);
        const int r = c.dotRadius();
        QCOMPARE(r, 15);
        // The rectangle is centred on whole pixels and is 25 wide, narrower than the drawn circle
        // of radius 15.
        QCOMPARE(c.dotRect(3).center(), QPointF(int(centre.x()), int(centre.y())));
        QCOMPARE(c.dotRect(3).width(), qreal(r + 10));
        // The lowest point of the circle, where the outline runs level; outlineAt() can then find
        // it by looking one pixel up and down.
        const QPoint rim(int(std::round(centre.x())), int(std::round(centre.y())) + r);
        QVERIFY(whiteOutline(outlineAt(picture(c), rim)));
        c.redrawWithSelection(3);
        QVERIFY(cyanOutline(outlineAt(picture(c), rim)));
    }

    void tracerOffDrawsNoDots()
    {
        Chartview &c = shown(8);
        // The same pixel is probed on both charts. Finding the outline on the first proves that
        // the probe hits it, so its absence on the second means something.
        const QPoint rim = (dotCentre(3) + QPointF(0, c.dotRadius())).toPoint();
        QVERIFY(whiteOutline(outlineAt(picture(c), rim)));
        Chartview fresh;
        fresh.setTracer(false);
        fresh.setParams(spreadBands(8));
        showOffscreen(fresh, chartSize);
        QVERIFY(!whiteOutline(outlineAt(picture(fresh), rim)));
        QVERIFY(fresh.dotRect(3).isEmpty());
        CurveTest::press(&fresh, dotCentre(3).toPoint());
        // A new chart starts with band 0 selected, so -1 shows that the press arrived and hit
        // nothing.
        QCOMPARE(fresh.pEQ_N_Value(), -1);
    }

    void bandBelowOneHertzHasNoDot()
    {
        Chartview &c = shown(8);
        // Cut to whole Hz, 0.5 becomes 0, whose logarithm is minus infinity: there is no place on
        // the axis for a dot or its label.
        c.setvalue_F(2, 0.5f);
        c.setvalue_F(5, 0.0f);
        QVERIFY(c.dotRect(2).isEmpty());
        QVERIFY(c.dotRect(5).isEmpty());
        QVERIFY(!c.dotRect(4).isEmpty());
        c.redrawWithSelection(2); // its value label is not drawn either
        c.grab();
    }

    void handles()
    {
        Chartview &c = shown(8);
        c.setHLP_VAL(0, 100);
        c.setHLP_VAL(1, 5000);
        const QPointF h = handleCentre(0);
        // Compared without rounding, as the handle's centre keeps its fraction: 100 Hz lies at x
        // ln(5) * 86.86 + 30 = 169.8.
        QCOMPARE(c.handleRect(0).center(), h);
        QCOMPARE(c.handleRect(1).center(), handleCentre(1));
        QCOMPARE(h.y(), 165.0); // the -6 dB level
        const QPoint rim(int(std::round(h.x())), int(std::round(h.y())) + c.dotRadius());
        QVERIFY(whiteOutline(outlineAt(picture(c), rim)));
        c.redrawWithSelection(Chartview::highPassHandle);
        QVERIFY(cyanOutline(outlineAt(picture(c), rim)));

        // Hidden handles are not drawn; a corner of 0 Hz has no handle.
        Chartview hidden;
        hidden.hpHandleShown = false;
        hidden.setParams(spreadBands(8));
        showOffscreen(hidden, chartSize);
        QVERIFY(hidden.handleRect(0).isEmpty());
        QVERIFY(!hidden.handleRect(1).isEmpty());
        ChartParams p = spreadBands(8);
        p.cutH = 0;
        hidden.setParams(p);
        QVERIFY(hidden.handleRect(1).isEmpty());
    }

    void bypassTextOnlyWithMoreThanFiveBands_data()
    {
        QTest::addColumn<int>("bands");
        QTest::addColumn<bool>("text");
        QTest::newRow("31 bands") << 31 << true;
        QTest::newRow("6 bands") << 6 << true;
        QTest::newRow("5 bands") << 5 << false;
    }
    void bypassTextOnlyWithMoreThanFiveBands()
    {
        QFETCH(int, bands);
        QFETCH(bool, text);
        Chartview &c = shown(bands);
        c.setPass(false);
        QVERIFY(!c.getPass());
        const QImage image = picture(c);
        QRect box;
        // The area holds no other white: the 0 dB line is at y 135 and the dots on it end at y
        // 150, while the handles on the plot's edges stay left of x 50 and right of x 600. The
        // text is centred on the plot, whose middle is x (30 + 630) / 2 = 330.
        for (int y = 160; y <= 205; ++y)
            for (int x = 50; x <= 600; ++x)
                if (isWhite(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        QCOMPARE(!box.isNull(), text);
        if (text)
            QVERIFY2(qAbs(box.center().x() - 330) < 6, qPrintable(QString::number(box.center().x())));
    }

    void tinyChartGetsUsableFonts()
    {
        WarningCatcher catcher;
        // The list of caught messages is static and may hold some from before. QFont warns about a
        // size of 0 or less, so the bypass text, a handle and a selected band are all set up to be
        // painted at a size that leaves no room for them.
        WarningCatcher::caught().clear();
        Chartview c;
        c.setParams(spreadBands(31));
        c.setHLP_VAL(0, 100);
        c.setPass(false);
        showOffscreen(c, QSize(120, 20)); // radius 0, pxPerDb below 0
        c.redrawWithSelection(3);
        c.grab();
        QVERIFY2(WarningCatcher::caught().isEmpty(), qPrintable(WarningCatcher::caught().join('\n')));
    }

    void pressSelectsAndReports_data()
    {
        QTest::addColumn<int>("bands");
        QTest::addColumn<bool>("reported");
        QTest::newRow("5 bands") << 5 << true;
        QTest::newRow("31 bands") << 31 << false;
    }
    void pressSelectsAndReports()
    {
        QFETCH(int, bands);
        QFETCH(bool, reported);
        Chartview &c = shown(bands);
        QSignalSpy spy(&c, &Chartview::selectChang);
        press(&c, dotCentre(2).toPoint());
        QCOMPARE(c.pEQ_N_Value(), 2);
        release(&c, dotCentre(2).toPoint());
        press(&c, QPoint(600, 300)); // nothing there
        QCOMPARE(c.pEQ_N_Value(), -1);
        // With 5 bands both presses report, the one that hit nothing with -1, and the release does
        // not. With 31 bands the selection changes without a signal.
        QCOMPARE(spy.count(), reported ? 2 : 0);
        if (reported)
            QCOMPARE(spy.last().at(0).toInt(), -1);
    }

    void hitPriority()
    {
        Chartview &c = shown(8);
        c.setEQ_Value(3, 0, 1, 1000);
        c.setEQ_Value(7, 0, 1, 1000);
        // Both dots lie at 1000 Hz and 0 dB; of overlapping dots the higher band takes the press.
        press(&c, dotCentre(3).toPoint());
        QCOMPARE(c.pEQ_N_Value(), 7);
        // A gain of -6 dB puts the dot at y 165, the level of the handles. The two handles are
        // under half a pixel apart, and the low-pass one wins over both the other handle and the
        // dot.
        c.setEQ_Value(5, -6, 1, 400);
        c.setHLP_VAL(1, 400); // the L handle over band 5's dot
        c.setHLP_VAL(0, 402); // and the H handle too
        press(&c, dotCentre(5).toPoint());
        QCOMPARE(c.pEQ_N_Value(), int(Chartview::lowPassHandle));
        QCOMPARE(c.hitTest(-50, -50), -1);
    }

    void onlyEveryThirdMoveCounts()
    {
        Chartview &c = shown(31);
        QSignalSpy spy(&c, &Chartview::valueChange);
        const QPoint at = dotCentre(4).toPoint();
        press(&c, at);
        move(&c, at + QPoint(0, -20), Qt::LeftButton);
        move(&c, at + QPoint(0, -20), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
        move(&c, at + QPoint(0, -20), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        const GEQ_Param param = spy.last().at(0).value<GEQ_Param>();
        QCOMPARE(param.index, qint16(4));
        QCOMPARE(param.reserved, 0);
        QCOMPARE(param.gain, c.params().gain[4]);
        QCOMPARE(param.q, 1.0f);
        QCOMPARE(param.freq, quint16(c.params().freq[4]));
        // Moving from y 135 to y 115 gives 24 - (115 - 15) / 5 = 4 dB.
        QVERIFY(qAbs(param.gain - (24.0f - (at.y() - 20 - 15.0f) / 5.0f)) < 1e-4);

        // No dragging: nothing counted, nothing applied.
        c.setCandrag(false);
        for (int i = 0; i < 5; ++i)
            move(&c, at, Qt::LeftButton);
        c.setCandrag(true);
        // Had the five moves above been counted, one of these two, or one of those, would have
        // completed a group of three and sent a signal.
        move(&c, at, Qt::LeftButton);
        move(&c, at, Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void moveCounterIsSharedByAllCharts()
    {
        Chartview &c = shown(31);
        Chartview other;
        showOffscreen(other, chartSize);
        QSignalSpy spy(&c, &Chartview::valueChange);
        press(&c, dotCentre(4).toPoint());
        // Moves over a chart with nothing pressed are counted too, so the first move on c is the
        // third and acts.
        move(&other, QPoint(10, 10), Qt::LeftButton);
        move(&other, QPoint(10, 10), Qt::LeftButton);
        move(&c, dotCentre(4).toPoint(), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    void bandDragLimits_data()
    {
        QTest::addColumn<int>("bands");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<float>("freq");
        QTest::addColumn<float>("gain");
        // The pointer is outside the limits on purpose. At y 15 the scale reads 24 dB, held to 12
        // with 31 bands and to 0 with 5; at y 360 it reads -45 dB, held to -30 and -20. Left of x
        // 30 gives 20 Hz, right of x 630 gives 20000 Hz.
        QTest::newRow("31 bands, top left") << 31 << QPoint(10, 15) << 20.0f << 12.0f;
        QTest::newRow("31 bands, bottom right") << 31 << QPoint(640, 360) << 20000.0f << -30.0f;
        QTest::newRow("5 bands, top") << 5 << QPoint(640, 15) << 20000.0f << 0.0f;
        QTest::newRow("5 bands, bottom") << 5 << QPoint(5, 360) << 20.0f << -20.0f;
    }
    void bandDragLimits()
    {
        QFETCH(int, bands);
        QFETCH(QPoint, to);
        QFETCH(float, freq);
        QFETCH(float, gain);
        Chartview &c = shown(bands);
        press(&c, dotCentre(2).toPoint());
        drag(to, Qt::LeftButton);
        QCOMPARE(c.params().freq[2], freq);
        QCOMPARE(c.params().gain[2], gain);
    }

    void bandDragInsideThePlot()
    {
        Chartview &c = shown(31);
        press(&c, dotCentre(2).toPoint());
        drag(QPoint(330, 100), Qt::LeftButton);
        const ChartGeometry &g = c.geometry();
        // Worked out in float with e and ln 20 written as short constants, as the exact comparison
        // below follows a cut to whole Hz: 300 pixels from the edge give 632.46, stored as 632.
        // The gain is 24 - (100 - 15) / 5 = 7.
        const float expected = std::pow(2.71828f, (330 - g.plotLeft) / g.pxPerLn + 2.9957323f);
        QCOMPARE(c.params().freq[2], float(int(expected)));
        QVERIFY(qAbs(c.params().freq[2] - 632.0f) < 2.0f); // the middle of three decades
        QCOMPARE(c.params().gain[2], 7.0f);
    }

    void rightDragSetsQ_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<float>("q");
        // Each pixel is worth 0.1: 1 + 2.5 = 3.5. The Q is held between 0.3 and 15, so 15 pixels
        // to the left, which would give -0.5, end at 0.3.
        QTest::newRow("+25 px") << 25 << 3.5f;
        QTest::newRow("-15 px") << -15 << 0.3f;
        QTest::newRow("+1 px") << 1 << 1.0f;
        QTest::newRow("far right") << 500 << 15.0f;
        QTest::newRow("+3 px, cut to one decimal") << 3 << 1.3f;
    }
    void rightDragSetsQ()
    {
        QFETCH(int, dx);
        QFETCH(float, q);
        Chartview &c = shown(31);
        QSignalSpy spy(&c, &Chartview::valueChange);
        const QPoint at = dotCentre(6).toPoint();
        press(&c, at, Qt::RightButton);
        // The 30 pixels downwards must have no effect: with the right button the gain stays as it
        // was.
        drag(at + QPoint(dx, 30), Qt::RightButton);
        QVERIFY2(qAbs(c.params().q[6] - q) < 1e-5, qPrintable(QString::number(c.params().q[6])));
        QCOMPARE(spy.count(), 1); // even when the Q stays
        QCOMPARE(c.params().gain[6], 0.0f);
    }

    void handleDragsDoNotCross()
    {
        Chartview &c = shown(8);
        c.setHLP_VAL(0, 100);
        c.setHLP_VAL(1, 1000);
        QSignalSpy spy(&c, &Chartview::valueChange);
        press(&c, handleCentre(0).toPoint());
        QCOMPARE(c.pEQ_N_Value(), int(Chartview::highPassHandle));
        // x 500 stands for about 4480 Hz, but the high-pass corner stops at the low-pass corner's
        // 1000 Hz. The signal carries the handle's selection value as its index and a gain of 0.
        drag(QPoint(500, 100), Qt::LeftButton); // past L
        QCOMPARE(c.params().cutL, c.params().cutH);
        QCOMPARE(c.params().cutL, 1000.0);
        QCOMPARE(spy.count(), 1);
        const GEQ_Param param = spy.last().at(0).value<GEQ_Param>();
        QCOMPARE(param.index, qint16(100));
        QCOMPARE(param.freq, quint16(1000));
        QCOMPARE(param.gain, 0.0f);
        drag(QPoint(640, 100), Qt::LeftButton); // beyond the edge: corners equal, nothing
        QCOMPARE(spy.count(), 1);
        drag(QPoint(500, 100), Qt::RightButton); // the right button does nothing on a handle
        QCOMPARE(spy.count(), 1);

        release(&c, QPoint(500, 100));
        // Moves the corners apart again; both were left at 1000 Hz by the first drag.
        c.setHLP_VAL(0, 100);
        press(&c, handleCentre(1).toPoint());
        QCOMPARE(c.pEQ_N_Value(), int(Chartview::lowPassHandle));
        drag(QPoint(640, 100), Qt::LeftButton);
        QCOMPARE(c.params().cutH, 20000.0);
        // A drag that changes no corner sends no signal, so the count stays at 2.
        drag(QPoint(640, 100), Qt::LeftButton); // already at the end
        QCOMPARE(spy.count(), 2);
        drag(QPoint(5, 100), Qt::LeftButton); // left of the plot: 20 Hz, then no crossing
        QCOMPARE(c.params().cutH, 100.0);
        QCOMPARE(spy.count(), 3);
    }

    void dragNeedsAHitAndOneButton()
    {
        Chartview &c = shown(8);
        QSignalSpy spy(&c, &Chartview::valueChange);
        // Three ways for a drag to do nothing: the press hit no dot, two buttons are held at once,
        // or the button was released before the moves came.
        press(&c, QPoint(600, 300));
        drag(QPoint(300, 100), Qt::LeftButton);
        press(&c, dotCentre(1).toPoint());
        drag(QPoint(300, 100), Qt::LeftButton | Qt::RightButton);
        release(&c, QPoint(300, 100));
        drag(QPoint(300, 100), Qt::LeftButton);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_MAIN(TestChartview)
#include "tst_chartview.moc"
