/*
 * Maps frequency and level to pixels for a response plot and builds the grid drawn behind it.
 * layout() must run first, and again after a change of size, margins or axis limits: it stores the
 * plot rectangle and the two scales that x(), y() and grid() read. The level axis is linear and
 * runs downwards, the frequency axis is logarithmic. grid() collects lines and labels in a
 * CurveGrid and draws nothing itself.
 */
#include "widgets/firplotgeometry.h"

#include "widgets/labelfit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void FirPlotGeometry::layout(QSize widget)
{
    plotHeight = widget.height() - margins.top - margins.bottom;
    plotWidth = widget.width() - margins.left - margins.right;
    plotLeft = margins.left;
    plotTop = margins.top;
    // The default limits 12 and -96 give 108 dB, so a plot 540 pixels high has 5 pixels per dB.
    // Widened first, so that the magnitude of the lowest qint32 fits.
    const qint64 dbSpan = std::llabs(qint64(maxDb)) + std::llabs(qint64(minDb));
    pxPerDb = dbSpan > 0 ? double(plotHeight) / double(dbSpan) : 0.0;
    const double lnSpan = std::log(double(maxFreq)) - std::log(double(minFreq));
    // A minFreq of 0 makes the span infinite, and equal or reversed limits make it zero or
    // negative; the scale is then 0.
    pxPerLn = (std::isfinite(lnSpan) && lnSpan > 0.0) ? double(plotWidth) / lnSpan : 0.0;
}

double FirPlotGeometry::x(double freqHz) const
{
    return (std::log(freqHz) - std::log(double(minFreq))) * pxPerLn + plotLeft;
}

double FirPlotGeometry::y(double db) const
{
    return (maxDb - db) * pxPerDb + plotTop;
}

double FirPlotGeometry::curveY(double db) const
{
    // The 2-pixel line centred 2 pixels below the top lies inside clipRect().
    const double at = y(db);
    // NaN fails every comparison, so without its own test it would be drawn along the top edge as
    // a very high level.
    return std::isnan(at) || at >= plotTop ? at : plotTop + 2.0;
}

QString FirPlotGeometry::frequencyText(quint32 freqHz)
{
    // The division drops a remainder: 2000 gives "2K", and so would 2500.
    if (freqHz < 1000)
        return QString::number(freqHz);
    return QString::number(freqHz / 1000) + QLatin1Char('K');
}

CurveGrid FirPlotGeometry::grid() const
{
    CurveGrid g;
    const int right = plotLeft + plotWidth;
    g.textArea = LabelFit::textArea(QSizeF(right + margins.right, plotTop + plotHeight + margins.bottom));
    // Level labels right-aligned between the widget's edge margin and 4
    // pixels left of the plot.
    const QRectF levelRoom(LabelFit::edgeMargin, 0, qMax<qreal>(0, plotLeft - 4 - LabelFit::edgeMargin), 20);

    // A line every 6 dB from the top down; every second one labelled.
    const float step = float(6.0 * pxPerDb);
    QVector<qint64> levels;
    // From 12 down to -96 this gives 19 levels. The 64-bit counter cannot wrap when minDb is near
    // the lowest qint32.
    for (qint64 v = maxDb; v >= minDb; v -= 6)
        levels.append(v);
    QVector<double> labelled;
    float offset = 0.0f;
    for (int k = 0; k < levels.size(); ++k, offset += step) {
        const qint64 v = levels.at(k);
        const int y = plotTop + int(offset);
        // The 0 dB line and both ends of the axis are stronger.
        const bool strong = v == 0 || k == 0 || k == levels.size() - 1;
        g.lines.append({QPointF(plotLeft, y), QPointF(right, y), strong ? 0.8 : 0.5, Qt::white});
        if (k % 2 == 0) {
            labelled.append(double(v));
            // The label box is 20 pixels high, so moving it up by 10 centres it on its line.
            g.labels.append({levelRoom.translated(0, y - 10), QString::number(v) + QStringLiteral("dB"),
                             int(Qt::AlignRight | Qt::AlignVCenter), CurveGrid::Axis::left});
        }
    }
    g.rankAlong(CurveGrid::Axis::left, labelled, 0.0);

    // Vertical lines per decade, then 10 kHz, 20 kHz and 24 kHz.
    QVector<quint32> freqs;
    for (quint32 decade : {10u, 100u, 1000u})
        for (quint32 k = 1; k <= 9; ++k)
            freqs.append(k * decade);
    freqs << 10000u << 20000u;
    if (maxFreq >= 24000)
        freqs << 24000u;
    // Centred 2 pixels below the middle of the bottom margin, as a QRect centres.
    const int labelTop = plotTop + plotHeight + 2 + margins.bottom / 2 - (margins.bottom - 1) / 2;
    // Kept as log10, so that distances between labels match those on the axis: 100 Hz is 2, 1 kHz
    // is 3.
    QVector<double> decades;
    for (quint32 f : freqs) {
        if (f < minFreq || f > maxFreq)
            continue;
        const double xf = x(f);
        const bool strong = f == 10 || f == 100 || f == 1000 || f == 10000 || f == 24000;
        g.lines.append({QPointF(xf, plotTop), QPointF(xf, plotTop + plotHeight), strong ? 0.8 : 0.5, Qt::white});
        static const quint32 labelledHz[] = {20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
        if (std::find(std::begin(labelledHz), std::end(labelledHz), f) != std::end(labelledHz)) {
            decades.append(std::log10(double(f)));
            g.labels.append({QRectF(std::round(xf) - 39, labelTop, 80, margins.bottom), frequencyText(f),
                             int(Qt::AlignHCenter | Qt::AlignTop), CurveGrid::Axis::bottom});
        }
    }
    g.rankAlong(CurveGrid::Axis::bottom, decades, 3.0);  // 1 kHz
    return g;
}
