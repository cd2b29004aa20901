/*
 * Pins down how the real and complex helpers behave at the edges of double arithmetic: NaN,
 * infinities, zeros and values whose squares overflow. The real functions run from tables and are
 * compared through same(), which lets NaN match NaN. The complex functions write through a
 * pointer, and complex_exp also takes its input from there, so its cases reload the value before
 * each call. The IEEE check on the constants underpins the rest, since the other cases use those
 * constants as inputs and expected results.
 */
#include "dsp/complexmath.h"

#include <QtTest>

#include <cmath>

namespace {
constexpr double pi = 3.141592653589793;
constexpr double inf = plusInfinity;
const double NaN = quietNaN;

// NaN never equals itself under ==, so two NaNs are matched explicitly. Other values must be equal
// to the last bit, except that 0.0 and -0.0 count as the same.
bool same(double a, double b)
{
    return (is_nan(a) && is_nan(b)) || a == b;
}
} // namespace

class TestComplexMath : public QObject
{
    Q_OBJECT

private slots:
    void constantsAreIeee()
    {
        // Fails when built with fast-math style assumptions.
        QVERIFY(is_nan(quietNaN));
        QVERIFY(!is_nan(1.0));
        QVERIFY(is_inf(plusInfinity) && is_inf(minusInfinity));
        // 1e308 is close to the largest double but still finite, so it must not be classed as
        // infinite.
        QVERIFY(!is_inf(quietNaN) && !is_inf(1e308));
        QVERIFY(plusInfinity > 1e308 && minusInfinity < -1e308);
    }

