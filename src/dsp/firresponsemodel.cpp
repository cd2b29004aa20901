/*
 * Keeps one coefficient table, filled by designFir or by an import, and turns it into levels in
 * dB. The number of valid entries comes from m_order, so a path that fills the table must set
 * m_order too. setFirParam only stores a design: until firHandle or recomputeLevels runs, the
 * table holds its earlier values under the new order.
 */
#include "dsp/firresponsemodel.h"

#include "dsp/dsplogging.h"
#include "dsp/firresponse.h"

#include <algorithm>

FirResponseModel::FirResponseModel()
{
    std::fill(std::begin(m_coefficients), std::end(m_coefficients), 1.0);
}

void FirResponseModel::setFirParam(int f1Hz, int f2Hz, int window, int filterType,
                                   float attenuationDb, int taps)
{
    m_params.f1Hz = float(f1Hz);
    m_params.f2Hz = float(f2Hz);
    m_params.window = quint8(window);
    m_params.filterType = quint8(filterType);
    m_params.attenuationDb = attenuationDb;
    m_params.order = boundedFirOrder(taps);
    m_order = m_params.order;
    m_imported = false;
}

void FirResponseModel::setFirData(const double *coefficients, int count)
{
    const int n = std::clamp(count, 0, firMaxCoefficients);
    if (n > 0)
        std::copy(coefficients, coefficients + n, m_coefficients);
    // An empty import gives -1 here, so coefficientCount() is 0 and the levels come out as 0 dB.
    m_order = n - 1;
    m_imported = true;
}

int FirResponseModel::getFirData(double *out, int count) const
{
    const int n = std::clamp(count, 0, coefficientCount());
    std::copy(m_coefficients, m_coefficients + n, out);
    qCDebug(lcFir) << "getFirData:" << n;
    for (int i = 0; i < n; ++i)
        qCDebug(lcFir) << "getFirData:" << i << m_coefficients[i];
    return n;
}

void FirResponseModel::firHandle()
{
    m_order = designFir(m_params, m_coefficients) - 1;
}

double FirResponseModel::response(int freqHz) const
{
    if (m_bypass)
        return 0.0;
    return firResponseDirect(m_coefficients, coefficientCount(), freqHz);
}

float FirResponseModel::gridFrequency(int steps, int i)
{
    return firGridFrequency(steps, i);
}

QVector<double> FirResponseModel::recomputeLevels(int steps)
{
    // Redesigning after an import would overwrite the imported table from the stored parameters.
    if (!m_bypass && !m_imported)
        firHandle();
    return levels(steps);
}

QVector<double> FirResponseModel::levels(int steps) const
{
    const int points = steps < 0 ? 0 : steps + 1;
    if (m_bypass)
        return QVector<double>(points, 0.0);
    const QVector<float> grid = firGridFrequencies(steps);
    QVector<int> freqs(points);
    // Truncation makes low points coincide: with 600 steps, i = 0..41 all become 1 Hz, a run that
    // firResponseLevels evaluates once.
    for (int i = 0; i < points; ++i)
        freqs[i] = int(grid[i]);
    return firResponseLevels(m_coefficients, coefficientCount(), freqs);
}
