#include "picturecatalogue.h"

#include <QPainter>
#include <QPainterPath>

#include <iterator>

namespace {

const QColor knobFill(250, 250, 250);
const QColor knobRim(176, 176, 176);
const QColor trackOn(0, 134, 224);
const QColor trackOff(148, 148, 148);

void drawKnob(QPainter &painter, const QPointF &centre, qreal radius)
{
    painter.setPen(QPen(knobRim, 1.5));
    painter.setBrush(knobFill);
    painter.drawEllipse(centre, radius, radius);
    // A faint inner ring gives the knob some depth.
    painter.setPen(QPen(QColor(220, 220, 220), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius * 0.62, radius * 0.62);
}

// A capsule track with the knob resting at the left or the right end.
void drawCapsuleSwitch(QPainter &painter, const QSize &size, const QColor &track, bool knobLeft)
{
    const QRectF body(1.0, 1.0, size.width() - 2.0, size.height() - 2.0);
    const qreal radius = body.height() / 2.0;
    painter.setPen(QPen(track.darker(130), 1.5));
    painter.setBrush(track);
    painter.drawRoundedRect(body, radius, radius);
    const qreal knobRadius = radius - 4.0;
    const qreal cx = knobLeft ? body.left() + radius : body.right() - radius;
    drawKnob(painter, QPointF(cx, body.center().y()), knobRadius);
}

void drawSwitchKnob(QPainter &painter, const QSize &size)
{
    const qreal radius = qMin(size.width(), size.height()) / 2.0 - 2.0;
    drawKnob(painter, QPointF(size.width() / 2.0, size.height() / 2.0), radius);
}

// The switch widget writes "ON" to the right of the knob and "OFF" to its left.
void drawSwitchOn(QPainter &painter, const QSize &size)
{
    drawCapsuleSwitch(painter, size, trackOn, true);
}

void drawSwitchOff(QPainter &painter, const QSize &size)
{
    drawCapsuleSwitch(painter, size, trackOff, false);
}

const PictureRecipe recipes[] = {
    {"switch.png", QSize(36, 36), drawSwitchKnob},
    {"ON.png", QSize(119, 54), drawSwitchOn},
    {"OFF.png", QSize(122, 56), drawSwitchOff},
};

} // namespace

const PictureRecipe *findPictureRecipe(const QString &name)
{
    for (const PictureRecipe &recipe : recipes) {
        if (name == QLatin1String(recipe.name))
            return &recipe;
    }
    return nullptr;
}
