/*
 * Checks an equalizer curve view from the outside: setters and synthetic mouse events go in, and
 * stored bands, plot geometry, emitted signals and rendered pixels are compared with what they
 * should give. Most tests start from the shared fixture, which builds a shown view with flat
 * bands, and then change a band or cut before pressing on it. A drag runs in two stages, because a
 * mouse move only schedules a step that a timer carries out, so a test has to wait for that step
 * before it reads values. Expected positions come from the view's own plot geometry rather than
 * from fixed pixels.
 */
#include "widgets/curvetestsupport.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/peqviewconnections.h"
#include "widgets/peqviewpresets.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace CurveTest;

namespace {

// At this size the plot is 1120 x 475 pixels. With a gain axis from 24 to -42 dB that makes 475 /
// 66, about 7.2 pixels per dB, which the pixel distances in the drag tests rest on.
const QSize viewSize(1200, 500);

// The receiving side as the equalizer page declares it.
class EqPageSlots : public QObject
{
    Q_OBJECT
public:
    // Starts at a number no band has, so a received band 2 can't be mistaken for the initial
    // state.
    int num = -1;
    float gain = 0;
    float q = 0;
    uint freq = 0;
    uint lowCut = 0;
    uint highCut = 0;
public slots:
    // The frequency is a uint here while the signal carries a double. That difference is why the
    // connection goes through helper functions instead of the string form of connect.
    void onGQF(int n, float g, float qv, uint f)
    {
        num = n;
        gain = g;
        q = qv;
        freq = f;
    }
    void onsetLcut(uint f) { lowCut = f; }
    void onsetHcut(uint f) { highCut = f; }
};

} // namespace

// Holds the one view that most tests share through the fixture; the others build a local view,
// either to see the defaults or to apply a preset themselves.
class TestDPeqDrawView : public QObject
{
    Q_OBJECT

    std::unique_ptr<DPeqDrawView> view;

    // A shown parametric view with `bands` bands at 0 dB spread over the axis.
    DPeqDrawView &parametric(int bands = 15)
    {
        // Destroys the view of an earlier call, so a reference returned before is dangling after a
        // second call in the same test.
        view.reset(new DPeqDrawView);
        PeqViewPresets::applyParametric(*view);
        // Redraws are held back while the bands are filled in, so that the curves are not redrawn
        // for each band.
        view->setRedrawEnabled(false);
        // The count has to be set before the values, since setGQF drops a band index at or above
        // the count.
        view->setBandCount(bands, 0);
        // Neighbouring bands lie a factor 1.5 apart, which is an even spacing on a logarithmic
        // axis: band 0 at 30 Hz, band 14 at 30 x 1.5^14, about 8757 Hz. Far more bands would run
        // past the 20000 Hz limit.
        for (int i = 0; i < bands; ++i)
            view->setGQF(i, 0.0f, 1.0f, 30.0f * std::pow(1.5f, float(i)), 0, 0, 0);
        view->setRedrawEnabled(true);
        showOffscreen(*view, viewSize);
        return *view;
    }

    // Needs the tracer on: with it off the hit rectangle is empty and its centre says nothing
    // about the dot.
    QPointF dotCentre(int band) const { return view->bandHitRect(band).center(); }

    // A move, and the drag step its timer runs.
    bool step(QPoint to, Qt::MouseButtons held)
    {
        // Gives false when the step is still pending after five seconds, so callers wrap it in
        // QVERIFY. Positions are absolute in the view, not relative to the previous move.
        move(view.get(), to, held);
        return QTest::qWaitFor([this] { return !view->isStepPending(); }, 5000);
    }

private slots:
    // Qt Test calls this after each test function and each data row, also when a check has failed
    // and returned early. Signal spies are locals of the test, so they are gone before the view
    // is.
    void cleanup() { view.reset(); }

    void pageSetUpAndLayout()
    {
        DPeqDrawView &v = parametric();
        const PeqPlotGeometry &g = v.plotGeometry();
        // 1200 pixels less 40 on the left leave 1160; a plot width of 1120 keeps another 40 free
        // on the right.
        QCOMPARE(g.plotLeft, 40);
        QCOMPARE(g.plotWidth, 1120);
        QCOMPARE(g.plotHeight, 475);
        QCOMPARE(v.axes().freqMax, 23500u);
        QCOMPARE(v.bandFreqRange(), qMakePair(20000u, 20u));
        // Band 30 is asked although the view has 15 bands: the limits are kept for the full 31,
        // whatever the count.
        QCOMPARE(v.bandGainMax(30), 20.0f);
        QCOMPARE(v.bandGainMin(0), -40.0f);
        QCOMPARE(v.axes().phaseMax, 24.0f);
        QCOMPARE(v.magnitudeCurve(0).isEmpty(), false);
    }

