// Handles, knobs, switches, arrows and crosspoints: the moving parts of the
// pages' controls. Handles fill their whole picture, because style sheets
// stretch them over the handle's box.
#include "paintkit.h"
#include "picturecatalogue.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor knobFill(250, 250, 250);
const QColor knobRim(176, 176, 176);
const QColor trackOn(0, 134, 224);
const QColor trackOff(148, 148, 148);

void drawSwitchKnobAt(QPainter &painter, const QPointF &centre, qreal radius)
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
    drawSwitchKnobAt(painter, QPointF(cx, body.center().y()), knobRadius);
}

void drawSwitchKnob(QPainter &painter, const QSize &size)
{
    const qreal radius = qMin(size.width(), size.height()) / 2.0 - 2.0;
    drawSwitchKnobAt(painter, QPointF(size.width() / 2.0, size.height() / 2.0), radius);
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

QRectF whole(const QSize &size)
{
    return QRectF(QPointF(0, 0), QSizeF(size));
}

const CapLook darkCap{QColor(92, 97, 108), QColor(30, 32, 38), QColor(150, 156, 168), QColor(250, 250, 250)};
const CapLook silverCap{QColor(232, 235, 240), QColor(146, 151, 160), QColor(84, 88, 96), QColor(34, 36, 40)};
const CapLook blueCap{QColor(214, 226, 240), QColor(128, 142, 160), QColor(70, 76, 88), Ink::accent};
const CapLook greyCap{QColor(176, 178, 182), QColor(104, 106, 110), QColor(58, 60, 64), QColor(244, 244, 244)};

// Graphic equalizer fader: a dark cap with a white line, shown 10 px wide.
void drawGeqCap(QPainter &painter, const QSize &size)
{
    drawFaderCap(painter, whole(size), darkCap, true);
}

// Parametric equalizer fader handle, shown 15 x 30.
void drawPeqCap(QPainter &painter, const QSize &size)
{
    drawFaderCap(painter, whole(size), silverCap, true);
}

// Horizontal slider handles: the grip line stands across the groove.
void drawHorizontalSliderCap(QPainter &painter, const QSize &size)
{
    drawFaderCap(painter, whole(size), silverCap, false);
}

void drawFirSliderCap(QPainter &painter, const QSize &size)
{
    drawFaderCap(painter, whole(size), blueCap, false);
}

void drawEqSliderCap(QPainter &painter, const QSize &size)
{
    drawFaderCap(painter, whole(size), blueCap, true);
}

void drawGreyFaderCap(QPainter &painter, const QSize &size)
{
    drawFaderCap(painter, whole(size), greyCap, true);
}

// Round slider handle of the dynamics pages, shown 20 x 20.
void drawCompGateKnob(QPainter &painter, const QSize &size)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal radius = qMin(size.width(), size.height()) / 2.0 - 1.0;
    drawRoundKnob(painter, centre, radius, QColor(206, 211, 219), Ink::accent, radius * 0.26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::dark);
    painter.drawEllipse(centre, radius * 0.2, radius * 0.2);
}

// Fader handle of the gain and delay strips: a dark knob with a light ring.
void drawGainDelayKnob(QPainter &painter, const QSize &size)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal radius = qMin(size.width(), size.height()) / 2.0 - 2.0;
    drawRoundKnob(painter, centre, radius, QColor(66, 70, 80), QColor(214, 219, 228), radius * 0.16);
    painter.setPen(QPen(QColor(255, 255, 255, 60), radius * 0.05));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius * 0.55, radius * 0.55);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::accentLight);
    painter.drawEllipse(centre, radius * 0.14, radius * 0.14);
}

// Band buttons of the dynamic equalizer: a blue lamp, shown 10 x 10.
void drawBlueLamp(QPainter &painter, const QSize &size)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal radius = qMin(size.width(), size.height()) / 2.0 - 2.0;
    QRadialGradient glow(centre + QPointF(-radius * 0.3, -radius * 0.35), radius * 1.25);
    glow.setColorAt(0.0, QColor(150, 214, 255));
    glow.setColorAt(0.45, QColor(20, 140, 236));
    glow.setColorAt(1.0, QColor(0, 62, 150));
    painter.setPen(QPen(QColor(0, 50, 120), radius * 0.06));
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawEllipse(QRectF(centre.x() - radius * 0.55, centre.y() - radius * 0.75, radius * 0.8, radius * 0.5));
}

void drawArrow(QPainter &painter, const QSize &size, bool up)
{
    fitDesign(painter, size, QSizeF(32, 32));
    QPainterPath head;
    if (up) {
        head.moveTo(5, 22);
        head.lineTo(16, 9);
        head.lineTo(27, 22);
    } else {
        head.moveTo(5, 10);
        head.lineTo(16, 23);
        head.lineTo(27, 10);
    }
    head.closeSubpath();
    painter.setPen(roundPen(Ink::light, 3.0));
    painter.setBrush(Ink::light);
    painter.drawPath(head);
}

void drawArrowUp(QPainter &painter, const QSize &size)
{
    drawArrow(painter, size, true);
}

void drawArrowDown(QPainter &painter, const QSize &size)
{
    drawArrow(painter, size, false);
}

// Routing crosspoints, stretched over the matrix buttons: a faint cross when
// off, a white ring with a dot when on (on the blue of a checked button).
void drawCrosspointOff(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setPen(roundPen(QColor(150, 156, 166), 7.0));
    painter.drawLine(QPointF(38, 38), QPointF(62, 62));
    painter.drawLine(QPointF(62, 38), QPointF(38, 62));
}

void drawCrosspointOn(QPainter &painter, const QSize &size)
{
    fitDesign(painter, size, QSizeF(100, 100));
    painter.setPen(QPen(Ink::light, 7.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(50, 50), 17, 17);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink::light);
    painter.drawEllipse(QPointF(50, 50), 7, 7);
}

} // namespace

std::vector<PictureRecipe> controlPictures()
{
    return {
        {"switch.png", QSize(36, 36), drawSwitchKnob},
        {"ON.png", QSize(119, 54), drawSwitchOn},
        {"OFF.png", QSize(122, 56), drawSwitchOff},
        {"GEQ.png", QSize(311, 358), drawGeqCap},
        {"peq_slider .png", QSize(45, 80), drawPeqCap},
        {"Deq_slider.png", QSize(80, 45), drawHorizontalSliderCap},
        {"slider_Fir.png", QSize(132, 244), drawFirSliderCap},
        {"slider_Eq.png", QSize(244, 132), drawEqSliderCap},
        {"LargeFaderGrey.png", QSize(39, 70), drawGreyFaderCap, PictureFormat::InterlacedPng},
        {"Comp_Gate.png", QSize(69, 68), drawCompGateKnob},
        {"Gain_Delay.png", QSize(110, 110), drawGainDelayKnob},
        {"blue.png", QSize(162, 162), drawBlueLamp},
        {"arrow_sans_up.png", QSize(32, 32), drawArrowUp},
        {"arrow_sans_down.png", QSize(32, 32), drawArrowDown},
        {"fork.png", QSize(200, 200), drawCrosspointOff},
        {"circle.png", QSize(200, 200), drawCrosspointOn},
    };
}
