// The frame cutter over UDP: how the datagrams beside a waiting frame are
// read (the rule in core/framecutting.h).
#include "core/corelogging.h"
#include "core/framecutting.h"
#include "core/frameheaders.h"
#include "core/framescan.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

namespace FrameCutting {
namespace {

using FrameScan::FrameAt;
constexpr int headerSize = FrameHeaders::size;
constexpr int headSize = FrameScan::headSize;

bool startsWithHeader(const QByteArray &bytes)
{
    return FrameScan::couldStartHeader(bytes.constData(), qMin(int(bytes.size()), headerSize));
}

// Whole good frames, one after another, and nothing else; device frames
// (AD 21 56) only where `deviceOnly`.
bool wholeFramesAlone(const QByteArray &bytes, bool deviceOnly)
{
    const char *data = bytes.constData();
    const int size = int(bytes.size());
    int at = 0;
    while (at < size) {
        if (!FrameScan::headerAt(data, size, at) || (deviceOnly && quint8(data[at]) != 0xAD))
            return false;
        const FrameAt f = FrameScan::frameAt(data, size, at);
        if (f.state != FrameAt::Good)
            return false;
        at = f.end();
    }
    return size > 0;
}

// The reading to keep of two: the fewer of the device's own frames, the
// waiting frame's own bytes as they show it.
bool preferred(quint64 a, quint64 b)
{
    const uint ca = qPopulationCount(a), cb = qPopulationCount(b);
    return ca != cb ? ca < cb : a < b;
}

}  // namespace

// Each datagram is read at its time; what was due to be given up before it
// came goes first, as the owner's timer gives it up, and what that gives
// up comes back to be read again in front of it.
void FrameCutter::readDatagrams(const Deliver &deliver)
{
    while (!m_toRead.empty()) {
        const qint64 atMs = m_toRead.front().atMs;
        if (m_giveUpAtMs >= 0 && m_giveUpAtMs < atMs) {
            m_nowMs = m_giveUpAtMs;
            dropWaiting("given up");
            continue;
        }
        const Datagram d = m_toRead.front();
        m_toRead.pop_front();
        m_nowMs = d.atMs;
        if (frameWaits())
            readBeside(d, deliver);
        else
            readAlone(d, deliver);
        settle();
    }
    settle();
}

// Nothing waits: a frame starts at a datagram's start (or with the bytes
// kept that may begin a header split across datagrams), and the
// datagram's bytes are cut in order. One that begins no header is no
// frame's start: its bytes go, whatever they hold.
void FrameCutter::readAlone(const Datagram &d, const Deliver &deliver)
{
    if (!startsWithHeader(m_bytes + d.bytes.left(headerSize))) {
        m_bytes.clear();
        m_start = 0;
        m_pace.clear();  // the pace of the bytes kept went with them
        if (!startsWithHeader(d.bytes)) {
            qCDebug(lcCodec) << "datagram dropped: no frame begins with it" << d.bytes.left(headSize).toHex(' ');
            return;
        }
    }
    append(d.bytes.constData(), int(d.bytes.size()));
    m_lastBytesAtMs = d.atMs;
    cut(deliver);
    if (frameWaits())
        beginWaiting(d.atMs, d.ordinal);
}

// The frame waiting now began with the datagram at atMs, the owner's
// ordinal-th.
void FrameCutter::beginWaiting(qint64 atMs, qint64 ordinal)
{
    resetWaiting();
    m_frontSinceMs = atMs;
    m_frontDatagram = ordinal;
    m_itsBytesAtMs = atMs;
    if (m_bytes.size() < headSize)
        return;  // its length has not come yet
    const FrameAt front = FrameScan::frameAt(m_bytes, 0);
    const int held = int(m_bytes.size());
    m_readings.push_back(Reading{front.end() - held, FrameScan::sumOf(m_bytes.constData() + headSize, held - headSize), 0});
}

void FrameCutter::resetWaiting()
{
    m_held.clear();
    m_readings.clear();
    m_undecided = 0;
    m_mayBeOwn = 0;
    m_ownAtMs = -1;
    m_itsBytesAtMs = -1;
    m_framesMayBegin = 0;
    m_ownRuns.clear();
}

// The waiting frame is the answer in flight: the awaited answer, begun after
// its request was last sent (received after the owner said so, not before
// the send on its clock: within one millisecond a datagram may come before
// the send), so no other answer to that send can have begun.
bool FrameCutter::frontInFlight() const
{
    return isAwaited(0) && m_awaitedSentAtMs >= 0 && m_frontSinceMs >= m_awaitedSentAtMs
        && m_frontDatagram >= m_awaitedFromDatagram;
}

// The awaited answer whose request was sent again after it began: a datagram
// that begins with its head (header, sequence number, length) begins the
// answer to that send, and the waiting one, which lost a datagram, can never
// come right.
bool FrameCutter::supersedes(const QByteArray &d) const
{
    return isAwaited(0) && m_awaitedSentAtMs > m_frontSinceMs && d.size() >= headSize
        && memcmp(d.constData(), m_bytes.constData(), headSize) == 0;
}

// Beside the answer in flight the device sends frames of its own alone and
// no other answer to that send: only device frames alone may be its own, and
// only its header and number with another length (a stray header with its
// number came before it) may begin the answer itself. Beside any other
// frame, whole frames alone may be the device's own, and a datagram that
// begins with a header may begin a frame of its own.
FrameCutter::Role FrameCutter::roleOf(const QByteArray &d) const
{
    const bool inFlight = frontInFlight();
    if (wholeFramesAlone(d, inFlight))
        return Role::MayBeOwn;
    if (!FrameScan::headerAt(d.constData(), int(d.size()), 0))
        return Role::Joins;
    if (!inFlight)
        return Role::MayStartFrame;
    constexpr int numbered = headerSize + 1;  // header and sequence number
    const bool anotherLength = d.size() >= headSize && memcmp(d.constData(), m_bytes.constData(), numbered) == 0
        && memcmp(d.constData() + numbered, m_bytes.constData() + numbered, headSize - numbered) != 0;
    return anotherLength ? Role::MayStartFrame : Role::Joins;
}

// A frame waits: the datagram continues it, or (undecided) it may be frames
// of the device's own or begin one. Each reading of the held datagrams is
// followed; the first to end the frame with its sum right decides.
void FrameCutter::readBeside(const Datagram &d, const Deliver &deliver)
{
    if (m_bytes.size() < headSize) {
        // Its head comes in pieces: these bytes are the rest of it.
        append(d.bytes.constData(), int(d.bytes.size()));
        m_lastBytesAtMs = d.atMs;
        const qint64 since = m_frontSinceMs;
        const qint64 first = m_frontDatagram;
        const int before = int(m_bytes.size());
        cut(deliver);
        if (frameWaits()) {
            if (int(m_bytes.size()) != before)
                beginWaiting(d.atMs, d.ordinal);  // another frame, begun with these bytes
            else
                beginWaiting(since, first);
        }
        return;
    }
    if (supersedes(d.bytes)) {
        m_toRead.push_front(d);
        dropWaiting("its answer begins again");
        return;
    }
    const Role role = roleOf(d.bytes);
    if ((role != Role::Joins && m_undecided >= maxUndecided) || m_bytes.size() + d.bytes.size() > FrameScan::maxFrameSize) {
        m_toRead.push_front(d);
        dropWaiting("too much held beside it");
        return;
    }

    const char *data = d.bytes.constData();
    const int size = int(d.bytes.size());
    const quint8 sum = FrameScan::sumOf(data, size);
    const quint64 bit = role == Role::MayBeOwn ? quint64(1) << m_mayBeOwn : 0;
    std::vector<Reading> next;
    next.reserve(m_readings.size() * 2);
    const Reading *ends = nullptr;
    int endsAfter = 0;
    for (const Reading &r : m_readings) {
        if (role == Role::MayBeOwn)
            next.push_back(Reading{r.missing, r.sum, r.own | bit});
        if (size < r.missing) {
            next.push_back(Reading{r.missing - size, quint8(r.sum + sum), r.own});
            continue;
        }
        // It ends the frame: exactly, or, while there is no other reading
        // (nothing held may be the device's own), with a frame beginning
        // behind its end. Where a reading takes a frame of the device's own
        // between the datagrams as the frame's bytes, the frame's end falls
        // inside a datagram early, often where a header begins in a payload
        // of whole frames: the sum alone would decide it.
        const int n = r.missing;
        if (n < size && (m_mayBeOwn > 0 || !FrameScan::headerAt(data, size, n)))
            continue;
        const quint8 payload = quint8(r.sum + (n == size ? quint8(sum - quint8(data[n - 1])) : FrameScan::sumOf(data, n - 1)));
        if (payload != quint8(data[n - 1]))
            continue;
        // Of readings that end it, one that ends it with the datagram, then
        // the preferred.
        const bool exact = n == size;
        const bool better = !ends ? true
            : exact != (endsAfter == size) ? exact
                                           : preferred(r.own, ends->own);
        if (better) {
            ends = &r;
            endsAfter = n;
        }
    }
    if (ends) {
        const Reading reading = *ends;
        complete(reading, endsAfter, d, deliver);
        return;
    }
    // The readings that agree in what the frame misses and its sum have the
    // same future: the preferred one stays.
    std::sort(next.begin(), next.end(), [](const Reading &a, const Reading &b) {
        if (a.missing != b.missing)
            return a.missing < b.missing;
        if (a.sum != b.sum)
            return a.sum < b.sum;
        return preferred(a.own, b.own);
    });
    next.erase(std::unique(next.begin(), next.end(),
                           [](const Reading &a, const Reading &b) { return a.missing == b.missing && a.sum == b.sum; }),
               next.end());
    if (next.empty()) {
        m_toRead.push_front(d);
        dropWaiting("no reading of its datagrams ends it");
        return;
    }
    if (int(next.size()) > maxReadings) {
        std::nth_element(next.begin(), next.begin() + maxReadings, next.end(),
                         [](const Reading &a, const Reading &b) { return preferred(a.own, b.own); });
        next.resize(maxReadings);
    }
    m_readings = std::move(next);
    hold(d, role);
}

void FrameCutter::hold(const Datagram &d, Role role)
{
    // Bytes that can only be its own are its bytes coming: they put off its
    // give-up for frames held as the device's own. They are those no held
    // datagram may begin a frame they might go on; a datagram that begins
    // with its own head and holds more is its payload's, or the frame sent
    // again, and begins no other (a bare head is no evidence: stray headers
    // may repeat).
    const bool itsOwnHead = role == Role::MayStartFrame && d.bytes.size() > headSize
        && memcmp(d.bytes.constData(), m_bytes.constData(), headSize) == 0;
    if ((role == Role::Joins || itsOwnHead) && m_framesMayBegin == 0)
        m_itsBytesAtMs = d.atMs;
    if (role == Role::MayStartFrame && !itsOwnHead)
        ++m_framesMayBegin;
    Held h;
    h.pos = int(m_bytes.size());
    h.size = int(d.bytes.size());
    h.atMs = d.atMs;
    h.received = d.ordinal;
    h.role = role;
    if (role == Role::MayBeOwn) {
        // Not the waiting frame's bytes coming: its quiet gap and pace go on.
        m_bytes.append(d.bytes);
        h.ordinal = m_mayBeOwn++;
        if (m_ownAtMs < 0)
            m_ownAtMs = d.atMs;
    } else {
        append(d.bytes.constData(), h.size);
        m_lastBytesAtMs = d.atMs;
    }
    if (role != Role::Joins)
        ++m_undecided;
    m_held.append(h);
    if (role == Role::MayStartFrame && m_ownAtMs < 0)
        m_ownRuns.push_back(h.pos);
    followOwnRuns(d.atMs);
}

// Frames back to back from a datagram that begins with a header, as far as
// the bytes have come: the first time they end where a datagram ends, they
// may be frames of the device's own, held since then.
void FrameCutter::followOwnRuns(qint64 atMs)
{
    const char *data = m_bytes.constData();
    const int size = int(m_bytes.size());
    for (size_t i = 0; i < m_ownRuns.size() && m_ownAtMs < 0;) {
        int &at = m_ownRuns[i];
        bool alive = true;
        for (;;) {
            if (size - at < headerSize) {
                alive = FrameScan::couldStartHeader(data + at, size - at);
                break;
            }
            if (!FrameScan::headerAt(data, size, at)) {
                alive = false;
                break;
            }
            const FrameAt f = FrameScan::frameAt(data, size, at);
            if (f.state == FrameAt::Waiting)
                break;
            if (f.state != FrameAt::Good) {
                alive = false;
                break;
            }
            at = f.end();
            if (at == size) {
                m_ownAtMs = atMs;
                break;
            }
        }
        const bool twice = std::count(m_ownRuns.begin(), m_ownRuns.begin() + long(i), at) > 0;
        if (alive && !twice)
            ++i;
        else
            m_ownRuns.erase(m_ownRuns.begin() + long(i));
    }
    if (m_ownAtMs >= 0)
        m_ownRuns.clear();
}

// The reading decided: its frames of the device's own go first, in order,
// then the waiting frame, its last `taken` bytes the datagram's; what the
// datagram holds behind them is read on its own.
void FrameCutter::complete(const Reading &reading, int taken, const Datagram &d, const Deliver &deliver)
{
    const int firstHeld = m_held.isEmpty() ? int(m_bytes.size()) : m_held.first().pos;
    QByteArray frame = m_bytes.left(firstHeld);
    for (const Held &h : qAsConst(m_held)) {
        if (h.role == Role::MayBeOwn && (reading.own >> h.ordinal & 1)) {
            qCDebug(lcCodec) << "frames held beside a waiting frame are the device's own"
                             << m_bytes.mid(h.pos, qMin(h.size, 16)).toHex(' ');
            cutOnItsOwn(m_bytes.constData() + h.pos, h.size, deliver);
        } else {
            frame.append(m_bytes.constData() + h.pos, h.size);
        }
    }
    frame.append(d.bytes.constData(), taken);
    m_bytes.clear();
    m_start = 0;
    m_pace.clear();
    resetWaiting();
    cutOnItsOwn(frame.constData(), int(frame.size()), deliver);
    if (taken < d.bytes.size())
        m_toRead.push_front(Datagram{d.bytes.mid(taken), d.atMs, d.ordinal});
}

// The waiting frame is no frame: the bytes that came as its own go with it,
// whatever its payload holds. The held datagrams that may be the device's
// own, and from the first that may begin a frame of its own on all of them,
// are read again in order, in front of what is still to be read.
void FrameCutter::dropWaiting(const char *why)
{
    qCDebug(lcCodec) << "waiting frame dropped:" << why << m_bytes.left(headSize).toHex(' ');
    const QVector<Held> held = m_held;
    const QByteArray bytes = m_bytes;
    m_bytes.clear();
    m_start = 0;
    m_pace.clear();
    resetWaiting();
    int first = 0;
    while (first < held.size() && held.at(first).role != Role::MayStartFrame)
        ++first;
    for (int i = int(held.size()) - 1; i >= 0; --i) {
        const Held &h = held.at(i);
        if (i >= first || h.role == Role::MayBeOwn)
            m_toRead.push_front(Datagram{bytes.mid(h.pos, h.size), h.atMs, h.received});
    }
    settle();
}

}  // namespace FrameCutting
