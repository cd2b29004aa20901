/*
 * Drives the FIR view through its public calls, then checks the curve points, the coefficients it
 * returns and the painted pixels. Coefficients come either from a design by parameters or from an
 * import, and the tests follow how one replaces the other. Several cases hold redrawing, change a
 * setting and release it, since the moment of recalculation is part of what is tested. Each test
 * builds its own view, so their order does not matter.
 */
#include "widgets/curvetestsupport.h"
#include "widgets/dfirdrawview.h"

#include <QtTest>

#include <cmath>
#include <vector>

using namespace CurveTest;

namespace {

const QSize viewSize(850, 238);

// Low red with high green and blue leaves out white and grey, whose red is as strong as the rest,
// and still takes darker shades of the curve's colour.
bool isCyan(QRgb c)
{
    return qRed(c) < 90 && qGreen(c) > 120 && qBlue(c) > 120;
}

} // namespace

class TestDFirDrawView : public QObject
{
    Q_OBJECT

private slots:
    void bypassedViewIsFlatAtZero()
    {
        DFirDrawView v;
        showOffscreen(v, viewSize);
        v.setRedrawEnabled(false);
        v.setBypass(true);
        v.setRedrawEnabled(true);
        const FirPlotGeometry &g = v.plotGeometry();
        // A curve of n steps has n + 1 points, both ends included.
        QCOMPARE(v.points().size(), DFirDrawView::curveSteps + 1);
        for (const QPointF &p : v.points())
            QCOMPARE(p.y(), g.y(0));

        const QImage image = picture(v);
        const int zeroRow = int(std::round(g.y(0)));
        int onLine = 0;
        // The line may fall on either of two pixel rows, so a column counts if one of them is
        // cyan. The loop visits plotWidth - 2 columns, and the check after it lets at most 7 of
        // them miss.
        for (int x = g.plotLeft + 2; x < g.plotLeft + g.plotWidth; ++x)
            if (isCyan(image.pixel(x, zeroRow)) || isCyan(image.pixel(x, zeroRow - 1)))
                ++onLine;
        QVERIFY(onLine > g.plotWidth - 10);
        QCOMPARE(countPixels(image, QRect(g.plotLeft, zeroRow + 4, g.plotWidth, 100), isCyan), 0);
        QCOMPARE(countPixels(image, QRect(0, 0, g.plotLeft, viewSize.height()), isCyan), 0);
    }

    void designsWhenReady()
    {
        DFirDrawView v;
        showOffscreen(v, viewSize);
        v.setRedrawEnabled(false);
        // A copy, so it still holds the old curve when the view computes a new one.
        const QVector<QPointF> before = v.points();
        v.setFirParam(12000, 0, 4, 0, 0, 256); // hamming low-pass
        QCOMPARE(v.points(), before); // not recomputed while held
        v.setRedrawEnabled(true);
        QVERIFY(!v.model().imported());
        // Order 256 means 257 coefficients, with the middle one at index 128. For a windowed
        // low-pass that tap is twice the cut-off over the sample rate, so 0.5 corresponds to 12000
        // Hz at 48000 Hz.
        std::vector<double> h(257);
        QCOMPARE(v.getFirData(h.data(), 257), 257);
        QVERIFY(qAbs(h[128] - 0.5) < 1e-6); // the centre tap, from a single-precision cut-off
        // Pass band near 0 dB, stop band far below it.
        const FirPlotGeometry &g = v.plotGeometry();
        QVERIFY(qAbs(v.response(1000)) < 0.1);
        QVERIFY(v.response(20000) < -40);
        bool low = false;
        // Pixel rows grow downwards, so a larger y is a lower level.
        for (const QPointF &p : v.points())
            low = low || p.y() > g.y(-40);
        QVERIFY(low);
    }

