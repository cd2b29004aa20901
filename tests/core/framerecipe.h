#pragma once

// A stream of frames as a device sends it, made from a recipe's choices (a
// fuzzer's input, or a seeded generator), and what the frame cutter must
// make of it. Acknowledgements, replies and device frames, their sequence
// numbers and payloads taken from the choices, so header bytes turn up
// anywhere in them; and what a user's coefficient table may put in a
// payload: whole frames (runs of them back to back too), the frame's own
// head, and the head or the whole of the answer awaited. Some replies are
// the answer the worker awaits (FrameCutter::awaitAnswer), from the frame
// before them on until they are delivered. Stray bytes between them,
// header bytes among them, and stray headers announcing lengths of their
// own; the pieces the stream arrives in and when:
// - on a serial line (115200 baud) at a pace of a quarter of the line's rate
//   to all of it, read as the bytes come, with pauses between frames and
//   one pause shorter than the quiet gap inside some; now and then a frame
//   takes a bit error (in its header, length, payload or sum) or loses a
//   byte;
// - over UDP each frame in datagrams of its own, cut anywhere, now and then
//   exactly where something planted in its payload begins or ends (so that
//   datagrams begin with, or hold nothing but, whole frames, device frames,
//   the frame's own head), short frames now and then in a datagram between
//   the datagrams of a long one (beside the answer in flight a device frame
//   alone), stray headers in datagrams of their own, and now and then a
//   frame that loses a datagram, followed by the frame again (its own head,
//   another payload; for an answer, its request sent again in between). The
//   awaited answer's datagrams keep the slowest pace.
// Cut as the communication worker cuts, its waiting frames given up on a
// fake clock as the worker's timer gives them up, every frame no fault
// touched comes out whole and once, in the order it completed, and nothing
// waits at the end: on a clean line, whatever its payload holds. None waits
// long behind a fault: over UDP each comes out with the datagram that
// completes it (short ones between a long one's datagrams with the long
// one's last) unless a fault still waits in front of it then (a stray
// header or a frame that lost a datagram, till the quiet gap after the
// line went quiet or after the first frame that came whole behind it, or
// its answer superseding it), and the quiet gap later whatever waits; on a
// serial line each that has come is out once the line has been quiet for
// the quiet gap, and once no fault's header in front of it still waits
// unless it fell behind the slowest pace (FrameCutting::slowestBytesPerSecond,
// as the cutter reckons it) and is the awaited answer or a read ends with
// FrameCutting::runFrames frames no fault touched back to back (and the
// next, if begun, untouched too).
//
// What the recipe leaves out is what no rule can tell from a real frame:
// - bytes a fault leaves (a stray header, a frame broken by a fault) that
//   read as a whole frame with a right sum, also across the frames behind
//   them (the first byte of such a header is cleared);
// - a frame broken by a fault holds no header in its payload, also none
//   formed across a lost datagram, so that what its given-up header covered
//   reads as no frame; and a broken answer whose broken length would end it
//   where a header begins or where a read ends is no awaited answer (its
//   length would be trusted, and what it covered lost);
// - over UDP, a reading of the datagrams after a waiting frame's first
//   (whole frames alone taken as its bytes or as frames of their own) other
//   than the true one that ends it with its sum right, or agrees with the
//   true one in what it misses and its sum, or more readings than the
//   cutter follows (FrameCutting::maxReadings): short frames between a long
//   one's datagrams then come after it, and a stray header or a frame that
//   loses a datagram is left out; and a frame with more datagrams beginning
//   with a header than half of those the cutter holds undecided
//   (FrameCutting::maxUndecided) comes in datagrams of 1000 bytes.

