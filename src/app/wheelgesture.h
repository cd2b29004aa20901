#pragma once

#include <QPoint>
#include <QtGlobal>

// Which scroller a turn of the wheel belongs to, decided as browsers decide
// it: a gesture that has scrolled the window's body goes on scrolling it,
// whatever control comes under the pointer, and at the body's end does
// nothing, until the gesture ends. It ends
// - when the wheel has been still for stillMs;
// - when the pointer has moved on: more than moveSlop pixels from where the
//   gesture's last turn was, at least moveGraceMs after that turn (a hand
//   turning the wheel moves the mouse a little);
// - at a mouse button or a key other than a modifier pressed;
// - with a touchpad that tells its phases, at the gesture's ScrollEnd or the
//   next one's ScrollBegin.
// Plain logic: times in milliseconds of one clock, global positions.
class WheelGesture
{
public:
    static constexpr qint64 stillMs = 1500;
    static constexpr qint64 moveGraceMs = 100;
    static constexpr int moveSlop = 8;  // Manhattan length

    enum class Route {
        Deliver,     // to the widget under the pointer, as Qt delivers it
        ScrollBody,  // to the body's bars, past the widget under the pointer
    };

    // A wheel event aimed at a widget inside the body.
    Route onWheel(qint64 ms, QPoint global, Qt::ScrollPhase phase);
    // The body scrolled by a wheel event that reached it: the gesture is
    // the body's from now on.
    void onBodyScrolled(qint64 ms, QPoint global, Qt::ScrollPhase phase);
    void onPointerMoved(qint64 ms, QPoint global);
    // A mouse button or a key pressed.
    void end() { m_latched = false; }

    bool latched() const { return m_latched; }

private:
    bool movedOn(qint64 ms, QPoint global) const;

    bool m_latched = false;
    qint64 m_lastMs = 0;  // the gesture's last turn
    QPoint m_lastPos;
};
