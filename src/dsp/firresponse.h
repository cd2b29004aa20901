#pragma once

// Magnitude response of an FIR filter at 48000 Hz.

#include <QVector>

// 24000^(i/steps): the single-precision value of (single-precision
// 24000^(1/steps)) raised to i.
float firGridFrequency(int steps, int i);
// firGridFrequency(steps, i) for i = 0..steps.
QVector<float> firGridFrequencies(int steps);

// Direct form: sum of h[i] z^-i with a complex power per term. Level in dB;
// 0 dB (flat) for count <= 0. Any finite table gives a level: one whose
// values would overflow or underflow the sums is summed scaled by a power
// of two (-inf dB only where the response is zero).
double firResponseDirect(const double *h, int count, int freqHz);

// The same sums for many frequencies at once, by phasor recurrences with the
// symmetric terms paired; outDb[k] is the level at freqHz[k].
void firResponseLevels(const double *h, int count, const int *freqHz, int points, double *outDb);
QVector<double> firResponseLevels(const double *h, int count, const QVector<int> &freqHz);