#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framescan.h"
#include "core/wireframes.h"

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace FrameRecipe {

// 115200 baud, 8N1: ten bits a byte.
constexpr int lineBytesPerSecond = 11520;

struct Event
{
    bool isReply = false;
    quint8 sequence = 0;  // device frames: 0 when unanswered
    QByteArray payload;

    bool operator==(const Event &o) const
    {
        return isReply == o.isReply && sequence == o.sequence && payload == o.payload;
    }
};

// What the cutter delivered, in order; `wellFormed` false when an output
// had a form the cutter never gives.
struct Delivery
{
    std::vector<Event> events;
    bool wellFormed = true;

    void add(const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)
    {
        const bool ackOk = ack.isEmpty() || (ack.size() == 4 && ack.startsWith("\xFD\x32\xE2"));
        const bool replyOk = reply.isEmpty()
            || (reply.size() == 6 && reply.startsWith("\xFD\x32\xE2") && reply.endsWith(QByteArray(2, '\0')));
        wellFormed = wellFormed && ackOk && replyOk && (ack.isEmpty() || reply.isEmpty());
        if (!ack.isEmpty())
            events.push_back(Event{true, quint8(ack.at(3)), frame});
        else if (!reply.isEmpty() || !frame.isEmpty())
            events.push_back(Event{false, reply.isEmpty() ? quint8(0) : quint8(reply.at(3)), frame});
    }

    bool matches(const Delivery &expected) const { return wellFormed && events == expected.events; }
};

struct Piece
{
    QByteArray bytes;
    qint64 atMs = 0;
    // The answer the worker awaits as this piece comes (FD 32 E2 and its
    // sequence number; empty for none), and when its request was last sent.
    QByteArray awaited;
    qint64 sentAtMs = -1;
    // How many of the expected frames must be out once this piece is cut,
    // and before the next piece comes (after the give-ups due till then).
    int dueOnceCut = 0;
    int dueBeforeNext = 0;
};

struct Stream
{
    FrameCutting::Line line = FrameCutting::Line::Serial;
    std::vector<Piece> pieces;
    Delivery expected;
    bool faults = false;  // a fault or a stray header: only the rule's give-ups end their waits
};

// number(lo, hi): a number from lo to hi; bytes(n): n bytes (fewer when the
// choices run out).
struct Choices
{
    std::function<int(int, int)> number;
    std::function<QByteArray(int)> bytes;
};

namespace Detail {

inline const char *headerOf(int which)
{
    return which ? "\xFD\x32\xE2" : "\xAD\x21\x56";
}

inline bool headerAt(const QByteArray &bytes, int pos)
{
    return FrameScan::headerAt(bytes.constData(), int(bytes.size()), pos);
}

struct Frame
{
    int kind = 0;  // 0 acknowledgement, 1 reply, 2 device frame
    quint8 sequence = 0;
    QByteArray payload;

    QByteArray bytes() const
    {
        if (kind == 0)
            return WireFrames::ack(sequence);
        return kind == 1 ? WireFrames::reply(sequence, payload) : WireFrames::hostFrame(sequence, payload);
    }
    bool delivers() const { return kind != 2 || sequence != 0 || !payload.isEmpty(); }
    Event event() const { return Event{kind != 2, sequence, kind == 0 ? QByteArray() : payload}; }
};

inline Frame frameFrom(Choices &c)
{
    Frame f;
    f.kind = c.number(0, 2);
    f.sequence = quint8(c.number(0, 255));
    const int length = c.number(0, 1) ? c.number(0, 3000) : c.number(0, 40);
    if (f.kind != 0)
        f.payload = c.bytes(length);
    return f;
}

inline void expect(Delivery &expected, const Frame &f)
{
    if (f.delivers())
        expected.events.push_back(f.event());
}

// Clears the first byte of every header starting in one of `runs` (bytes
// [first, second)) that reads as a whole frame with a right sum.
inline void clearLookalikes(QByteArray &stream, const std::vector<std::pair<int, int>> &runs)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto &run : runs)
            for (int p = run.first; p < run.second; ++p)
                if (headerAt(stream, p) && FrameScan::frameAt(stream, p).state == FrameScan::FrameAt::Good) {
                    stream[p] = '\0';
                    changed = true;
                }
    }
}

inline void clearHeaders(Frame &f)
{
    for (int p = 0; p + 3 <= f.payload.size(); ++p)
        if (FrameScan::headerAt(f.payload.constData(), int(f.payload.size()), p))
            f.payload[p] = '\0';
}

inline QByteArray ackKeyOf(const Frame &f)
{
    return QByteArray("\xFD\x32\xE2", 3) + char(f.sequence);
}

// Puts into a payload what a user's table may hold, over its bytes (its
// length kept, its sum following): whole frames, now and then a run of
// them back to back; the frame's own head; the awaited answer's head, or
// the whole of it. Returns where in the frame's bytes each begins and ends.
inline std::vector<int> plantInside(Frame &f, Choices &c, const QByteArray &awaited)
{
    std::vector<int> bounds;
    if (f.kind == 0)
        return bounds;
    for (int k = c.number(0, 4) - 1; k > 0; --k) {
        QByteArray item;
        switch (c.number(0, 3)) {
        case 0:
            for (int n = c.number(1, 3); n > 0; --n) {
                Frame inner;
                inner.kind = c.number(0, 2);
                inner.sequence = quint8(c.number(0, 255));
                if (inner.kind != 0)
                    inner.payload = c.bytes(c.number(0, 12));
                item += inner.bytes();
            }
            break;
        case 1:
            item = f.bytes().left(FrameScan::headSize);
            break;
        case 2:
            item = awaited.left(FrameScan::headSize);
            break;
        default:
            item = awaited;
            break;
        }
        if (!item.isEmpty() && item.size() <= f.payload.size()) {
            const int at = c.number(0, int(f.payload.size() - item.size()));
            f.payload.replace(at, int(item.size()), item);
            bounds.push_back(FrameScan::headSize + at);
            bounds.push_back(FrameScan::headSize + at + int(item.size()));
        }
    }
    return bounds;
}

