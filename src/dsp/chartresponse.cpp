/*
 * Computes the chart's curves in dB and turns them into widget points. The free functions give the
 * level of one analog section from a frequency ratio; ChartResponse picks among them by band type
 * and adds the levels, because sections in cascade multiply. Crossover levels need hpSectionQ and
 * lpSectionQ filled through fillSectionTable, and both curve methods need geometry set from
 * ChartGeometry::fromSize, whose scales are otherwise 0. Changes to the inputs show only after a
 * curve is computed again.
 */
#include "dsp/chartresponse.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float ln10 = float(2.302585092994046);
constexpr double ln20 = 2.995732273553991;

// Q values of the display sections per family (1..3) and order (1..8).
struct QRow
{
    double q[chartSectionSlots];
};

// Indexed by family - 1 and order - 1. Slots a row does not list are zero-initialized, and
// cutResponseDb skips zeros; Butterworth order 8 fills all 18 slots, so a terminating zero cannot
// be relied on.
constexpr QRow qTable[3][8] = {
    { // Butterworth
        {{0.28, 0.89}},
        {{0.36, 0.84, 1.02, 0.79}},
        {{0.36, 0.84, 1.02, 0.79, 0.847, 1.186}},
        {{0.36, 0.84, 1.02, 0.79, 0.678, 0.678, 1.286, 1.78}},
        {{0.36, 0.84, 1.02, 0.79, 0.678, 0.678, 1.286, 1.78, 0.847}},
        {{0.36, 0.508, 0.508, 0.593, 0.593, 0.593, 0.763, 0.847, 0.932, 1.102, 1.441, 1.695,
              1.949, 2.627}},
        {{0.36, 0.508, 0.508, 0.593, 0.593, 0.593, 0.763, 0.678, 0.847, 0.847, 1.017, 1.208,
              1.441, 1.78, 2.119, 2.62}},
        {{0.36, 0.508, 0.508, 0.593, 0.593, 0.593, 0.593, 0.72, 0.795, 0.678, 0.731, 0.961,
              1.186, 1.383, 1.697, 1.949, 2.373, 3.22}},
    },
    { // Bessel
        {{0.339, 0.508, 0.847}},
        {{0.339, 0.508, 0.847, 0.932}},
        {{0.339, 0.508, 0.508, 0.678, 0.763}},
        {{0.339, 0.508, 0.508, 0.678, 0.763, 0.847, 0.847, 0.932}},
        {{0.339, 0.508, 0.508, 0.678, 0.763, 0.847, 0.847, 0.932, 0.932, 1.102, 1.356}},
        {{0.424, 0.508, 0.593, 0.593, 0.593, 0.593, 0.678, 0.847, 0.932, 1.102, 0.972, 0.678}},
        {{0.424, 0.508, 0.593, 0.593, 0.593, 0.593, 0.678, 0.847, 0.932, 1.102, 0.972, 0.678,
              0.678, 0.763}},
        {{0.424, 0.508, 0.593, 0.593, 0.593, 0.593, 0.678, 0.847, 0.932, 1.102, 0.972, 0.678,
              0.678, 0.763, 0.763, 0.763}},
    },
    { // Linkwitz-Riley
        {{0.339, 0.339, 0.593}},
        {{0.339, 0.339, 0.593, 0.932}},
        {{0.508, 0.508, 0.508, 0.678, 0.763, 0.932}},
        {{0.508, 0.508, 0.678, 0.763, 0.763, 0.763, 0.932, 0.763}},
        {{0.508, 0.508, 0.593, 0.593, 0.678, 0.763, 0.932, 1.017, 1.102}},
        {{0.508, 0.508, 0.593, 0.593, 0.678, 0.678, 0.678, 0.763, 0.932, 1.186, 1.441, 1.864}},
        {{0.508, 0.508, 0.847, 0.847, 0.763, 0.763, 0.678, 0.593, 0.593, 0.593, 0.678, 1.356,
              1.441, 1.78}},
        {{0.508, 0.508, 0.593, 0.593, 0.593, 0.593, 0.593, 0.508, 0.763, 0.763, 0.957, 1.096,
              1.231, 1.475, 1.61, 1.78, 2.104}},
    },
};

