#pragma once

#include "curvegrid.h"

#include <QRect>
#include <QSize>
#include <QtGlobal>

// Plot rectangle, coordinate maps and background grid of the FIR response
// view: a dB axis in 6 dB steps over a logarithmic frequency axis.
struct FirPlotGeometry
{
    struct Margins
    {
        quint8 top = 10;
        quint8 left = 40;
        quint8 right = 10;
        quint8 bottom = 20;
    };

    Margins margins;
    qint32 maxDb = 12;
    qint32 minDb = -96;
    quint32 maxFreq = 24000;
    quint32 minFreq = 10;

    int plotLeft = 0;
    int plotTop = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    double pxPerDb = 0.0;
    double pxPerLn = 0.0;

    void layout(QSize widget);
    double x(double freqHz) const;
    double y(double db) const;
    // The curve's clip: one pixel inside the plot's top-left edges.
    QRect clipRect() const { return QRect(plotLeft + 1, plotTop + 1, plotWidth, plotHeight); }

    CurveGrid grid() const;
    static QString frequencyText(quint32 freqHz);
};