    void gainLimitsFollowTheAxis()
    {
        DPeqDrawView v;
        v.setGainAxisRange(24, -42);
        // Index -1 sets the limits of the whole row of bands, as the reads of bands 0 and 30 show.
        v.setBandGainRange(20, -40, -1);
        QCOMPARE(v.bandGainMax(0), 20.0f);
        QCOMPARE(v.bandGainMin(30), -40.0f);
        v.setBandGainRange(30, -50, 3); // clamped into the axis
        QCOMPARE(v.bandGainMax(3), 24.0f);
        QCOMPARE(v.bandGainMin(3), -42.0f);
        v.setBandGainRange(5, -5, 31); // no such band
        v.setBandGainRange(5, -5, -2);
        // Band 30 still has its 20 dB, so index 31 did not spill over onto the last band.
        QCOMPARE(v.bandGainMax(30), 20.0f);
        // 10.9 and -10.9 become 10 and -10. Limits already set are pulled in with the axis: band 3
        // falls from 24 to 10, band 0 rises from -40 to -10.
        v.setGainAxisRange(10.9f, -10.9f); // truncated, then the limits follow
        QCOMPARE(v.axes().gainMax, 10);
        QCOMPARE(v.bandGainMax(3), 10.0f);
        QCOMPARE(v.bandGainMin(0), -10.0f);
    }

    void phaseAxisIsSymmetric_data()
    {
        QTest::addColumn<float>("max");
        QTest::addColumn<float>("min");
        QTest::addColumn<float>("range");
        // The limit of smaller magnitude decides and is used on both sides of zero: 30 and -10
        // give +-10, 5 and -30 give +-5.
        QTest::newRow("inside the gain axis") << 24.0f << -24.0f << 24.0f;
        QTest::newRow("maximum beyond the gain axis") << 30.0f << -10.0f << 10.0f;
        QTest::newRow("larger minimum") << 5.0f << -30.0f << 5.0f;
    }
    void phaseAxisIsSymmetric()
    {
        QFETCH(float, max);
        QFETCH(float, min);
        QFETCH(float, range);
        DPeqDrawView v;
        v.setGainAxisRange(24, -42);
        v.setPhaseAxisRange(max, min);
        QCOMPARE(v.axes().phaseMax, range);
        QCOMPARE(v.axes().phaseMin, -range);
    }

    void frequencyAxisClampsTheRanges()
    {
        DPeqDrawView v;
        v.setLcutFreqRange(24000, 10);
        v.setHcutFreqRange(24000, 10);
        v.setBandFreqRange(24000, 5); // the minimum is held at the axis minimum
        QCOMPARE(v.bandFreqRange(), qMakePair(24000u, 10u));
        // Narrowing the axis afterwards also cuts the ranges stored earlier, so 24000 becomes
        // 23500 in the three of them. The pairs read maximum first.
        v.setFreqAxisRange(23500, 10);
        QCOMPARE(v.lcutFreqRange(), qMakePair(23500u, 10u));
        QCOMPARE(v.hcutFreqRange(), qMakePair(23500u, 10u));
        QCOMPARE(v.bandFreqRange(), qMakePair(23500u, 10u));
    }

    void bandValuesAndBoundedIndexes()
    {
        DPeqDrawView v;
        // Writing a band creates the curve set, but with a count of 0 the index 0 is already out
        // of range and the values are dropped.
        v.setGQF(0, 3, 1, 1000, 0, 0, 0); // the set exists now, but has no bands
        QVERIFY(v.curveSet(0));
        QCOMPARE(v.curveSet(0)->bands[0].freq, 0u);
        v.setBandCount(2, 0);
        v.setGQF(1, 3.5f, 0.7f, 999.9f, 2, 0x101, 0);
        const PeqBand &b = v.curveSet(0)->bands[1];
        QCOMPARE(b.freq, 999u);
        QCOMPARE(b.gain, 3.5f);
        QCOMPARE(b.type, quint8(2));
        QCOMPARE(b.bypass, quint8(1)); // low 8 bits
        // Index 2 is the first one past a count of 2. The array itself is longer, which is why its
        // untouched entry can be read back below.
        v.setGQF(2, 1, 1, 1, 0, 0, 0);
        v.setGQF(-1, 1, 1, 1, 0, 0, 0);
        QCOMPARE(v.curveSet(0)->bands[2].freq, 0u);
        // Converting a negative float to an unsigned integer is undefined in C++, so the setter
        // has to catch it first; the result is 0.
        v.setGQF(1, 0, 1, -5.0f, 0, 0, 0); // no undefined conversion
        QCOMPARE(v.curveSet(0)->bands[1].freq, 0u);

        // Counts are bounded to the 31 bands there are.
        v.setBandCount(40, 0);
        QCOMPARE(v.curveSet(0)->count, quint8(31));
        v.setBandCount(-3, 0);
        QCOMPARE(v.curveSet(0)->count, quint8(0));
        v.setBandCount(287, 0); // its low byte would be 31 bands too many
        QCOMPARE(v.curveSet(0)->count, quint8(31));

        // Besides the bands 0 to 30 a selection can be one of two codes outside the band range,
        // 100 and 200.
        for (int index : {0, 30, 100, 200}) {
            v.setCurrentBand(index);
            QCOMPARE(v.currentBand(), index);
        }
        // 356 is 256 + 100: cut to one byte it would pass for the valid code 100, so the range
        // check must come before any narrowing.
        for (int index : {-1, 31, 99, 300, 356}) {
            v.setCurrentBand(index);
            QCOMPARE(v.currentBand(), int(DPeqDrawView::noSelection));
        }
    }

