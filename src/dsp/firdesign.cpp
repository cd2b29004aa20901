/*
 * Computes the taps of a linear-phase FIR filter by multiplying an ideal sinc response by a
 * window, or outputs the bare window when the filter type is above BandStop. The design loop
 * bounds the order, turns the corner frequencies into radians per sample, then fills the taps in
 * order and finally replaces the middle one when the order is even. Results depend on the
 * arguments alone. The mix of float and double is part of the result, so widening or reordering an
 * expression changes the taps.
 */
#include "dsp/firdesign.h"

#include "dsp/dsplogging.h"

#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

// L is the distance from the filter's centre in samples. At L = 0 this gives NaN, which the caller
// must overwrite.
double sincTerm(quint8 type, float w1, float w2, float L)
{
    const float piL = float(pi) * L;
    const float inv = 1.0f / piL;
    switch (type) {
    case FirType::LowPass:
        return std::sin(w1 * L) * inv;
    case FirType::HighPass:
        return -std::sin(w1 * L) * inv;
    case FirType::BandPass:
        return (std::sin(w2 * L) - std::sin(w1 * L)) * inv;
    default: // band-stop
        return (std::sin(double(piL)) + std::sin(w1 * L) - std::sin(w2 * L)) / double(piL);
    }
}

// The limit of the sinc as L goes to 0: sin(w * L) / (pi * L) tends to w / pi, so a 12000 Hz
// low-pass gets 0.5. No window factor is needed, as each window is 1 at n = N / 2.
double centreTap(quint8 type, float w1, float w2)
{
    switch (type) {
    case FirType::LowPass: return double(w1) / pi;
    case FirType::HighPass: return 1.0 - double(w1) / pi;
    case FirType::BandPass: return double(w2 - w1) / pi;
    default: return 1.0 - double(w2 - w1) / pi;
    }
}

} // namespace

int boundedFirOrder(int order)
{
    return order < 1 ? 1 : order > firMaxOrder ? firMaxOrder : order;
}

float kaiserBeta(float attenuationDb)
{
    const double a = attenuationDb;
    if (a > 50.0)
        return float(0.1102 * (a - 8.7));
    if (a >= 21.0)
        return float(0.5842 * std::pow(a - 21.0, 0.4) + 0.07886 * (a - 21.0));
    // Beta 0 makes the Kaiser window 1 throughout.
    return 0.0f;
}

double besselI0(double x)
{
    // sum of ((x/2)^k / k!)^2; every term is positive, so stop once a term no
    // longer changes the sum.
    const double h = x * x / 4.0;
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k < 1000; ++k) {
        // Each term comes from the last: x = 2 gives h = 1 and terms 1, 1, 0.25, 0.0278.
        term *= h / (double(k) * double(k));
        const double next = sum + term;
        if (next == sum)
            break;
        sum = next;
    }
    return sum;
}

double kaiserWindow(int n, int N, float beta)
{
    const double r = 2.0 * n / N - 1.0;
    const double arg = 1.0 - r * r;
    // The clamp keeps rounding near the ends from giving sqrt a negative argument.
    return besselI0(double(beta) * std::sqrt(arg > 0.0 ? arg : 0.0)) / besselI0(beta);
}

int tukeyTaper(int N)
{
    return (N - 1) / 10;
}

double firWindowValue(quint8 window, int n, int N, float beta)
{
    switch (window) {
    case FirWindow::Rectangular:
        return 1.0;
    case FirWindow::Tukey: {
        // N = 256 gives E = 25: w rises from 0 at n = 0 and reaches 1 at n = 26.
        const int E = tukeyTaper(N);
        if (n <= E)
            return (1.0 - std::cos(pi * n / (E + 1))) / 2.0;
        if (n >= N - E)
            return (1.0 - std::cos(pi * (N - n) / (E + 1))) / 2.0;
        return 1.0;
    }
    case FirWindow::Triangular:
        return 1.0 - std::fabs(1.0 - 2.0 * n / N);
    case FirWindow::Hanning:
        return (1.0 - std::cos(2.0 * pi * n / N)) / 2.0;
    case FirWindow::Hamming:
        return 0.54 - 0.46 * std::cos(2.0 * pi * n / N);
    case FirWindow::Blackman:
        return 0.42 - 0.5 * std::cos(2.0 * pi * n / N) + 0.08 * std::cos(4.0 * pi * n / N);
    case FirWindow::Kaiser:
        return kaiserWindow(n, N, beta);
    case FirWindow::Sine:
        return std::sin(pi * n / N);
    default:
        return 1.0;
    }
}

int designFir(const FirDesignParams &params, double *out)
{
    const int N = boundedFirOrder(params.order);
    const float w1 = float(pi * double(params.f1Hz) / 24000.0);
    const float w2 = float(pi * double(params.f2Hz) / 24000.0);
    const float beta = params.window == FirWindow::Kaiser ? kaiserBeta(params.attenuationDb) : 0.0f;
    qCDebug(lcFir) << "DFirDrawView::firHandle()" << params.window << tukeyTaper(N) << N + 1;

    const float half = float(N) / 2.0f;
    for (int n = 0; n <= N; ++n) {
        const double w = firWindowValue(params.window, n, N, beta);
        if (params.window == FirWindow::Kaiser)
            qCDebug(lcFir) << "WinTypeVol[n]:" << w << "n:" << n << "num_taps:" << N << "beta:" << beta;
        if (params.filterType > FirType::BandStop) {
            out[n] = w;
            continue;
        }
        // Odd orders give half-integers here, so L is never 0.
        const float L = float(n) - half;
        out[n] = double(float(w)) * sincTerm(params.filterType, w1, w2, L);
    }
    // Only an even order has a tap at L = 0, where the sinc is 0/0.
    if (N % 2 == 0 && params.filterType <= FirType::BandStop)
        out[N / 2] = centreTap(params.filterType, w1, w2);
    return N + 1;
}

QVector<double> designFir(const FirDesignParams &params)
{
    // Must use the same bounding as the overload that fills it, or the writes would overrun.
    QVector<double> h(boundedFirOrder(params.order) + 1);
    designFir(params, h.data());
    return h;
}
