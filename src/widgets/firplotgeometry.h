#pragma once

#include "widgets/curvegrid.h"
#include "widgets/plotarea.h"

#include <QRect>
#include <QSize>
#include <QtGlobal>

// Plot rectangle, coordinate maps and background grid of the FIR response
// view: a dB axis in 6 dB steps over a logarithmic frequency axis.
struct FirPlotGeometry : PlotArea
{
    PlotMargins margins{10, 40, 10, 20};
    qint32 maxDb = 12;
    qint32 minDb = -96;
    quint32 maxFreq = 24000;
    quint32 minFreq = 10;

    void layout(QSize widget);
    double x(double freqHz) const;
    double y(double db) const;
    // Where the curve is drawn at a level: y(db), but a level above the
    // top of the axis (a table of huge values lies hundreds of dB up) runs
    // along the top edge inside the clip, so that the curve never leaves
    // an empty plot. Below the floor it leaves the plot, as a deep notch does.
    double curveY(double db) const;
    // The curve's clip: one pixel inside the plot's top-left edges.
    QRect clipRect() const { return QRect(plotLeft + 1, plotTop + 1, plotWidth, plotHeight); }

    CurveGrid grid() const;
    static QString frequencyText(quint32 freqHz);
};
