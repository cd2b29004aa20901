#pragma once

#include "widgets/plotarea.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QtGlobal>

// Plot rectangle and coordinate maps of the equalizer response view: a
// logarithmic frequency axis and a linear dB axis, with phase drawn on the
// gain scale (degreesPerGain degrees per dB).
struct PeqPlotGeometry : PlotArea
{
    using Margins = PlotMargins;

    struct Axes
    {
        qint32 gainMax = 15;
        qint32 gainMin = -36;
        quint32 freqMax = 24000;
        quint32 freqMin = 10;
        float phaseMax = 24.0f;
        float phaseMin = -24.0f;
    };

    float degreesPerGain = 0.0f;
    double phaseTop = 180.0;  // degrees at the top of the phase scale
    qint32 gainMax = 15;
    quint32 freqMin = 10;
    double lnFreqMin = 0.0;

    // Layout for a widget of the given size; degenerate axes (zero span)
    // give a scale of 0 instead of a division by zero.
    static PeqPlotGeometry compute(QSize widget, const Margins &margins, const Axes &axes);

    bool isEmpty() const { return plotWidth <= 0 || plotHeight <= 0; }

    double x(double freqHz) const;
    double y(double db) const;
    double freqAt(double x) const;
    double dbAt(double y) const;
    // y of a phase value in degrees, drawn on the gain scale after moving it
    // by whole turns into the phase scale (phaseTop - 360, phaseTop].
    double phaseY(double degrees) const;
    // The height of half the phase scale in pixels: neighbouring points of a
    // wrapped phase curve further apart than this lie across a wrap.
    double halfPhaseScalePx() const;
    QPointF map(double freqHz, double db) const { return QPointF(x(freqHz), y(db)); }
};
