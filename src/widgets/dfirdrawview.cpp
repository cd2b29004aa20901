/*
 * Turns a FIR filter model into a response picture in three stages: an axes pixmap, a list of
 * curve points in widget pixels, and a display pixmap made of the axes with the curve stroked over
 * them. Setters pass their values to the model and recompute points and curve only while m_ready
 * is on. A resize or a new dB floor runs every stage, in the order layout, axes, points, curve,
 * since each one reads what the one before it left in m_geometry, m_axes or m_points.
 */
#include "widgets/dfirdrawview.h"

#include "widgets/curvepaths.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace {

// A 2-pixel line as four one-pixel passes offset by half a pixel each way.
// The curve has thousands of steep segments in a stop band; the wide-pen
// stroker takes tens of milliseconds for them, these passes about one, and
// the pixels differ only at the antialiased edges.
void strokeTwoPixelsWide(QPainter &painter, const QPainterPath &path, const QColor &color)
{
    // Width 0 makes a cosmetic pen, one pixel wide at any scale. Shifted by half a pixel each way,
    // the passes together cover one pixel on either side of the path.
    painter.setPen(QPen(QBrush(color), 0.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (QPointF d : {QPointF(-0.5, -0.5), QPointF(0.5, -0.5), QPointF(-0.5, 0.5), QPointF(0.5, 0.5)})
        painter.drawPath(path.translated(d));
}

} // namespace

DFirDrawView::DFirDrawView(QWidget *parent)
    : QWidget(parent)
{
}

DFirDrawView::~DFirDrawView() = default;

void DFirDrawView::setFirParam(int f1Hz, int f2Hz, int window, int filterType, float attenuationDb, int taps)
{
    // The model takes the values even while redrawing is off, so setRedrawEnabled(true) can catch
    // up with one recompute.
    m_model.setFirParam(f1Hz, f2Hz, window, filterType, attenuationDb, taps);
    if (m_ready)
        recomputeCurve();
}

void DFirDrawView::setFirData(const double *coefficients, int count)
{
    // A null pointer goes on with a count of 0, whatever count the caller gave.
    m_model.setFirData(coefficients, coefficients ? count : 0);
    if (m_ready)
        recomputeCurve();
}

int DFirDrawView::getFirData(double *out, int count) const
{
    return out ? m_model.getFirData(out, count) : 0;
}

void DFirDrawView::setRedrawEnabled(bool on)
{
    m_ready = on;
    if (on)
        recomputeCurve();
}

void DFirDrawView::setBypass(bool bypass)
{
    m_model.setBypass(bypass);
    if (m_ready)
        recomputeCurve();
}

void DFirDrawView::setMinDb(int dB)
{
    m_geometry.minDb = dB;
    // The axes are drawn from the geometry and the curve is laid over the axes, so this order
    // matters.
    layoutPlot();
    drawAxes();
    recomputeCurve();
}

void DFirDrawView::firHandle()
{
    m_model.firHandle();
}

double DFirDrawView::response(int freqHz) const
{
    return m_model.response(freqHz);
}

float DFirDrawView::gridFrequency(int steps, int i)
{
    return FirResponseModel::gridFrequency(steps, i);
}

void DFirDrawView::layoutPlot()
{
    m_geometry.layout(size());
}

QVector<CurveGrid::Label> DFirDrawView::shownAxisLabels() const
{
    // Uses the same font that drawAxes gives its painter, so the labels reported match the ones
    // painted.
    return m_geometry.grid().shownLabelsFor(font());
}

void DFirDrawView::drawAxes()
{
    const qreal dpr = devicePixelRatioF();
    // The size is in device pixels: 401 wide at a ratio of 1.5 gives 601. At least 1 by 1, because
    // a painter cannot start on a null pixmap.
    QPixmap pixmap(qMax(1, int(width() * dpr)), qMax(1, int(height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::black);
    {
        QPainter painter(&pixmap);
        painter.setFont(font());
        m_geometry.grid().paint(painter);
    }
    m_axes = pixmap;
    // The bare grid becomes the display until drawCurve puts a curve on it.
    m_display = pixmap;
    update();
}

void DFirDrawView::computePoints(int steps)
{
    // Redesigns first unless bypassed or imported.
    const QVector<double> levels = m_model.recomputeLevels(steps);
    const float lnMin = std::log(float(m_geometry.minFreq));
    m_points.clear();
    m_points.reserve(levels.size());
    for (int i = 0; i < levels.size(); ++i) {
        const float f = gridFrequency(steps, i);
        // Distance from the left edge grows with ln(f / minFreq): at 100 pixels per unit, twice
        // the lowest frequency lies 69.3 pixels in.
        const double x = double(std::log(f) - lnMin) * m_geometry.pxPerLn + m_geometry.plotLeft;
        m_points.append(QPointF(x, m_geometry.curveY(levels.at(i))));
    }
}

void DFirDrawView::recomputeCurve()
{
    computePoints(curveSteps);
    drawCurve();
    update();
}

void DFirDrawView::drawCurve()
{
    if (m_axes.isNull())
        return;
    const FirPlotGeometry &g = m_geometry;
    // The two pixmaps share their data until the painter opens; then the layer gets its own copy
    // and m_axes stays without a curve for the next redraw.
    QPixmap layer = m_axes;
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(g.clipRect());
        strokeTwoPixelsWide(painter, CurvePaths::monotone(m_points, g.plotRect()), QColor(0, 255, 255));
    }
    m_display = layer;
}

void DFirDrawView::paintEvent(QPaintEvent *)
{
    if (m_display.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_display);
}

void DFirDrawView::resizeEvent(QResizeEvent *)
{
    layoutPlot();
    drawAxes();
    computePoints(resizeSteps);
    drawCurve();
    update();
}
