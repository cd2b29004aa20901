#pragma once

#include "app/wheelgesture.h"

#include <QObject>

#include <functional>

class QAbstractScrollArea;
class QWheelEvent;
class QWidget;

// Holds a wheel gesture to the window's body once it has scrolled the body
// (WheelGesture). It watches the application's events: while the gesture is
// the body's, each wheel event the window is about to deliver to a widget
// inside the body scrolls the body instead, so that the faders, combo boxes
// and spin boxes passing under the pointer are neither turned nor given the
// focus. Whatever lies outside the body (its own bars, the title bar, a
// dialog, an open list) gets its wheel events as before.
class BodyWheelFilter : public QObject
{
public:
    // For `area`, whose widget is `body`.
    BodyWheelFilter(QAbstractScrollArea *area, QWidget *body);
    ~BodyWheelFilter() override;

    // A wheel event that reached the area scrolled it.
    void bodyScrolled(const QWheelEvent &event);

    // Test seam: the clock of the gesture's times, in milliseconds; an
    // empty function brings the real one back.
    using Clock = std::function<qint64()>;
    static void setClockForTests(Clock clock);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takeWheel(QObject *watched, QWheelEvent *event);

    QAbstractScrollArea *m_area;
    QWidget *m_body;
    WheelGesture m_gesture;
};