// The awaited answers' sequence numbers are theirs alone among the replies:
// another reply with one is no answer the worker awaits.
inline void keepAwaitedNumbersApart(std::vector<Frame> &frames, const std::vector<bool> &awaited)
{
    std::vector<bool> used(256, false);
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].kind != 2 && !awaited[i])
            used[frames[i].sequence] = true;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!awaited[i])
            continue;
        int seq = frames[i].sequence;
        for (int k = 0; k < 256 && used[size_t(seq)]; ++k)
            seq = (seq + 1) % 256;
        frames[i].sequence = quint8(seq);
        used[size_t(seq)] = true;
    }
}

// What lies where in a serial stream: a frame no fault touched, or bytes of
// a fault (stray bytes, a stray header, a frame broken by a fault).
struct Segment
{
    int start = 0;
    int end = 0;
    bool untouched = false;
};

// Whether a read that ends at `pos` ends with runFrames untouched frames
// back to back, and not inside the bytes of a fault.
inline bool endsClean(const std::vector<Segment> &segments, int pos)
{
    size_t next = 0;
    while (next < segments.size() && segments[next].end <= pos)
        ++next;
    if (next < segments.size() && segments[next].start < pos && !segments[next].untouched)
        return false;
    if (next < size_t(FrameCutting::runFrames))
        return false;
    for (size_t k = next - FrameCutting::runFrames; k < next; ++k)
        if (!segments[k].untouched)
            return false;
    return true;
}

// The pace's level after a read, as the cutter reckons it: the line time at
// the slowest pace less the bytes come, in thousandths of a byte.
inline qint64 paceLevel(qint64 atMs, qint64 bytes)
{
    return atMs * FrameCutting::slowestBytesPerSecond - bytes * 1000;
}

// A serial stream's bound, piece by piece: how many expected frames are out
// once each piece is cut. Those in front of the first fault header that
// still waits (its length not all come) and is not given up: it gives up
// once it fell behind the slowest pace since the read that brought it, and
// is the awaited answer or the read ends clean.
inline void boundSerial(Stream &s, const QByteArray &stream, const std::vector<Segment> &segments,
                        const std::vector<int> &expectedEnds, const std::vector<std::pair<int, QByteArray>> &awaitedAt)
{
    std::vector<int> faultHeaders;
    for (const Segment &seg : segments)
        if (!seg.untouched)
            for (int p = seg.start; p < seg.end; ++p)
                if (headerAt(stream, p))
                    faultHeaders.push_back(p);
    std::vector<qint64> lowest(faultHeaders.size(), std::numeric_limits<qint64>::max());
    int end = 0;
    for (Piece &piece : s.pieces) {
        end += int(piece.bytes.size());
        const qint64 level = paceLevel(piece.atMs, end);
        const bool clean = endsClean(segments, end);
        int blockedAt = std::numeric_limits<int>::max();
        for (size_t k = 0; k < faultHeaders.size(); ++k) {
            const int h = faultHeaders[k];
            if (h >= end)
                break;
            lowest[k] = qMin(lowest[k], level);  // this read brought it or came after it
            if (blockedAt < std::numeric_limits<int>::max())
                continue;
            const FrameScan::FrameAt f = FrameScan::frameAt(stream.constData(), end, h);
            if (f.length >= 0 && f.state != FrameScan::FrameAt::Waiting)
                continue;  // taken at once: too long, or its sum wrong
            const bool behind
                = level - lowest[k] >= qint64(FrameCutting::quietGapMs) * FrameCutting::slowestBytesPerSecond;
            // A broken awaited answer's header; a header that carries its key by
            // chance may be given up sooner, never later.
            bool awaited = false;
            for (const auto &at : awaitedAt)
                awaited = awaited || (at.first == h && at.second == piece.awaited && stream.mid(h, 4) == at.second);
            if (f.length < 0 || !behind || !(awaited || clean))
                blockedAt = h;
        }
        int due = 0;
        while (due < int(expectedEnds.size()) && expectedEnds[size_t(due)] <= qMin(end, blockedAt))
            ++due;
        piece.dueOnceCut = due;
    }
}

