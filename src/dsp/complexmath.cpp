/*
 * Provides real and complex arithmetic with fixed results for special inputs. complex_power sorts
 * its argument into real, purely imaginary and general cases; the first and second lean on
 * safe_pow where they can, and the general one takes the logarithm of the modulus and the angle,
 * scales both by the exponent and rebuilds the value through polar.
 */
#include "dsp/complexmath.h"

#include <cmath>

namespace {
constexpr double sqrt2 = 1.4142135623730951;
constexpr double pi = 3.141592653589793;
constexpr double ln2 = 0.6931471805599453;
constexpr double hugePart = 8.988465674311579e307; // above this, squaring overflows

// e^o at angle t, with the exponent halved so that it stays finite longer.
ComplexValue polar(double o, double t)
{
    if (t == 0.0)
        return {std::exp(o), 0.0};
    // Settles the limit as 0, since the cosine of an infinite angle is NaN.
    if (is_inf(t) && is_inf(o) && o < 0.0)
        return {0.0, 0.0};
    const double h = std::exp(o / 2.0);
    // The multiplication order matters: at o = 710, e^o alone overflows, but with cos(t) = 0.5 the
    // product stays finite at about 1.1e308.
    return {h * (std::cos(t) * h), h * (h * std::sin(t))};
}
} // namespace

bool is_inf(double x)
{
    return x == plusInfinity || x == minusInfinity;
}

bool is_nan(double x)
{
    return x != x;
}

double safe_hypot(double a, double b)
{
    const double y = std::fabs(b);
    const double x = std::fabs(a);
    // Dividing the smaller by the larger keeps the square at most 1: 3e200 and 4e200 give r = 0.75
    // and 4e200 * 1.25 = 5e200.
    if (y > x) {
        const double r = a / b;
        return y * std::sqrt(r * r + 1.0);
    }
    if (y < x) {
        const double r = b / a;
        return x * std::sqrt(r * r + 1.0);
    }
    // Reached when the magnitudes are equal or one is NaN; a NaN in a is carried by the product
    // below.
    if (is_nan(y))
        return y;
    return x * sqrt2;
}

double safe_atan2(double y, double x)
{
    if (is_nan(y) || is_nan(x))
        return quietNaN;
    if (is_inf(y) && is_inf(x))
        return std::atan2(y > 0.0 ? 1.0 : -1.0, x > 0.0 ? 1.0 : -1.0);
    if (x == 0.0) {
        if (y > 0.0)
            return pi / 2.0;
        if (y < 0.0)
            return -pi / 2.0;
        // Both parts zero give 0 whatever their signs, where std::atan2(0.0, -0.0) gives pi.
        return 0.0;
    }
    return std::atan2(y, x);
}

double safe_pow(double a, double b)
{
    // Comes first so that NaN always wins; std::pow gives 1 for a NaN base with exponent 0.
    if (is_nan(a) || is_nan(b))
        return quietNaN;
    if (is_inf(b)) {
        const double m = std::fabs(a);
        if (m == 1.0)
            return 1.0;
        if ((m > 1.0 && b > 0.0) || (m < 1.0 && b < 0.0))
            return plusInfinity;
        return 0.0;
    }
    if (b == 0.0)
        return 1.0;
    if (b == 1.0)
        return a;
    if (b == -1.0)
        return 1.0 / a;
    if (b == 2.0)
        return a * a;
    if (b == 0.5)
        return a >= 0.0 ? std::sqrt(a) : quietNaN;
    if (a < 0.0 && b > std::floor(b))
        return quietNaN;
    return std::pow(a, b);
}

void complex_exp(ComplexValue *z)
{
    // An exact zero here keeps the imaginary part 0 even if the exponential is infinite, where
    // infinity times 0 would be NaN.
    if (z->im == 0.0) {
        *z = {std::exp(z->re), 0.0};
        return;
    }
    if (is_inf(z->im) && z->re == minusInfinity) {
        *z = {0.0, 0.0};
        return;
    }
    const double c = std::exp(z->re / 2.0);
    *z = {c * (std::cos(z->im) * c), c * (c * std::sin(z->im))};
}

void complex_power(ComplexValue *out, ComplexValue z, double x)
{
    if (z.im == 0.0 && z.re >= 0.0) {
        *out = {safe_pow(z.re, x), 0.0};
        return;
    }
    if (z.im == 0.0 && z.re < 0.0) {
        if (is_inf(x) && std::fabs(z.re) == 1.0) {
            *out = {1.0, 0.0};
            return;
        }
        *out = polar(x * std::log(std::fabs(z.re)), x * pi);
        return;
    }
    // For z = iy and whole x, z^x = y^x * i^x, and i^x depends only on x modulo 4. With x = -1 the
    // remainder becomes 3 and the result is {0, -1/y}, free of rounding from sine and cosine.
    if (z.re == 0.0 && !is_nan(z.im) && x == std::floor(x)) {
        const double l = safe_pow(z.im, x);
        // Must return before the switch: fmod of an infinity is NaN, which cannot be converted to
        // int.
        if (is_inf(x)) {
            *out = {l, 0.0};
            return;
        }
        double q = std::fmod(x, 4.0);
        if (q < 0.0)
            q += 4.0;
        switch (int(q)) {
        case 0: *out = {l, 0.0}; break;
        case 1: *out = {0.0, l}; break;
        case 2: *out = {-l, 0.0}; break;
        default: *out = {0.0, -l}; break;
        }
        return;
    }
    double u;
    // Halving both parts keeps the modulus finite, and adding ln 2 restores its logarithm.
    if (std::fabs(z.re) > hugePart || std::fabs(z.im) > hugePart)
        u = std::log(safe_hypot(z.re / 2.0, z.im / 2.0)) + ln2;
    else
        u = std::log(safe_hypot(z.re, z.im));
    const double v = safe_atan2(z.im, z.re);
    *out = polar(x * u, x * v);
}

void complex_divide(ComplexValue *out, const ComplexValue *a, const ComplexValue *b)
{
    const double e = b->re * b->re + b->im * b->im;
    // Computed in full before the store, so out may be the same object as a or b.
    const ComplexValue r{(a->re * b->re + a->im * b->im) / e, (b->re * a->im - a->re * b->im) / e};
    *out = r;
}

void complex_sum(ComplexValue *out, const ComplexValue *values, int n)
{
    ComplexValue s = values[0];
    for (int i = 1; i < n; ++i) {
        s.re += values[i].re;
        s.im += values[i].im;
    }
    *out = s;
}
