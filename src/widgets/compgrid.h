#pragma once

#include "widgets/comptransfer.h"
#include "widgets/curvegrid.h"

#include <QFont>

// The background of the compressor's transfer view: a line every 10 dB
// both ways over -60..+30 dB, the output levels left of the plot and the
// input levels under it, the first one with its unit ("-60(db)").
namespace CompGrid {

inline const QColor gridColor(0, 117, 32);

CurveGrid build(const CompTransferInput &in);
// The labels' font before any fitting: small and bold.
QFont labelFont();

} // namespace CompGrid
