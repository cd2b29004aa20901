#pragma once

// A stream of frames as a device sends it, made from a recipe's choices (a
// fuzzer's input, or a seeded generator), and what the frame cutter must
// make of it. Acknowledgements, replies and device frames, their sequence
// numbers and payloads taken from the choices (so header bytes turn up
// anywhere in them); stray bytes between them, header bytes among them, and
// stray headers announcing lengths of their own; the pieces the stream
// arrives in and when:
// - on a serial line (115200 baud) at a pace of a quarter of the line's rate
//   to all of it, read as the bytes come, with pauses between frames and
//   pauses shorter than the quiet gap inside them; now and then a frame
//   takes a bit error (in its header, length, payload or sum) or loses a
//   byte;
// - over UDP each frame in datagrams of its own, cut anywhere, short frames
//   now and then in a datagram between the datagrams of a long one, stray
//   headers in datagrams of their own, and now and then a frame that loses
//   a datagram, followed by the answer sent again (its own head, another
//   payload).
// Cut as the communication worker cuts, its waiting frames given up on a
// fake clock as the worker's timer gives them up, every frame no fault
// touched comes out whole and once, in the order it completed, and nothing
// waits at the end. None waits long behind a fault: over UDP each comes out
// with its last datagram; on a serial line all that have come are out once
// the line has been quiet for the quiet gap, and once a read ends with
// FrameCutting::runFrames frames no fault touched back to back (and the
// next, if begun, untouched too).
//
// What the recipe leaves out is what no rule can tell from a real frame:
// - bytes a fault leaves (a stray header, a frame broken by a fault) that
//   read as a whole frame with a right sum, also across the frames behind
//   them (the first byte of such a header is cleared);
// - a payload that holds a run of whole frames the serial rule reads as
//   real ones (runFrames back to back, ending inside it), or its own head
//   again (the start of another answer), or more headers than a few (the
//   runs followed at once are bounded); a header's first byte is cleared;
// - a frame broken by a fault holds no header in its payload, also none
//   formed across a lost datagram, so that what its given-up header covered
//   reads as no frame;
// - over UDP a datagram boundary inside a frame where its payload looks
//   like a header (moved by a byte), and a short frame between a long one's
//   datagrams as long as the long one's rest (it could end the long one
//   with its sum), or with the long one's head (its answer again, which a
//   device sends only after it); and more stray headers and answers that
//   lost a datagram than the frame starts the cutter follows
//   (FrameCutting::maxFrameStarts: beyond them a frame may wait for the
//   quiet gap).

#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framescan.h"
#include "core/wireframes.h"

#include <QByteArray>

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

// The first header inside the frame that breaks what the recipe leaves out
// for a frame no fault touches, or -1: its own head (also one that its last
// five bytes begin, whatever follows), and on a serial line a run of
// runFrames whole frames back to back that ends inside it, or one header
// more than a few.
inline int unsafeHeaderIn(const QByteArray &frame, bool serialRule)
{
    const int end = int(frame.size());
    const int maxHeaders = serialRule ? 4 : end;
    if (end >= FrameScan::headSize + 5 && frame.right(5) == frame.left(5))
        return end - 5;
    int headers = 0;
    for (int p = 1; p < end; ++p) {
        if (!headerAt(frame, p))
            continue;
        if (++headers > maxHeaders || frame.mid(p, FrameScan::headSize) == frame.left(FrameScan::headSize))
            return p;
        if (!serialRule)
            continue;
        int at = p;
        int whole = 0;
        while (whole < FrameCutting::runFrames && headerAt(frame, at)) {
            const FrameScan::FrameAt f = FrameScan::frameAt(frame, at);
            if (f.state != FrameScan::FrameAt::Good || f.end() >= end)
                break;
            at = f.end();
            ++whole;
        }
        if (whole == FrameCutting::runFrames)
            return p;
    }
    return -1;
}

// Clears a payload byte of each header that unsafeHeaderIn finds (its
// first, or the first of the payload for a header that begins in the
// length); the frame's sum then follows.
inline void makeSafe(Frame &f, bool serialRule)
{
    for (int p; f.kind != 0 && (p = unsafeHeaderIn(f.bytes(), serialRule)) >= 0;)
        f.payload[qMax(p, FrameScan::headSize) - FrameScan::headSize] = '\0';
}

