#include "core/framecutting.h"

#include "core/corelogging.h"
#include "core/frameheaders.h"
#include "core/framescan.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace FrameCutting {
namespace {

using FrameScan::FrameAt;
constexpr int headerSize = FrameHeaders::size;
constexpr int headSize = FrameScan::headSize;

FrameAt frameIn(const QByteArray &bytes, int pos)
{
    return FrameScan::frameAt(bytes.constData(), int(bytes.size()), pos);
}

// Whether a header with the frame's own head (header, sequence number and
// length) begins inside it: the start of another answer to the same
// request. A frame so made would be two answers put together.
bool holdsItsOwnHead(const QByteArray &bytes, const FrameAt &f)
{
    if (f.length <= 0)
        return false;
    // Heads that begin inside it, up to its last byte.
    const char *data = bytes.constData();
    const char *head = data + f.pos;
    const char *at = head + 1;
    const char *const last = data + qMin(f.end(), int(bytes.size()) - headSize + 1);
    while (at < last && (at = static_cast<const char *>(memchr(at, head[0], size_t(last - at)))) != nullptr) {
        if (memcmp(at, head, headSize) == 0)
            return true;
        ++at;
    }
    return false;
}

void emitOut(const Deliver &deliver, const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)
{
    if (deliver && (!ack.isEmpty() || !frame.isEmpty() || !reply.isEmpty()))
        deliver(ack, frame, reply);
}

}  // namespace

FrameCutter::FrameCutter(Line line) : m_line(line)
{
    clear();
}

void FrameCutter::setLine(Line line)
{
    if (line == m_line)
        return;
    m_line = line;
    clear();
}

void FrameCutter::clear()
{
    m_bytes.clear();
    m_start = 0;
    m_lastBytesAtMs = -1;
    m_giveUpAtMs = -1;
    m_runs.clear();
    m_followingRuns = false;
    m_nextHeader = -1;
    m_headerScanFrom = 0;
    m_runsForgotten = 0;
    m_frameStarts.clear();
    m_noFrames.clear();
}

bool FrameCutter::frameWaits() const
{
    return FrameScan::headerAt(m_bytes.constData(), int(m_bytes.size()), m_start);
}

QByteArray FrameCutter::waitingHead() const
{
    return frameWaits() ? m_bytes.mid(m_start, headSize) : QByteArray();
}

// ---- the cut ------------------------------------------------------------

void FrameCutter::receive(const char *data, int size, qint64 nowMs, const Deliver &deliver)
{
    if (size > 0 && m_line == Line::Datagrams)
        supersede(data, size, deliver);
    if (size > 0 && m_line == Line::Datagrams && frameWaits()) {
        receiveBesideWaitingFrame(data, size, nowMs, deliver);
    } else {
        if (size > 0) {
            append(data, size);
            m_lastBytesAtMs = nowMs;
        }
        cut(deliver);
    }
    settle();
}

bool FrameCutter::giveUpIfDue(qint64 nowMs, const Deliver &deliver)
{
    if (m_giveUpAtMs < 0 || nowMs < m_giveUpAtMs)
        return false;
    while (m_giveUpAtMs >= 0 && nowMs >= m_giveUpAtMs) {
        qCDebug(lcCodec) << "waiting frame given up" << m_bytes.left(headSize).toHex(' ');
        m_start = headerSize;  // its header goes; the cut goes on at the byte after it
        cut(deliver);
        settle();
    }
    return true;
}

bool FrameCutter::cutOne(QByteArray &buffer, QByteArray &ack, QByteArray &frame, QByteArray &reply)
{
    FrameCutter cutter(Line::Serial);
    cutter.m_bytes = buffer;
    Out out;
    const bool again = cutter.step(out);
    buffer.remove(0, cutter.m_start);
    ack = out.ack;
    frame = out.frame;
    reply = out.reply;
    return again;
}

void FrameCutter::append(const char *data, int size)
{
    m_bytes.append(data, size);
}

void FrameCutter::cut(const Deliver &deliver)
{
    for (Out out; step(out); out = Out())
        emitOut(deliver, out.ack, out.frame, out.reply);
    compact();
}

