/*
 * Evaluates an equalizer curve set frequency by frequency. The sections are built once,
 * peqWalkFrequencies lays out the frequencies, and one SectionEvaluator per frequency serves all
 * sections there. computePeqResponse adds band levels in dB but multiplies the cuts' power ratios,
 * while computeDeqResponse fills band curves alone. Both resize or clear the caller's vectors, so
 * one PeqResponse can be reused.
 */
#include "dsp/peqresponse.h"

#include "dsp/biquadresponse.h"
#include "dsp/filtersections.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double degreesPerRadian = 180.0 / 3.141592653589793;

SectionList cutSections(const PeqCut &cut, bool lowPass)
{
    // The cast to quint8 would wrap a code outside 0..255, 256 to 0 for instance, and select
    // another family; such a cut gets no sections instead.
    if (cut.family < 0 || cut.family > 255)
        return {};
    const quint8 family = quint8(cut.family);
    return lowPass ? lowPassSections(family, cut.slope, float(cut.freq))
                   : highPassSections(family, cut.slope, float(cut.freq));
}

struct SectionLevel
{
    // Kept as a power ratio so that sections can be multiplied and no square root is needed: an
    // amplitude of 2 gives 4, and 10 log10(4) is 6.02 dB.
    double ratio; // |H|^2
    double phase; // degrees
};

SectionLevel sectionLevel(const SectionEvaluator &ev, const BiquadCoeffs &c, bool phase)
{
    ComplexValue n, d;
    ev.evaluate(c, &n, &d);
    const double ratio = (n.re * n.re + n.im * n.im) / (d.re * d.re + d.im * d.im);
    double p = 0.0;
    if (phase) // arg(n / d) as arg(n * conj(d))
        p = std::atan2(n.im * d.re - n.re * d.im, n.re * d.re + n.im * d.im) * degreesPerRadian;
    return {ratio, p};
}

void resizeBands(PeqResponse &out, int count, int points)
{
    out.bandDb.resize(count);
    for (QVector<double> &band : out.bandDb)
        band.resize(points);
}

} // namespace

float peqGridFrequency(quint32 axisMaximum, int steps, int j)
{
    const float r = float(std::pow(double(axisMaximum), 1.0 / steps));
    return float(std::pow(double(r), j));
}

QVector<double> peqWalkFrequencies(const PeqCurveSet &set, quint32 axisMaximum)
{
    // The count field can hold up to 255 but the arrays hold 31 entries, so the loops need this
    // bound.
    const int count = std::min<int>(set.count, peqMaxBands);
    float pending[peqMaxBands];
    for (int i = 0; i < count; ++i)
        pending[i] = float(set.bands[i].freq);
    std::sort(pending, pending + count);

    // Rounded to float before it is raised to j, so the grid points equal those of
    // peqGridFrequency.
    const float r = float(std::pow(double(axisMaximum), 1.0 / peqGridSteps));
    QVector<double> walk;
    walk.reserve(peqGridSteps + 1 + count);
    int next = 0;
    float last = 0.0f;
    int j = 0;
    while (j <= peqGridSteps) {
        const float g = float(std::pow(double(r), j));
        // A centre not above the last visited frequency (repeated, 0 Hz, or
        // equal to a grid point) is dropped so that later centres still count.
        while (next < count && !(pending[next] > last))
            ++next;
        float f;
        // Taking a centre leaves j alone, so the same grid point is tried again in the next pass.
        // On a 24000 Hz axis, 1000 Hz falls between points 410 (about 984 Hz) and 411 (about 1001
        // Hz). A centre at or above the last grid point is never taken.
        if (next < count && g > pending[next]) {
            f = pending[next++];
        } else {
            f = g;
            ++j;
        }
        last = f;
        walk.append(double(f));
    }
    return walk;
}

void computePeqResponse(const PeqCurveSet &set, const PeqWalkOptions &options, PeqResponse &out)
{
    const int count = std::min<int>(set.count, peqMaxBands);
    BiquadCoeffs bands[peqMaxBands];
    for (int i = 0; i < count; ++i)
        bands[i] = peqBandSection(set.bands[i]);
    const SectionList lowCut = set.lowCut.bypass ? SectionList() : cutSections(set.lowCut, false);
    const SectionList highCut = set.highCut.bypass ? SectionList() : cutSections(set.highCut, true);

    out.frequencies = peqWalkFrequencies(set, options.axisMaximum);
    const int points = out.frequencies.size();
    out.sumDb.resize(points);
    out.phaseDeg.resize(points);
    resizeBands(out, options.bandCurves ? count : 0, points);

    for (int k = 0; k < points; ++k) {
        const SectionEvaluator ev(float(out.frequencies[k]));
        double sum = 0.0;
        double phase = 0.0;
        for (int i = 0; i < count; ++i) {
            // A bypassed band stays at 0 dB: its curve is flat, it adds nothing to the sums, and
            // the band indices in bandDb do not shift.
            double v = 0.0;
            if (!set.bands[i].bypass) {
                const SectionLevel s = sectionLevel(ev, bands[i], options.phase);
                v = 10.0 * std::log10(s.ratio);
                phase += s.phase;
            }
            if (options.bandCurves)
                out.bandDb[i][k] = v;
            sum += v;
        }
        // The cascade's sections multiply: one logarithm for all of them.
        double ratio = 1.0;
        for (const SectionList *cut : {&lowCut, &highCut}) {
            for (const BiquadCoeffs &c : *cut) {
                const SectionLevel s = sectionLevel(ev, c, options.phase);
                ratio *= s.ratio;
                phase += s.phase;
            }
        }
        if (!lowCut.isEmpty() || !highCut.isEmpty())
            sum += 10.0 * std::log10(ratio);
        out.sumDb[k] = sum;
        // Not wrapped: three sections at -100 degrees each give -300.
        out.phaseDeg[k] = phase;
    }
}

PeqResponse computePeqResponse(const PeqCurveSet &set, const PeqWalkOptions &options)
{
    PeqResponse out;
    computePeqResponse(set, options, out);
    return out;
}

// The bounds swap with the sign because std::clamp needs the lower one first. For a band at -6 dB,
// -9 becomes -6 and +2 becomes 0.
float clampDynamicGain(float bandGain, float dynamicGain)
{
    if (bandGain < 0.0f)
        return std::clamp(dynamicGain, bandGain, 0.0f);
    if (bandGain > 0.0f)
        return std::clamp(dynamicGain, 0.0f, bandGain);
    return 0.0f;
}

void computeDeqResponse(const PeqCurveSet &set, float *dynamicGains, quint32 axisMaximum,
                        PeqResponse &out)
{
    const int count = std::min<int>(set.count, peqMaxBands);
    BiquadCoeffs bands[peqMaxBands];
    for (int i = 0; i < count; ++i) {
        // The array must hold at least count values; the caller gets back the gains the curves are
        // computed with.
        dynamicGains[i] = clampDynamicGain(set.bands[i].gain, dynamicGains[i]);
        bands[i] = peqBandSection(set.bands[i], dynamicGains[i]);
    }
    out.frequencies = peqWalkFrequencies(set, axisMaximum);
    const int points = out.frequencies.size();
    // Emptied so that sums from an earlier computePeqResponse are not taken for values at these
    // frequencies.
    out.sumDb.clear();
    out.phaseDeg.clear();
    resizeBands(out, count, points);
    for (int k = 0; k < points; ++k) {
        const SectionEvaluator ev(float(out.frequencies[k]));
        for (int i = 0; i < count; ++i)
            out.bandDb[i][k] = ev.level(bands[i]);
    }
}
