#pragma once

// Second-order sections behind the equalizer and crossover curves, designed
// with the audio-EQ cookbook formulas at 96000 Hz. Intermediate values are
// rounded to single precision where the device rounds them.

#include "dsp/biquadcoeffs.h"

#include <QtGlobal>

inline constexpr double sectionSampleRate = 96000.0;
inline constexpr double twoPi = 6.283185307179586;

// 2*Q of each section of the Butterworth filters of order 2..8, highest Q first.
inline constexpr int butterworthTableSize = 16;
extern const float butterworth2QTable[butterworthTableSize];

// Frequency scaling factor and Q of one Bessel section; q == 0 marks a
// first-order section.
struct BesselSection
{
    float fsf;
    float q;
};
// Sections of the Bessel filter of a given slope (12..48 dB per octave);
// returns the number of sections (0 for an unlisted slope).
int besselSections(int slopeDbPerOctave, const BesselSection **sections);

// One section of the given type code (see SectionType). Codes above 16 give unity.
BiquadCoeffs makeBiquad(quint8 type, float freqHz, float gainDb, float q, quint8 tableIndex);

// High-cut (low-pass) and low-cut (high-pass) crossover sections. An active
// filter yields exactly four sections (designed ones, then unity); family 0
// yields two unity sections; an unknown family or unlisted slope an empty list.
SectionList lowPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz);
SectionList highPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz);

// Maps f*factor in [20000, 20000*factor] linearly onto [20000, 23500].
float squeezeAbove20k(float freqHz, float factor);
// Design frequency of a Bessel low-pass section with the given factor.
float besselLowPassFrequency(float freqHz, float fsf);
