#pragma once

#include <QList>

// One second-order section, H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2).
// Not normalised: a0 is generally not 1.
struct BiquadCoeffs
{
    double a0 = 1.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
};

inline bool operator==(const BiquadCoeffs &x, const BiquadCoeffs &y)
{
    return x.a0 == y.a0 && x.a1 == y.a1 && x.a2 == y.a2
        && x.b0 == y.b0 && x.b1 == y.b1 && x.b2 == y.b2;
}
inline bool operator!=(const BiquadCoeffs &x, const BiquadCoeffs &y) { return !(x == y); }

// A cascade: the response is the product of the sections' responses.
using SectionList = QList<BiquadCoeffs>;

// Section type codes understood by makeBiquad().
namespace SectionType {
enum : quint8 {
    Unity = 0,
    Peaking = 1,
    LowShelf = 2,
    HighShelf = 3,
    LowPassQ = 4,
    HighPassQ = 5,
    ButterworthLowPass = 6,
    ButterworthHighPass = 7,
    BesselLowPass2 = 8,
    BesselHighPass2 = 9,
    FirstOrderHighPass = 10,
    FirstOrderLowPass = 11,
    FirstOrderAllPass = 12,
    AllPass = 13,
    BandPass = 14,
    Notch = 15,
    AllPassVariant = 16,
};
}

// Crossover family codes.
namespace FilterFamily {
enum : quint8 { Off = 0, Butterworth = 1, Bessel = 2, LinkwitzRiley = 3 };
}
