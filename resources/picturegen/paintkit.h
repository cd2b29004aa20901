#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>

class QPainter;

// Colours shared by the bundle's pictures. They are drawn for a dark window:
// strokes are light, accents are the program's blue.
namespace Ink {
const QColor light(238, 241, 246);
const QColor soft(178, 184, 194);
const QColor muted(118, 124, 134);
const QColor dark(42, 46, 54);
const QColor deep(22, 24, 30);
const QColor accent(0, 134, 224);
const QColor accentLight(70, 182, 255);
const QColor cyan(0, 199, 254);
const QColor go(46, 196, 110);
const QColor stop(224, 66, 56);
} // namespace Ink

// Maps a design rectangle of `design` units onto the picture, scaled by the
// same factor in both directions and centred, so that an icon keeps its shape
// whatever the picture's proportions.
void fitDesign(QPainter &painter, const QSize &size, const QSizeF &design);

// A pen with round caps and joins, as icon strokes need.
QPen roundPen(const QColor &colour, qreal width);

// A fader or slider cap filling `body`: a rounded body shaded from `top` to
// `bottom`, a thin rim and a grip line across the middle. `lineAcross` says
// whether the grip line runs horizontally (a vertical fader) or vertically.
struct CapLook
{
    QColor top;
    QColor bottom;
    QColor rim;
    QColor grip;
};
void drawFaderCap(QPainter &painter, const QRectF &body, const CapLook &look, bool lineAcross);

// A round knob: a shaded disc with a ring of `ringWidth` in `ring`.
void drawRoundKnob(QPainter &painter, const QPointF &centre, qreal radius, const QColor &face,
                   const QColor &ring, qreal ringWidth);

// A deterministic pseudo-random sequence in [-1, 1] (the same on every run).
class NoiseSource
{
public:
    explicit NoiseSource(quint32 seed) : m_state(seed) {}
    qreal next();

private:
    quint32 m_state;
};
