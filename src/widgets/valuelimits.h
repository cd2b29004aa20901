#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// Clamping as the views do it: above the maximum gives the maximum, else
// below the minimum the minimum (NaN stays NaN).
template <typename T>
T clampedInto(T value, T min, T max)
{
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

// Truncation toward zero into an integer type, defined for every input:
// NaN gives 0 and values beyond the type's range give its nearest end
// (a plain cast is undefined there).
template <typename Int>
Int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    if (value <= lo)
        return std::numeric_limits<Int>::min();
    if (value >= hi)
        return std::numeric_limits<Int>::max();
    return Int(value);
}