    void safeHypot_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("3 4") << 3.0 << 4.0 << 5.0;
        QTest::newRow("4 3") << 4.0 << 3.0 << 5.0;
        QTest::newRow("equal") << 2.0 << 2.0 << 2.0 * 1.4142135623730951;
        QTest::newRow("zeros") << 0.0 << 0.0 << 0.0;
        QTest::newRow("NaN first") << NaN << 1.0 << NaN;
        QTest::newRow("NaN second") << 1.0 << NaN << NaN;
        // Squaring 1e300 would give 1e600, which overflows to infinity; the function has to scale
        // before it squares.
        QTest::newRow("no overflow") << 1e300 << 1e300 << 1e300 * 1.4142135623730951;
        QTest::newRow("negative") << -3.0 << -4.0 << 5.0;
    }
    void safeHypot()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, expected);
        QVERIFY2(same(safe_hypot(a, b), expected), qPrintable(QString::number(safe_hypot(a, b))));
    }

    void safeAtan2_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("expected");
        QTest::newRow("up") << 1.0 << 0.0 << pi / 2;
        QTest::newRow("down") << -1.0 << 0.0 << -pi / 2;
        // The origin has no angle; the agreed result is 0.
        QTest::newRow("origin") << 0.0 << 0.0 << 0.0;
        // With both arguments infinite the result is the diagonal of the quadrant: 3 pi / 4 for y
        // = inf, x = -inf.
        QTest::newRow("inf -inf") << inf << -inf << 3 * pi / 4;
        QTest::newRow("-inf inf") << -inf << inf << -pi / 4;
        QTest::newRow("NaN") << NaN << 1.0 << NaN;
        QTest::newRow("plain") << 1.0 << 1.0 << pi / 4;
    }
    void safeAtan2()
    {
        QFETCH(double, y);
        QFETCH(double, x);
        QFETCH(double, expected);
        const double r = safe_atan2(y, x);
        // A NaN expectation can pass only through same(), because the difference test is false for
        // NaN.
        QVERIFY2(same(r, expected) || std::fabs(r - expected) < 1e-15, qPrintable(QString::number(r)));
    }

    void safePow_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("expected");
        QTest::newRow("half to inf") << 0.5 << inf << 0.0;
        QTest::newRow("two to inf") << 2.0 << inf << inf;
        QTest::newRow("half to -inf") << 0.5 << -inf << inf;
        QTest::newRow("minus one to inf") << -1.0 << inf << 1.0;
        // A negative base has a real power only for whole exponents, and 1.0 / 3.0 is not whole,
        // so the result is NaN and not -2.
        QTest::newRow("cube root of negative") << -8.0 << 1.0 / 3.0 << NaN;
        QTest::newRow("negative integer power") << -2.0 << 3.0 << -8.0;
        QTest::newRow("zero power of inf") << inf << 0.0 << 1.0;
        QTest::newRow("zero power of zero") << 0.0 << 0.0 << 1.0;
        // This differs from std::pow, which returns 1 for NaN to the power 0; here NaN is passed
        // on, while infinity to the power 0 still gives 1.
        QTest::newRow("NaN power zero") << NaN << 0.0 << NaN;
        QTest::newRow("reciprocal") << 4.0 << -1.0 << 0.25;
        QTest::newRow("square") << -3.0 << 2.0 << 9.0;
        QTest::newRow("sqrt") << 9.0 << 0.5 << 3.0;
        QTest::newRow("sqrt negative") << -9.0 << 0.5 << NaN;
    }
    void safePow()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, expected);
        QVERIFY2(same(safe_pow(a, b), expected), qPrintable(QString::number(safe_pow(a, b))));
    }

    void complexPower_data()
    {
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("outRe");
        QTest::addColumn<double>("outIm");
        QTest::addColumn<double>("tolerance"); // 0: exact
        // (2j)^3 is 8 * j^3 = -8j. A purely imaginary base with a whole exponent must give a true
        // zero in the other part, with no rounding residue from a sine or cosine.
        QTest::newRow("(2j)^3") << 0.0 << 2.0 << 3.0 << 0.0 << -8.0 << 0.0;
        QTest::newRow("j^2") << 0.0 << 1.0 << 2.0 << -1.0 << 0.0 << 0.0;
        QTest::newRow("j^-1") << 0.0 << 1.0 << -1.0 << 0.0 << -1.0 << 0.0;
        QTest::newRow("z^0") << 0.3 << -0.7 << 0.0 << 1.0 << 0.0 << 0.0;
        // The tolerance is needed because pi / 2 is not exact in a double, so its cosine comes out
        // near 6e-17 instead of 0.
        QTest::newRow("sqrt(-1)") << -1.0 << 0.0 << 0.5 << 0.0 << 1.0 << 1e-15;
        QTest::newRow("real positive") << 4.0 << 0.0 << 0.5 << 2.0 << 0.0 << 0.0;
        QTest::newRow("(-1)^inf") << -1.0 << 0.0 << inf << 1.0 << 0.0 << 0.0;
        QTest::newRow("(1+j)^2") << 1.0 << 1.0 << 2.0 << 0.0 << 2.0 << 1e-15;
        QTest::newRow("huge parts") << 1e308 << 1e308 << 1.0 << 1e308 << 1e308 << 1e296; // exp(log) amplifies by ~700
    }
    void complexPower()
    {
        QFETCH(double, re);
        QFETCH(double, im);
        QFETCH(double, x);
        QFETCH(double, outRe);
        QFETCH(double, outIm);
        QFETCH(double, tolerance);
        ComplexValue r;
        complex_power(&r, {re, im}, x);
        // QCOMPARE works with a relative margin, which shrinks to nothing when the expected part
        // is 0, so rows with tolerance 0 demand a real zero there.
        if (tolerance == 0.0) {
            QCOMPARE(r.re, outRe);
            QCOMPARE(r.im, outIm);
        } else {
            QVERIFY2(std::fabs(r.re - outRe) <= tolerance && std::fabs(r.im - outIm) <= tolerance,
                     qPrintable(QString("%1 %2").arg(r.re).arg(r.im)));
        }
    }

    void complexPowerNaNReal()
    {
        ComplexValue r;
        complex_power(&r, {NaN, 0.0}, 2.0);
        QVERIFY(is_nan(r.re));
    }

    void complexExp()
    {
        ComplexValue z{0.0, pi};
        complex_exp(&z);
        QVERIFY(std::fabs(z.re + 1.0) < 1e-15 && std::fabs(z.im) < 1e-15);
        z = {1.0, 0.0};
        complex_exp(&z);
        QCOMPARE(z.re, std::exp(1.0));
        QCOMPARE(z.im, 0.0);
        // Computed directly, e^-inf * cos(inf) would be 0 * NaN = NaN; the vanished magnitude must
        // win and give 0 in both parts.
        z = {minusInfinity, inf};
        complex_exp(&z);
        QCOMPARE(z.re, 0.0);
        QCOMPARE(z.im, 0.0);
        // Halving the exponent keeps a large real part finite where e^re alone overflows.
        z = {709.9, 0.5};
        // e^709.9 is about 2.02e308, above the double limit near 1.80e308, but multiplied by
        // cos(0.5) = 0.878 it is about 1.77e308, which fits.
        complex_exp(&z);
        QVERIFY(std::isfinite(z.re) && std::isfinite(z.im));
    }

    void complexDivideAndSum()
    {
        const ComplexValue a{1.0, 2.0}, b{3.0, -4.0};
        ComplexValue q;
        // (1 + 2j)(3 + 4j) / 25 = (-5 + 10j) / 25 = -0.2 + 0.4j.
        complex_divide(&q, &a, &b);
        QVERIFY(std::fabs(q.re - (-0.2)) < 1e-16 && std::fabs(q.im - 0.4) < 1e-16);
        const ComplexValue zero{0.0, 0.0};
        complex_divide(&q, &a, &zero);
        QVERIFY(!std::isfinite(q.re) && !std::isfinite(q.im));

        const ComplexValue values[3] = {{1.0, 1.0}, {2.0, -3.0}, {0.5, 0.25}};
        ComplexValue s;
        complex_sum(&s, values, 3);
        QCOMPARE(s.re, 3.5);
        QCOMPARE(s.im, -1.75);
        // A count of 0 still yields the first value, so the array must hold at least one element
        // even then.
        complex_sum(&s, values, 0);
        QCOMPARE(s.re, 1.0);
        QCOMPARE(s.im, 1.0);
    }
};

QTEST_APPLESS_MAIN(TestComplexMath)
#include "tst_complexmath.moc"