    void importedCoefficientsStay()
    {
        DFirDrawView v;
        std::vector<double> h(513, 0.0);
        h[0] = 1.0;
        v.setFirData(h.data(), 513);
        QCOMPARE(v.model().order(), 512);
        QVERIFY(v.model().imported());
        showOffscreen(v, viewSize); // a resize does not redesign them
        // The buffer is longer than the 513 coefficients and filled with 7, so a write past the
        // end shows at index 513.
        std::vector<double> out(600, 7.0);
        QCOMPARE(v.getFirData(out.data(), 600), 513); // only what exists
        QCOMPARE(out[0], 1.0);
        QCOMPARE(out[1], 0.0);
        QCOMPARE(out[513], 7.0);
        // The resize on showing computed this curve, hence its own step count instead of
        // curveSteps.
        QCOMPARE(v.points().size(), DFirDrawView::resizeSteps + 1);
        for (const QPointF &p : v.points()) // a unit impulse: flat at 0 dB
            QVERIFY(qAbs(p.y() - v.plotGeometry().y(0)) < 1e-9);
        // New parameters replace the imported table and clear its flag.
        v.setFirParam(1000, 0, 0, 0, 0, 64);
        QVERIFY(!v.model().imported());
        QCOMPARE(v.model().order(), 64);
    }

    void emptyImportDrawsFlat()
    {
        DFirDrawView v;
        showOffscreen(v, viewSize);
        // A null table with a count above zero must not be read; like the zero count after it, it
        // leaves a flat curve and nothing to copy out.
        v.setFirData(nullptr, 10);
        v.setFirData(nullptr, 0);
        for (const QPointF &p : v.points())
            QCOMPARE(p.y(), v.plotGeometry().y(0));
        double out[4] = {};
        QCOMPARE(v.getFirData(out, 4), 0);
        QCOMPARE(v.getFirData(nullptr, 4), 0);
    }

    // Tables of finite but huge values (a float's largest, as a file or a
    // project may hold) lie hundreds of dB above the axis: the curve runs
    // along the plot's top edge instead of leaving the plot empty.
    void aCurveAboveTheAxisRunsAlongItsTop_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("alternating");
        // The 300 equal values add up to about 1.02e41 at zero frequency, beyond a float's range
        // but not a double's. With alternating signs that peak moves to the top of the frequency
        // range.
        QTest::newRow("the largest float") << double(3.4028234e38f) << false;
        QTest::newRow("plus and minus the largest float") << double(3.4028234e38f) << true;
        QTest::newRow("1e10") << 1e10 << false;
    }
    void aCurveAboveTheAxisRunsAlongItsTop()
    {
        QFETCH(double, value);
        QFETCH(bool, alternating);
        DFirDrawView v;
        showOffscreen(v, viewSize);
        std::vector<double> h(300);
        for (size_t k = 0; k < h.size(); ++k)
            h[k] = alternating && k % 2 ? -value : value;
        v.setFirData(h.data(), int(h.size()));
        const FirPlotGeometry &g = v.plotGeometry();
        int above = 0;
        for (const QPointF &p : v.points()) {
            QVERIFY(!std::isnan(p.y()));
            // Exact equality works because points above the axis are set to this very row, 2
            // pixels below the plot's top.
            if (p.y() == g.plotTop + 2.0)
                ++above;
        }
        // Not every point is asked for, because the response of such a table has zeros between its
        // lobes where the curve may dip.
        QVERIFY2(above > v.points().size() / 2, qPrintable(QString::number(above)));
        const QImage image = picture(v);
        const QRect topEdge(g.plotLeft + 1, g.plotTop + 1, g.plotWidth, 3);
        QVERIFY(countPixels(image, topEdge, isCyan) > g.plotWidth / 2);
        QCOMPARE(countPixels(image, QRect(0, 0, viewSize.width(), g.plotTop + 1), isCyan), 0);
    }

    void minDbRescalesWhateverTheFlag()
    {
        DFirDrawView v;
        showOffscreen(v, viewSize);
        v.setRedrawEnabled(false);
        // The key changes when the pixmap's content is replaced, which shows a repaint although
        // redrawing is still held.
        const qint64 key = v.displayPixmap().cacheKey();
        v.setMinDb(-48);
        QVERIFY(v.displayPixmap().cacheKey() != key);
        // At 208 / 60 pixels per dB, the 48 dB below zero take 166.4 pixels.
        QCOMPARE(v.plotGeometry().pxPerDb, 208.0 / 60.0);
        QCOMPARE(v.plotGeometry().y(-48), 218.0);
    }
};

QTEST_MAIN(TestDFirDrawView)
#include "tst_dfirdrawview.moc"