// One step at the front: true when it took bytes (a frame delivered, or a
// header dropped), false when nothing can be taken now.
bool FrameCutter::step(Out &out)
{
    int pos = FrameScan::findHeader(m_bytes, m_start);
    while (pos >= 0 && m_noFrames.contains(pos))
        pos = FrameScan::findHeader(m_bytes, pos + headerSize);  // found to be no frame before
    if (pos < 0) {
        // Without a header only a possible start of one at the end is kept.
        m_start = qMax(m_start, int(m_bytes.size()) - (headerSize - 1));
        return false;
    }
    m_start = pos;  // bytes in front of a header never become a frame
    const FrameAt front = frameIn(m_bytes, pos);
    switch (front.state) {
    case FrameAt::Waiting:
        if (m_line == Line::Serial && runBehind(pos)) {
            qCDebug(lcCodec) << "waiting frame dropped: whole frames stand behind it"
                             << m_bytes.mid(pos, headSize).toHex(' ');
            m_start = pos + headerSize;
            return true;
        }
        return false;  // its bytes are on their way; whoever owns the cutter bounds the wait
    case FrameAt::Good:
        if (!holdsItsOwnHead(m_bytes, front)) {
            FrameScan::deliver(m_bytes.constData(), front, out.ack, out.frame, out.reply);
            m_start = front.end();
            if (m_headerScanFrom <= m_start) {
                // Nothing behind it has been read for runs: the next frame
                // that waits reads its own afresh.
                m_runs.clear();
                m_followingRuns = false;
            }
            return true;
        }
        Q_FALLTHROUGH();
    case FrameAt::TooLong:
    case FrameAt::BadSum:
        // Its length cannot be trusted: resynchronise at the byte after its header.
        qCDebug(lcCodec) << "frame dropped by its header"
                         << m_bytes.mid(pos, qMin(front.size(), 64)).toHex(' ');
        m_start = pos + headerSize;
        return true;
    }
    return false;
}

// The taken front goes; what follows it keeps its place relative to it.
void FrameCutter::compact()
{
    const int taken = m_start;
    if (taken == 0)
        return;
    m_bytes.remove(0, taken);
    m_start = 0;
    // A run that waits in front of what is left waited on a frame given up.
    m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(), [taken](const Run &r) { return r.at < taken; }),
                 m_runs.end());
    for (Run &r : m_runs) {
        r.at -= taken;
        r.end -= taken;
        for (int &s : r.starts)
            s = s >= taken ? s - taken : -1;
    }
    m_nextHeader = m_nextHeader >= taken ? m_nextHeader - taken : -1;
    m_headerScanFrom = qMax(0, m_headerScanFrom - taken);
    // Starts now at the front or in front of it are gone, or are the front itself.
    const auto behind = [taken](QVector<int> &positions, int from) {
        QVector<int> kept;
        for (int pos : qAsConst(positions))
            if (pos >= from)
                kept.append(pos - taken);
        positions = kept;
    };
    behind(m_frameStarts, taken + 1);
    behind(m_noFrames, taken);
}

void FrameCutter::settle()
{
    if (!frameWaits()) {
        m_giveUpAtMs = -1;
        m_frameStarts.clear();
        m_runs.clear();
        m_followingRuns = false;
        m_noFrames.clear();
        return;
    }
    m_giveUpAtMs = m_lastBytesAtMs + quietGapMs;
}

// ---- serial: runs of whole frames behind the front ----------------------
//
// Every header begins a possible run; a run follows its frames one after
// another, as their bytes come, and ends (is forgotten) where the bytes are
// not the next frame's. The bytes are walked once, event by event in the
// order of their positions (a run's next header complete, its length, its
// frame's end; a header that begins a run), so the runs after a chunk are
// those its bytes give however they were split.

namespace {

int eventAt(int stage, int at, int end)
{
    switch (stage) {
    case 0: return at + headerSize;  // Header
    case 1: return at + headSize;    // Length
    default: return end;             // Body
    }
}

}  // namespace

void FrameCutter::followRuns()
{
    const int size = int(m_bytes.size());
    for (;;) {
        if (m_nextHeader < 0) {
            m_nextHeader = FrameScan::findHeader(m_bytes, m_headerScanFrom);
            m_headerScanFrom = m_nextHeader >= 0 ? m_nextHeader + headerSize
                                                 : qMax(m_headerScanFrom, size - (headerSize - 1));
        }
        int due = -1;
        int dueAt = INT_MAX;
        for (int i = 0; i < int(m_runs.size()); ++i) {
            const Run &r = m_runs[size_t(i)];
            const int at = eventAt(r.stage, r.at, r.end);
            if (at <= size && at < dueAt) {
                due = i;
                dueAt = at;
            }
        }
        const int headerAt = m_nextHeader >= 0 ? m_nextHeader + headerSize : INT_MAX;
        if (due >= 0 && dueAt <= headerAt) {
            advanceRun(due);
        } else if (headerAt <= size) {
            startRun(m_nextHeader);
            m_nextHeader = -1;
        } else {
            return;
        }
    }
}

