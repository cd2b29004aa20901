/*
 * Handles the mouse itself instead of leaving it to QSlider's press and move handlers. A press
 * stores the point and the grab offset and starts the timer; then a movement stops the timer and
 * drags, a release while the timer still runs counts as a click, or the timeout makes the
 * long-press jump. longPressFired is set by that timeout and blocks dragging until the next press
 * clears it.
 */
#include "widgets/gx_slider.h"

#include "widgets/sliderlongpress.h"
#include "widgets/widgetslogging.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <QTimer>

namespace {
constexpr int longPressMs = 700;
} // namespace

GX_Slider::GX_Slider(QWidget *parent) : PictureSlider(parent), longPressTimer(new QTimer(this))
{
    longPressTimer->setSingleShot(true);
    connect(longPressTimer, &QTimer::timeout, this, &GX_Slider::onTimerLPress);
}

int GX_Slider::axisCoordinate(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

int GX_Slider::valueAtPosition(int position) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start = 0;
    int end = 0;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        end = groove.right() - handle.width() + 1;
    } else {
        start = groove.y();
        end = groove.bottom() - handle.height() + 1;
    }
    // The position is that of the handle's leading edge, so the travel is the groove less one
    // handle length. A groove 200 wide from 0 with a handle of 20 travels 0 to 180, and 90 is the
    // middle value. upsideDown carries the direction in which values grow.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), position - start, end - start, option.upsideDown);
}

void GX_Slider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    paintHandlePictures(painter);
}

void GX_Slider::mousePressEvent(QMouseEvent *event)
{
    longPressFired = false;
    pressPoint = event->localPos().toPoint();
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (orientation() == Qt::Horizontal) {
        // Negative when the press lies before the handle. With the handle at 60 and a press at 100
        // the offset is 40, so a move to 110 puts the handle at 70.
        grabOffset = pressPoint.x() - handle.left();
        qCDebug(lcFader) << "ONE" << grabOffset << pressPoint.x() << handle.left();
    } else {
        grabOffset = pressPoint.y() - handle.top();
        qCDebug(lcFader) << "TWO" << grabOffset;
    }
    // The base class's press handler is not called, so the signal is emitted here.
    emit sliderPressed();
    longPressTimer->start(longPressMs);
}

void GX_Slider::mouseMoveEvent(QMouseEvent *event)
{
    if (longPressFired)
        return;
    const QPoint position = event->localPos().toPoint();
    if (position == pressPoint)
        return;
    // A real movement makes the press a drag, which can no longer become a long press.
    longPressTimer->stop();
    const int v = valueAtPosition(axisCoordinate(position) - grabOffset);
    if (v != value()) {
        setValue(v);
        emit sliderMoved(v);
    }
}

void GX_Slider::mouseReleaseEvent(QMouseEvent *event)
{
    // The running timer tells a click from a drag that came back to its starting point, since
    // dragging has stopped it.
    if (!longPressFired && event->localPos().toPoint() == pressPoint && longPressTimer->isActive()) {
        // A short click without movement re-announces the value.
        setValue(qBound(minimum(), value(), maximum()));
        emit sliderMoved(value());
    }
    longPressTimer->stop();
    QSlider::mouseReleaseEvent(event);
}

void GX_Slider::onTimerLPress()
{
    // Set even when no target follows, so the rest of this press neither drags nor counts as a
    // click.
    longPressFired = true;
    qCDebug(lcFader) << "TIME" << minimum() << maximum() << snapValue;
    // The pointer's own coordinate, without the grab offset a drag subtracts.
    const int pointerValue = valueAtPosition(axisCoordinate(pressPoint));
    const std::optional<int> target = longPressTarget(value(), pointerValue, snapValue, minimum(), maximum());
    if (!target)
        return;
    setValue(*target);
    emit sliderMoved(*target);
}

void GX_Slider::wheelEvent(QWheelEvent *event)
{
    QSlider::wheelEvent(event);
    emit sliderMoved(sliderPosition());
    event->accept();
}

void GX_Slider::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);
    emit sliderMoved(sliderPosition());
}

void GX_Slider::keyReleaseEvent(QKeyEvent *event)
{
    // An ignored key release passes on to the parent widget; the position is announced all the
    // same.
    event->ignore();
    emit sliderMoved(sliderPosition());
}