inline Stream serial(Choices &c)
{
    Stream s;
    s.line = FrameCutting::Line::Serial;
    const int count = c.number(1, 60);
    std::vector<Frame> frames;
    std::vector<int> faults;  // 0: a bit error, 1: a lost byte, else none
    std::vector<bool> awaited;
    for (int i = 0; i < count; ++i) {
        frames.push_back(frameFrom(c));
        faults.push_back(c.number(0, 9));
        awaited.push_back(frames.back().kind != 2 && c.number(0, 1) == 1);
    }
    keepAwaitedNumbersApart(frames, awaited);
    QByteArray awaitedNumbers;
    for (size_t i = 0; i < frames.size(); ++i)
        if (awaited[i])
            awaitedNumbers += char(frames[i].sequence);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (faults[i] <= 1)
            continue;
        size_t next = i;
        while (next < frames.size() && !awaited[next])
            ++next;
        plantInside(frames[i], c, next < frames.size() ? frames[next].bytes() : QByteArray());
    }

    QByteArray stream;
    std::vector<Segment> segments;
    std::vector<std::pair<int, int>> faultBytes;
    std::vector<std::pair<int, int>> pauses;  // at a byte, ms
    std::vector<int> expectedEnds;            // where each expected frame ends
    std::vector<int> starts;                  // where each frame begins
    const auto addSegment = [&](const QByteArray &bytes, bool untouched) {
        if (bytes.isEmpty())
            return;
        segments.push_back(Segment{int(stream.size()), int(stream.size() + bytes.size()), untouched});
        if (!untouched)
            faultBytes.emplace_back(int(stream.size()), int(stream.size() + bytes.size()));
        stream += bytes;
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        Frame &f = frames[i];
        starts.push_back(int(stream.size()));
        if (faults[i] <= 1) {
            clearHeaders(f);
            QByteArray bytes = f.bytes();
            // Not in the sequence number: no check can see it.
            int at = c.number(0, int(bytes.size()) - 2);
            if (at >= 3)
                ++at;
            if (faults[i] == 0)
                bytes[at] = char(quint8(bytes.at(at)) ^ quint8(1 << c.number(0, 7)));
            else
                bytes.remove(at, 1);
            addSegment(bytes, false);
            s.faults = true;
        } else {
            const int from = int(stream.size());
            addSegment(f.bytes(), true);
            if (c.number(0, 4) == 0)  // a pause inside it, shorter than the quiet gap
                pauses.emplace_back(from + c.number(1, int(f.bytes().size()) - 1),
                                    c.number(0, FrameCutting::quietGapMs - 60));
            if (f.delivers()) {
                expect(s.expected, f);
                expectedEnds.push_back(int(stream.size()));
            }
        }
        QByteArray stray;
        for (int k = c.number(0, 3) - 2; k > 0; --k)
            stray += char(c.number(0, 255));  // header bytes among them
        if (c.number(0, 3) == 0) {
            QByteArray header = QByteArray(headerOf(c.number(0, 1)), 3) + c.bytes(3);  // a stray header
            while (header.size() > 3 && header.startsWith("\xFD\x32\xE2") && awaitedNumbers.contains(header.at(3)))
                header[3] = char(header.at(3) + 1);  // no awaited answer's head
            stray += header;
            s.faults = true;
        }
        addSegment(stray, false);
        if (c.number(0, 2) == 0)
            pauses.emplace_back(int(stream.size()), c.number(0, 2000));
    }
    clearLookalikes(stream, faultBytes);
    for (const auto &run : faultBytes)
        for (int p = run.first; p < run.second; ++p)
            s.faults = s.faults || headerAt(stream, p);

    // Reads as the bytes come at the line's pace, each of them within 40 ms,
    // never across a pause.
    const double msPerByte = 1000.0 / (lineBytesPerSecond / c.number(1, 4));
    double lineMs = 0;
    size_t nextPause = 0;
    size_t completed = 0;
    std::vector<int> pieceEnds;
    for (int pos = 0; pos < stream.size();) {
        const int readMs = c.number(1, 40);
        int end = qMin(int(stream.size()), pos + qMax(1, int(readMs / msPerByte)));
        if (nextPause < pauses.size() && pauses[nextPause].first <= end)
            end = qMax(pos + 1, pauses[nextPause].first);
        lineMs += (end - pos) * msPerByte;
        while (completed < expectedEnds.size() && expectedEnds[completed] <= end)
            ++completed;
        Piece piece;
        piece.bytes = stream.mid(pos, end - pos);
        piece.atMs = qint64(lineMs) + 1;
        piece.dueBeforeNext = int(completed);  // kept only if the line is quiet long enough after it
        s.pieces.push_back(piece);
        pieceEnds.push_back(end);
        pos = end;
        while (nextPause < pauses.size() && pauses[nextPause].first <= pos)
            lineMs += pauses[nextPause++].second;
    }
    for (size_t i = 0; i + 1 < s.pieces.size(); ++i)
        if (s.pieces[i + 1].atMs <= s.pieces[i].atMs + FrameCutting::quietGapMs)
            s.pieces[i].dueBeforeNext = 0;

    // The awaited answers, each from the frame before it on: its request
    // went out as that frame came. A broken one whose broken length ends
    // where a header begins or a read ends (its length would be trusted)
    // is left out, and so is one whose key a broken header carries so.
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!awaited[i])
            continue;
        const QByteArray key = ackKeyOf(frames[i]);
        bool trusted = false;
        for (const auto &run : faultBytes) {
            for (int h = run.first; h < run.second && !trusted; ++h) {
                if (!headerAt(stream, h) || stream.mid(h, key.size()) != key)
                    continue;
                const FrameScan::FrameAt f = FrameScan::frameAt(stream, h);
                if (f.state != FrameScan::FrameAt::BadSum)
                    continue;
                const int e = f.end();
                trusted = headerAt(stream, e) || stream.size() - e < 3;
                for (int pieceEnd : pieceEnds)
                    trusted = trusted || (pieceEnd >= e && pieceEnd <= e + 2);
            }
        }
        awaited[i] = !trusted;
    }
    size_t piece = 0;
    std::vector<std::pair<int, QByteArray>> awaitedAt;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!awaited[i])
            continue;
        awaitedAt.emplace_back(starts[i], ackKeyOf(frames[i]));
        const int from = starts[i > 0 ? i - 1 : 0];
        while (piece < pieceEnds.size() && pieceEnds[piece] <= from)
            ++piece;
        for (size_t k = piece; k < s.pieces.size(); ++k) {
            s.pieces[k].awaited = ackKeyOf(frames[i]);
            s.pieces[k].sentAtMs = 0;
        }
    }
    boundSerial(s, stream, segments, expectedEnds, awaitedAt);
    return s;
}

