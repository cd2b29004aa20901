/*
 * Draws the transfer curve through two cached pixmaps: a background holding the grid, and a
 * composite that is a copy of it with the curve and dots on top. Setters store their value and
 * rebuild the composite, a resize rebuilds both, and painting just copies the composite to the
 * screen. All geometry comes from the current fields through one input struct, so grid and curve
 * share the same margins and size.
 */
#include "widgets/comp_view.h"

#include "widgets/compgrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor unityDotColor(49, 181, 115);
const QColor kneeDotColor(243, 157, 119);
const QColor endDotColor(199, 144, 185);
constexpr double dotRadius = 7.0;

void drawDot(QPainter &painter, const QPointF &centre, const QColor &fill)
{
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine));
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(centre.x() - dotRadius, centre.y() - dotRadius, 2 * dotRadius, 2 * dotRadius));
}

} // namespace

COMP_VIEW::COMP_VIEW(QWidget *parent) : QWidget(parent) {}

void COMP_VIEW::setParams(int level, int ratio, int colorMode, int knee, int threshold)
{
    // All five values are stored before a single rebuild, so no curve is drawn from a mix of old
    // and new settings.
    m_level = level;
    m_ratio = ratio;
    m_colorMode = colorMode;
    m_kneeRadius = knee;
    m_offset = threshold;
    rebuildCurve();
}

void COMP_VIEW::setLevel(int dB)
{
    m_level = dB;
    rebuildCurve();
}

void COMP_VIEW::setRatio(int percent)
{
    m_ratio = percent;
    rebuildCurve();
}

void COMP_VIEW::setThreshold(int dB)
{
    // Despite the name this value moves the curve up or down; the knee's position comes from
    // m_level.
    m_offset = dB;
    rebuildCurve();
}

void COMP_VIEW::setKnee(int radius)
{
    m_kneeRadius = radius;
    rebuildCurve();
}

void COMP_VIEW::paintEvent(QPaintEvent *)
{
    if (m_composite.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_composite);
}

void COMP_VIEW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_width = width();
    m_height = height();
    m_top = 11;
    m_bottom = 18;
    m_left = 22;
    m_right = 9;
    // The order matters: rebuildCurve copies the background, which must already have the new size.
    rebuildBackground();
    rebuildCurve();
}

void COMP_VIEW::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->localPos().toPoint();
}

void COMP_VIEW::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->localPos().toPoint();
    // The release may lie 9 pixels before to 10 pixels after the press on each axis: a press at x
    // = 100 accepts 91 to 110.
    if (p.x() >= m_pressPos.x() - 9 && p.x() <= m_pressPos.x() + 10 && p.y() >= m_pressPos.y() - 9
        && p.y() <= m_pressPos.y() + 10)
        emit clicked();
}

void COMP_VIEW::rebuildBackground()
{
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but drawn in logical ones: a 200 by 100 widget at ratio
    // 1.5 gets 300 by 150 pixels. An empty widget gives a null pixmap, and the previous ones are
    // kept.
    QPixmap background(int(m_width * ratio), int(m_height * ratio));
    if (background.isNull())
        return;
    background.setDevicePixelRatio(ratio);
    background.fill(Qt::black);
    {
        // The painter lives in its own block so that it has finished before the pixmap is shared
        // with the members.
        QPainter painter(&background);
        painter.setFont(CompGrid::labelFont());
        CompGrid::build(curveInput()).paint(painter);
    }
    m_background = background;
    m_composite = background;
}

QVector<CurveGrid::Label> COMP_VIEW::shownAxisLabels() const
{
    return CompGrid::build(curveInput()).shownLabelsFor(CompGrid::labelFont());
}

CompTransferInput COMP_VIEW::curveInput() const
{
    CompTransferInput in;
    in.width = m_width;
    in.height = m_height;
    in.top = m_top;
    in.bottom = m_bottom;
    in.left = m_left;
    in.right = m_right;
    in.level = m_level;
    in.ratio = m_ratio;
    // The radius is kept as a double but the geometry takes whole pixels, so a fraction is
    // dropped.
    in.kneeRadius = int(m_kneeRadius);
    in.offset = m_offset;
    return in;
}

void COMP_VIEW::rebuildCurve()
{
    // Before the first resize the width is 0, and a setter then just stores its value.
    if (!(m_width > 0))
        return;
    // Starting from the plain background keeps the previous curve from showing through.
    QPixmap composite = m_background.copy();
    if (composite.isNull())
        return;
    const CompTransferGeometry g = compTransferGeometry(curveInput());
    const QColor curveColor = m_colorMode != 0 ? m_activeColor : m_inactiveColor;
    {
        QPainter painter(&composite);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(g.clip);

        if (g.lift != 0) {
            // The filled band runs out along the plain curve and back along the lifted one.
            // Without lift the two coincide and there is nothing to fill.
            QPainterPath band(g.start);
            if (g.rounded) {
                band.lineTo(g.kneeIn);
                band.cubicTo(g.knee, g.knee, g.kneeOut);
            } else {
                band.lineTo(g.knee);
            }
            // A large knee radius can put the knee's exit beyond the end point; a line to the end
            // would then double back. The lifted curve below has the same check.
            if (g.end.x() > g.kneeExit().x())
                band.lineTo(g.end);
            band.lineTo(g.liftedEnd);
            if (g.rounded) {
                band.lineTo(g.liftedKneeOut);
                band.cubicTo(g.liftedKnee, g.liftedKnee, g.liftedKneeIn);
            } else {
                band.lineTo(g.liftedKnee);
            }
            band.lineTo(g.liftedStart);
            band.lineTo(g.start);
            QColor fill = curveColor;
            fill.setAlpha(100);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawPath(band);
        }

        QPainterPath curve(g.liftedStart);
        if (g.rounded) {
            curve.lineTo(g.liftedKneeIn);
            curve.cubicTo(g.liftedKnee, g.liftedKnee, g.liftedKneeOut);
        } else {
            curve.lineTo(g.liftedKnee);
        }
        if (g.liftedEnd.x() > g.liftedKneeExit().x())
            curve.lineTo(g.liftedEnd);
        painter.setPen(QPen(curveColor, 2, Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curve);

        // Dots near the top edge would be cut in half by the plot's clip.
        painter.setClipRect(g.dotClip);
        // The dashed line carries the 1:1 slope on from the knee to the edge. The dots follow so
        // that they cover its ends, the end dot topmost where they overlap.
        painter.setPen(QPen(curveColor, 2, Qt::DashLine));
        painter.drawLine(QLineF(g.liftedKnee, g.unityDot));
        drawDot(painter, g.unityDot, unityDotColor);
        drawDot(painter, g.liftedKnee, kneeDotColor);
        drawDot(painter, g.endDot, endDotColor);
    }
    m_composite = composite;
    update();
}
