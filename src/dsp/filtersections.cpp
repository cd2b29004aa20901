/*
 * Designs crossover and equalizer sections as unnormalized biquad coefficients. lowPassSections
 * and highPassSections both run designSections, which looks up the sections for a family and
 * slope, has makeBiquad compute each one, and pads the list with unity sections. Bessel rows carry
 * their own frequency factors and Q values, while Butterworth and Linkwitz-Riley rows refer to one
 * shared 2Q table. An empty list tells the caller that the family or slope is not supported.
 */
#include "dsp/filtersections.h"

#include <cmath>

// Rows refer to these entries by position, so inserting or reordering values breaks both
// butterworthRows and linkwitzRileyRows. Order 4, for instance, is entries 2 and 3.
const float butterworth2QTable[butterworthTableSize] = {
    1.4142135f,                                   // order 2
    2.0f,                                         // order 3
    2.6131260f, 1.0823922f,                       // order 4
    3.2360680f, 1.2360680f,                       // order 5
    3.8637033f, 1.4142135f, 1.0352762f,           // order 6
    4.4939594f, 1.6038755f, 1.1099162f,           // order 7
    5.1258311f, 1.7999525f, 1.2026898f, 1.0195912f, // order 8
};

namespace {

constexpr float besselTwoQ = 1.15470054f; // 2Q of the second-order Bessel low-pass

// The number in each name is the slope: a section with a Q contributes 12 dB per octave and one
// with q = 0 contributes 6, so bessel30 has two of the former and one of the latter.
constexpr BesselSection bessel12[] = {{1.2754f, 0.5771f}};
constexpr BesselSection bessel18[] = {{1.4524f, 0.691f}, {1.327f, 0.0f}};
constexpr BesselSection bessel24[] = {{1.5912f, 0.8055f}, {1.4192f, 0.5219f}};
constexpr BesselSection bessel30[] = {{1.7607f, 0.9165f}, {1.5611f, 0.5635f}, {1.5069f, 0.0f}};
constexpr BesselSection bessel36[] = {{1.9071f, 1.0234f}, {1.6913f, 0.6112f}, {1.606f, 0.5103f}};
constexpr BesselSection bessel42[] = {{2.0507f, 1.1262f}, {1.8235f, 0.6608f}, {1.7174f, 0.5324f},
                                      {1.6853f, 0.0f}};
constexpr BesselSection bessel48[] = {{2.1953f, 1.2258f}, {1.9591f, 0.7109f}, {1.8378f, 0.5597f},
                                      {1.7838f, 0.506f}};

// One designed section of a Butterworth or Linkwitz-Riley row.
struct RowSection
{
    enum Kind : quint8 { Table, SecondOrder, FirstOrder } kind;
    quint8 index; // Butterworth table index for Table
};
constexpr RowSection T(quint8 i) { return {RowSection::Table, i}; }
// Designed with Q = 0.5, a double real pole, which equals two first-order sections in cascade.
constexpr RowSection Q2 = {RowSection::SecondOrder, 0};
constexpr RowSection F1 = {RowSection::FirstOrder, 0};

struct Row
{
    int count;
    RowSection sections[4];
};

// Indexed by order 1..8 (slope / 6); count 0 marks an unlisted slope.
constexpr Row butterworthRows[9] = {
    {0, {}},
    {1, {F1}},
    {1, {T(0)}},
    {2, {T(1), F1}},
    {2, {T(2), T(3)}},
    {3, {T(4), T(5), F1}},
    {3, {T(6), T(7), T(8)}},
    {4, {T(9), T(10), T(11), F1}},
    {4, {T(12), T(13), T(14), T(15)}},
};
// Even orders are a Butterworth filter of half the order applied twice: order 8 repeats entries 2
// and 3, and order 6 repeats entry 1 with Q2 standing for the two first-order sections. The odd
// orders listed add one F1 to the row before.
constexpr Row linkwitzRileyRows[9] = {
    {0, {}},
    {0, {}},
    {1, {Q2}},
    {2, {Q2, F1}},
    {2, {T(0), T(0)}},
    {3, {T(0), T(0), F1}},
    {3, {T(1), T(1), Q2}},
    {4, {T(1), T(1), Q2, F1}},
    {4, {T(2), T(3), T(2), T(3)}},
};

// Returns 0 for an unlisted slope, which selects the empty row 0 in either table, so
// designSections needs no separate check.
int orderOf(quint8 slope)
{
    if (slope < 6 || slope > 48 || slope % 6 != 0)
        return 0;
    return slope / 6;
}

void padToFour(SectionList &list)
{
    while (list.size() < 4)
        list.append(BiquadCoeffs{});
}

SectionList designSections(quint8 family, quint8 slope, float freqHz, bool lowPass)
{
    SectionList list;
    // Decided before the slope is looked at, so any slope is accepted when the filter is off.
    if (family == FilterFamily::Off) {
        list.append(BiquadCoeffs{});
        list.append(BiquadCoeffs{});
        return list;
    }
    const int order = orderOf(slope);
    if (family == FilterFamily::Bessel) {
        const BesselSection *sections = nullptr;
        const int n = besselSections(slope, &sections);
        if (n == 0)
            return list;
        list.reserve(4);
        for (int i = 0; i < n; ++i) {
            const BesselSection &b = sections[i];
            // The factor multiplies for a low-pass and divides for a high-pass, as the two are
            // mirror images in frequency. At 1000 Hz and 12 dB per octave the designs use 1275.4
            // Hz and about 784 Hz. Only the low-pass can be pushed above 20 kHz by its factor,
            // hence the squeeze there.
            const float f = lowPass ? besselLowPassFrequency(freqHz, b.fsf) : freqHz / b.fsf;
            if (b.q == 0.0f)
                list.append(makeBiquad(lowPass ? SectionType::FirstOrderLowPass
                                               : SectionType::FirstOrderHighPass, f, 0.0f, 0.5f, 0));
            else
                list.append(makeBiquad(lowPass ? SectionType::LowPassQ : SectionType::HighPassQ,
                                       f, 0.0f, b.q, 0));
        }
        padToFour(list);
        return list;
    }
    const Row *rows = family == FilterFamily::Butterworth ? butterworthRows
                    : family == FilterFamily::LinkwitzRiley ? linkwitzRileyRows
                    : nullptr;
    // The null test must come first, as an unknown family has no rows to index.
    if (!rows || rows[order].count == 0)
        return list;
    list.reserve(4);
    const Row &row = rows[order];
    for (int i = 0; i < row.count; ++i) {
        const RowSection &s = row.sections[i];
        switch (s.kind) {
        case RowSection::Table:
            // The Q argument is ignored for the Butterworth types; s.index chooses the damping.
            list.append(makeBiquad(lowPass ? SectionType::ButterworthLowPass
                                           : SectionType::ButterworthHighPass,
                                   freqHz, 0.0f, 0.5f, s.index));
            break;
        case RowSection::SecondOrder:
            list.append(makeBiquad(lowPass ? SectionType::LowPassQ : SectionType::HighPassQ,
                                   freqHz, 0.0f, 0.5f, 0));
            break;
        case RowSection::FirstOrder:
            list.append(makeBiquad(lowPass ? SectionType::FirstOrderLowPass
                                           : SectionType::FirstOrderHighPass,
                                   freqHz, 0.0f, 0.5f, 0));
            break;
        }
    }
    // Padding happens only after a successful design, so a list of four never stands for a
    // failure.
    padToFour(list);
    return list;
}

} // namespace

