/*
 * Keeps the deadline for sending an unanswered frame again: sent() sets it, observe() holds it or
 * moves it later, and resendAtMs() reads it.
 */
#include "link/replywait.h"

#include "core/framescan.h"

void ReplyWait::sent(qint64 nowMs, int timeoutMs)
{
    m_waiting = true;
    m_holds = false;
    m_timeoutMs = timeoutMs;
    m_sentAtMs = nowMs;
    m_countsFromMs = nowMs;
    m_heldBytes = 0;
}

void ReplyWait::clear()
{
    *this = ReplyWait();
}

void ReplyWait::observe(qint64 nowMs, bool answerWaits, qint64 answerBytesAtMs, int bytesRead)
{
    if (!m_waiting)
        return;
    const bool held = m_holds;
    if (answerWaits)
        m_heldBytes += bytesRead;
    m_holds = answerWaits && m_heldBytes <= FrameScan::maxFrameSize;
    if (m_holds)
        m_countsFromMs = qMax(m_countsFromMs, answerBytesAtMs);
    else if (held && bytesRead > 0)
        m_countsFromMs = qMax(m_countsFromMs, nowMs);  // its last bytes came with this read
}

qint64 ReplyWait::resendAtMs() const
{
    // Sent at 1000 with a time-out of 500 gives 1500; an answer whose last bytes came at 1400
    // makes it 1900 once the hold ends.
    return m_waiting && !m_holds ? m_countsFromMs + m_timeoutMs : -1;
}