    void dynamicGainsNeedCurvesAndACount()
    {
        DPeqDrawView v;
        // The remaining 27 entries are zero. The array holds 30 gains, so a count of 31 would read
        // past its end if it were accepted.
        const float gains[30] = {-8, -8, -8};
        v.setBandCount(3, 0);
        v.setDeqGains(3, gains); // no curves computed yet
        QCOMPARE(v.deqGain(0), 0.0f);
        PeqViewPresets::applyDynamic(v);
        v.setBandCount(3, 0);
        v.setGQF(0, 6, 1, 100, 0, 0, 0);
        v.setGQF(1, -6, 1, 1000, 0, 0, 0);
        v.setGQF(2, 0, 1, 5000, 0, 0, 0);
        showOffscreen(v, viewSize);
        v.setDeqGains(0, gains);
        v.setDeqGains(31, gains);
        QCOMPARE(v.deqGain(0), 0.0f);
        v.setDeqGains(3, gains);
        // Read before anything is painted: the raw -8 is stored as given, and the next paint will
        // change it.
        QCOMPARE(v.deqGain(0), -8.0f);
        v.grab(); // the gains are clamped between 0 and the band's gain at paint time
        // Band 0 has +6 dB, so -8 is held to the range 0..6 and gives 0. Band 1 has -6 dB, so -8
        // is held to -6..0 and gives -6. Band 2 has 0 dB, which leaves only 0.
        QCOMPARE(v.deqGain(0), 0.0f);
        QCOMPARE(v.deqGain(1), -6.0f);
        QCOMPARE(v.deqGain(2), 0.0f);
        QVERIFY(!v.deqBandCurve(1).isEmpty());
    }

    void readyFlagGatesRedraws()
    {
        DPeqDrawView &v = parametric();
        // A pixmap's cache key changes when it is drawn on or replaced, so comparing keys tells
        // whether a redraw took place without comparing pixels.
        const qint64 before = v.displayPixmap().cacheKey();
        v.setRedrawEnabled(false);
        v.setGQF(0, 12, 1, 1000, 0, 0, 0);
        v.setTracer(false);
        v.setGainTicks({});
        QCOMPARE(v.displayPixmap().cacheKey(), before);
        v.setRedrawEnabled(true);
        QVERIFY(v.displayPixmap().cacheKey() != before);
        const qint64 enabled = v.displayPixmap().cacheKey();
        v.setRedrawEnabled(false);
        v.setPhaseMode(true); // redraws the background whatever the flag
        QVERIFY(v.displayPixmap().cacheKey() != enabled);
    }

    void peakReadsItsGainAtItsCentre()
    {
        DPeqDrawView &v = parametric(1);
        v.setGQF(0, 6, 1, 1000, 0, 0, 0);
        const PeqPlotGeometry &g = v.plotGeometry();
        const QVector<QPointF> curve = v.magnitudeCurve(0);
        // The extra point is what makes the peak exact: a narrow band whose centre falls between
        // two grid points would otherwise be drawn too low.
        QCOMPARE(curve.size(), 602); // 601 grid points and the centre
        bool found = false;
        for (const QPointF &p : curve)
            if (p.x() == g.x(1000)) {
                found = true;
                QVERIFY(qAbs(g.dbAt(p.y()) - 6.0) < 1e-3);
            }
        QVERIFY(found);
        for (const QPointF &p : v.phaseCurve(0)) // phase mode off: flat at 0
            QCOMPARE(p.y(), g.y(0));
    }