inline void clearHeaders(Frame &f)
{
    for (int p = 0; p + 3 <= f.payload.size(); ++p)
        if (FrameScan::headerAt(f.payload.constData(), int(f.payload.size()), p))
            f.payload[p] = '\0';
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

inline Stream serial(Choices &c)
{
    Stream s;
    s.line = FrameCutting::Line::Serial;
    QByteArray stream;
    std::vector<Segment> segments;
    std::vector<std::pair<int, int>> faultBytes;
    std::vector<std::pair<int, int>> pauses;  // at a byte, ms
    std::vector<int> expectedEnds;            // where each expected frame ends
    const auto addSegment = [&](const QByteArray &bytes, bool untouched) {
        if (bytes.isEmpty())
            return;
        segments.push_back(Segment{int(stream.size()), int(stream.size() + bytes.size()), untouched});
        if (!untouched)
            faultBytes.emplace_back(int(stream.size()), int(stream.size() + bytes.size()));
        stream += bytes;
    };
    const int frames = c.number(1, 60);
    for (int i = 0; i < frames; ++i) {
        Frame f = frameFrom(c);
        const int fault = c.number(0, 9);  // 0: a bit error, 1: a lost byte
        if (fault <= 1) {
            clearHeaders(f);
            QByteArray bytes = f.bytes();
            // Not in the sequence number: no check can see it.
            int at = c.number(0, int(bytes.size()) - 2);
            if (at >= 3)
                ++at;
            if (fault == 0)
                bytes[at] = char(quint8(bytes.at(at)) ^ quint8(1 << c.number(0, 7)));
            else
                bytes.remove(at, 1);
            addSegment(bytes, false);
            s.faults = true;
        } else {
            makeSafe(f, true);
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
            stray += QByteArray(headerOf(c.number(0, 1)), 3) + c.bytes(3);  // a stray header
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
    for (int pos = 0; pos < stream.size();) {
        const int readMs = c.number(1, 40);
        int end = qMin(int(stream.size()), pos + qMax(1, int(readMs / msPerByte)));
        if (nextPause < pauses.size() && pauses[nextPause].first <= end)
            end = qMax(pos + 1, pauses[nextPause].first);
        lineMs += (end - pos) * msPerByte;
        while (completed < expectedEnds.size() && expectedEnds[completed] <= end)
            ++completed;
        Piece piece{stream.mid(pos, end - pos), qint64(lineMs) + 1};
        piece.dueOnceCut = endsClean(segments, end) ? int(completed) : 0;
        piece.dueBeforeNext = int(completed);  // kept only if the line is quiet long enough after it
        s.pieces.push_back(piece);
        pos = end;
        while (nextPause < pauses.size() && pauses[nextPause].first <= pos)
            lineMs += pauses[nextPause++].second;
    }
    for (size_t i = 0; i + 1 < s.pieces.size(); ++i)
        if (s.pieces[i + 1].atMs <= s.pieces[i].atMs + FrameCutting::quietGapMs)
            s.pieces[i].dueBeforeNext = 0;
    return s;
}

// A frame's datagrams: the first holds its header and length at least; cut
// anywhere but where its bytes look like a header.
inline std::vector<QByteArray> datagramsOf(const QByteArray &frame, Choices &c)
{
    std::vector<QByteArray> out;
    for (int pos = 0; pos < frame.size();) {
        int end = qMin(int(frame.size()), pos + c.number(pos == 0 ? FrameScan::headSize : 1, 1000));
        while (end < frame.size() && FrameScan::headerAt(frame.constData(), int(frame.size()), end))
            ++end;
        out.push_back(frame.mid(pos, end - pos));
        pos = end;
    }
    return out;
}

inline Stream udp(Choices &c)
{
    Stream s;
    s.line = FrameCutting::Line::Datagrams;
    qint64 now = 0;
    const auto send = [&](const QByteArray &bytes, int gapMs) {
        now += gapMs;
        s.pieces.push_back(Piece{bytes, now});
    };
    const auto cameOut = [&] { s.pieces.back().dueOnceCut = int(s.expected.events.size()); };
    const int frames = c.number(1, 60);
    std::vector<Frame> pending;
    for (int i = 0; i < frames; ++i) {
        pending.push_back(frameFrom(c));
        makeSafe(pending.back(), false);
    }
    // Stray headers and answers that lost a datagram wait till the end;
    // fewer than the frame starts the cutter follows.
    int neverWhole = 0;
    const int neverWholeAtMost = FrameCutting::maxFrameStarts - 2;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (neverWhole < neverWholeAtMost && c.number(0, 3) == 0) {
            ++neverWhole;
            // A stray header announcing 16 KB or more: nothing that comes can complete it.
            const int length = 0x4000 + c.number(0, 0xBFF0);
            send(QByteArray(headerOf(c.number(0, 1)), 3) + char(c.number(0, 255)) + char(length >> 8)
                     + char(length & 0xFF),
                 c.number(0, 50));
            s.faults = true;
        }
        std::vector<QByteArray> datagrams = datagramsOf(pending[i].bytes(), c);
        if (datagrams.size() >= 3 && neverWhole < neverWholeAtMost && c.number(0, 3) == 0) {
            // One of its datagrams is lost; the answer comes again later,
            // with its own head and another payload of the same length.
            Frame lost = pending[i];
            clearHeaders(lost);
            std::vector<QByteArray> sent = datagramsOf(lost.bytes(), c);
            const bool loses = sent.size() >= 3;
            if (loses)
                sent.erase(sent.begin() + c.number(1, int(sent.size()) - 2));
            QByteArray joined;
            for (const QByteArray &d : sent)
                joined += d;
            bool headerAcrossTheGap = false;  // its header would then not be all it loses
            for (int p = 1; p < joined.size(); ++p)
                headerAcrossTheGap = headerAcrossTheGap || headerAt(joined, p);
            if (loses && !headerAcrossTheGap) {
                ++neverWhole;
                for (size_t d = 0; d < sent.size(); ++d)
                    send(sent[d], d == 0 ? c.number(0, 1000) : c.number(0, 20));
                s.faults = true;
                Frame again = lost;
                again.payload = c.bytes(int(lost.payload.size()));
                again.payload += QByteArray(lost.payload.size() - again.payload.size(), '\x11');
                makeSafe(again, false);
                pending[i] = again;
                datagrams = datagramsOf(again.bytes(), c);
            }
        }
        int left = int(pending[i].bytes().size());
        for (size_t d = 0; d < datagrams.size(); ++d) {
            send(datagrams[d], d == 0 ? c.number(0, 1000) : c.number(0, 20));
            left -= int(datagrams[d].size());
            // A short frame of the next between this long one's datagrams,
            // of another length than the long one's rest, and with another
            // head (one with the same head is its answer again, which a
            // device sends only after it).
            if (d + 1 < datagrams.size() && i + 1 < pending.size() && pending[i + 1].bytes().size() <= 1000
                && pending[i + 1].bytes().size() != left
                && pending[i + 1].bytes().left(FrameScan::headSize) != pending[i].bytes().left(FrameScan::headSize)
                && c.number(0, 3) == 0) {
                send(pending[i + 1].bytes(), c.number(0, 20));
                expect(s.expected, pending[i + 1]);
                cameOut();
                pending.erase(pending.begin() + long(i) + 1);
            }
        }
        expect(s.expected, pending[i]);
        cameOut();
    }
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
    const auto take = [&out](const QByteArray &a, const QByteArray &f, const QByteArray &r) { out.got.add(a, f, r); };
    const auto giveUpBefore = [&](qint64 ms) {
        while (cutter.giveUpAtMs() >= 0 && cutter.giveUpAtMs() < ms)
            cutter.giveUpIfDue(cutter.giveUpAtMs(), take);
    };
    const auto check = [&out](int due, int piece) {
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
        cutter.receive(p.bytes, p.atMs, take);
        check(p.dueOnceCut, int(i));
        out.bounded = out.bounded && cutter.bytes().size() <= AllData::maxSourceBuffer;
    }
    giveUpBefore(std::numeric_limits<qint64>::max());
    out.left = cutter.bytes();
    return out;
}

}  // namespace FrameRecipe
