#include "widgets/dslider.h"

#include "widgets/sliderscale.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <cstdlib>

DSlider::DSlider(QWidget *parent) : PictureSlider(parent) {}

void DSlider::paintEvent(QPaintEvent *event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const SliderScale scale = sliderScale(tickPosition(), width(), height(), groove.left(), groove.right());
    if (!scale.lines.isEmpty()) {
        // Ended before the standard painting, which opens a painter of its own.
        QPainter painter(this);
        painter.setPen(QPen(scale.colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLines(scale.lines);
    }
    PictureSlider::paintEvent(event);
}

void DSlider::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint angle = event->angleDelta();
    const int delta = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
    // A wheel event without a turn (a touchpad's phase events) is no step.
    if (delta == 0)
        return;
    setValue(value() + (delta > 0 ? 1 : -1));
}

void DSlider::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    setSliderPosition(120);
}
