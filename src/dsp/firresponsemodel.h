#pragma once

// State and maths of the FIR response plot: design parameters or imported
// coefficients, and the levels on the plot's frequency grid.

#include "dsp/firdesign.h"

#include <QVector>

class FirResponseModel
{
public:
    FirResponseModel();

    // Stores the design and clears the imported flag; taps is the order N,
    // bounded to 1..1024.
    void setFirParam(int f1Hz, int f2Hz, int window, int filterType, float attenuationDb, int taps);
    // Takes count coefficients (bounded to 0..1025) as imported; N = count - 1.
    void setFirData(const double *coefficients, int count);
    // Copies min(count, number of coefficients) values to out; returns how many.
    int getFirData(double *out, int count) const;

    void setBypass(bool bypass) { m_bypass = bypass; }
    bool bypass() const { return m_bypass; }
    bool imported() const { return m_imported; }
    int order() const { return m_order; }            // N; -1 after importing nothing
    int coefficientCount() const { return m_order + 1; }
    const double *coefficients() const { return m_coefficients; }
    const FirDesignParams &params() const { return m_params; }

    // Designs the coefficients from the stored parameters.
    void firHandle();
    // Level at a whole frequency by the direct form; 0 when bypassed or empty.
    double response(int freqHz) const;
    static float gridFrequency(int steps, int i);

    // Levels at gridFrequency(steps, i) truncated to whole hertz, i = 0..steps,
    // by the fast sums; redesigns first unless bypassed or imported.
    QVector<double> recomputeLevels(int steps);
    // The same without redesigning.
    QVector<double> levels(int steps) const;

private:
    FirDesignParams m_params;
    int m_order = 256;
    bool m_bypass = false;
    bool m_imported = false;
    double m_coefficients[firMaxCoefficients];
};