    // Three all-pass bands and both crossovers sum to several turns of
    // phase: the curve stays on the phase scale (+-180 degrees, the +-24 dB
    // lines of the page's axes).
    void phaseStaysOnItsScale()
    {
        DPeqDrawView &v = parametric(3);
        for (int i = 0; i < 3; ++i)
            v.setGQF(i, 0, 4, 800 * (i + 1), 4, 0, 0);
        v.setLcut(100, 1, 48, 0, 0);
        v.setHcut(5000, 1, 48, 0, 0);
        v.setPhaseMode(true);
        const PeqPlotGeometry &g = v.plotGeometry();
        const double top = g.y(24.0);
        const double bottom = g.y(-24.0);
        const QVector<QPointF> curve = v.phaseCurve(0);
        QVERIFY(!curve.isEmpty());
        int wraps = 0;
        for (int k = 0; k < curve.size(); ++k) {
            const QPointF &p = curve.at(k);
            // The small margin absorbs rounding for points that lie right on the edge of the
            // scale.
            QVERIFY2(p.y() >= top - 1e-9 && p.y() <= bottom + 1e-9,
                     qPrintable(QString("point %1 at y %2, scale %3..%4").arg(k).arg(p.y()).arg(top).arg(bottom)));
            // A jump of more than half the scale between neighbours counts as a wrap from one edge
            // to the other. The test on k comes first because the first point has no predecessor.
            wraps += k > 0 && std::fabs(p.y() - curve.at(k - 1).y()) > g.halfPhaseScalePx();
        }
        QVERIFY(wraps > 0);  // the case does cross the scale's edge
    }

    void bypassedBandsAndCutsAreFlat()
    {
        DPeqDrawView &v = parametric(3);
        v.setBandCurvesVisible(true);
        // The sixth argument is the bypass. Gain and Q are set well away from neutral, so a band
        // that still took part would bend the curve.
        for (int i = 0; i < 3; ++i)
            v.setGQF(i, 9, 2, 300 * (i + 1), 0, 1, 0);
        v.setLcut(100, 1, 24, 1, 0);
        v.setHcut(5000, 3, 48, 1, 0);
        const double zero = v.plotGeometry().y(0);
        for (const QPointF &p : v.magnitudeCurve(0))
            QCOMPARE(p.y(), zero);
        for (int i = 0; i < 3; ++i)
            for (const QPointF &p : v.bandCurve(i))
                QCOMPARE(p.y(), zero);
    }

    void dotsAndHandlesWhereTheValuesAre()
    {
        DPeqDrawView &v = parametric(2);
        v.setGQF(0, 6, 1, 1000, 0, 0, 0);
        v.setGQF(1, 12, 1, 5000, 3, 0, 0); // first-order all-pass: on the 0 dB line
        v.setLcut(100, 0, 12, 0, 0);
        v.setHcut(0, 0, 12, 0, 0);
        const PeqPlotGeometry &g = v.plotGeometry();
        QCOMPARE(dotCentre(0), QPointF(g.x(1000), float(g.y(6))));
        QCOMPARE(dotCentre(1), QPointF(g.x(5000), float(g.y(0))));
        // A press hits a dot up to 10 pixels away from its centre in each direction.
        QCOMPARE(v.bandHitRect(0).size(), QSizeF(20, 20));
        QCOMPARE(v.lowCutHitRect().center(), QPointF(g.x(100), g.y(0)));
        // A cut-off of 0 Hz has no place on the axis: no handle to hit.
        QVERIFY(v.highCutHitRect().isEmpty());

        // Selected dot and handle are filled green; a point between the
        // marker's number and its edge shows it.
        auto below = [](QPointF c) { return QPoint(int(std::round(c.x())), int(std::round(c.y())) + 7); };
        QVERIFY(!isGreen(picture(v).pixel(below(dotCentre(0)))));
        v.setCurrentBand(0);
        QVERIFY(isGreen(picture(v).pixel(below(dotCentre(0)))));
        QVERIFY(!isGreen(picture(v).pixel(below(v.lowCutHitRect().center()))));
        v.setCurrentBand(DPeqDrawView::lowCutHandle);
        QVERIFY(isGreen(picture(v).pixel(below(v.lowCutHitRect().center()))));
        // Bands and handles share one selection, so choosing a handle takes the mark off the dot.
        QVERIFY(!isGreen(picture(v).pixel(below(dotCentre(0)))));

        // With the tracer off nothing can be hit.
        v.setTracer(false);
        QVERIFY(v.bandHitRect(0).isEmpty());
        QVERIFY(v.lowCutHitRect().isEmpty());
        QVERIFY(!isGreen(picture(v).pixel(below(dotCentre(0)))));
    }