// i / block picks the octave above 15.625 Hz and i % block the fraction within it. In the sum
// grid, i = 27 gives 15.625 * 2^(27/72), about 20.3 Hz, just inside the plot; in the band grid, i
// = 252 gives 16000 * 2^(12/20), about 24251 Hz, which is held at 20000.
float gridFreq(int i, int block, double divisor)
{
    const float base = i < block ? 15.625f : float(15.625 * std::ldexp(1.0, i / block));
    const float f = float(double(base) * std::pow(2.0, (i % block) / divisor));
    return f >= 20000.0f ? 20000.0f : f;
}

float dbOf(float magnitude)
{
    return 20.0f * std::log(magnitude) / ln10;
}

// Low shelf at w = f / f0. Towards w = 0 the ratio tends to A * A, the full gain, and for large w
// to 1, or 0 dB. highShelfDb gets the mirror image by passing f0 / f.
float shelfDb(float w, float Q, float A)
{
    const float sa = std::sqrt(A);
    const float w2 = w * w;
    const float num = A * std::hypot(A - w2, sa * w / Q);
    const float den = std::hypot(1.0f - A * w2, sa * w / Q);
    return dbOf(num / den);
}

// Magnitude of 1 / (e + jg), taken from its real and imaginary parts. At w = 1, e is 0 and the
// magnitude equals Q, so Q = 0.5 gives about -6 dB at the corner.
float secondOrderSectionDb(float w, float Q)
{
    const float e = 1.0f - w * w;
    const float g = w / Q;
    const float d = e * e + g * g;
    return dbOf(std::sqrt((e / d) * (e / d) + (g / d) * (g / d)));
}

} // namespace

float bandGridFreq(int i)
{
    return gridFreq(i, 24, 20.0);
}

float sumGridFreq(int i)
{
    return gridFreq(i, 72, 72.0);
}

// At f = f0 the term e vanishes and the ratio is A * A, which is why A is 10^(dB/40). With A = 1
// both terms are equal and the curve is flat.
float peakDb(float f, float f0, float Q, float A)
{
    const float w = f / f0;
    const float e = 1.0f - w * w;
    return dbOf(std::hypot(e, w * A / Q) / std::hypot(e, w / (A * Q)));
}

float lowShelfDb(float f, float f0, float Q, float A)
{
    return shelfDb(f / f0, Q, A);
}

float highShelfDb(float f, float f0, float Q, float A)
{
    return shelfDb(f0 / f, Q, A);
}

float highPassSectionDb(float f, float fc, float Q)
{
    return secondOrderSectionDb(fc / f, Q);
}

float lowPassSectionDb(float f, float fc, float Q)
{
    return secondOrderSectionDb(f / fc, Q);
}

bool fillSectionTable(double (&table)[chartSectionSlots], int family, int order, int bypass)
{
    // Tested before family and order, so a bypassed side is cleared even when those are out of
    // range.
    if (bypass == 1) {
        std::fill(std::begin(table), std::end(table), 0.0);
        return true;
    }
    if (family < 1 || family > 3 || order < 0 || order > 8)
        return false;
    if (order == 0) {
        std::fill(std::begin(table), std::end(table), 0.0);
        return true;
    }
    const QRow &row = qTable[family - 1][order - 1];
    std::copy(std::begin(row.q), std::end(row.q), table);
    return true;
}

// The margins leave a plot of width - 50 by height - 35 pixels. For 800 x 365 that is 750 x 330,
// so pxPerDb is 5, zeroDbY 135, plotRight 780 and plotBottom 345.
ChartGeometry ChartGeometry::fromSize(int width, int height)
{
    ChartGeometry g;
    g.widgetWidth = float(width);
    g.widgetHeight = float(height);
    g.plotLeft = 30.0f;
    g.plotTop = 15.0f;
    g.plotWidth = g.widgetWidth - 25.0f - 15.0f - 10.0f;
    g.plotHeight = g.widgetHeight - 10.0f - 15.0f - 10.0f;
    g.plotRight = int(g.plotWidth + 30.0f);
    // 66 dB is the span from +24 down to -42; the next line divides the width over the three
    // decades from 20 Hz to 20 kHz.
    g.pxPerDb = g.plotHeight / 66.0f;
    g.pxPerLn = float((g.plotWidth / 3.0f) / 2.302585092994046);
    g.zeroDbY = 24.0f * g.pxPerDb + 15.0f;
    // Must come after plotTop and pxPerDb, which gridBottom reads.
    g.plotBottom = g.gridBottom();
    return g;
}

