/*
 * Turns a ring of spokes by a timer: each tick moves spokeAngle on and asks for a repaint, and
 * paintEvent() draws the whole ring from that angle. The timer's id doubles as the running state,
 * with -1 for stopped, so it must be reset whenever the timer is killed for good.
 */
#include "widgets/qprogressindicator.h"

#include "widgets/spokegeometry.h"

#include <QPainter>
#include <QStyleOption>
#include <QTimerEvent>

QProgressIndicator::QProgressIndicator(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QSize QProgressIndicator::sizeHint() const
{
    return QSize(20, 20);
}

int QProgressIndicator::heightForWidth(int width) const
{
    return width;
}

void QProgressIndicator::startAnimation()
{
    // A second start while running turns the ring back to its first position but keeps the timer.
    spokeAngle = 0;
    if (animationTimerId == -1)
        animationTimerId = startTimer(delay, Qt::CoarseTimer);
}

void QProgressIndicator::stopAnimation()
{
    if (animationTimerId != -1)
        killTimer(animationTimerId);
    animationTimerId = -1;
    update();
}

void QProgressIndicator::setAnimationDelay(int value)
{
    // A zero or negative interval would spin as fast as the event loop runs.
    delay = qMax(1, value);
    if (animationTimerId != -1) {
        // A running timer keeps the interval it was started with, so it is replaced; the angle
        // carries on.
        killTimer(animationTimerId);
        animationTimerId = startTimer(delay, Qt::CoarseTimer);
    }
}

void QProgressIndicator::setDisplayedWhenStopped(bool state)
{
    displayedWhenStopped = state;
    update();
}

void QProgressIndicator::setColor(QColor value)
{
    color = value;
    update();
}

void QProgressIndicator::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != animationTimerId) {
        QWidget::timerEvent(event);
        return;
    }
    // Stays within 0 to 330: the step after 330 gives 360 % 360 = 0.
    spokeAngle = (spokeAngle + 30) % 360;
    update();
}

void QProgressIndicator::paintEvent(QPaintEvent *)
{
    if (!displayedWhenStopped && !isAnimated())
        return;
    const int w = width();
    const int h = height();
    const SpokeGeometry g = spokeGeometry(w, h);

    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // A QWidget subclass that paints itself shows its style sheet's background only when it draws
    // PE_Widget.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The pen is switched off only after this box, so the box has an outline and the spokes have
    // none.
    painter.setBrush(QColor(50, 50, 50, 100));
    painter.drawRect(0, 0, w, h);

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        QColor spoke = palette().color(QPalette::Current, QPalette::Text);
        // Spoke 0 is opaque, spoke 6 half as strong, spoke 11 about 0.08.
        spoke.setAlphaF(1.0 - i / 12.0);
        painter.setBrush(spoke);
        painter.save();
        painter.translate((w - 1) / 2, (h - 1) / 2);
        // Each spoke lies 30 degrees behind the one before: at angle 90 spoke 0 stands at 90 and
        // spoke 1 at 60, so the fading tail trails the clockwise turn. Without save() and
        // restore() the turns would add up.
        painter.rotate(spokeAngle - 30 * i);
        painter.drawRoundedRect(QRectF(int(-g.width * 0.5), -g.outer, g.width, g.length), g.radius, g.radius);
        painter.restore();
    }
}