    void bypassTextCentredInThePlot_data()
    {
        QTest::addColumn<bool>("textFlag");
        QTest::addColumn<bool>("eqBypass");
        QTest::newRow("both") << true << true;
        QTest::newRow("flag off") << false << true;
        QTest::newRow("not bypassed") << true << false;
    }
    void bypassTextCentredInThePlot()
    {
        QFETCH(bool, textFlag);
        QFETCH(bool, eqBypass);
        // No bands: the sum curve stays flat on the 0 dB line, and no green dot can be mistaken
        // for the text.
        DPeqDrawView &v = parametric(0);
        v.setBypassTextVisible(textFlag);
        v.setEqBypass(eqBypass, 0);
        const PeqPlotGeometry &g = v.plotGeometry();
        // Below the flat sum curve at 0 dB, down to the bottom of the plot.
        const QRect area(g.plotLeft + 2, int(g.y(0)) + 8, g.plotWidth - 4, int(g.y(-42)) - int(g.y(0)) - 10);
        const QImage image = picture(v);
        // Grows into the bounding box of the green pixels, and stays null when there are none,
        // which the rows without text rely on.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (isGreen(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        if (!(textFlag && eqBypass)) {
            QVERIFY(box.isNull());
            return;
        }
        QVERIFY(box.width() > 200);
        QVERIFY(box.height() > 30);
        const QPointF centre = g.plotRect().center();
        QVERIFY2(qAbs(box.center().x() - centre.x()) < 6, qPrintable(QString::number(box.center().x())));
        // The box covers the inked pixels, not the full line height of the font, so it may sit
        // further off centre vertically than sideways.
        QVERIFY2(qAbs(box.center().y() - centre.y()) < 15, qPrintable(QString::number(box.center().y())));
    }

    void tinyViewGetsUsableFonts()
    {
        DPeqDrawView v;
        PeqViewPresets::applyParametric(v);
        v.setEqBypass(true, 0);
        // Qt warns about a font with a pixel size of 0 or less. The caught messages are a shared
        // list, so it is emptied before the view is first drawn.
        WarningCatcher catcher;
        WarningCatcher::caught().clear();
        showOffscreen(v, QSize(90, 30)); // 12 pixels per dB times 5 / 66 is below 1
        v.grab();
        QVERIFY2(WarningCatcher::caught().isEmpty(), qPrintable(WarningCatcher::caught().join('\n')));
    }

    void bandDragKeepsThePressOffset()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(4, 0, 1, 1000, 0, 0, 0);
        QSignalSpy spy(&v, &DPeqDrawView::sigGQF);
        const QPointF c = dotCentre(4);
        // Pressed 3 pixels beside the centre on purpose: a drag that jumped to the cursor would
        // show up as an error of 3 pixels.
        const QPoint at(int(std::round(c.x())) + 3, int(std::round(c.y())));
        press(&v, at);
        QCOMPARE(v.currentBand(), 4);
        // The press alone already sends the band's values once; the step adds the second signal.
        QCOMPARE(spy.count(), 1);
        QVERIFY(step(at + QPoint(40, -30), Qt::LeftButton));
        QCOMPARE(spy.count(), 2);
        const PeqPlotGeometry &g = v.plotGeometry();
        const PeqBand &b = v.curveSet(0)->bands[4];
        // The stored frequency is a whole number of hertz, hence the tolerance of 1. The gain is
        // not rounded: 30 pixels up are about 4.2 dB.
        QVERIFY(qAbs(double(b.freq) - g.freqAt(c.x() + 40)) <= 1.0);
        QVERIFY(qAbs(b.gain - g.dbAt(c.y() - 30)) < 1e-3);
        const QList<QVariant> last = spy.last();
        QCOMPARE(last.at(0).toInt(), 4);
        QCOMPARE(last.at(1).toFloat(), b.gain);
        QCOMPARE(last.at(3).toDouble(), double(b.freq));
        // The dot follows the cursor: its centre stays 3 pixels left of it.
        QVERIFY(qAbs(dotCentre(4).x() - (at.x() + 40 - 3)) < 1.0);
        release(&v, at + QPoint(40, -30));
        QVERIFY(!v.isPressed());
    }

    void pendingStepRunsAfterRelease()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(2, 0, 1, 1000, 0, 0, 0);
        const QPoint at = dotCentre(2).toPoint();
        press(&v, at);
        move(&v, at + QPoint(0, -40), Qt::LeftButton);
        move(&v, at + QPoint(0, -50), Qt::LeftButton); // coalesced: the latest position counts
        release(&v, at + QPoint(0, -50));
        // The button is up but the scheduled step is not cancelled; otherwise the last part of a
        // quick drag would be lost.
        QVERIFY(!v.isPressed());
        QVERIFY(v.isStepPending());
        QVERIFY(QTest::qWaitFor([&v] { return !v.isStepPending(); }, 5000));
        QVERIFY(qAbs(v.curveSet(0)->bands[2].gain - v.plotGeometry().dbAt(dotCentre(2).y())) < 1e-3);
        // 50 pixels at about 7.2 pixels per dB are close to 6.9 dB; the first move alone would
        // have given about 5.6.
        QVERIFY(qAbs(v.curveSet(0)->bands[2].gain - 50 / v.plotGeometry().pxPerDb) < 0.1);
    }

    void bandDragStopsAtItsLimits()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(2, 0, 1, 1000, 0, 0, 0);
        const QPoint at = dotCentre(2).toPoint();
        press(&v, at);
        QVERIFY(step(QPoint(5000, -3000), Qt::LeftButton));
        // A reference, so the checks after the second step read the new values.
        const PeqBand &b = v.curveSet(0)->bands[2];
        QCOMPARE(b.freq, 20000u);
        QCOMPARE(b.gain, 20.0f);
        QVERIFY(step(QPoint(-5000, 3000), Qt::LeftButton));
        QCOMPARE(b.freq, 20u);
        QCOMPARE(b.gain, -40.0f);
    }

    void rightDragSweepsQ_data()
    {
        QTest::addColumn<float>("startQ");
        QTest::addColumn<int>("dx");
        QTest::addColumn<float>("endQ");
        QTest::addColumn<int>("emits");
        // Q changes by 0.1 for each full 5 pixels: 7 pixels make one step, -12 make two, 4 make
        // none. The press accounts for one of the signals, so a drag without a change of Q stays
        // at 1.
        QTest::newRow("+7 px") << 1.0f << 7 << 1.1f << 2;
        QTest::newRow("-12 px") << 1.0f << -12 << 0.8f << 2;
        // Two steps would give 15.15, held at 15. In the next row one step down from 0.35 would
        // give 0.25, held at 0.3.
        QTest::newRow("ceiling") << 14.95f << 10 << 15.0f << 2;
        QTest::newRow("floor") << 0.35f << -5 << 0.3f << 2;
        QTest::newRow("below a step") << 1.0f << 4 << 1.0f << 1;
    }
    void rightDragSweepsQ()
    {
        QFETCH(float, startQ);
        QFETCH(int, dx);
        QFETCH(float, endQ);
        QFETCH(int, emits);
        DPeqDrawView &v = parametric();
        v.setGQF(6, 3, startQ, 2000, 0, 0, 0);
        QSignalSpy spy(&v, &DPeqDrawView::sigGQF);
        const QPoint at = dotCentre(6).toPoint();
        press(&v, at, Qt::RightButton);
        QVERIFY(step(at + QPoint(dx, 40), Qt::RightButton)); // vertical movement is ignored
        const PeqBand &b = v.curveSet(0)->bands[6];
        QVERIFY2(qAbs(b.q - endQ) < 1e-5, qPrintable(QString::number(b.q)));
        QCOMPARE(b.gain, 3.0f);
        QCOMPARE(b.freq, 2000u);
        QCOMPARE(spy.count(), emits);
    }

    // Q steps land on the tenths the pages store (10 x Q): from 0.3 up to
    // 15, every step gives exactly the float of the next tenth.
    void qStepsStayOnTenths()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(6, 3, 0.3f, 2000, 0, 0, 0);
        const QPoint at = dotCentre(6).toPoint();
        press(&v, at, Qt::RightButton);
        for (int tenth = 4; tenth <= 150; ++tenth) {
            // Measured from the press, where Q is 0.3: tenth 4 needs 5 pixels, tenth 150 needs
            // 735.
            QVERIFY(step(at + QPoint(5 * (tenth - 3), 0), Qt::RightButton));
            const float q = v.curveSet(0)->bands[6].q;
            // Adding 0.1 as a float over and over would drift away from these values, so equality
            // here needs each step to be brought back to a tenth.
            QVERIFY2(q == float(tenth) / 10.0f, qPrintable(QString::number(double(q), 'g', 9)));  // exactly
        }
    }

    void selectionTextNamesTheSelection()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(2, -17.3f, 2.5f, 1234, 0, 0, 0);
        v.setCurrentBand(2);
        // The text counts bands from 1, so index 2 reads as 3.
        QCOMPARE(v.selectionText(), QStringLiteral("3(Gain:-17.3dB Q:2.5 Freq:1234Hz)"));
        // A whole Q keeps its tenths, as the band's field shows it.
        v.setGQF(2, 6.0f, 2.0f, 100, 0, 0, 0);
        QCOMPARE(v.selectionText(), QStringLiteral("3(Gain:6dB Q:2.0 Freq:100Hz)"));
        v.setLcut(80, 1, 12, 0, 0);
        v.setCurrentBand(DPeqDrawView::lowCutHandle);
        QCOMPARE(v.selectionText(), QStringLiteral("L(Freq:80Hz)"));
        v.setCurrentBand(DPeqDrawView::noSelection);
        QVERIFY(v.selectionText().isEmpty());
    }

    void smallRightMovesAccumulate()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(6, 3, 1.0f, 2000, 0, 0, 0);
        const QPoint at = dotCentre(6).toPoint();
        press(&v, at, Qt::RightButton);
        QVERIFY(step(at + QPoint(3, 0), Qt::RightButton));
        QCOMPARE(v.curveSet(0)->bands[6].q, 1.0f);
        // 6 pixels from the press, though only 3 from the previous move: movement too small for a
        // step is kept and counts toward the next one.
        QVERIFY(step(at + QPoint(6, 0), Qt::RightButton));
        QVERIFY(qAbs(v.curveSet(0)->bands[6].q - 1.1f) < 1e-6);
    }

    void hitPriority()
    {
        DPeqDrawView &v = parametric();
        v.setGQF(3, 5, 1, 800, 0, 0, 0);
        v.setGQF(9, 5, 1, 800, 0, 0, 0);
        press(&v, dotCentre(3).toPoint());
        QCOMPARE(v.currentBand(), 9); // the higher band wins
        release(&v, dotCentre(3).toPoint());

        v.setGQF(5, 0, 1, 300, 0, 0, 0);
        // 305 Hz lies less than 3 pixels from the dot at 300 Hz, and both sit on the 0 dB line, so
        // the press falls inside both hit rectangles.
        v.setLcut(305, 1, 12, 0, 0);
        press(&v, dotCentre(5).toPoint());
        QCOMPARE(v.currentBand(), int(DPeqDrawView::lowCutHandle)); // handles win over dots
        release(&v, dotCentre(5).toPoint());

        v.setTracer(false);
        v.setCurrentBand(DPeqDrawView::noSelection);
        press(&v, dotCentre(9).toPoint());
        QCOMPARE(v.currentBand(), int(DPeqDrawView::noSelection));
    }

    void pressOnEmptySpaceKeepsTheSelectedBand()
    {
        DPeqDrawView &v = parametric();
        v.setCurrentBand(3);
        // A copy, not a reference, because the drag below could change the band it is compared
        // with.
        const PeqBand before = v.curveSet(0)->bands[3];
        QSignalSpy spy(&v, &DPeqDrawView::sigGQF);
        // 440 pixels below the top of the plot is about -37 dB, far from the dots and handles
        // around the 0 dB line.
        const QPoint empty(v.plotGeometry().plotLeft + 500, v.plotGeometry().plotTop + 440);
        press(&v, empty);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toInt(), 3);
        QVERIFY(step(empty + QPoint(60, -60), Qt::LeftButton));
        QVERIFY(step(empty + QPoint(120, -90), Qt::LeftButton));
        QCOMPARE(spy.count(), 3); // every step re-emits the unchanged values
        QCOMPARE(v.curveSet(0)->bands[3].freq, before.freq);
        QCOMPARE(v.curveSet(0)->bands[3].gain, before.gain);
    }

    void handleDragMovesTheCut()
    {
        DPeqDrawView &v = parametric();
        v.setLcut(200, 1, 24, 0, 0);
        v.setCurrentBand(DPeqDrawView::lowCutHandle);
        QSignalSpy lcut(&v, &DPeqDrawView::sigLcut);
        QSignalSpy gqf(&v, &DPeqDrawView::sigGQF);
        const QPoint empty(v.plotGeometry().plotLeft + 700, v.plotGeometry().plotTop + 440);
        press(&v, empty); // empty space: the handle stays selected
        QVERIFY(step(empty + QPoint(50, 80), Qt::LeftButton));
        // On a logarithmic axis a distance in pixels is a factor in frequency, so 50 pixels
        // multiply the 200 Hz by e^(50 / pxPerLn). The vertical 80 pixels have no effect.
        const double expected = 200.0 * std::exp(50.0 / v.plotGeometry().pxPerLn);
        QVERIFY(qAbs(v.curveSet(0)->lowCut.freq - expected) <= 1.0);
        // With a handle selected the press sends nothing; this one signal comes from the step.
        QCOMPARE(lcut.count(), 1);
        QCOMPARE(lcut.first().at(0).toFloat(), float(v.curveSet(0)->lowCut.freq));
        QCOMPARE(gqf.count(), 0);

        v.setCurrentBand(DPeqDrawView::highCutHandle);
        v.setHcut(5000, 1, 24, 0, 0);
        QSignalSpy hcut(&v, &DPeqDrawView::sigHcut);
        press(&v, empty);
        QVERIFY(step(empty + QPoint(5000, 0), Qt::LeftButton));
        QCOMPARE(v.curveSet(0)->highCut.freq, 20000u);
        QCOMPARE(hcut.count(), 1);
    }

    void highlightOnlyWhileHeld()
    {
        DPeqDrawView &v = parametric();
        v.setBandCurvesVisible(true);
        v.setGQF(7, 12, 1, 1000, 0, 0, 0);
        const QPoint at = dotCentre(7).toPoint();
        // Inside the band's area, between the dot and the 0 dB line, off the grid lines.
        const QPoint inside(at.x() + 8, int(at.y() + 0.6 * (v.plotGeometry().y(0) - at.y())));
        auto reddish = [](QRgb c) { return qRed(c) > 60 && qGreen(c) < 40; };
        press(&v, at);
        QVERIFY(step(at, Qt::LeftButton));
        QVERIFY(v.isPressed());
        QVERIFY(reddish(picture(v).pixel(inside)));
        release(&v, at);
        QVERIFY(!reddish(picture(v).pixel(inside)));
    }

    void pressWithoutACurveSetDoesNothing()
    {
        DPeqDrawView v;
        showOffscreen(v, viewSize);
        QSignalSpy spy(&v, &DPeqDrawView::sigGQF);
        press(&v, QPoint(10, 10));
        QVERIFY(!v.isPressed());
        move(&v, QPoint(50, 50), Qt::LeftButton);
        // Waiting for a pending step to end would return at once here and prove nothing, so the
        // test lets three timer intervals go by.
        QTest::qWait(3 * DPeqDrawView::dragIntervalMs);
        QCOMPARE(spy.count(), 0);
        // Unlike the setters, a press must not create a curve set.
        QVERIFY(!v.curveSet(0));
    }

    void resizeRelaysOutAndSignals()
    {
        DPeqDrawView &v = parametric();
        QSignalSpy spy(&v, &DPeqDrawView::sigSizeChange);
        const qint64 before = v.displayPixmap().cacheKey();
        for (const QSize &size : {QSize(640, 240), QSize(700, 260), QSize(760, 280), QSize(800, 300)})
            v.resize(size);
        QCOMPARE(spy.count(), 4);
        // The geometry follows each resize at once, 800 - 80 = 720, while the pixmap keeps its old
        // content and size until the next paint.
        QCOMPARE(v.plotGeometry().plotWidth, 720);
        QCOMPARE(v.displayPixmap().cacheKey(), before); // drawn once, when painted
        v.grab();
        QCOMPARE(v.displayPixmap().size(), QSize(800, 300));
    }

    void pageSlotsWithOtherTypesReceiveTheEdits()
    {
        DPeqDrawView v;
        EqPageSlots page;
        PeqViewConnections::connectBandEdits(&v, &page);
        PeqViewConnections::connectCutEdits(&v, &page);
        // The signal is emitted directly, without a drag, so only the connection is tested. The
        // fraction is cut off on the way to the uint: 999.9 arrives as 999.
        emit v.sigGQF(2, -3.5f, 0.7f, 999.9);
        QCOMPARE(page.num, 2);
        QCOMPARE(page.gain, -3.5f);
        QCOMPARE(page.q, 0.7f);
        QCOMPARE(page.freq, 999u);
        emit v.sigLcut(120.6f);
        emit v.sigHcut(15000.0f);
        QCOMPARE(page.lowCut, 120u);
        QCOMPARE(page.highCut, 15000u);

        // The string form refuses the pair at run time.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Incompatible sender/receiver arguments"));
        // String connections need matching argument types and do not convert double to uint, so
        // connect returns an invalid connection and prints the warning that is expected above.
        QVERIFY(!QObject::connect(&v, SIGNAL(sigGQF(int, float, float, double)), &page,
                                  SLOT(onGQF(int, float, float, uint))));
    }
};

QTEST_MAIN(TestDPeqDrawView)
#include "tst_dpeqdrawview.moc"