// Whole good frames, one after another, and nothing else.
inline bool wholeFramesAlone(const QByteArray &bytes)
{
    return !bytes.isEmpty() && FrameScan::wholeFramesAt(bytes.constData(), int(bytes.size())) == bytes.size();
}

// A frame's datagrams: the first holds its header and length at least; the
// others are cut anywhere, now and then exactly where something planted in
// its payload begins or ends (`bounds`, in the frame's bytes).
inline std::vector<QByteArray> datagramsOf(const QByteArray &frame, Choices &c, std::vector<int> bounds = {})
{
    std::sort(bounds.begin(), bounds.end());
    std::vector<QByteArray> out;
    for (int pos = 0; pos < frame.size();) {
        const int least = pos + (pos == 0 ? FrameScan::headSize : 1);
        int end = pos + c.number(least - pos, 1000);
        if (c.number(0, 1)) {
            const auto at = std::lower_bound(bounds.begin(), bounds.end(), least);
            if (at != bounds.end() && *at <= pos + 1000)
                end = *at;
        }
        end = qMin(end, int(frame.size()));
        out.push_back(frame.mid(pos, end - pos));
        pos = end;
    }
    return out;
}

// Whether the datagrams after a waiting frame's first can be read otherwise
// than the truth has it (`own`: which are frames of their own; empty for a
// frame that never ends): whole frames alone taken as its bytes or as frames
// of their own, any other datagram as its bytes, some other reading ends the
// frame with its sum right (exactly, or with a header behind its end), or
// agrees with the truth in what the frame misses and its sum (then it ends
// with it); or more readings than the cutter follows.
inline bool readableOtherwise(const QByteArray &first, const std::vector<QByteArray> &after, const std::vector<bool> &own)
{
    struct Reading
    {
        int missing;
        quint8 sum;
        bool truth;
    };
    const bool truthKnown = !own.empty();
    const FrameScan::FrameAt f = FrameScan::frameAt(first, 0);
    std::vector<Reading> readings{Reading{f.end() - int(first.size()),
                                          FrameScan::sumOf(first.constData() + FrameScan::headSize,
                                                           int(first.size()) - FrameScan::headSize),
                                          truthKnown}};
    for (size_t j = 0; j < after.size(); ++j) {
        const QByteArray &d = after[j];
        const int size = int(d.size());
        const bool mayBeOwn = wholeFramesAlone(d);
        const bool trulyOwn = truthKnown && own[j];
        const quint8 sum = FrameScan::sumOf(d.constData(), size);
        std::vector<Reading> next;
        for (const Reading &r : readings) {
            if (mayBeOwn)
                next.push_back(Reading{r.missing, r.sum, r.truth && trulyOwn});
            const bool truth = r.truth && !trulyOwn;
            if (size < r.missing) {
                next.push_back(Reading{r.missing - size, quint8(r.sum + sum), truth});
                continue;
            }
            const int n = r.missing;
            if (n < size && !FrameScan::headerAt(d.constData(), size, n))
                continue;
            if (quint8(r.sum + FrameScan::sumOf(d.constData(), n - 1)) == quint8(d.at(n - 1)) && !truth)
                return true;
        }
        std::sort(next.begin(), next.end(), [](const Reading &a, const Reading &b) {
            return a.missing != b.missing ? a.missing < b.missing : a.sum < b.sum;
        });
        for (size_t k = 0; k + 1 < next.size(); ++k)
            if (next[k].missing == next[k + 1].missing && next[k].sum == next[k + 1].sum
                && (next[k].truth || next[k + 1].truth))
                return true;
        next.erase(std::unique(next.begin(), next.end(),
                               [](const Reading &a, const Reading &b) { return a.missing == b.missing && a.sum == b.sum; }),
                   next.end());
        if (int(next.size()) > FrameCutting::maxReadings)
            return true;
        readings = next;
    }
    return false;
}

// A UDP stream as it is sent, before its bounds are known.
struct Sent
{
    QByteArray bytes;
    qint64 atMs = 0;
    QByteArray awaited;
    qint64 sentAtMs = -1;
    int fault = -1;       // a stray header's, or the datagrams of an answer that lost one
    int dueEvent = -1;    // the last expected frame this datagram lets out (a long one's last: the short ones between its datagrams too)
    bool removed = false;
};