int ChartGeometry::gridBottom() const
{
    float y = plotTop;
    // Keep the repeated addition: the result is truncated to a whole pixel, so a single
    // multiplication that rounds differently could move the line by one.
    const float step = 3.0f * pxPerDb;
    for (int k = 0; k < 22; ++k)
        y += step;
    return int(y);
}

// 20 Hz lands on plotLeft and +24 dB on plotTop. Nothing is clipped, so levels outside the range
// give points outside the plot.
QPointF ChartGeometry::map(float f, float db) const
{
    return {(std::log(double(f)) - ln20) * pxPerLn + plotLeft, (24.0 - db) * pxPerDb + plotTop};
}

void ChartResponse::fillSectionTable(int side, int family, int order, int bypass)
{
    // The leading :: reaches the free function; without it the name would resolve to this member.
    // Its result is dropped, so a rejected family or order keeps the previous table.
    if (side == 0)
        ::fillSectionTable(hpSectionQ, family, order, bypass);
    else if (side == 1)
        ::fillSectionTable(lpSectionQ, family, order, bypass);
}

float ChartResponse::bandLevelDb(int band, float f) const
{
    if (band < 0 || band >= chartMaxBands)
        return 0.0f;
    const float F = params.freq[band];
    const float q = params.q[band];
    // The negated comparison also turns away negative and NaN frequencies.
    if (!(F > 0.0f) || q == 0.0f) // would divide by zero
        return 0.0f;
    // Only the first five bands have a pass flag; a cleared flag forces A = 1, which makes peak
    // and shelf alike 0 dB.
    const bool dynamicOff = band < chartDeqBands && !deqPass[band];
    const float A = dynamicOff ? 1.0f : float(std::pow(10.0, params.gain[band] / 40.0));
    switch (params.type[band]) {
    case 1: return lowShelfDb(f, F, q, A);
    case 2: return highShelfDb(f, F, q, A);
    case 3: return peakDb(f, F, q, 1.0f);
    default: return peakDb(f, F, q, A);
    }
}

float ChartResponse::cutResponseDb(float f) const
{
    float sum = 0.0f;
    for (int k = 0; k < chartSectionSlots; ++k) {
        // A zero marks an empty slot and would otherwise be a divisor.
        if (hpSectionQ[k] != 0.0)
            sum += highPassSectionDb(f, float(params.cutL), float(hpSectionQ[k]));
        if (lpSectionQ[k] != 0.0)
            sum += lowPassSectionDb(f, float(params.cutH), float(lpSectionQ[k]));
    }
    return sum;
}

int ChartResponse::bandCount() const
{
    // The initial count of -1 becomes 0, leaving the crossovers alone in the sum curve.
    return std::clamp(params.count, 0, chartMaxBands);
}

void ChartResponse::computeBandCurve(int band)
{
    // Cleared before the range check, so an invalid band leaves an empty curve and not the
    // previous one.
    bandPoints.clear();
    if (band < 0 || band >= chartMaxBands)
        return;
    bandPoints.reserve(bandGridLast - bandGridFirst + 1);
    for (int i = bandGridFirst; i <= bandGridLast; ++i) {
        const float f = bandGridFreq(i);
        bandPoints.append(geometry.map(f, bandLevelDb(band, f)));
    }
}

void ChartResponse::computeSumCurve()
{
    sumPoints.clear();
    sumPoints.reserve(sumGridLast - sumGridFirst + 1);
    const int count = bandCount();
    for (int i = sumGridFirst; i <= sumGridLast; ++i) {
        const float f = sumGridFreq(i);
        float bands = 0.0f;
        for (int b = 0; b < count; ++b)
            bands += bandLevelDb(b, f);
        sumPoints.append(geometry.map(f, cutResponseDb(f) + bands));
    }
}
