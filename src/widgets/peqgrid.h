#pragma once

#include "widgets/curvegrid.h"
#include "widgets/peqplotgeometry.h"

#include <QList>

// The background grid of the equalizer response view: the frame, a line
// every 3 dB with gain (and in phase mode degree) labels at the listed ticks,
// and the decade-stepped frequency lines with their labels.
namespace PeqGrid {

struct Options
{
    PeqPlotGeometry::Margins margins;
    PeqPlotGeometry::Axes axes;
    QList<quint16> freqTicks;
    QList<float> gainTicks;
    QList<float> phaseTicks;
    bool axisLabels = true;
    bool phaseMode = false;
};

CurveGrid build(const PeqPlotGeometry &geometry, const Options &options);

// The frequencies the vertical lines fall on, from the axis minimum: steps
// of 10, 100 and 1000 Hz below 100, 1000 and 10000 Hz, then 10000 Hz. The
// walk counts in 32 bits and ends once the axis maximum is drawn, so a
// maximum that is not a multiple of 10 ends it too.
QVector<quint32> frequencyLines(quint32 axisMin, quint32 axisMax);
QString frequencyText(quint32 freqHz);

} // namespace PeqGrid