struct UdpFault
{
    int first = -1;         // its first datagram
    int supersededAt = -1;  // the datagram that begins its answer to the request sent again
};

// Where each fault is given up at the latest, as the index of the first
// datagram read once it is: superseded by its answer begun again (when no
// fault in front of it is still waiting then), or once the line has been
// quiet for the quiet gap after its datagrams, or the quiet gap after the
// first frame that came whole after it.
inline std::vector<int> faultEnds(const std::vector<Sent> &sent, const std::vector<UdpFault> &faults)
{
    std::vector<int> ends(faults.size(), int(sent.size()));
    const auto nextKept = [&sent](int k) {
        while (k < int(sent.size()) && sent[size_t(k)].removed)
            ++k;
        return k;
    };
    for (size_t f = 0; f < faults.size(); ++f) {
        const int first = faults[f].first;
        if (sent[size_t(first)].removed)
            continue;
        qint64 until = std::numeric_limits<qint64>::max();
        for (int k = first; k < int(sent.size()); k = nextKept(k + 1)) {
            const int next = nextKept(k + 1);
            const bool quietAfter
                = next >= int(sent.size()) || sent[size_t(next)].atMs - sent[size_t(k)].atMs > FrameCutting::quietGapMs;
            if (k > first && sent[size_t(k)].dueEvent >= 0)
                until = qMin(until, sent[size_t(k)].atMs + FrameCutting::quietGapMs);
            if (quietAfter)
                until = qMin(until, sent[size_t(k)].atMs + FrameCutting::quietGapMs);
            if (sent[size_t(k)].atMs >= until)
                break;
        }
        int end = nextKept(first + 1);
        while (end < int(sent.size()) && sent[size_t(end)].atMs <= until)
            end = nextKept(end + 1);
        const int again = faults[f].supersededAt;
        if (again >= 0 && !sent[size_t(again)].removed) {
            bool frontThen = true;
            for (size_t e = 0; e < f; ++e)
                frontThen = frontThen && !(faults[e].first < again && again < ends[e]);
            if (frontThen)
                end = qMin(end, again);
        }
        ends[f] = end;
    }
    return ends;
}

// Faults whose datagrams and those after them, till they are given up, can
// be read as their bytes ending them are left out (their datagrams carry
// nothing expected); then each piece's bounds: every frame out with the
// datagram that lets it out, unless a fault waits in front of it then, and
// at most the quiet gap later whatever waits.
inline void finishUdp(Stream &s, std::vector<Sent> &sent, const std::vector<UdpFault> &faults)
{
    std::vector<int> ends;
    for (bool changed = true; changed;) {
        changed = false;
        ends = faultEnds(sent, faults);
        for (size_t f = 0; f < faults.size() && !changed; ++f) {
            const int first = faults[f].first;
            if (sent[size_t(first)].removed)
                continue;
            std::vector<QByteArray> after;
            for (int k = first + 1; k < ends[f]; ++k)
                if (!sent[size_t(k)].removed)
                    after.push_back(sent[size_t(k)].bytes);
            if (!readableOtherwise(sent[size_t(first)].bytes, after, {}))
                continue;
            for (Sent &d : sent)
                d.removed = d.removed || d.fault == int(f);
            changed = true;
        }
    }
    std::vector<int> index(sent.size(), -1);  // in the pieces
    std::vector<std::pair<int, qint64>> dues;  // per expected frame: the piece letting it out and when
    for (size_t k = 0; k < sent.size(); ++k) {
        const Sent &d = sent[k];
        if (d.removed)
            continue;
        index[k] = int(s.pieces.size());
        Piece piece;
        piece.bytes = d.bytes;
        piece.atMs = d.atMs;
        piece.awaited = d.awaited;
        piece.sentAtMs = d.sentAtMs;
        s.pieces.push_back(piece);
        s.faults = s.faults || d.fault >= 0;
        while (int(dues.size()) <= d.dueEvent) {
            bool waits = false;  // behind a fault still waiting
            for (size_t f = 0; f < faults.size(); ++f)
                waits = waits || (!sent[size_t(faults[f].first)].removed && faults[f].first < int(k) && int(k) < ends[f]);
            dues.emplace_back(waits ? -1 : int(s.pieces.size()) - 1, d.atMs);
        }
    }
    for (size_t p = 0; p < s.pieces.size(); ++p) {
        int once = 0, before = 0;
        for (size_t e = 0; e < dues.size(); ++e) {
            if (dues[e].first >= 0 && dues[e].first <= int(p))
                once = int(e) + 1;
            if (p + 1 < s.pieces.size() && dues[e].second + FrameCutting::quietGapMs < s.pieces[p + 1].atMs)
                before = int(e) + 1;
        }
        s.pieces[p].dueOnceCut = once;
        s.pieces[p].dueBeforeNext = before;
    }
}

