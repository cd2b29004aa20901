// Layers of the graphic-equalizer chart. A selection redraw paints every
// band but the selected one into the bands layer once; each edit of the
// selected band then repaints only the frame layer over a copy of it.
#include "widgets/chartview.h"

#include "widgets/chartgrid.h"
#include "widgets/labelfit.h"
#include "widgets/valuelimits.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QResizeEvent>

#include <cmath>

namespace {

// The same logarithmic origin as the grid's, so that dots and handles line up with the frequency
// lines.
constexpr double ln20 = 2.995732273553991;
const QColor selectionColor(0, 255, 255);
const QColor handleFill(100, 100, 100, 150);

QFont chartFont(int pointSize, int weight = QFont::Normal)
{
    QFont font(QStringLiteral("Norasi"));
    font.setPointSize(qMax(1, pointSize)); // sizes follow the widget; never below 1
    font.setWeight(weight);
    return font;
}

QPen solidPen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QRectF centredRect(QPointF centre, qreal w, qreal h)
{
    return QRectF(centre.x() - w / 2.0, centre.y() - h / 2.0, w, h);
}

bool finite(QPointF p)
{
    // Catches the minus infinity that the logarithm of 0 gives, and NaN from a negative corner.
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

void Chartview::paintEvent(QPaintEvent *)
{
    // Painting only copies the finished frame layer, so a change of values shows only after a
    // redraw function has rebuilt it. Until the first one has run there is nothing to copy.
    if (m_framePixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_framePixmap);
}

void Chartview::resizeEvent(QResizeEvent *)
{
    // The geometry and grid come first, because the other layers start as copies of the grid. The
    // selection is then redrawn so that its bands layer has the new size, and sizeChange goes out
    // last, when listeners find the new layout in place.
    layoutPlot();
    redrawAll();
    if (m_currentBand != noBand)
        selectionRedraw(m_currentBand);
    emit sizeChange();
}

void Chartview::layoutPlot()
{
    // drawBackground reads the geometry, so it must be set before.
    m_chart.geometry = ChartGeometry::fromSize(width(), height());
    drawBackground();
    emit RangeChange();
}

QVector<CurveGrid::Label> Chartview::shownAxisLabels() const
{
    // Uses the same 9 point font as drawBackground; with another one the labels reported could
    // differ from those painted.
    return ChartGrid::build(m_chart.geometry).shownLabelsFor(chartFont(9));
}

void Chartview::drawBackground()
{
    const ChartGeometry &g = m_chart.geometry;
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels: 400 wide at a ratio of 2 gives 800. At least one pixel each way is
    // kept, since a null background means to the redraw functions that no layout has been made.
    QPixmap pixmap(qMax(1, int(g.widgetWidth * dpr)), qMax(1, int(g.widgetHeight * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::black);
    {
        // The inner block ends the painter before the pixmap is assigned to the member; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&pixmap);
        painter.setFont(chartFont(9));
        ChartGrid::build(g).paint(painter);
    }
    m_backgroundPixmap = pixmap;
}

void Chartview::redrawAll()
{
    if (!m_redrawEnabled || m_backgroundPixmap.isNull())
        return;
    // The copy shares its pixels until the painter below writes to it, so the grid layer itself
    // stays clean for the next redraw.
    m_framePixmap = m_backgroundPixmap;
    // A count of -1 shows the bare grid, without curves, dots or handles. A count of 0 still goes
    // on to the sum curve and the H handle.
    if (m_chart.params.count == -1) {
        update();
        return;
    }
    {
        QPainter painter(&m_framePixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        for (int b = 0; b < m_chart.bandCount(); ++b) {
            // Each band's curve is drawn right after it is computed, because drawBandCurve reads
            // the one bandPoints buffer that the next band fills again.
            m_chart.computeBandCurve(b);
            drawBandCurve(painter);
        }
        m_chart.computeSumCurve();
        drawSumCurve(painter);
        drawDots(painter, noBand);
        drawCutHandle(painter, 0, false, 1.0);
        drawCutHandle(painter, 1, false, 1.0);
        if (!m_eqPass)
            drawBypassOverlay(painter);
    }
    update();
}

void Chartview::selectionRedraw(int band)
{
    // The selection is stored even when drawing is off or no layout exists, so that a later redraw
    // knows it.
    m_currentBand = band;
    if (!m_redrawEnabled || m_backgroundPixmap.isNull())
        return;
    if (band == noBand) {
        redrawAll();
        return;
    }
    // For a handle, 100 or 200, no band matches the exception, so the layer then holds the curves
    // of all bands in use.
    paintBandCurves(m_bandsPixmap, band);
    redrawForeground();
}

void Chartview::paintBandCurves(QPixmap &layer, int except)
{
    layer = m_backgroundPixmap;
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int b = 0; b < m_chart.bandCount(); ++b) {
        if (b == except)
            continue;
        m_chart.computeBandCurve(b);
        drawBandCurve(painter);
    }
}

bool Chartview::bandsLayerUsable() const
{
    // The pixel ratio is compared as well as the size: a layer of equal pixels but another ratio
    // would come out at another scale.
    return !m_bandsPixmap.isNull() && m_bandsPixmap.size() == m_backgroundPixmap.size()
           && m_bandsPixmap.devicePixelRatio() == m_backgroundPixmap.devicePixelRatio();
}

void Chartview::redrawForeground()
{
    if (!m_redrawEnabled || m_backgroundPixmap.isNull())
        return;
    // A bands layer that was never painted, or painted before a resize,
    // is made for the current selection first.
    if (!bandsLayerUsable())
        paintBandCurves(m_bandsPixmap, m_currentBand);
    m_framePixmap = m_bandsPixmap;
    {
        QPainter painter(&m_framePixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // False for a handle, for noBand and for a band beyond the count; the frame then gets no
        // curve or dot of its own beyond those of the layer and drawDots.
        const bool bandSelected = isBandInUse(m_currentBand);
        if (bandSelected) {
            m_chart.computeBandCurve(m_currentBand);
            drawBandCurve(painter);
        }
        m_chart.computeSumCurve();
        drawSumCurve(painter);
        drawDots(painter, m_currentBand);
        // The selected handle is painted second, so that it lies on top where the two corners are
        // close together.
        if (m_currentBand == highPassHandle) {
            drawCutHandle(painter, 1, false, 1.0);
            drawCutHandle(painter, 0, true, 1.0);
        } else if (m_currentBand == lowPassHandle) {
            drawCutHandle(painter, 0, false, 1.0);
            drawCutHandle(painter, 1, true, 1.0);
        } else {
            drawCutHandle(painter, 0, false, 1.0);
            drawCutHandle(painter, 1, false, 1.0);
        }
        // Drawn after the other dots and the handles, so that the selected dot and its values are
        // not covered.
        if (bandSelected)
            drawBandDot(painter, m_currentBand, true, 1.0);
        if (!m_eqPass)
            drawBypassOverlay(painter);
    }
    update();
}

void Chartview::drawDots(QPainter &painter, int except)
{
    for (int b = 0; b < m_chart.bandCount(); ++b)
        if (b != except)
            drawBandDot(painter, b, false, 1.0);
}

void Chartview::drawBandCurve(QPainter &painter) const
{
    const ChartGeometry &g = m_chart.geometry;
    const QVector<QPointF> &points = m_chart.bandPoints;
    const qreal top = g.plotTop;
    const qreal bottom = g.plotBottom;
    // Pixel y grows downwards, so top is the smaller bound. An infinite y is accepted by usable
    // and held to an edge here; NaN has no place on the plot and is skipped.
    auto held = [&](qreal y) { return y > bottom ? bottom : (y < top ? top : y); };
    auto usable = [](const QPointF &p) { return std::isfinite(p.x()) && !std::isnan(p.y()); };

    int first = 0;
    while (first < points.size() && !usable(points.at(first)))
        ++first;
    if (first == points.size())
        return;
    QPainterPath path;
    const QPointF head = points.at(first);
    // zeroDbY is a float, so the point is narrowed before comparing; as a double it could miss
    // equality by rounding alone. A curve that starts off the 0 dB line is led up or down from it
    // at the left edge.
    if (float(head.y()) == g.zeroDbY) {
        path.moveTo(head);
    } else {
        path.moveTo(g.plotLeft, g.zeroDbY);
        path.lineTo(head.x(), held(head.y()));
    }
    qreal lastX = head.x();
    for (int i = first + 1; i < points.size(); ++i) {
        const QPointF &p = points.at(i);
        // Only points further right than the last are taken, which drops duplicates and keeps the
        // outline from folding back.
        if (!usable(p) || p.x() <= lastX)
            continue;
        path.lineTo(p.x(), held(p.y()));
        lastX = p.x();
    }
    // Brings the outline back to 0 dB at the right edge. Filling closes the path from its end to
    // its start, so the area lies between the curve and the 0 dB line.
    if (float(points.last().y()) != g.zeroDbY)
        path.lineTo(g.plotRight, g.zeroDbY);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(m_curveFillColor, Qt::Dense3Pattern));
    painter.drawPath(path);
}

void Chartview::drawSumCurve(QPainter &painter) const
{
    const ChartGeometry &g = m_chart.geometry;
    const qreal top = g.plotTop;
    const qreal bottom = g.plotBottom;
    constexpr qreal none = -10000;
    qreal pendingX = none;
    qreal edgeY = bottom;
    bool started = false;
    QPolygonF line;
    painter.setPen(solidPen(m_sumCurveColor, 2.0));
    painter.setBrush(Qt::NoBrush);
    // Ends one visible stretch of the curve; clearing the line lets the next stretch start without
    // a stroke joining the two.
    auto flush = [&] {
        if (!line.isEmpty())
            painter.drawPolyline(line);
        line.clear();
    };

    for (const QPointF &p : m_chart.sumPoints) {
        if (!std::isfinite(p.x()) || std::isnan(p.y()))
            continue;
        if (!started) {
            // Until the curve first enters the plot, only the latest outside point is remembered,
            // moved to the edge it lies beyond. With the plot from 10 to 100, y values 120, 80, 60
            // and 130 give a line through 100, 80, 60 and 100.
            if (p.y() > bottom || p.y() < top) {
                pendingX = p.x();
                edgeY = p.y() > bottom ? bottom : top;
                continue;
            }
            if (pendingX != none)
                line << QPointF(pendingX, edgeY);
            line << p;
            pendingX = none;
            started = true;
        } else if (p.y() >= bottom || p.y() <= top) {
            pendingX = p.x();
            edgeY = p.y() >= bottom ? bottom : top;
            // The first point outside closes the stretch on the edge. Those that follow find the
            // line empty and only move the place where the curve will come in again.
            if (!line.isEmpty()) {
                line << QPointF(p.x(), edgeY);
                flush();
            }
            continue;
        } else if (line.isEmpty() && pendingX != none) {
            line << QPointF(pendingX, edgeY);
            pendingX = none;
        } else {
            line << p;
        }
        if (p.x() >= g.plotRight)
            break;
    }
    // A curve that is still inside the plot at its end has not been drawn yet.
    flush();
}

void Chartview::drawBandDot(QPainter &painter, int band, bool selected, qreal penWidth)
{
    if (!m_tracer)
        return;
    const ChartGeometry &g = m_chart.geometry;
    const ChartParams &p = m_chart.params;
    const int freq = truncated<int>(p.freq[band]);
    // The plot's top is +24 dB: at 5 pixels per dB a gain of 12 puts the dot 60 pixels below it.
    const float yDot = (24.0f - p.gain[band]) * g.pxPerDb + g.plotTop;
    const float xDot = freq >= 1 ? float((std::log(double(freq)) - ln20) * g.pxPerLn + g.plotLeft) : 0.0f;
    if (freq < 1 || !std::isfinite(yDot)) {
        m_dotRect[band] = QRectF(); // no logarithm of 0: no dot, nothing to hit
        return;
    }
    const int r = dotRadius();
    const QPointF centre(xDot, yDot);
    // The hit area is refreshed with each drawing of the dot, as a square of r + 10 pixels about
    // the centre in whole pixels: 25 for a radius of 15.
    m_dotRect[band] = centredRect(QPointF(truncated<int>(xDot), truncated<int>(yDot)), r + 10, r + 10);

    painter.setPen(selected ? solidPen(selectionColor, penWidth) : solidPen(Qt::white, 1.0));
    painter.setBrush(m_bandColor[band]);
    painter.drawEllipse(centre, r, r);
    painter.setPen(solidPen(Qt::white, 1.0));
    painter.setFont(chartFont(10));
    painter.drawText(centredRect(centre, r, r), Qt::AlignCenter, QString::number(band + 1));
    // Tests the chart's selection and not the selected argument, so a full redraw, which draws
    // plain dots, still writes the values of the current band.
    if (band == m_currentBand) {
        const QString text = QStringLiteral("F:") + QString::number(p.freq[band], 'g', 6) + QStringLiteral("Hz Q:")
                             + QString::number(p.q[band], 'f', 1) + QStringLiteral(" G:")
                             + QString::number(p.gain[band], 'f', 1) + QStringLiteral("dB");
        // The values stand 30 pixels below the dot from a gain of 1 dB up, otherwise above it; 0.5
        // dB truncates to 0 and goes above.
        const qreal dy = truncated<int>(p.gain[band]) >= 1 ? 30 : -30;
        // The values of a band near either end stay inside the widget.
        const QRectF box = LabelFit::keepInside(QFontMetricsF(painter.font()),
                                                centredRect(QPointF(xDot, yDot + dy), 200, r), Qt::AlignCenter, text,
                                                LabelFit::textArea(QSizeF(g.widgetWidth, g.widgetHeight)));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void Chartview::drawCutHandle(QPainter &painter, int side, bool selected, qreal penWidth)
{
    const bool shown = side == 0 ? hpHandleShown : lpHandleShown;
    // A count of 0 lets the H handle through but not L, and -1 neither.
    if (!shown || m_chart.params.count < side)
        return;
    const ChartGeometry &g = m_chart.geometry;
    const double corner = side == 0 ? m_chart.params.cutL : m_chart.params.cutH;
    // 30 dB below the top is the -6 dB level, where both handles stand whatever the gains are.
    const QPointF centre((std::log(corner) - ln20) * g.pxPerLn + g.plotLeft, 30.0f * g.pxPerDb + g.plotTop);
    // Written as a negation so that NaN fails it too. The logarithm above may already be infinite
    // by then, but the centre is given up here and the hit area emptied.
    if (!(corner >= 1.0) || !finite(centre)) {
        m_handleRect[side] = QRectF();
        return;
    }
    const int r = dotRadius();
    painter.setPen(selected ? solidPen(selectionColor, penWidth) : solidPen(Qt::white, 1.0));
    painter.setBrush(handleFill);
    painter.drawEllipse(centre, r, r);
    painter.setPen(solidPen(Qt::white, 1.0));
    painter.setFont(chartFont(r));
    painter.drawText(centredRect(centre, 4 * r + 10, 4 * r + 10), Qt::AlignCenter,
                     side == 0 ? QStringLiteral("H") : QStringLiteral("L"));
    m_handleRect[side] = centredRect(centre, r + 10, r + 10);
}

void Chartview::drawBypassOverlay(QPainter &painter) const
{
    // With fewer than 6 bands the bypass is not written over the chart, though the flag is off.
    if (m_chart.params.count < 6)
        return;
    const ChartGeometry &g = m_chart.geometry;
    painter.setPen(solidPen(Qt::white, 1.0));
    const QString text = QStringLiteral("EQ BYPASS");
    // Sized by the plot's height; a narrow plot shrinks it to its width.
    painter.setFont(LabelFit::shrinkToFit(chartFont(truncated<int>(g.pxPerDb * 12.0f), QFont::Bold),
                                          {{text, qreal(g.plotWidth)}}));
    painter.drawText(QRectF(g.plotLeft, g.plotTop, g.plotWidth, g.plotHeight), Qt::AlignCenter, text);
}
