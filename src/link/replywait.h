#pragma once

#include <QtGlobal>

// When the communication worker sends the frame in flight again. Its reply
// time-out counts from its send; while the answer to it is visibly coming
// (a frame with the answer's head, reply header and the frame's sequence
// number, waits at the front of the cutter of the source it went to) the
// time-out does not run out: the frame is not sent again while its answer
// comes. Once that frame is gone (it came whole; or its bytes stopped, or
// came slower than the slowest pace a link takes, and the cutter gave it
// up; or its bytes showed it is no frame) the time-out counts from the
// answer's last bytes.
//
// A send is held for the bytes of one answer at most: an answer is never
// longer than FrameScan::maxFrameSize, so once more bytes than that came
// from the destination while an answer showed since the send (bytes read
// while none showed, and other sources' bytes, do not count), the
// time-out runs again. A device that keeps sending broken answers cannot
// hold a frame for ever.
class ReplyWait
{
public:
    // The frame went out at nowMs with its request's time-out.
    void sent(qint64 nowMs, int timeoutMs);
    // Nothing is in flight any more: answered, given up or closed.
    void clear();

    // From a send until clear().
    bool waiting() const { return m_waiting; }
    // When the frame was last sent; -1 while nothing waits.
    qint64 sentAtMs() const { return m_waiting ? m_sentAtMs : -1; }
    // The answer is coming: the time-out waits.
    bool holds() const { return m_holds; }

    // What the destination's cutter shows at nowMs, after a read of
    // bytesRead bytes from it (0 after a give-up or a cleared buffer):
    // whether the answer waits at its front, and when bytes last joined it.
    void observe(qint64 nowMs, bool answerWaits, qint64 answerBytesAtMs, int bytesRead);

    // When the time-out runs out, on the owner's clock; -1 while the hold
    // holds or nothing waits.
    qint64 resendAtMs() const;

private:
    bool m_waiting = false;
    bool m_holds = false;
    int m_timeoutMs = 0;
    qint64 m_sentAtMs = 0;
    qint64 m_countsFromMs = 0;
    qint64 m_heldBytes = 0;  // read from the destination while an answer showed, since the send
};
