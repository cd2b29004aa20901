#pragma once

// Windowed-sinc FIR design at 48000 Hz, with the single-precision rounding of
// the device's own design.

#include <QtGlobal>
#include <QVector>

inline constexpr int firMaxOrder = 1024;
inline constexpr int firMaxCoefficients = 1025;
inline constexpr double firSampleRate = 48000.0;

namespace FirWindow {
enum : quint8 { Rectangular = 0, Tukey = 1, Triangular = 2, Hanning = 3, Hamming = 4,
                Blackman = 5, Kaiser = 6, Sine = 7 };
}
namespace FirType {
enum : quint8 { LowPass = 0, HighPass = 1, BandPass = 2, BandStop = 3 };
}

struct FirDesignParams
{
    float f1Hz = 99.0f;
    float f2Hz = 99.0f;
    quint8 window = FirWindow::Rectangular;
    quint8 filterType = FirType::LowPass;
    float attenuationDb = 0.0f; // Kaiser stop-band attenuation
    int order = 256;            // N: N + 1 coefficients
};

// Design order bounded to 1..1024.
int boundedFirOrder(int order);

// Kaiser beta from the stop-band attenuation, in single precision.
float kaiserBeta(float attenuationDb);
// Modified Bessel function of the first kind, order 0, summed to convergence.
double besselI0(double x);
double kaiserWindow(int n, int N, float beta);
// Tukey taper length: samples 0..E and N-E..N are tapered.
int tukeyTaper(int N);
// w(n) of a window code for n = 0..N; codes above 7 give 1.
double firWindowValue(quint8 window, int n, int N, float beta);

// Writes h[0..N] for N = params.order bounded to 1..1024; out holds at least
// N + 1 values. Returns N + 1.
int designFir(const FirDesignParams &params, double *out);
QVector<double> designFir(const FirDesignParams &params);