inline Stream udp(Choices &c)
{
    Stream s;
    s.line = FrameCutting::Line::Datagrams;
    std::vector<Sent> sent;
    std::vector<UdpFault> faults;
    qint64 now = 0;
    QByteArray awaitedKey;
    qint64 sentAt = -1;
    const auto send = [&](const QByteArray &bytes, int gapMs, int fault = -1) {
        now += gapMs;
        Sent d;
        d.bytes = bytes;
        d.atMs = now;
        d.awaited = awaitedKey;
        d.sentAtMs = sentAt;
        d.fault = fault;
        sent.push_back(d);
    };
    // The request goes out just before its answer's first datagram.
    const auto request = [&](const QByteArray &key, int gapMs) {
        awaitedKey = key;
        sentAt = qMax<qint64>(0, now + gapMs - 1);
    };
    const auto lettingOut = [&] { sent.back().dueEvent = int(s.expected.events.size()) - 1; };
    const int frames = c.number(1, 60);
    std::vector<Frame> pending;
    std::vector<bool> awaited;
    std::vector<std::vector<int>> planted;
    for (int i = 0; i < frames; ++i) {
        pending.push_back(frameFrom(c));
        awaited.push_back(pending.back().kind != 2 && c.number(0, 1) == 1);
    }
    keepAwaitedNumbersApart(pending, awaited);
    for (size_t i = 0; i < pending.size(); ++i) {
        size_t next = i;
        while (next < pending.size() && !awaited[next])
            ++next;
        planted.push_back(plantInside(pending[i], c, next < pending.size() ? pending[next].bytes() : QByteArray()));
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        if (c.number(0, 3) == 0) {
            // A stray header announcing 16 KB or more.
            const int length = 0x4000 + c.number(0, 0xBFF0);
            faults.push_back(UdpFault{int(sent.size()), -1});
            send(QByteArray(headerOf(c.number(0, 1)), 3) + char(c.number(0, 255)) + char(length >> 8)
                     + char(length & 0xFF),
                 c.number(0, 50), int(faults.size()) - 1);
        }
        std::vector<QByteArray> datagrams = datagramsOf(pending[i].bytes(), c, planted[i]);
        int firstGap = c.number(0, 1000);
        int lostFault = -1;
        if (datagrams.size() >= 3 && c.number(0, 3) == 0) {
            // One of its datagrams is lost; the frame comes again later,
            // with its own head and another payload of the same length (an
            // answer: its request sent again in between).
            Frame lost = pending[i];
            clearHeaders(lost);
            std::vector<QByteArray> lostDatagrams = datagramsOf(lost.bytes(), c);
            const bool loses = lostDatagrams.size() >= 3;
            if (loses)
                lostDatagrams.erase(lostDatagrams.begin() + c.number(1, int(lostDatagrams.size()) - 2));
            QByteArray joined;
            for (const QByteArray &d : lostDatagrams)
                joined += d;
            bool headerAcrossTheGap = false;  // its header would then not be all it loses
            for (int p = 1; p < joined.size(); ++p)
                headerAcrossTheGap = headerAcrossTheGap || headerAt(joined, p);
            if (loses && !headerAcrossTheGap) {
                faults.push_back(UdpFault{int(sent.size()), -1});
                lostFault = int(faults.size()) - 1;
                if (awaited[i])
                    request(ackKeyOf(lost), firstGap);
                for (size_t d = 0; d < lostDatagrams.size(); ++d)
                    send(lostDatagrams[d], d == 0 ? firstGap : c.number(0, 20), lostFault);
                Frame again = lost;
                again.payload = c.bytes(int(lost.payload.size()));
                again.payload += QByteArray(lost.payload.size() - again.payload.size(), '\x11');
                const std::vector<int> bounds = plantInside(again, c, QByteArray());
                pending[i] = again;
                datagrams = datagramsOf(again.bytes(), c, bounds);
                firstGap = c.number(2, 1000);  // the request sent again in between
            }
        }
        // More datagrams beginning with a header than the cutter holds
        // undecided: in datagrams of 1000 bytes.
        int headed = 0;
        for (size_t d = 1; d < datagrams.size(); ++d)
            headed += headerAt(datagrams[d], 0);
        if (headed > FrameCutting::maxUndecided / 2) {
            datagrams.clear();
            for (int at = 0; at < pending[i].bytes().size(); at += 1000)
                datagrams.push_back(pending[i].bytes().mid(at, 1000));
        }
        if (awaited[i])
            request(ackKeyOf(pending[i]), firstGap);
        if (lostFault >= 0 && awaited[i])
            faults[size_t(lostFault)].supersededAt = int(sent.size());

        // Its datagrams, and now and then a short frame of the next between
        // them (beside the answer in flight a frame of the device's own) in
        // a datagram of its own; none where that could be read as its
        // bytes ending it.
        struct Step
        {
            QByteArray bytes;
            int gap;
            bool own;
        };
        std::vector<Step> steps;
        size_t between = i + 1;
        int gap = firstGap;
        for (size_t d = 0; d < datagrams.size(); ++d) {
            steps.push_back(Step{datagrams[d], gap, false});
            // The awaited answer keeps the slowest pace: the time to its next
            // datagram is what this one's bytes take at a sixth of it.
            int room = awaited[i] ? int(datagrams[d].size()) * 1000 / FrameCutting::slowestBytesPerSecond / 6 : 40;
            gap = c.number(0, qMin(20, room));
            room -= gap;
            if (d + 1 < datagrams.size() && between < pending.size() && pending[between].bytes().size() <= 1000
                && (!awaited[i] || pending[between].kind == 2) && c.number(0, 3) == 0) {
                steps.push_back(Step{pending[between].bytes(), gap, true});
                ++between;
                gap = c.number(0, qMin(20, qMax(0, room)));
            }
        }
        std::vector<QByteArray> after;
        std::vector<bool> own;
        for (size_t k = 1; k < steps.size(); ++k) {
            after.push_back(steps[k].bytes);
            own.push_back(steps[k].own);
        }
        if (between > i + 1 && readableOtherwise(steps[0].bytes, after, own)) {
            steps.erase(std::remove_if(steps.begin(), steps.end(), [](const Step &st) { return st.own; }), steps.end());
            between = i + 1;
        }
        for (const Step &st : steps)
            send(st.bytes, st.gap);
        for (size_t k = i + 1; k < between; ++k)
            expect(s.expected, pending[k]);
        expect(s.expected, pending[i]);
        lettingOut();
        pending.erase(pending.begin() + long(i) + 1, pending.begin() + long(between));
        awaited.erase(awaited.begin() + long(i) + 1, awaited.begin() + long(between));
        planted.erase(planted.begin() + long(i) + 1, planted.begin() + long(between));
    }
    finishUdp(s, sent, faults);
    return s;
}

}  // namespace Detail

