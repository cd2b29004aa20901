/*
 * Maps design units onto pictures and paints the shaded caps and knobs that several pictures
 * share. fitDesign moves and scales the painter, so it affects only what is drawn after it. The
 * cap and knob functions work in whatever coordinates the painter then has, and leave their last
 * pen and brush set for the caller to replace. The noise generator stands apart and touches no
 * painter.
 */
#include "paintkit.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

void fitDesign(QPainter &painter, const QSize &size, const QSizeF &design)
{
    // The smaller ratio makes both sides fit: 128 x 127 for a 100-unit square gives 1.27 and
    // leaves half a pixel left and right. Translating before scaling keeps that shift in pixels.
    const qreal scale = std::min(size.width() / design.width(), size.height() / design.height());
    painter.translate((size.width() - design.width() * scale) / 2.0,
                      (size.height() - design.height() * scale) / 2.0);
    painter.scale(scale, scale);
}

QPen roundPen(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void drawFaderCap(QPainter &painter, const QRectF &body, const CapLook &look, bool lineAcross)
{
    const qreal shortSide = std::min(body.width(), body.height());
    const qreal radius = shortSide * 0.16;
    const qreal rim = std::max(1.0, shortSide * 0.04);
    QLinearGradient shade(body.topLeft(), lineAcross ? body.bottomLeft() : body.topRight());
    shade.setColorAt(0.0, look.top);
    shade.setColorAt(0.45, look.top.darker(112));
    shade.setColorAt(0.55, look.bottom.lighter(112));
    shade.setColorAt(1.0, look.bottom);
    // A stroke straddles its path, so the path moves in by half the rim; otherwise the outer half
    // would fall outside the body.
    const QRectF inner = body.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2);
    painter.setPen(QPen(look.rim, rim));
    painter.setBrush(shade);
    painter.drawRoundedRect(inner, radius, radius);

    // Two faint ridges either side of the grip line give the cap some relief.
    // `depth` is the cap's extent across the grip line.
    const qreal depth = lineAcross ? body.height() : body.width();
    const qreal grip = std::max(1.0, depth * 0.075);
    const qreal ridgeGap = depth * 0.2;
    const QPointF c = body.center();
    auto across = [&](qreal offset, const QPen &pen) {
        painter.setPen(pen);
        if (lineAcross)
            painter.drawLine(QPointF(inner.left() + rim, c.y() + offset),
                             QPointF(inner.right() - rim, c.y() + offset));
        else
            painter.drawLine(QPointF(c.x() + offset, inner.top() + rim),
                             QPointF(c.x() + offset, inner.bottom() - rim));
    };
    QColor ridge = look.rim;
    ridge.setAlpha(150);
    const QPen ridgePen(ridge, grip * 0.45, Qt::SolidLine, Qt::FlatCap);
    across(-ridgeGap, ridgePen);
    across(ridgeGap, ridgePen);
    across(0.0, QPen(look.grip, grip, Qt::SolidLine, Qt::FlatCap));
}

void drawRoundKnob(QPainter &painter, const QPointF &centre, qreal radius, const QColor &face,
                   const QColor &ring, qreal ringWidth)
{
    QRadialGradient shade(centre + QPointF(-radius * 0.3, -radius * 0.35), radius * 1.3);
    shade.setColorAt(0.0, face.lighter(150));
    shade.setColorAt(0.6, face);
    shade.setColorAt(1.0, face.darker(150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, ringWidth));
    const qreal r = radius - ringWidth / 2.0;
    painter.drawEllipse(centre, r, r);
}

qreal NoiseSource::next()
{
    // Numerical Recipes' 32-bit linear congruential generator.
    m_state = m_state * 1664525u + 1013904223u;
    // Dropping the low 8 bits, the weakest of such a generator, leaves 0 to 16777215. Divided by
    // 8388608 that is 0 to just under 2, so the result can be -1 but stays just below 1.
    return (m_state >> 8) / qreal(1 << 23) - 1.0;
}
