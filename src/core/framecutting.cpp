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

// The pace's level at nowMs with `joined` bytes come: the line time at
// the slowest pace less the bytes, in thousandths of a byte.
qint64 paceLevel(qint64 nowMs, qint64 joined)
{
    return nowMs * slowestBytesPerSecond - joined * 1000;
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    return a >= 0 ? (a + b - 1) / b : -(-a / b);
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
    m_frontSinceMs = -1;
    m_frontDatagram = -1;
    m_bytesJoined = 0;
    m_pace.clear();
    m_paceMarksForgotten = 0;
    m_runs.clear();
    m_followingRuns = false;
    m_runReachesTheEnd = false;
    m_nextHeader = -1;
    m_headerScanFrom = 0;
    m_runsForgotten = 0;
    resetWaiting();
    m_toRead.clear();
}

void FrameCutter::awaitAnswer(const QByteArray &ackKey, qint64 sentAtMs)
{
    if (ackKey == m_awaited && sentAtMs == m_awaitedSentAtMs)
        return;
    m_awaited = ackKey;
    m_awaitedSentAtMs = sentAtMs;
    m_awaitedFromDatagram = m_datagramsIn;
    updateGiveUp();
}

bool FrameCutter::isAwaited(int pos) const
{
    return !m_awaited.isEmpty() && pos >= 0 && pos + m_awaited.size() <= m_bytes.size()
        && memcmp(m_bytes.constData() + pos, m_awaited.constData(), size_t(m_awaited.size())) == 0;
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

// What the cutter delivers goes on to the owner; the awaited answer, once
// delivered, is awaited no more (until the owner says so again): bytes of
// the same head later in the same read are no answer in flight.
Deliver FrameCutter::noting(const Deliver &deliver)
{
    return [this, &deliver](const QByteArray &ack, const QByteArray &frame, const QByteArray &reply) {
        if (!ack.isEmpty() && ack == m_awaited) {
            m_awaited.clear();
            m_awaitedSentAtMs = -1;
        }
        if (deliver)
            deliver(ack, frame, reply);
    };
}

void FrameCutter::receive(const char *data, int size, qint64 nowMs, const Deliver &owner)
{
    const Deliver deliver = noting(owner);
    if (m_line == Line::Datagrams) {
        if (size > 0)
            m_toRead.push_back(Datagram{QByteArray(data, size), nowMs, m_datagramsIn++});
        else
            m_nowMs = nowMs;
        readDatagrams(deliver);
        return;
    }
    m_nowMs = nowMs;
    if (size > 0) {
        append(data, size);
        m_lastBytesAtMs = nowMs;
    }
    cut(deliver);
    settle();
}

bool FrameCutter::giveUpIfDue(qint64 nowMs, const Deliver &owner)
{
    if (m_giveUpAtMs < 0 || nowMs < m_giveUpAtMs)
        return false;
    const Deliver deliver = noting(owner);
    m_nowMs = nowMs;
    while (m_giveUpAtMs >= 0 && nowMs >= m_giveUpAtMs) {
        if (m_line == Line::Datagrams) {
            dropWaiting("given up");
            readDatagrams(deliver);
            m_nowMs = nowMs;
            continue;
        }
        qCDebug(lcCodec) << "waiting frame given up" << m_bytes.left(headSize).toHex(' ');
        // Its header goes, and the cut goes on at the byte after it; but a
        // frame whose bytes had all come (the awaited answer with a wrong
        // sum) waited to see what follows it: the line stopped or slowed
        // right behind it, so its length was right, and its bytes go.
        const FrameAt front = FrameScan::frameAt(m_bytes, m_start);
        m_start = front.state == FrameAt::BadSum ? front.end() : m_start + headerSize;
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

// Each read leaves a mark of the pace; one whose level is no lower than a
// later one's is never the lowest from a header on, and goes.
void FrameCutter::append(const char *data, int size)
{
    m_bytes.append(data, size);
    m_bytesJoined += size;
    const qint64 level = paceLevel(m_nowMs, m_bytesJoined);
    while (!m_pace.empty() && m_pace.back().level >= level)
        m_pace.pop_back();
    m_pace.push_back(PaceMark{int(m_bytes.size()), level});
    if (int(m_pace.size()) > maxPaceMarks) {
        // The first serves the front; a later frame gets the next mark's
        // stretch, which holds fewer of its bytes: it waits longer, never shorter.
        m_pace.erase(m_pace.begin() + 1);
        ++m_paceMarksForgotten;
    }
}

// When the frame at pos has fallen behind the slowest pace, if no more bytes
// come: from the lowest mark at or after the read that brought its header,
// the level rises by a quiet gap's worth. -1 without a mark (no clock).
qint64 FrameCutter::paceDeadline(int pos) const
{
    const auto from = std::upper_bound(m_pace.begin(), m_pace.end(), pos,
                                       [](int p, const PaceMark &mark) { return p < mark.end; });
    if (from == m_pace.end())
        return -1;
    return ceilDiv(m_bytesJoined * 1000 + from->level, slowestBytesPerSecond) + quietGapMs;
}

bool FrameCutter::fellBehind(int pos) const
{
    const qint64 deadline = paceDeadline(pos);
    return deadline >= 0 && m_nowMs >= deadline;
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
    const int pos = FrameScan::findHeader(m_bytes, m_start);
    if (pos < 0) {
        // Without a header only a possible start of one at the end is kept.
        m_start = qMax(m_start, int(m_bytes.size()) - (headerSize - 1));
        return false;
    }
    m_start = pos;  // bytes in front of a header never become a frame
    m_runReachesTheEnd = false;
    const FrameAt front = FrameScan::frameAt(m_bytes, pos);
    switch (front.state) {
    case FrameAt::Waiting: {
        if (m_line == Line::Datagrams)
            return false;  // what comes beside it decides (datagramcutting.cpp)
        const bool runs = runBehind(pos);
        m_runReachesTheEnd = runs;
        if ((runs || isAwaited(pos)) && fellBehind(pos)) {
            qCDebug(lcCodec) << "waiting frame dropped: its bytes fell behind the slowest pace"
                             << (runs ? "with whole frames behind it" : "as the awaited answer")
                             << m_bytes.mid(pos, headSize).toHex(' ');
            m_start = pos + headerSize;
            return true;
        }
        return false;  // its bytes are on their way; whoever owns the cutter bounds the wait
    }
    case FrameAt::Good:
        FrameScan::deliver(m_bytes.constData(), front, out.ack, out.frame, out.reply);
        m_start = front.end();
        break;
    case FrameAt::BadSum: {
        const int resumeAt = badSumResumesAt(front);
        if (resumeAt < 0)
            return false;  // the awaited answer: what follows shows whether its length was right
        qCDebug(lcCodec) << (resumeAt == front.end() ? "frame dropped" : "frame dropped by its header")
                         << m_bytes.mid(pos, qMin(front.size(), 64)).toHex(' ');
        m_start = resumeAt;
        break;
    }
    case FrameAt::TooLong:
        // Its length cannot be trusted: resynchronise at the byte after its header.
        qCDebug(lcCodec) << "frame dropped by its header" << m_bytes.mid(pos, headSize).toHex(' ');
        m_start = pos + headerSize;
        return true;
    }
    if (m_headerScanFrom <= m_start) {
        // Nothing behind it has been read for runs: the next frame that
        // waits reads its own afresh.
        m_runs.clear();
        m_followingRuns = false;
    }
    return true;
}

// Where the cut goes on after a frame whose bytes have all come with a
// wrong sum: at the byte after its header, as its length may be what was
// wrong; behind it where the bytes show its length right; -1 while that
// cannot be told yet.
int FrameCutter::badSumResumesAt(const FrameAt &f) const
{
    const int afterIt = int(m_bytes.size()) - f.end();
    const int resync = f.pos + headerSize;
    if (m_line == Line::Datagrams)
        return afterIt == 0 ? f.end() : resync;  // its datagram ended where its length ends: its bytes are its own
    if (!isAwaited(f.pos))
        return resync;
    // The answer awaited: a header right behind it, or the line stopping or
    // slowing there (giveUpIfDue), shows its length right; its payload, a
    // coefficient table holding frames say, is not cut into frames.
    if (afterIt >= headerSize)
        return FrameScan::headerAt(m_bytes.constData(), int(m_bytes.size()), f.end()) ? f.end() : resync;
    // The buffer's bound leaves no room to wait behind the longest frames.
    const bool roomToWait = f.end() + headerSize - 1 <= FrameScan::maxFrameSize;
    return roomToWait && FrameScan::couldStartHeader(m_bytes.constData() + f.end(), afterIt) ? -1 : resync;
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
    m_pace.erase(std::remove_if(m_pace.begin(), m_pace.end(), [taken](const PaceMark &m) { return m.end <= taken; }),
                 m_pace.end());
    for (PaceMark &m : m_pace)
        m.end -= taken;
    m_nextHeader = m_nextHeader >= taken ? m_nextHeader - taken : -1;
    m_headerScanFrom = qMax(0, m_headerScanFrom - taken);
}

void FrameCutter::settle()
{
    if (!frameWaits()) {
        m_giveUpAtMs = -1;
        m_frontSinceMs = -1;
        m_frontDatagram = -1;
        m_runs.clear();
        m_followingRuns = false;
        m_runReachesTheEnd = false;
        resetWaiting();
        return;
    }
    updateGiveUp();
}

// The quiet gap after its last bytes; sooner where falling behind the pace
// gives it up (the awaited answer, a frame with a run behind it), and over
// UDP a quiet gap after a held datagram completed frames that may be the
// device's own.
void FrameCutter::updateGiveUp()
{
    if (!frameWaits()) {
        m_giveUpAtMs = -1;
        return;
    }
    qint64 at = m_lastBytesAtMs + quietGapMs;
    if (m_line == Line::Datagrams && m_ownAtMs >= 0)
        at = qMin(at, qMax(m_ownAtMs, m_itsBytesAtMs) + quietGapMs);
    if (isAwaited(m_start) || (m_line == Line::Serial && m_runReachesTheEnd)) {
        const qint64 behind = paceDeadline(m_start);
        if (behind >= 0)
            at = qMin(at, behind);
    }
    m_giveUpAtMs = at;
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
        const FrameAt f = FrameScan::frameAt(m_bytes, r.at);
        if (f.state == FrameAt::TooLong)
            return forget();
        r.end = f.end();
        r.stage = Run::Body;
        return;
    }
    case Run::Body: {
        if (FrameScan::frameAt(m_bytes, r.at).state != FrameAt::Good)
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

void FrameCutter::cutOnItsOwn(const char *data, int size, const Deliver &deliver)
{
    FrameCutter own(Line::Serial);
    own.append(data, size);
    own.cut(deliver);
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