int besselSections(int slopeDbPerOctave, const BesselSection **sections)
{
    struct Entry { const BesselSection *s; int n; };
    static constexpr Entry table[] = {
        {bessel12, 1}, {bessel18, 2}, {bessel24, 2}, {bessel30, 3},
        {bessel36, 3}, {bessel42, 4}, {bessel48, 4},
    };
    if (slopeDbPerOctave < 12 || slopeDbPerOctave > 48 || slopeDbPerOctave % 6 != 0) {
        *sections = nullptr;
        return 0;
    }
    // Slopes 12 to 48 map to entries 0 to 6. The sections live in static storage, so the returned
    // pointer stays valid and must not be freed.
    const Entry &e = table[slopeDbPerOctave / 6 - 2];
    *sections = e.s;
    return e.n;
}

// With a factor of 1.5, 16000 Hz scales to 24000 and comes out as 20000 + 4000 * 3500 / 10000 =
// 21400 Hz. The factor must not be 1, which makes the divisor 0; the Bessel tables hold only
// larger ones.
float squeezeAbove20k(float freqHz, float factor)
{
    return 20000.0f + (freqHz * factor - 20000.0f) * 3500.0f / (20000.0f * factor - 20000.0f);
}

float besselLowPassFrequency(float freqHz, float fsf)
{
    // The frequency at which the scaled value reaches 20 kHz. Both branches give 20000 there,
    // apart from rounding, so the design frequency moves without a jump.
    const float threshold = 20000.0f / fsf;
    if (freqHz < threshold)
        return freqHz * fsf;
    return squeezeAbove20k(freqHz, fsf);
}

