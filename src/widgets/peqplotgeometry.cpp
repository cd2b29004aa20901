/*
 * Derives the plot rectangle and the axis scales once in compute(); the mapping methods then only
 * apply them. x() and freqAt() are inverses of each other, as are y() and dbAt(), while phase goes
 * through y() after conversion to dB. A scale of 0 marks a degenerate axis, which the inverse maps
 * test before dividing.
 */
#include "widgets/peqplotgeometry.h"

#include "dsp/phasewrap.h"

#include <cmath>
#include <cstdlib>

PeqPlotGeometry PeqPlotGeometry::compute(QSize widget, const Margins &margins, const Axes &axes)
{
    PeqPlotGeometry g;
    g.plotTop = margins.top;
    g.plotLeft = margins.left;
    g.plotHeight = widget.height() - margins.top - margins.bottom;
    g.plotWidth = widget.width() - margins.left - margins.right;
    g.gainMax = axes.gainMax;
    g.freqMin = axes.freqMin;
    g.lnFreqMin = std::log(double(axes.freqMin));

    // The magnitudes add up to the span when 0 lies between the ends: 24 and -42 give 66 dB.
    const qint64 gainSpan = std::llabs(qint64(axes.gainMax)) + std::llabs(qint64(axes.gainMin));
    g.pxPerDb = gainSpan > 0 ? double(g.plotHeight) / double(gainSpan) : 0.0;
    const float phaseSpan = std::fabs(axes.phaseMax) + std::fabs(axes.phaseMin);
    // Phase ends of 24 and -24 give 360 / 48 = 7.5 degrees per dB, and so a phaseTop of 180.
    g.degreesPerGain = phaseSpan > 0.0f ? 360.0f / phaseSpan : 0.0f;
    g.phaseTop = double(std::fabs(axes.phaseMax)) * double(g.degreesPerGain);
    const double lnSpan = std::log(double(axes.freqMax)) - g.lnFreqMin;
    // A minimum of 0 Hz has an infinite logarithm, which the finiteness test turns into a scale of
    // 0.
    g.pxPerLn = (std::isfinite(lnSpan) && lnSpan > 0.0) ? double(g.plotWidth) / lnSpan : 0.0;
    return g;
}

double PeqPlotGeometry::x(double freqHz) const
{
    return (std::log(freqHz) - lnFreqMin) * pxPerLn + plotLeft;
}

double PeqPlotGeometry::y(double db) const
{
    return (gainMax - db) * pxPerDb + plotTop;
}

double PeqPlotGeometry::freqAt(double px) const
{
    if (pxPerLn == 0.0)
        return freqMin;
    return std::exp(lnFreqMin + (px - plotLeft) / pxPerLn);
}

double PeqPlotGeometry::dbAt(double py) const
{
    if (pxPerDb == 0.0)
        return gainMax;
    return gainMax - (py - plotTop) / pxPerDb;
}

double PeqPlotGeometry::phaseY(double degrees) const
{
    if (degreesPerGain == 0.0f)
        return y(0.0);
    // With phaseTop 180, 190 degrees wraps to -170 and is drawn at about -22.7 dB.
    return y(PhaseWrap::intoScale(degrees, phaseTop) / degreesPerGain);
}

double PeqPlotGeometry::halfPhaseScalePx() const
{
    if (degreesPerGain == 0.0f)
        return 0.0;
    return 180.0 / double(degreesPerGain) * pxPerDb;
}
