#pragma once

#include <QtGlobal>

inline constexpr int chartMaxBands = 31;

// Parameters of the graphic-equalizer chart, filled by the page and copied whole.
struct ChartParams
{
    float freq[chartMaxBands] = {};  // Hz
    float gain[chartMaxBands] = {};  // dB
    float q[chartMaxBands] = {};
    qint32 type[chartMaxBands] = {}; // 0 peak, 1 low shelf, 2 high shelf, 3 drawn flat; others peak
    double cutL = 0.0;   // high-pass corner, Hz
    double cutH = 0.0;   // low-pass corner, Hz
    double orderL = 0.0; // high-pass order 1..8
    double orderH = 0.0; // low-pass order 1..8
    qint32 bypassL = 0;
    qint32 bypassH = 0;
    qint32 typeH = 0;    // high-pass family 1..3
    qint32 typeL = 0;    // low-pass family 1..3
    qint32 count = -1;   // bands in use; -1 until a block is given
    qint32 reserved = 0;
};

// Counts from callers are bounded to -1..31.
inline qint32 boundedChartCount(qint32 count)
{
    return count < -1 ? -1 : count > chartMaxBands ? chartMaxBands : count;
}
