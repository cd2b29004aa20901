// Layers of the equalizer response view: background grid, curves with dots
// and handles; the live dynamic gain areas painted over them.
#include "widgets/dpeqdrawview.h"

#include "widgets/curvepaths.h"
#include "widgets/labelfit.h"
#include "widgets/peqgrid.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QtMath>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

#include <cmath>

namespace {

const QColor bandColor(255, 0, 0);
const QColor sumColor(0, 255, 0);
const QColor phaseColor(255, 255, 0);
// Shared by the selected dot or handle, the info line and the bypass text. It equals no other
// marker state: unselected dots and handles have no fill at all.
const QColor selectedColor(Qt::green);

// The bevel join keeps steep peaks from growing the long spikes that a mitre join would add at
// sharp angles.
QPen solidPen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QRectF centredSquare(QPointF centre, qreal side)
{
    return QRectF(centre.x() - side / 2.0, centre.y() - side / 2.0, side, side);
}

// The frequency axis is logarithmic, so 0 Hz maps to no finite x. Dots and handles test their
// centre with this before building a rectangle from it.
bool finitePoint(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QFont boldFont(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

// Sized in device pixels but tagged with the pixel ratio, so painters keep using widget
// coordinates: 301 wide at a ratio of 1.5 gives 451 pixels. The floor of 1 avoids a null pixmap
// for an empty widget, since null means "not drawn" elsewhere here. The fill is needed because a
// new pixmap's contents are undefined.
QPixmap DPeqDrawView::newLayer() const
{
    const qreal dpr = devicePixelRatioF();
    QPixmap pixmap(qMax(1, int(width() * dpr)), qMax(1, int(height() * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::black);
    return pixmap;
}

// The area inside the plot's frame. Both corners are inclusive, so a plot at left 40 with width
// 200 gives columns 41 to 239, and nothing clipped to it paints over the frame.
QRect DPeqDrawView::curveClip() const
{
    const PeqPlotGeometry &g = m_geometry;
    return QRect(QPoint(g.plotLeft + 1, g.plotTop + 1),
                 QPoint(g.plotLeft + g.plotWidth - 1, g.plotTop + g.plotHeight - 1));
}

// Builds the grid afresh from the current geometry, ticks and modes at each call; nothing is
// cached, so a change shows up once the background is drawn again.
CurveGrid DPeqDrawView::backgroundGrid() const
{
    PeqGrid::Options options;
    options.margins = m_margins;
    options.axes = m_axes;
    options.freqTicks = m_freqTicks;
    options.gainTicks = m_gainTicks;
    options.phaseTicks = m_phaseTicks;
    options.axisLabels = m_axisLabels;
    options.phaseMode = m_phaseMode;
    return PeqGrid::build(m_geometry, options);
}

// Uses the same grid and the same font as drawBackground(), so the labels reported match those
// painted.
QVector<CurveGrid::Label> DPeqDrawView::shownAxisLabels() const
{
    return backgroundGrid().shownLabelsFor(font());
}

void DPeqDrawView::drawBackground()
{
    QPixmap pixmap = newLayer();
    {
        QPainter painter(&pixmap);
        // A painter on a pixmap doesn't take over the widget's font, so it is set by hand.
        painter.setFont(font());
        backgroundGrid().paint(painter);
    }
    // The painter's scope has ended by now, so both members can share the finished pixmap without
    // a copy. The display shows the bare grid until renderCurves() replaces it.
    m_background = pixmap;
    m_display = pixmap;
    m_layersStale = false;
}

void DPeqDrawView::renderCurves()
{
    // Drawn at a paint after a resize (the window's first paint among them),
    // the curves go onto the fresh background itself: no second layer is
    // made and filled for a picture that may never change. The background
    // is drawn again when the curves next change.
    const bool ontoBackground = m_layersStale;
    // A null background beside existing curves means an earlier pass painted the curves onto it,
    // so a clean one is needed. If both are null, no layer has been drawn yet and the check below
    // returns.
    const bool backgroundSpent = m_background.isNull() && !m_curves.isNull();
    if (m_layersStale || backgroundSpent)
        drawBackground();
    // With no plot width there is nothing to compute; the display keeps what it holds, which is
    // the bare background if that was just drawn.
    if (m_geometry.plotWidth <= 0 || m_background.isNull())
        return;
    computeCurves();

    // Shares its pixels with m_background at first. In the ordinary case, opening the painter
    // detaches the layer, and the background stays clean for the next redraw.
    QPixmap layer = m_background;
    if (ontoBackground) {  // the layer is the background's only holder: painted without a copy
        m_background = QPixmap();
        m_display = QPixmap();
    }
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Applies to the dots, handles and texts as well as the curves.
        painter.setClipRect(curveClip());
        const PeqCurveSet *set = currentSet();
        if (set && m_magnitude.contains(m_currentCurve)) {
            const QRectF plot = m_geometry.plotRect();
            const QVector<QPointF> magnitude = m_magnitude.value(m_currentCurve);
            if (m_bandCurvesVisible)
                drawBandCurves(painter, *set);
            if (m_phaseMode) {
                painter.setPen(solidPen(phaseColor, 2.0));
                painter.setBrush(Qt::NoBrush);
                // The phase is wrapped into its scale: no line across a wrap.
                painter.drawPath(CurvePaths::monotoneRuns(m_phase.value(m_currentCurve), plot,
                                                          m_geometry.halfPhaseScalePx()));
            }
            // A translucent black veil under the sum curve darkens the band curves and the phase
            // already drawn. The sum line comes after it and keeps its full colour, so this order
            // matters.
            painter.setPen(Qt::NoPen);
            painter.setBrush(withAlpha(Qt::black, 70));
            painter.drawPath(CurvePaths::sumArea(magnitude, plot));
            painter.setPen(solidPen(sumColor, 2.0));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(CurvePaths::monotone(magnitude, plot));
        }
        // Dots need the band values but not a computed curve, so they are drawn outside the check
        // above. They come last to lie on top.
        if (set) {
            drawBandDots(painter, *set);
            drawSelectionInfo(painter);
            drawBypassText(painter, *set);
        }
    }
    // A non-null m_curves also tells drawDeqGainAreas() that there is a picture to paint over.
    m_curves = layer;
    m_display = layer;
}

// Each band's area is closed against the 0 dB line. The faint fill applies to every band and rules
// out the highlight; in dynamic mode neither is used and just the outlines remain, leaving the
// fills to the live gain areas.
void DPeqDrawView::drawBandCurves(QPainter &painter, const PeqCurveSet &set) const
{
    const QRectF plot = m_geometry.plotRect();
    const qreal zeroY = m_geometry.y(0.0);
    const bool faint = m_faintBandFill && !m_deqMode;
    const QPen outline = solidPen(withAlpha(bandColor, 150), 1.0);
    for (int i = 0; i < set.count; ++i) {
        const bool highlighted = !faint && i == m_selection && m_pressed && m_tracer && !m_deqMode;
        painter.setPen(outline);
        if (faint)
            painter.setBrush(withAlpha(bandColor, 30));
        else if (highlighted)
            painter.setBrush(withAlpha(bandColor, 100));
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawPath(CurvePaths::bandArea(m_bandCurves[i], plot, zeroY));
    }
}

// Besides painting, this records the hit rectangles, so a dot or handle can be hit where it was
// last drawn. That is why it isn't const.
void DPeqDrawView::drawBandDots(QPainter &painter, const PeqCurveSet &set)
{
    // Without the tracer the rectangles shrink to zero size, which contains no point, but keep
    // their corner.
    if (!m_tracer) {
        for (int i = 0; i < set.count; ++i)
            m_bandRects[i] = QRectF(m_bandRects[i].topLeft(), QSizeF(0, 0));
        m_lowCutRect = QRectF(m_lowCutRect.topLeft(), QSizeF(0, 0));
        m_highCutRect = QRectF(m_highCutRect.topLeft(), QSizeF(0, 0));
        return;
    }
    QFont font = boldFont(this->font());
    // The point size is -1 for a font set in pixels; such a font is enlarged by its pixel size
    // instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + 1);
    else
        font.setPixelSize(font.pixelSize() + 1);
    painter.setFont(font);

    for (int i = 0; i < set.count; ++i) {
        const PeqBand &band = set.bands[i];
        // Bands of type 3 and 4 sit on the 0 dB line whatever gain they store, and their value
        // text shows 0.0dB too.
        const float level = (band.type == 3 || band.type == 4) ? 0.0f : band.gain;
        // Pixels grow downwards from the top of the gain scale: with a maximum of 20 dB, 10 pixels
        // per dB and the plot's top at 30, a level of 5 dB lies at (20 - 5) * 10 + 30 = 180.
        const float y = float((m_geometry.gainMax - level) * m_geometry.pxPerDb + m_geometry.plotTop);
        const QPointF centre(m_geometry.x(band.freq), y);
        if (!finitePoint(centre)) {
            m_bandRects[i] = QRectF(); // a band at 0 Hz has no place on the axis
            continue;
        }
        const QRectF rect = centredSquare(centre, markerSize);
        // The whole square counts as the hit area, including the corners outside the painted
        // circle.
        m_bandRects[i] = rect;
        // Width 0 gives a cosmetic pen: one pixel wide under any transform.
        painter.setPen(solidPen(Qt::white, 0));
        painter.setBrush(i == m_selection ? QBrush(selectedColor) : QBrush(Qt::NoBrush));
        painter.drawEllipse(rect);
        painter.drawText(rect, Qt::AlignCenter, QString::number(i + 1));
        if (m_pointValues) {
            // The values go below a dot at or above 0 dB and above a dot under it, so they extend
            // towards the middle of the scale.
            const QPointF boxCentre(centre.x(), centre.y() + (level < 0 ? -40 : 40));
            painter.setPen(solidPen(i == m_selection ? Qt::yellow : Qt::white, 0));
            painter.setBrush(Qt::NoBrush);
            const QString text = QStringLiteral("%1Hz").arg(band.freq) + QLatin1Char('\n')
                                 + QStringLiteral("Q:%1").arg(QString::number(band.q, 'g', 6)) + QLatin1Char('\n')
                                 + QStringLiteral("%1dB").arg(QString::number(level, 'f', 1));
            // Values of a band near the plot's edge stay readable inside it.
            const QRectF box = LabelFit::keepInside(QFontMetricsF(font), centredSquare(boxCentre, 100),
                                                    Qt::AlignCenter, text, curveClip());
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
    drawHandle(painter, set.lowCut.freq, m_selection == lowCutHandle, QStringLiteral("L"), &m_lowCutRect);
    drawHandle(painter, set.highCut.freq, m_selection == highCutHandle, QStringLiteral("H"), &m_highCutRect);
}

// Handles stay on the 0 dB line, as a cut has a frequency but no gain. The letter uses the font
// the caller has set on the painter.
void DPeqDrawView::drawHandle(QPainter &painter, quint32 freq, bool selected, const QString &letter,
                              QRectF *hitRect) const
{
    const QPointF centre(m_geometry.x(freq), m_geometry.y(0.0));
    if (!finitePoint(centre)) {
        *hitRect = QRectF(); // a cut-off of 0 Hz: invisible and never hit
        return;
    }
    *hitRect = centredSquare(centre, markerSize);
    painter.setPen(solidPen(Qt::white, 0));
    painter.setBrush(selected ? QBrush(selectedColor) : QBrush(Qt::NoBrush));
    drawHandleShape(painter, centre, 6, markerSize);
    painter.drawText(*hitRect, Qt::AlignCenter, letter);
}

// Draws a regular polygon with a radius of half the size, turned by half a corner step so that an
// edge rather than a corner points up. For 6 corners that is 30 degrees; at size 20 the second
// corner lies at about (8.7, -5) before the turn.
void DPeqDrawView::drawHandleShape(QPainter &painter, QPointF centre, int corners, int size)
{
    if (corners < 1)
        return;
    // The caller draws the letter in untransformed coordinates afterwards, so the translation and
    // rotation must be undone.
    painter.save();
    painter.translate(centre);
    painter.rotate(180.0 / corners);
    const int r = size / 2;
    QPainterPath path;
    path.moveTo(0, -r);
    for (int k = 0; k < corners; ++k) {
        const double a = qDegreesToRadians(k * 360.0 / corners);
        path.lineTo(r * std::sin(a), -r * std::cos(a));
    }
    path.lineTo(0, -r);
    painter.drawPath(path);
    painter.restore();
}

void DPeqDrawView::drawSelectionInfo(QPainter &painter) const
{
    const QString text = selectionText();
    if (!m_tracer || text.isEmpty())
        return;
    const PeqPlotGeometry &g = m_geometry;
    // A strip 30 pixels high near the plot's bottom. It is as wide as the widget and may pass the
    // plot's right edge, so the text is fitted to the plot below.
    const QRect box(QPoint(g.plotLeft + 10, g.plotTop + g.plotHeight - 40),
                    QPoint(g.plotLeft + 10 + width() - 1, g.plotTop + g.plotHeight - 11));
    // A narrow view shrinks the line rather than cutting it at the plot's edge.
    const QRect plot = curveClip();
    const QFont font = LabelFit::shrinkToFit(boldFont(this->font()), {{text, qreal(plot.right() - box.left())}});
    painter.setPen(solidPen(selectedColor, 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    const int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    painter.drawText(LabelFit::keepInside(QFontMetricsF(font), box, alignment, text, plot), alignment, text);
}

QString DPeqDrawView::selectionText() const
{
    const PeqCurveSet *set = currentSet();
    if (!set)
        return QString();
    // A selection below the band count is a band index; the handle and no-selection codes are
    // compared or fall through after it. Band 0 with 3.5 dB, Q 2 and 1000 Hz reads "1(Gain:3.5dB
    // Q:2.0 Freq:1000Hz)".
    if (m_selection < set->count) {
        const PeqBand &band = set->bands[m_selection];
        // As the band's fields show them: the gain in its shortest form, the
        // Q with one decimal (2.0, not 2), the frequency in whole hertz.
        return QStringLiteral("%1(Gain:%2dB Q:%3 Freq:%4Hz)")
            .arg(m_selection + 1)
            .arg(QString::number(band.gain, 'g', 6), QString::number(double(band.q), 'f', 1))
            .arg(band.freq);
    }
    if (m_selection == lowCutHandle)
        return QStringLiteral("L(Freq:%1Hz)").arg(set->lowCut.freq);
    if (m_selection == highCutHandle)
        return QStringLiteral("H(Freq:%1Hz)").arg(set->highCut.freq);
    return QString();
}

void DPeqDrawView::drawBypassText(QPainter &painter, const PeqCurveSet &set) const
{
    if (!m_bypassText || !set.eqBypass)
        return;
    // The letters are 12 dB tall on the gain scale: 30 pixels at 2.5 pixels per dB. The minimum of
    // 1 is there because a pixel size of 0 is not valid for a font.
    QFont font = boldFont(this->font());
    // A small widget still gets a usable font; a narrow one a smaller one.
    font.setPixelSize(qMax(1, int(12.0 * m_geometry.pxPerDb)));
    const QString text = QStringLiteral("EQ BYPASS");
    painter.setFont(LabelFit::shrinkToFit(font, {{text, qreal(m_geometry.plotWidth)}}));
    painter.setPen(solidPen(selectedColor, 1.0));
    painter.drawText(m_geometry.plotRect(), Qt::AlignCenter, text);
}

// Painted over the curves at each paint, as the device's gains come and go:
// no layer of their own is copied and kept for them.
void DPeqDrawView::drawDeqGainAreas(QPainter &painter)
{
    const PeqCurveSet *set = currentSet();
    if (!m_deqMode || !set || !m_magnitude.contains(m_currentCurve) || m_curves.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(curveClip());
    // Recomputed at each paint, so new device gains need a repaint but no new curve layer.
    computeDeqCurves();
    const QRectF plot = m_geometry.plotRect();
    const qreal zeroY = m_geometry.y(0.0);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < set->count; ++i) {
        // The colours run from the 0 dB line to the band's set gain: green at zero, yellow at 60 %
        // of the way, red at the full gain. Reflecting mirrors them on the other side of the line.
        QLinearGradient gradient(QPointF(0, zeroY), QPointF(0, m_geometry.y(set->bands[i].gain)));
        gradient.setColorAt(0.0, QColor(0, 255, 0, 150));
        gradient.setColorAt(0.6, QColor(255, 255, 0, 150));
        gradient.setColorAt(1.0, QColor(255, 0, 0, 150));
        gradient.setSpread(QGradient::ReflectSpread);
        painter.setBrush(gradient);
        painter.drawPath(CurvePaths::bandArea(m_deqBandCurves[i], plot, zeroY));
    }
    painter.restore();
}

void DPeqDrawView::paintEvent(QPaintEvent *)
{
    // The layers must be current before the display is tested, since this call may be what creates
    // it.
    if (m_layersStale)
        renderCurves();
    if (m_display.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_display);
    drawDeqGainAreas(painter);
}

void DPeqDrawView::resizeEvent(QResizeEvent *)
{
    // A window's start lays it out several times: the layers are drawn when
    // painted, for the final size.
    computeLayout();
    // Several resizes before a paint cost one rendering, because the flag is merely set again and
    // update() merges requests. The layout itself is already new when sigSizeChange is emitted, so
    // receivers can read the geometry.
    m_layersStale = true;
    update();
    emit sigSizeChange();
}