void FrameCutter::advanceRun(int index)
{
    Run &r = m_runs[size_t(index)];
    const auto forget = [this, index] { m_runs.erase(m_runs.begin() + index); };
    switch (r.stage) {
    case Run::Header:
        if (!FrameScan::headerAt(m_bytes.constData(), int(m_bytes.size()), r.at))
            return forget();  // not back to back
        r.stage = Run::Length;
        return;
    case Run::Length: {
        const FrameAt f = frameIn(m_bytes, r.at);
        if (f.state == FrameAt::TooLong)
            return forget();
        r.end = f.end();
        r.stage = Run::Body;
        return;
    }
    case Run::Body: {
        if (frameIn(m_bytes, r.at).state != FrameAt::Good)
            return forget();
        for (int i = runFrames - 1; i > 0; --i)
            r.starts[i] = r.starts[i - 1];
        r.starts[0] = r.at;
        r.at = r.end;
        r.stage = Run::Header;
        // Another run standing at the same place has the same future: one
        // goes, and the other keeps the latest starts of both.
        for (int k = 0; k < int(m_runs.size()); ++k) {
            Run &other = m_runs[size_t(k)];
            if (k == index || other.at != r.at || other.stage != Run::Header)
                continue;
            for (int i = 0; i < runFrames; ++i)
                other.starts[i] = qMax(other.starts[i], r.starts[i]);
            return forget();
        }
        return;
    }
    }
}

void FrameCutter::startRun(int pos)
{
    for (const Run &r : m_runs)
        if (r.at == pos)
            return;  // the next frame of a run already
    if (int(m_runs.size()) >= maxRuns) {
        const auto farthest = std::max_element(m_runs.begin(), m_runs.end(), [](const Run &a, const Run &b) {
            return eventAt(a.stage, a.at, a.end) < eventAt(b.stage, b.at, b.end);
        });
        m_runs.erase(farthest);
        ++m_runsForgotten;
    }
    Run r;
    r.stage = Run::Length;
    r.at = pos;
    std::fill(std::begin(r.starts), std::end(r.starts), -1);
    m_runs.push_back(r);
}

bool FrameCutter::reachesTheEnd(const Run &run) const
{
    if (run.stage != Run::Header)
        return true;  // a header whose frame still waits
    return FrameScan::couldStartHeader(m_bytes.constData() + run.at, int(m_bytes.size()) - run.at);
}

bool FrameCutter::runBehind(int frontPos)
{
    if (!m_followingRuns) {
        // A frame waits: from now on the runs behind it are followed as
        // its bytes come, through the frames given up after it, until one
        // is delivered or nothing waits.
        m_runs.clear();
        m_nextHeader = -1;
        m_headerScanFrom = frontPos + headerSize;
        m_followingRuns = true;
    }
    followRuns();  // as far as the bytes have come
    for (const Run &r : m_runs)
        if (r.starts[runFrames - 1] > frontPos && reachesTheEnd(r))
            return true;
    return false;
}

// ---- UDP: datagrams beside a waiting frame ------------------------------

void FrameCutter::receiveBesideWaitingFrame(const char *data, int size, qint64 nowMs, const Deliver &deliver)
{
    if (completesFront(data, size)) {
        append(data, size);
        m_lastBytesAtMs = nowMs;
        cut(deliver);
        return;
    }
    int at = 0;
    for (int whole; at < size && (whole = FrameScan::wholeFramesAt(data, size, at)) > 0; at += whole)
        cutOnItsOwn(data + at, whole, deliver);
    if (at == size)
        return;
    m_lastBytesAtMs = nowMs;
    const int startsAt = int(m_bytes.size());
    append(data + at, size - at);
    if (FrameScan::headerAt(m_bytes.constData(), int(m_bytes.size()), startsAt))
        addFrameStart(startsAt);
    takeWholeFrameStarts(deliver);
    if (frameIn(m_bytes, 0).state != FrameAt::Waiting)
        cut(deliver);  // the waiting frame came whole, or broken
}

