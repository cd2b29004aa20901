#pragma once

#include "dsp/biquadcoeffs.h"
#include "dsp/complexmath.h"

// Response of one section at f Hz (fs 96000), evaluated with the complex helpers.
ComplexValue biquadResponse(const BiquadCoeffs &c, float f);
// 20 log10 |H|.
double levelDb(ComplexValue h);
// Principal argument of H in degrees.
double phaseDegrees(ComplexValue h);

// Fast evaluation of sections at one frequency: the unit-circle phasors are
// computed once and shared by every section.
class SectionEvaluator
{
public:
    explicit SectionEvaluator(float f);
    // Numerator and denominator of the section at this frequency.
    void evaluate(const BiquadCoeffs &c, ComplexValue *num, ComplexValue *den) const;
    ComplexValue response(const BiquadCoeffs &c) const;
    double level(const BiquadCoeffs &c) const; // dB

private:
    double m_c1, m_s1, m_c2, m_s2; // cos/sin of w and 2w
};
