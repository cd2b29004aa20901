#pragma once

#include "dsp/chartresponse.h"
#include "widgets/curvegrid.h"

// The background grid of the graphic-equalizer chart: 23 lines from +24 dB
// down to -42 dB with a label every 6 dB, the decade lines from 30 Hz to
// 10 kHz and the labelled frequencies 20 Hz to 20 kHz.
namespace ChartGrid {

inline const QColor gridColor(255, 255, 255, 100);

CurveGrid build(const ChartGeometry &geometry);
QString frequencyText(int freqHz);

} // namespace ChartGrid