// A datagram that begins with the head of a frame still waiting (header,
// sequence number and length) starts another answer to the same request:
// the waiting one, which lost a datagram, can never come right. The front
// loses its header; a frame start is no frame.
void FrameCutter::supersede(const char *data, int size, const Deliver &deliver)
{
    if (size < headSize || !FrameScan::headerAt(data, size, 0))
        return;
    for (int i = 0; i < m_frameStarts.size();) {
        const int pos = m_frameStarts.at(i);
        if (pos + headSize <= m_bytes.size() && memcmp(m_bytes.constData() + pos, data, headSize) == 0) {
            m_frameStarts.remove(i);
            addNoFrame(pos);
        } else {
            ++i;
        }
    }
    if (frameWaits() && m_bytes.size() >= headSize && memcmp(m_bytes.constData(), data, headSize) == 0) {
        qCDebug(lcCodec) << "waiting frame dropped: its answer begins again" << m_bytes.left(headSize).toHex(' ');
        m_start = headerSize;
        cut(deliver);
        settle();
    }
}

void FrameCutter::addNoFrame(int pos)
{
    if (m_noFrames.size() >= maxFrameStarts)
        m_noFrames.removeFirst();
    m_noFrames.append(pos);
    std::sort(m_noFrames.begin(), m_noFrames.end());
}

void FrameCutter::cutOnItsOwn(const char *data, int size, const Deliver &deliver)
{
    FrameCutter own(Line::Serial);
    own.append(data, size);
    own.cut(deliver);
}

bool FrameCutter::completesFront(const char *data, int size) const
{
    const FrameAt front = frameIn(m_bytes, 0);
    if (front.length < 0)
        return false;  // its length has not come yet: nothing to complete
    const int held = int(m_bytes.size());
    const int missing = front.end() - held;
    if (missing <= 0 || size != missing)
        return false;  // its last datagram ends where it ends
    const quint8 heldSum = FrameScan::sumOf(m_bytes.constData() + headSize, held - headSize);
    const quint8 sum = quint8(heldSum + FrameScan::sumOf(data, missing - 1));
    return sum == quint8(data[missing - 1]);
}

void FrameCutter::addFrameStart(int pos)
{
    if (m_frameStarts.size() >= maxFrameStarts)
        m_frameStarts.removeFirst();  // the newest are kept: a burst of stray headers costs no more
    m_frameStarts.append(pos);
}

// Delivers the whole, good frames at the frame starts, taking their bytes
// out; starts that turn out to be no frame are forgotten.
void FrameCutter::takeWholeFrameStarts(const Deliver &deliver)
{
    for (int i = 0; i < m_frameStarts.size();) {
        const int pos = m_frameStarts.at(i);
        const FrameAt f = FrameScan::headerAt(m_bytes.constData(), int(m_bytes.size()), pos)
            ? frameIn(m_bytes, pos)
            : FrameAt();
        if (f.pos >= 0 && f.state == FrameAt::Waiting) {
            ++i;
            continue;
        }
        if (f.pos < 0 || f.state != FrameAt::Good || holdsItsOwnHead(m_bytes, f)) {
            // Not a frame after all, whatever bytes later join its span:
            // its header is not read again.
            if (f.pos >= 0)
                addNoFrame(pos);
            m_frameStarts.remove(i);
            continue;
        }
        Out out;
        FrameScan::deliver(m_bytes.constData(), f, out.ack, out.frame, out.reply);
        m_bytes.remove(f.pos, f.size());
        // Starts inside it go with it. None lies behind it: each start
        // came at the end of the bytes while this frame waited, so within it.
        // Where it ended, the bytes that came with its last datagram begin.
        m_frameStarts.resize(i);
        if (FrameScan::headerAt(m_bytes.constData(), int(m_bytes.size()), f.pos))
            m_frameStarts.append(f.pos);
        QVector<int> noFrames;
        for (int pos : qAsConst(m_noFrames))
            if (pos < f.pos)
                noFrames.append(pos);
        m_noFrames = noFrames;
        emitOut(deliver, out.ack, out.frame, out.reply);
    }
}

int msToNextGiveUp(const QVector<qint64> &giveUpAtMs, qint64 nowMs)
{
    qint64 next = -1;
    for (qint64 at : giveUpAtMs)
        if (at >= 0 && (next < 0 || at < next))
            next = at;
    return next < 0 ? -1 : int(qBound<qint64>(0, next - nowMs, 60 * 1000));
}

}  // namespace FrameCutting
