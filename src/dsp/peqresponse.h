#pragma once

// The equalizer response curves: every band plus the two crossovers,
// evaluated on a logarithmic grid and at every band centre frequency.

#include "dsp/peqcurveset.h"

#include <QVector>

struct PeqResponse
{
    QVector<double> frequencies;     // Hz, ascending, walk order
    QVector<double> sumDb;           // bands and cuts summed
    QVector<double> phaseDeg;        // summed principal arguments; 0 without phase
    QVector<QVector<double>> bandDb; // level of band i at each frequency (i < count)
};

struct PeqWalkOptions
{
    quint32 axisMaximum = 24000; // Hz, right end of the grid
    bool phase = false;          // accumulate the phase
    bool bandCurves = true;      // fill bandDb
};

inline constexpr int peqGridSteps = 600;

// axisMaximum^(j/steps) in single precision; 1 Hz for j = 0.
float peqGridFrequency(quint32 axisMaximum, int steps, int j);

// The frequencies of the walk: grid points from 1 Hz to the axis maximum and,
// between them, every band centre once, ascending. A pending centre that is not
// above the last visited frequency (a repeated one, 0 Hz, or one equal to a grid
// point) is dropped and the walk goes on with the next one.
QVector<double> peqWalkFrequencies(const PeqCurveSet &set, quint32 axisMaximum);

void computePeqResponse(const PeqCurveSet &set, const PeqWalkOptions &options, PeqResponse &out);
PeqResponse computePeqResponse(const PeqCurveSet &set, const PeqWalkOptions &options);

// Dynamic gain of a band clamped between 0 and the band's gain.
float clampDynamicGain(float bandGain, float dynamicGain);

// Dynamic band curves: clamps dynamicGains[0..count-1] in place, then fills
// frequencies and bandDb with each band at its dynamic gain (bypass ignored,
// no sum, no cuts).
void computeDeqResponse(const PeqCurveSet &set, float *dynamicGains, quint32 axisMaximum,
                        PeqResponse &out);
