#pragma once

// Complex and non-finite maths for evaluating transfer functions on the unit
// circle. NaN, infinities, zeros and whole powers are settled by explicit tests
// before the floating-point library is called, so special inputs give defined
// values and never a trap. No state, no allocation.

#include <limits>

#if defined(__FAST_MATH__)
#error "The response maths rely on IEEE NaN and infinity semantics; do not build with -ffast-math"
#endif

struct ComplexValue
{
    double re = 0.0;
    double im = 0.0;
};

inline constexpr double plusInfinity = std::numeric_limits<double>::infinity();
inline constexpr double minusInfinity = -std::numeric_limits<double>::infinity();
inline constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();

bool is_inf(double x);
bool is_nan(double x);
double safe_hypot(double a, double b);
double safe_atan2(double y, double x);
double safe_pow(double a, double b);

// z = e^z, in place.
void complex_exp(ComplexValue *z);
// out = z^x.
void complex_power(ComplexValue *out, ComplexValue z, double x);
// out = a / b; a zero divisor gives infinities or NaN.
void complex_divide(ComplexValue *out, const ComplexValue *a, const ComplexValue *b);
// out = values[0] + ... + values[n - 1]; for n <= 1 the first value alone,
// so values must hold at least one element.
void complex_sum(ComplexValue *out, const ComplexValue *values, int n);
