#pragma once

#include <QRectF>
#include <QtGlobal>

// Space around a response plot, in pixels.
struct PlotMargins
{
    quint8 top = 0;
    quint8 left = 0;
    quint8 right = 0;
    quint8 bottom = 0;
};

// The plot rectangle of a response view and its two scales: pixels per dB
// and pixels per natural-log unit of frequency.
struct PlotArea
{
    int plotLeft = 0;
    int plotTop = 0;
    int plotWidth = 0;
    int plotHeight = 0;
    double pxPerDb = 0.0;
    double pxPerLn = 0.0;

    QRectF plotRect() const { return QRectF(plotLeft, plotTop, plotWidth, plotHeight); }
};
