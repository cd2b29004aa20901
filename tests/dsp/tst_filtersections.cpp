/*
 * Checks the filter coefficients from single biquads up to whole crossover slopes. The expected
 * lists are built with makeBiquad itself through three small helpers, so the slope cases verify
 * which sections are chosen, in what order and at what frequency, while the makeBiquad cases
 * verify the arithmetic. The Bessel cases add the frequency scaling, which differs between low
 * pass and high pass and bends near the top of the audio range.
 */
#include "dsp/filtersections.h"

#include <QtTest>

#include <cmath>

// Lets Qt Test store a SectionList in a data column and fetch it again; without it the column does
// not compile.
Q_DECLARE_METATYPE(SectionList)

namespace {

// Default-constructed coefficients are the pass-through section that fills unused places in a
// list.
const BiquadCoeffs unity{};

// For the Butterworth types, i selects a row of the Q table.
BiquadCoeffs T(bool lp, quint8 i, float f)
{
    return makeBiquad(lp ? SectionType::ButterworthLowPass : SectionType::ButterworthHighPass, f, 0, 0.5f, i);
}
// The default Q of 0.5 is that of two equal first-order sections in series, which the
// Linkwitz-Riley rows below rely on.
BiquadCoeffs Q2(bool lp, float f, float q = 0.5f)
{
    return makeBiquad(lp ? SectionType::LowPassQ : SectionType::HighPassQ, f, 0, q, 0);
}
BiquadCoeffs F1(bool lp, float f)
{
    return makeBiquad(lp ? SectionType::FirstOrderLowPass : SectionType::FirstOrderHighPass, f, 0, 0.5f, 0);
}

} // namespace

class TestFilterSections : public QObject
{
    Q_OBJECT

private slots:
    void unityWhateverTheArguments()
    {
        QCOMPARE(makeBiquad(0, 1234.0f, 12.0f, 3.0f, 7), unity);
        // An unlisted type code must pass the signal through unchanged, whatever frequency and
        // gain come with it.
        QCOMPARE(makeBiquad(17, 1000.0f, 6.0f, 1.0f, 0), unity); // unknown codes
        QCOMPARE(makeBiquad(255, 1000.0f, 6.0f, 1.0f, 0), unity);
    }

    void flatPeakAtZeroGain()
    {
        const BiquadCoeffs c = makeBiquad(SectionType::Peaking, 1000.0f, 0.0f, 2.0f, 0);
        // Equal numerator and denominator cancel to a gain of exactly 1, although the coefficients
        // themselves are not those of unity.
        QCOMPARE(c.b0, c.a0);
        QCOMPARE(c.b1, c.a1);
        QCOMPARE(c.b2, c.a2);
    }

    // Q values under 0.05, NaN included, must act as 0.05. A plain "q < 0.05" test would let NaN
    // through, since comparisons with NaN are false.
    void qFloor_data()
    {
        QTest::addColumn<float>("q");
        QTest::newRow("0.01") << 0.01f;
        QTest::newRow("zero") << 0.0f;
        QTest::newRow("negative") << -2.0f;
        QTest::newRow("NaN") << std::nanf("");
    }
    void qFloor()
    {
        QFETCH(float, q);
        const BiquadCoeffs floor = makeBiquad(SectionType::Peaking, 1000.0f, 6.0f, 0.05f, 0);
        const BiquadCoeffs c = makeBiquad(SectionType::Peaking, 1000.0f, 6.0f, q, 0);
        QCOMPARE(c, floor);
        QVERIFY(std::isfinite(c.a0) && std::isfinite(c.b2));
    }

    void singlePrecisionRounding()
    {
        // The cosine is rounded to single precision: at 1 Hz it is exactly 1.
        const BiquadCoeffs c = makeBiquad(SectionType::LowPassQ, 1.0f, 0.0f, 0.7f, 0);
        // At 96 kHz the cosine for 1 Hz is about 1 - 2e-9, closer to 1 than a float can resolve.
        // So a1 = -2 * 1, and b0, which is proportional to 1 - cos, becomes 0.
        QCOMPARE(c.a1, -2.0);
        QCOMPARE(c.b0, 0.0);
        // A is 10^(6/40) rounded to single precision.
        const BiquadCoeffs p = makeBiquad(SectionType::Peaking, 1000.0f, 6.0f, 1.0f, 0);
        // The angle and then its sine are each rounded to float before the division by 2 * Q, here
        // 2. Keeping them in double would change the last digits.
        const double alpha = double(float(std::sin(double(float(6.283185307179586 * 1000.0 / 96000.0))))) / 2.0;
        QCOMPARE(p.b0, 1.0 + alpha * double(float(std::pow(10.0, 6.0 / 40.0))));
    }