// Each result lists the denominator a0, a1, a2 first and then the numerator b0, b1, b2. They are
// not divided by a0, so whoever uses them must account for it. Gain matters only to the peaking
// and shelf types, and tableIndex only to the Butterworth ones.
BiquadCoeffs makeBiquad(quint8 type, float freqHz, float gainDb, float q, quint8 tableIndex)
{
    const float A = float(std::pow(10.0, double(gainDb) / 40.0));
    // Rounded to single precision before the sine and cosine are taken; keeping it in double would
    // change the coefficients slightly.
    const float w0 = float(twoPi * double(freqHz) / sectionSampleRate);
    const float s = float(std::sin(double(w0)));
    const float c = float(std::cos(double(w0)));
    const double qq = q >= 0.05f ? q : 0.05f; // keeps alpha finite
    const double alpha = double(s) / (2.0 * qq);
    const double a = A;
    const double sa = std::sqrt(a);
    const double cd = c;
    const double sd = s;

    switch (type) {
    case SectionType::Peaking:
        // At the centre frequency the gain is (alpha * a) / (alpha / a) = a * a, which is why A
        // uses dB / 40. Negating the gain swaps numerator and denominator, so equal boost and cut
        // cancel.
        return {1 + alpha / a, -2 * cd, 1 - alpha / a, 1 + alpha * a, -2 * cd, 1 - alpha * a};
    case SectionType::LowShelf:
        return {(a + 1) + (a - 1) * cd + 2 * sa * alpha, -2 * ((a - 1) + (a + 1) * cd),
                (a + 1) + (a - 1) * cd - 2 * sa * alpha,
                a * ((a + 1) - (a - 1) * cd + 2 * sa * alpha), 2 * a * ((a - 1) - (a + 1) * cd),
                a * ((a + 1) - (a - 1) * cd - 2 * sa * alpha)};
    case SectionType::HighShelf:
        return {(a + 1) - (a - 1) * cd + 2 * sa * alpha, 2 * ((a - 1) - (a + 1) * cd),
                (a + 1) - (a - 1) * cd - 2 * sa * alpha,
                a * ((a + 1) + (a - 1) * cd + 2 * sa * alpha), -2 * a * ((a - 1) + (a + 1) * cd),
                a * ((a + 1) + (a - 1) * cd - 2 * sa * alpha)};
    case SectionType::LowPassQ:
        return {1 + alpha, -2 * cd, 1 - alpha, (1 - cd) / 2, 1 - cd, (1 - cd) / 2};
    case SectionType::HighPassQ:
        return {1 + alpha, -2 * cd, 1 - alpha, (1 + cd) / 2, -(1 + cd), (1 + cd) / 2};
    case SectionType::ButterworthLowPass:
    case SectionType::ButterworthHighPass: {
        // An index past the table falls back to entry 0, the order 2 value. The entries are
        // already 2Q, so the sine is divided by them without another factor of 2.
        const double t = butterworth2QTable[tableIndex < butterworthTableSize ? tableIndex : 0];
        const double alphaT = sd / t;
        if (type == SectionType::ButterworthLowPass)
            return {1 + alphaT, -2 * cd, 1 - alphaT, (1 - cd) / 2, 1 - cd, (1 - cd) / 2};
        return {1 + alphaT, -2 * cd, 1 - alphaT, (1 + cd) / 2, -(1 + cd), (1 + cd) / 2};
    }
    case SectionType::BesselLowPass2:
    case SectionType::BesselHighPass2: {
        // Fixed damping, with q ignored; the quotient is rounded to single precision before use.
        const double alphaB = float(s / besselTwoQ);
        if (type == SectionType::BesselLowPass2)
            return {1 + alphaB, -2 * cd, 1 - alphaB, (1 - cd) / 2, 1 - cd, (1 - cd) / 2};
        return {1 + alphaB, -2 * cd, 1 - alphaB, (1 + cd) / 2, -(1 + cd), (1 + cd) / 2};
    }
    case SectionType::FirstOrderHighPass:
        // Bilinear first-order section scaled by 1 + cos, which avoids a tangent. At 24000 Hz,
        // where cos is 0 and sin is 1, the low-pass below becomes (1 + z^-1) / 2, about -3 dB at
        // its corner.
        return {1 + cd + sd, sd - cd - 1, 0, 1 + cd, -(1 + cd), 0};
    case SectionType::FirstOrderLowPass:
        return {1 + cd + sd, sd - cd - 1, 0, sd, sd, 0};
    case SectionType::FirstOrderAllPass: {
        const double p = std::exp(-w0); // single precision
        return {1, -p, 0, -p, 1, 0};
    }
    case SectionType::AllPass:
    case SectionType::AllPassVariant:
        // The numerator is the denominator in reverse order, which makes the magnitude 1 at every
        // frequency and leaves only a phase shift.
        return {1 + alpha, -2 * cd, 1 - alpha, 1 - alpha, -2 * cd, 1 + alpha};
    case SectionType::BandPass:
        return {1 + alpha, -2 * cd, 1 - alpha, alpha, 0, -alpha};
    case SectionType::Notch:
        // The numerator has its zeros on the unit circle at w0, so the response vanishes there.
        return {1 + alpha, -2 * cd, 1 - alpha, 1, -2 * cd, 1};
    default:
        return BiquadCoeffs{};
    }
}

SectionList lowPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz)
{
    return designSections(family, slopeDbPerOctave, freqHz, true);
}

SectionList highPassSections(quint8 family, quint8 slopeDbPerOctave, float freqHz)
{
    return designSections(family, slopeDbPerOctave, freqHz, false);
}
