/*
 * Evaluates biquad sections at a frequency on the unit circle, by two routes to the same ratio.
 * biquadResponse goes through the complex exponential and power helpers, while SectionEvaluator
 * stores the phasors of one frequency in its constructor and reuses them for each section it is
 * given. A complex result can then go to levelDb or phaseDegrees.
 */
#include "dsp/biquadresponse.h"

#include "dsp/filtersections.h"

#include <cmath>

namespace {
constexpr double pi = 3.141592653589793;
}

ComplexValue biquadResponse(const BiquadCoeffs &c, float f)
{
    const double w = twoPi * double(f) / sectionSampleRate;
    ComplexValue z{0.0, w};
    complex_exp(&z);
    ComplexValue p1, p2;
    complex_power(&p1, z, -1.0);
    complex_power(&p2, z, -2.0);
    // Coefficients need not be scaled to a0 = 1, since a0 enters the denominator sum as it is.
    const ComplexValue num[3] = {{c.b0, 0.0}, {c.b1 * p1.re, c.b1 * p1.im}, {c.b2 * p2.re, c.b2 * p2.im}};
    const ComplexValue den[3] = {{c.a0, 0.0}, {c.a1 * p1.re, c.a1 * p1.im}, {c.a2 * p2.re, c.a2 * p2.im}};
    ComplexValue n, d, h;
    complex_sum(&n, num, 3);
    complex_sum(&d, den, 3);
    complex_divide(&h, &n, &d);
    return h;
}

double levelDb(ComplexValue h)
{
    return 20.0 * std::log10(std::hypot(h.re, h.im));
}

double phaseDegrees(ComplexValue h)
{
    return std::atan2(h.im, h.re) * 180.0 / pi;
}

SectionEvaluator::SectionEvaluator(float f)
{
    const double w = twoPi * double(f) / sectionSampleRate;
    const double c = std::cos(w);
    const double s = std::sin(w);
    // z^-1 and z^-2 on the unit circle; the double angle from the single one
    // (1 - 2 sin^2 keeps its accuracy at low frequencies).
    m_c1 = c;
    m_s1 = -s;
    m_c2 = 1.0 - 2.0 * s * s;
    m_s2 = -2.0 * s * c;
}

void SectionEvaluator::evaluate(const BiquadCoeffs &c, ComplexValue *num, ComplexValue *den) const
{
    *num = {c.b0 + c.b1 * m_c1 + c.b2 * m_c2, c.b1 * m_s1 + c.b2 * m_s2};
    *den = {c.a0 + c.a1 * m_c1 + c.a2 * m_c2, c.a1 * m_s1 + c.a2 * m_s2};
}

ComplexValue SectionEvaluator::response(const BiquadCoeffs &c) const
{
    ComplexValue n, d, h;
    evaluate(c, &n, &d);
    complex_divide(&h, &n, &d);
    return h;
}

double SectionEvaluator::level(const BiquadCoeffs &c) const
{
    ComplexValue n, d;
    evaluate(c, &n, &d);
    // The ratio of squared magnitudes with a factor of 10 equals 20 log10 |H| and needs neither a
    // root nor a complex division.
    return 10.0 * std::log10((n.re * n.re + n.im * n.im) / (d.re * d.re + d.im * d.im));
}
