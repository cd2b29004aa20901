#pragma once

#include "dsp/biquadcoeffs.h"

#include <QtGlobal>

inline constexpr int peqMaxBands = 31;

struct PeqBand
{
    float gain = 0.0f;  // dB
    float q = 0.0f;
    quint32 freq = 0;   // Hz
    quint8 type = 0;    // 0 peaking, 1 low shelf, 2 high shelf, 3 first-order
                        // all-pass, 4 second-order all-pass, 5 its variant
    quint8 bypass = 0;
};

struct PeqCut
{
    quint32 freq = 0;   // Hz
    qint32 family = 0;  // FilterFamily code
    quint8 slope = 0;   // dB per octave
    quint8 bypass = 0;
};

// The bands and crossovers of one curve.
struct PeqCurveSet
{
    quint8 count = 0;
    quint8 eqBypass = 0;
    PeqBand bands[peqMaxBands] = {};
    PeqCut lowCut;   // high-pass
    PeqCut highCut;  // low-pass
};

// Band counts from callers are bounded to 0..31.
inline quint8 boundedBandCount(int count)
{
    return quint8(count < 0 ? 0 : count > peqMaxBands ? peqMaxBands : count);
}

// Section type code for a band type.
quint8 peqSectionType(quint8 bandType);
// The section of one band, at its own gain or at the given one.
BiquadCoeffs peqBandSection(const PeqBand &band);
BiquadCoeffs peqBandSection(const PeqBand &band, float gainDb);
