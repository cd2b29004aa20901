#include "dsp/firresponse.h"

#include "dsp/complexmath.h"
#include "dsp/firdesign.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double twoPi = 6.283185307179586;
constexpr int lanes = 8;        // frequencies evaluated side by side
constexpr int reseedEvery = 64; // phasor steps between exact restarts

double omegaOf(int freqHz)
{
    return twoPi * double(freqHz) / firSampleRate;
}

// A table whose largest value lies this far from 1 is summed scaled by a
// power of two: finite values as large as a float holds (3.4e38) would
// overflow the sums and their squares to infinity or NaN, tiny ones
// underflow to zero. The scale is exact, its level added back in dB.
constexpr double scaleAbove = 0x1p400;
constexpr double scaleBelow = 0x1p-400;

// The binary exponent the table is scaled down by; 0 when it needs none.
int scaleExponent(const double *h, int count)
{
    double largest = 0.0;
    for (int i = 0; i < count; ++i)
        if (std::isfinite(h[i]))
            largest = std::max(largest, std::fabs(h[i]));
    if (largest == 0.0 || (largest <= scaleAbove && largest >= scaleBelow))
        return 0;
    return std::ilogb(largest);
}

// The table scaled by 2^-e, when e is not 0.
const double *scaledTable(const double *h, int count, int e, std::vector<double> &storage)
{
    if (e == 0)
        return h;
    storage.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        storage[size_t(i)] = std::scalbn(h[i], -e);
    return storage.data();
}

// The level of 2^e in dB.
double scaleDb(int e)
{
    return e == 0 ? 0.0 : 20.0 * std::log10(2.0) * double(e);
}

// Up to eight frequencies at once: A(w) = sum S_k cos(k w) + j sum D_k sin(k w),
// with k = offset + m, m = 0 .. terms - 1. The phasors advance by one complex
// multiplication per term and restart every few dozen terms from a block phasor
// that advances by its own multiplication, so the rounding drift stays near
// (block length + blocks) ulps, below that of a complex power per term.
void pairedSums(const double *S, const double *D, int terms, double offset, const double *w,
                int used, double *outDb)
{
    double c[lanes], s[lanes], sc[lanes], ss[lanes], bc[lanes], bs[lanes], bsc[lanes], bss[lanes];
    double re[lanes], im[lanes];
    for (int l = 0; l < lanes; ++l) {
        const double wl = l < used ? w[l] : 0.0;
        sc[l] = std::cos(wl);
        ss[l] = std::sin(wl);
        bsc[l] = std::cos(wl * reseedEvery);
        bss[l] = std::sin(wl * reseedEvery);
        bc[l] = offset == 0.0 ? 1.0 : std::cos(wl * offset);
        bs[l] = offset == 0.0 ? 0.0 : std::sin(wl * offset);
        re[l] = 0.0;
        im[l] = 0.0;
    }
    for (int m0 = 0; m0 < terms; m0 += reseedEvery) {
        for (int l = 0; l < lanes; ++l) {
            c[l] = bc[l];
            s[l] = bs[l];
            const double n = bc[l] * bsc[l] - bs[l] * bss[l];
            bs[l] = bc[l] * bss[l] + bs[l] * bsc[l];
            bc[l] = n;
        }
        const int m1 = m0 + reseedEvery < terms ? m0 + reseedEvery : terms;
        for (int m = m0; m < m1; ++m) {
            const double sm = S[m];
            const double dm = D[m];
            for (int l = 0; l < lanes; ++l) {
                re[l] += sm * c[l];
                im[l] += dm * s[l];
                const double cn = c[l] * sc[l] - s[l] * ss[l];
                s[l] = c[l] * ss[l] + s[l] * sc[l];
                c[l] = cn;
            }
        }
    }
    for (int l = 0; l < used; ++l)
        outDb[l] = 10.0 * std::log10(re[l] * re[l] + im[l] * im[l]);
}

} // namespace

float firGridFrequency(int steps, int i)
{
    const float r = float(std::pow(24000.0, 1.0 / steps));
    return float(std::pow(double(r), i));
}

QVector<float> firGridFrequencies(int steps)
{
    QVector<float> grid(steps < 0 ? 0 : steps + 1);
    const float r = float(std::pow(24000.0, 1.0 / steps));
    for (int i = 0; i < grid.size(); ++i)
        grid[i] = float(std::pow(double(r), i));
    return grid;
}

double firResponseDirect(const double *table, int count, int freqHz)
{
    if (count <= 0)
        return 0.0;
    const int e = scaleExponent(table, count);
    std::vector<double> scaled;
    const double *h = scaledTable(table, count, e, scaled);
    ComplexValue z{0.0, omegaOf(freqHz)};
    complex_exp(&z);
    ComplexValue sum{h[0], 0.0};
    for (int i = 0; i < count; ++i) {
        ComplexValue p;
        complex_power(&p, z, -double(i));
        const ComplexValue term{h[i] * p.re, h[i] * p.im};
        if (i == 0) {
            sum = term;
        } else {
            sum.re += term.re;
            sum.im += term.im;
        }
    }
    return 20.0 * std::log10(safe_hypot(sum.re, sum.im)) + scaleDb(e);
}

void firResponseLevels(const double *table, int count, const int *freqHz, int points, double *outDb)
{
    if (points <= 0)
        return;
    if (count <= 0) {
        for (int k = 0; k < points; ++k)
            outDb[k] = 0.0;
        return;
    }
    const int e = scaleExponent(table, count);
    std::vector<double> scaled;
    const double *h = scaledTable(table, count, e, scaled);
    // Pair h[n] with h[N - n] about the centre N / 2: k = N/2 - n.
    const int N = count - 1;
    const int terms = N / 2 + 1;
    const double offset = (N % 2 == 0) ? 0.0 : 0.5;
    std::vector<double> S(terms), D(terms);
    for (int m = 0; m < terms; ++m) {
        const int n = (N % 2 == 0) ? N / 2 - m : (N - 1) / 2 - m; // k = offset + m
        const int mirror = N - n;
        if (n == mirror) {
            S[m] = h[n];
            D[m] = 0.0;
        } else {
            S[m] = h[n] + h[mirror];
            D[m] = h[n] - h[mirror];
        }
    }

    // Consecutive equal frequencies (the low end of a log grid in whole hertz)
    // are evaluated once.
    std::vector<int> firstOf;
    firstOf.reserve(points);
    std::vector<double> omegas;
    omegas.reserve(points);
    for (int k = 0; k < points; ++k) {
        if (k > 0 && freqHz[k] == freqHz[k - 1])
            continue;
        firstOf.push_back(k);
        omegas.push_back(omegaOf(freqHz[k]));
    }
    std::vector<double> unique(omegas.size());
    for (size_t u = 0; u < omegas.size(); u += lanes) {
        const int used = int(omegas.size() - u < size_t(lanes) ? omegas.size() - u : lanes);
        pairedSums(S.data(), D.data(), terms, offset, omegas.data() + u, used, unique.data() + u);
    }
    size_t u = 0;
    for (int k = 0; k < points; ++k) {
        if (u + 1 < firstOf.size() && firstOf[u + 1] == k)
            ++u;
        outDb[k] = unique[u] + scaleDb(e);
    }
}

QVector<double> firResponseLevels(const double *h, int count, const QVector<int> &freqHz)
{
    QVector<double> out(freqHz.size());
    firResponseLevels(h, count, freqHz.constData(), freqHz.size(), out.data());
    return out;
}