inline Stream make(Choices &c, bool datagrams)
{
    return datagrams ? Detail::udp(c) : Detail::serial(c);
}

// The stream cut as the worker cuts it: every piece at its time, the
// waiting frame given up whenever its time comes before the next piece
// arrives, and at the end once nothing more comes. `bounded` false when the
// buffer kept between pieces outgrew the bound; `inTime` false when a piece
// found fewer frames out than were due (`late`: its index); `left` what
// the cutter holds at the end.
struct Cut
{
    Delivery got;
    bool bounded = true;
    bool inTime = true;
    int late = -1;
    QByteArray left;
};

inline Cut cutAsTheWorker(const Stream &s)
{
    Cut out;
    FrameCutting::FrameCutter cutter(s.line);
    // As the worker: the answer awaited until it is delivered, then none
    // till the next request.
    QByteArray awaited;
    qint64 sentAt = -1;
    std::vector<std::pair<QByteArray, qint64>> answered;
    bool delivered = false;
    const auto take = [&](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
        out.got.add(a, f, r);
        delivered = delivered || (!awaited.isEmpty() && a == awaited);
    };
    const auto settle = [&] {
        if (!delivered)
            return;
        answered.emplace_back(awaited, sentAt);
        awaited.clear();
        sentAt = -1;
        cutter.awaitAnswer(awaited, sentAt);
        delivered = false;
    };
    const auto giveUpBefore = [&](qint64 ms) {
        while (cutter.giveUpAtMs() >= 0 && cutter.giveUpAtMs() < ms) {
            cutter.giveUpIfDue(cutter.giveUpAtMs(), take);
            settle();
        }
    };
    const auto check = [&out, &cutter](int due, int piece) {
        if (cutter.runsForgotten() > 0 || cutter.paceMarksForgotten() > 0)
            return;  // a frame behind a fault may wait longer then
        if (out.inTime && int(out.got.events.size()) < due) {
            out.inTime = false;
            out.late = piece;
        }
    };
    for (size_t i = 0; i < s.pieces.size(); ++i) {
        const Piece &p = s.pieces[i];
        giveUpBefore(p.atMs);
        if (i > 0)
            check(s.pieces[i - 1].dueBeforeNext, int(i) - 1);
        const std::pair<QByteArray, qint64> wanted(p.awaited, p.sentAtMs);
        if ((wanted.first != awaited || wanted.second != sentAt)
            && std::find(answered.begin(), answered.end(), wanted) == answered.end()) {
            awaited = wanted.first;
            sentAt = wanted.second;
            cutter.awaitAnswer(awaited, sentAt);
        }
        cutter.receive(p.bytes, p.atMs, take);
        settle();
        check(p.dueOnceCut, int(i));
        out.bounded = out.bounded && cutter.bytes().size() <= AllData::maxSourceBuffer;
    }
    giveUpBefore(std::numeric_limits<qint64>::max());
    out.left = cutter.bytes();
    return out;
}

}  // namespace FrameRecipe
