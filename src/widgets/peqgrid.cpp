/*
 * Computes the grid as data, lines and labels in widget coordinates, and paints nothing itself.
 * build() sets the frame and text area, then lets the gain part and the frequency part append to
 * the same CurveGrid. Each part collects the value of every label it adds, in the same order, and
 * hands these to rankAlong() for its axis. The geometry must come from the same margins and axes
 * as the options, since positions are taken from one and levels and ticks from the other.
 */
#include "widgets/peqgrid.h"

#include "widgets/labelfit.h"
#include "widgets/widgetslogging.h"

#include <cmath>

namespace {

// Room between a level label's text and the plot.
constexpr double labelGap = 5.0;

QRectF centredBox(double cx, double cy, double w, double h)
{
    return QRectF(cx - w / 2.0, cy - h / 2.0, w, h);
}

void addGainGrid(CurveGrid &grid, const PeqPlotGeometry &g, const PeqGrid::Options &o)
{
    const qint64 gainMax = o.axes.gainMax;
    const qint64 gainMin = o.axes.gainMin;
    // Pixels per 3 dB: a plot 660 pixels high over 24 to -42 dB has 10 pixels per dB, so each line
    // lies 30 below the last.
    const float step = float(3.0 * g.pxPerDb);
    // Level labels right-aligned in the margins, between the widget's edge
    // margin and the plot.
    const double leftEnd = g.plotLeft - labelGap;
    const double rightStart = g.plotLeft + g.plotWidth + labelGap;
    const double rightEnd = g.plotLeft + g.plotWidth + o.margins.right - LabelFit::edgeMargin;
    QVector<double> levels;
    QVector<double> phases;
    float y = float(g.plotTop);
    // Levels count down from gainMax, so 0 dB gets its thicker line only if gainMax is a multiple
    // of 3: from 20 the walk passes 2 and then -1.
    for (qint64 v = gainMax; v >= gainMin; v -= 3, y += step) {
        const double yr = std::round(y);
        if (o.axisLabels) {
            // The width is held at 0 or more, as a margin narrower than the gaps would make it
            // negative.
            const QRectF left(LabelFit::edgeMargin, yr - 10, qMax(0.0, leftEnd - LabelFit::edgeMargin), 20);
            const QRectF right(rightStart, yr - 10, qMax(0.0, rightEnd - rightStart), 20);
            if (o.phaseMode) {
                const float p = float(v) * g.degreesPerGain;
                qCDebug(lcCurveViews) << "phase grid: gain" << v << "degrees per dB" << g.degreesPerGain;
                // An exact float comparison: at 7.5 degrees per dB the level 18 gives 135 and
                // matches a tick of 135, while 21 gives 157.5 and needs a tick of its own.
                if (o.phaseTicks.contains(p)) {
                    phases.append(double(p));
                    grid.labels.append({right, QString::number(p, 'g', 6) + QChar(0x00B0),
                                        int(Qt::AlignRight | Qt::AlignVCenter), CurveGrid::Axis::right});
                }
            }
            if (o.gainTicks.contains(float(v))) {
                levels.append(double(v));
                grid.labels.append({left, QString::number(v) + QStringLiteral("dB"),
                                    int(Qt::AlignRight | Qt::AlignVCenter), CurveGrid::Axis::left});
            }
        }
        if (v == gainMax || v == gainMin)
            continue; // the frame is there
        grid.lines.append({QPointF(g.plotLeft, y), QPointF(g.plotLeft + g.plotWidth, y),
                           v == 0 ? 1.0 : 0.5, Qt::white});
    }
    grid.rankAlong(CurveGrid::Axis::left, levels, 0.0);
    grid.rankAlong(CurveGrid::Axis::right, phases, 0.0);
}

void addFrequencyGrid(CurveGrid &grid, const PeqPlotGeometry &g, const PeqGrid::Options &o)
{
    const quint32 axisMin = o.axes.freqMin;
    const quint32 axisMax = o.axes.freqMax;
    // Centre of a box as high as the bottom margin, which puts its top about 2 pixels under the
    // plot.
    const double labelY = std::round(o.margins.top + g.plotHeight + 2 + o.margins.bottom / 2.0);
    QVector<double> decades;
    for (quint32 f : PeqGrid::frequencyLines(axisMin, axisMax)) {
        const float x = float(g.x(f));
        if (!std::isfinite(x))
            continue; // an axis from 0 Hz has no place for its first line
        qreal width = 0.5;
        // The axis ends are tested first, so a maximum of 10000 Hz gets 0.8 and not the decade
        // width.
        if (f == axisMin || f == axisMax)
            width = 0.8;
        else if (f == 100 || f == 1000 || f == 10000)
            width = 1.0;
        grid.lines.append({QPointF(x, g.plotTop), QPointF(x, g.plotTop + g.plotHeight), width, Qt::white});
        // The bound guards the narrowing to 16 bits, where 70000 would wrap to 4464 and could
        // match a wrong tick.
        if (o.axisLabels && f <= 0xFFFF && o.freqTicks.contains(quint16(f))) {
            // Logarithms keep the values in proportion to the distances on the axis; 1000 Hz gives
            // the 3.0 passed below.
            decades.append(std::log10(double(f)));
            grid.labels.append({centredBox(std::round(x), labelY, 80, o.margins.bottom),
                                PeqGrid::frequencyText(f), int(Qt::AlignHCenter | Qt::AlignTop),
                                CurveGrid::Axis::bottom});
        }
    }
    grid.rankAlong(CurveGrid::Axis::bottom, decades, 3.0);  // 1 kHz
}

} // namespace

namespace PeqGrid {

CurveGrid build(const PeqPlotGeometry &geometry, const Options &options)
{
    CurveGrid grid;
    grid.frame = geometry.plotRect();
    grid.textArea = LabelFit::textArea(
        QSizeF(geometry.plotLeft + geometry.plotWidth + options.margins.right,
               geometry.plotTop + geometry.plotHeight + options.margins.bottom));
    addGainGrid(grid, geometry, options);
    addFrequencyGrid(grid, geometry, options);
    return grid;
}

QVector<quint32> frequencyLines(quint32 axisMin, quint32 axisMax)
{
    QVector<quint32> out;
    quint32 f = axisMin;
    while (f <= axisMax) {
        out.append(f);
        // Needed to end the walk: the last branch clamps to axisMax, so f would stay there and be
        // appended forever.
        if (f == axisMax)
            break;
        // Rounding down first brings an odd start onto tens: 15 is followed by 20. At the upper
        // end, 20000 with a maximum of 23500 steps to 23500, and the 64-bit sum cannot wrap before
        // the clamp.
        const quint32 r = f - f % 10;
        if (r <= 99)
            f = r + 10;
        else if (r < 1000)
            f = r + 100;
        else if (r < 10000)
            f = r + 1000;
        else
            f = quint32(qMin<quint64>(quint64(r) + 10000, axisMax));
    }
    return out;
}

QString frequencyText(quint32 freqHz)
{
    if (freqHz < 1000)
        return QString::number(freqHz) + QStringLiteral("Hz");
    // Whole kilohertz only; the division drops any remainder.
    return QString::number(freqHz / 1000) + QStringLiteral("KHz");
}

} // namespace PeqGrid
