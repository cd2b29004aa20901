#include "app/wheelgesture.h"

WheelGesture::Route WheelGesture::onWheel(qint64 ms, QPoint global, Qt::ScrollPhase phase)
{
    if (!m_latched)
        return Route::Deliver;
    // A new touchpad gesture, the wheel still too long or the pointer moved
    // on: this event starts afresh where it is. The end of a touchpad
    // gesture, which carries no turn, goes where Qt's own hold on the
    // gesture sends it, which ends that hold too.
    if (phase == Qt::ScrollBegin || phase == Qt::ScrollEnd || ms - m_lastMs > stillMs || movedOn(ms, global)) {
        m_latched = false;
        return Route::Deliver;
    }
    m_lastMs = ms;
    m_lastPos = global;
    return Route::ScrollBody;
}

void WheelGesture::onBodyScrolled(qint64 ms, QPoint global, Qt::ScrollPhase phase)
{
    m_latched = phase != Qt::ScrollEnd;
    m_lastMs = ms;
    m_lastPos = global;
}

void WheelGesture::onPointerMoved(qint64 ms, QPoint global)
{
    if (m_latched && movedOn(ms, global))
        m_latched = false;
}

bool WheelGesture::movedOn(qint64 ms, QPoint global) const
{
    return ms - m_lastMs >= moveGraceMs && (global - m_lastPos).manhattanLength() > moveSlop;
}