    void sections_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("slope");
        QTest::addColumn<bool>("lowPass");
        QTest::addColumn<SectionList>("expected");
        const float f = 1000.0f;
        // Each second-order section adds 12 dB per octave and a first-order one adds 6, so slope
        // 30 takes two and one. Accepted slopes are padded with unity to four sections.
        for (bool lp : {true, false}) {
            const char *side = lp ? "LP" : "HP";
            QTest::addRow("BW 6 %s", side) << 1 << 6 << lp << SectionList{F1(lp, f), unity, unity, unity};
            QTest::addRow("BW 12 %s", side) << 1 << 12 << lp << SectionList{T(lp, 0, f), unity, unity, unity};
            QTest::addRow("BW 18 %s", side) << 1 << 18 << lp << SectionList{T(lp, 1, f), F1(lp, f), unity, unity};
            // The Butterworth slopes use consecutive table rows: 0 for slope 12, 1 for 18, 2 and 3
            // for 24, and so on up to 12 to 15 for 48.
            QTest::addRow("BW 24 %s", side) << 1 << 24 << lp << SectionList{T(lp, 2, f), T(lp, 3, f), unity, unity};
            QTest::addRow("BW 30 %s", side) << 1 << 30 << lp << SectionList{T(lp, 4, f), T(lp, 5, f), F1(lp, f), unity};
            QTest::addRow("BW 36 %s", side) << 1 << 36 << lp << SectionList{T(lp, 6, f), T(lp, 7, f), T(lp, 8, f), unity};
            QTest::addRow("BW 42 %s", side) << 1 << 42 << lp << SectionList{T(lp, 9, f), T(lp, 10, f), T(lp, 11, f), F1(lp, f)};
            QTest::addRow("BW 48 %s", side) << 1 << 48 << lp << SectionList{T(lp, 12, f), T(lp, 13, f), T(lp, 14, f), T(lp, 15, f)};
            QTest::addRow("LR 12 %s", side) << 3 << 12 << lp << SectionList{Q2(lp, f), unity, unity, unity};
            QTest::addRow("LR 18 %s", side) << 3 << 18 << lp << SectionList{Q2(lp, f), F1(lp, f), unity, unity};
            QTest::addRow("LR 24 %s", side) << 3 << 24 << lp << SectionList{T(lp, 0, f), T(lp, 0, f), unity, unity};
            QTest::addRow("LR 30 %s", side) << 3 << 30 << lp << SectionList{T(lp, 0, f), T(lp, 0, f), F1(lp, f), unity};
            // A Linkwitz-Riley filter is a Butterworth filter applied twice. Slope 36 doubles
            // slope 18: row 1 appears twice, and the two first-order sections merge into one
            // second-order section with Q 0.5.
            QTest::addRow("LR 36 %s", side) << 3 << 36 << lp << SectionList{T(lp, 1, f), T(lp, 1, f), Q2(lp, f), unity};
            QTest::addRow("LR 42 %s", side) << 3 << 42 << lp << SectionList{T(lp, 1, f), T(lp, 1, f), Q2(lp, f), F1(lp, f)};
            QTest::addRow("LR 48 %s", side) << 3 << 48 << lp << SectionList{T(lp, 2, f), T(lp, 3, f), T(lp, 2, f), T(lp, 3, f)};
            // A low pass multiplies the corner by the section's factor and a high pass divides by
            // it. At 1000 Hz the results stay far under 20 kHz, so the squeeze plays no part here.
            const auto bf = [lp, f](float fsf) { return lp ? f * fsf : f / fsf; };
            QTest::addRow("Bessel 12 %s", side) << 2 << 12 << lp
                << SectionList{Q2(lp, bf(1.2754f), 0.5771f), unity, unity, unity};
            QTest::addRow("Bessel 18 %s", side) << 2 << 18 << lp
                << SectionList{Q2(lp, bf(1.4524f), 0.691f), F1(lp, bf(1.327f)), unity, unity};
            QTest::addRow("Bessel 30 %s", side) << 2 << 30 << lp
                << SectionList{Q2(lp, bf(1.7607f), 0.9165f), Q2(lp, bf(1.5611f), 0.5635f), F1(lp, bf(1.5069f)), unity};
            QTest::addRow("Bessel 48 %s", side) << 2 << 48 << lp
                << SectionList{Q2(lp, bf(2.1953f), 1.2258f), Q2(lp, bf(1.9591f), 0.7109f),
                               Q2(lp, bf(1.8378f), 0.5597f), Q2(lp, bf(1.7838f), 0.506f)};
            // Family 0 gives two unity sections and ignores the slope, even 7. An empty list means
            // the combination was refused, so callers must tell the two apart.
            QTest::addRow("off %s", side) << 0 << 24 << lp << SectionList{unity, unity};
            QTest::addRow("off bad slope %s", side) << 0 << 7 << lp << SectionList{unity, unity};
            QTest::addRow("LR 6 %s", side) << 3 << 6 << lp << SectionList{};
            QTest::addRow("Bessel 6 %s", side) << 2 << 6 << lp << SectionList{};
            QTest::addRow("Bessel 54 %s", side) << 2 << 54 << lp << SectionList{};
            QTest::addRow("BW 9 %s", side) << 1 << 9 << lp << SectionList{};
            QTest::addRow("BW 0 %s", side) << 1 << 0 << lp << SectionList{};
            QTest::addRow("BW 54 %s", side) << 1 << 54 << lp << SectionList{};
            QTest::addRow("family 4 %s", side) << 4 << 24 << lp << SectionList{};
        }
    }
    void sections()
    {
        QFETCH(int, family);
        QFETCH(int, slope);
        QFETCH(bool, lowPass);
        QFETCH(SectionList, expected);
        const SectionList got = lowPass ? lowPassSections(quint8(family), quint8(slope), 1000.0f)
                                        : highPassSections(quint8(family), quint8(slope), 1000.0f);
        QCOMPARE(got, expected);
    }

    void linkwitzRiley24IsButterworth12Squared()
    {
        const SectionList bw = lowPassSections(FilterFamily::Butterworth, 12, 2500.0f);
        const SectionList lr = lowPassSections(FilterFamily::LinkwitzRiley, 24, 2500.0f);
        QCOMPARE(lr[0], bw[0]);
        QCOMPARE(lr[1], bw[0]);
        // The first table row holds the square root of 2, the reciprocal of the Butterworth Q of
        // 0.7071.
        QCOMPARE(butterworth2QTable[0], 1.4142135f);
    }

    void besselThresholds_data()
    {
        QTest::addColumn<float>("freq");
        QTest::addColumn<float>("designedAt");
        // The threshold is 20000 / 1.2754 = 15681.36 Hz. 15681 Hz scales to 19999.5 and is kept;
        // 15682 Hz scales to 20000.8 and is squeezed.
        QTest::newRow("below threshold") << 15681.0f << 15681.0f * 1.2754f;
        QTest::newRow("above threshold") << 15682.0f << squeezeAbove20k(15682.0f, 1.2754f);
        QTest::newRow("20 kHz") << 20000.0f << 23500.0f;
    }
    void besselThresholds()
    {
        QFETCH(float, freq);
        QFETCH(float, designedAt);
        const float f = besselLowPassFrequency(freq, 1.2754f);
        QVERIFY2(std::fabs(f - designedAt) <= 0.01f, qPrintable(QString::number(f)));
        QCOMPARE(lowPassSections(FilterFamily::Bessel, 12, freq).first(),
                 makeBiquad(SectionType::LowPassQ, f, 0, 0.5771f, 0));
        QVERIFY(f < 24000.0f);
    }

    // At the threshold the plain product and the squeeze both give 20 kHz, so the design frequency
    // does not jump there. A 20 kHz corner lands on 23500 Hz whatever the factor. The 0.02 Hz
    // margin covers float steps of about 0.002 Hz at this size.
    void besselSqueezeIsContinuous()
    {
        const BesselSection *s = nullptr;
        for (int slope = 12; slope <= 48; slope += 6) {
            const int n = besselSections(slope, &s);
            QVERIFY(n >= 1 && n <= 4);
            for (int i = 0; i < n; ++i) {
                const float threshold = 20000.0f / s[i].fsf;
                QVERIFY(std::fabs(besselLowPassFrequency(threshold, s[i].fsf) - 20000.0f) < 0.02f);
                QVERIFY(std::fabs(squeezeAbove20k(threshold, s[i].fsf) - 20000.0f) < 0.02f);
                QVERIFY(std::fabs(besselLowPassFrequency(20000.0f, s[i].fsf) - 23500.0f) < 0.02f);
            }
        }
        QCOMPARE(besselSections(6, &s), 0);
        // The pointer still held the last table from the loop, so a null here shows that a refused
        // slope resets it.
        QVERIFY(!s);
    }

    void besselHighPassScalesDown()
    {
        const SectionList hp = highPassSections(FilterFamily::Bessel, 48, 20.0f);
        QCOMPARE(hp.size(), 4);
        // The high pass has no lower limit: 20 / 2.1953 = 9.11 Hz is used as it is.
        QCOMPARE(hp[0], makeBiquad(SectionType::HighPassQ, 20.0f / 2.1953f, 0, 1.2258f, 0));
        QVERIFY(std::fabs(20.0f / 2.1953f - 9.11f) < 0.01f);
    }

    void tableIndexOutOfRangeIsSafe()
    {
        // Row 200 is far beyond the last row used above, 15, and must still give finite
        // coefficients.
        const BiquadCoeffs c = makeBiquad(SectionType::ButterworthLowPass, 1000.0f, 0, 0, 200);
        QVERIFY(std::isfinite(c.a0) && std::isfinite(c.b0));
    }
};

QTEST_APPLESS_MAIN(TestFilterSections)
#include "tst_filtersections.moc"
