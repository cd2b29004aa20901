#pragma once

// A stream of frames as a device sends it, made from a recipe's choices (a
// fuzzer's input, or a seeded generator), and what the frame cutter must
// make of it. Acknowledgements, replies and device frames, their sequence
// numbers and payloads taken from the choices (so header bytes turn up
// anywhere in them); stray bytes between them, header bytes among them, and
// stray headers announcing lengths of their own; the pieces the stream
// arrives in and when:
// - on a serial line (115200 baud) reads of any size at the line's pace,
//   with pauses between frames only;
// - over UDP each frame in datagrams of its own, cut anywhere, short frames
//   now and then in a datagram between the datagrams of a long one, stray
//   headers in datagrams of their own.
// Cut as the communication worker cuts, its waiting frames given up on a
// fake clock as the worker's timer gives them up, every frame comes out
// whole and once, each kind in the order it completed, no device frame
// before a reply that completed in front of it, and nothing waits at the end.
//
// What the recipe leaves out is what no rule can tell from a real frame: a
// stray header whose announced length happens to cover whole frames with a
// right sum (its first byte is cleared), and over UDP a datagram boundary
// inside a frame where its payload looks like a header (moved by a byte),
// and a short frame between a long one's datagrams as long as the long one's
// rest (it could end the long one with its sum).

#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framescan.h"
#include "core/wireframes.h"

#include <QByteArray>

#include <functional>
#include <limits>
#include <vector>

namespace FrameRecipe {

struct Event
{
    bool isReply = false;
    quint8 sequence = 0;  // device frames: 0 when unanswered
    QByteArray payload;
    int repliesBefore = 0;  // device frames: replies out before it

    bool operator==(const Event &o) const
    {
        return isReply == o.isReply && sequence == o.sequence && payload == o.payload;
    }
};

// What the cutter delivered, by kind; `wellFormed` false when an output
// had a form the cutter never gives.
struct Delivery
{
    std::vector<Event> replies, deviceFrames;
    bool wellFormed = true;

    void add(const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)
    {
        const bool ackOk = ack.isEmpty() || (ack.size() == 4 && ack.startsWith("\xFD\x32\xE2"));
        const bool replyOk = reply.isEmpty()
            || (reply.size() == 6 && reply.startsWith("\xFD\x32\xE2") && reply.endsWith(QByteArray(2, '\0')));
        wellFormed = wellFormed && ackOk && replyOk && (ack.isEmpty() || reply.isEmpty());
        if (!ack.isEmpty())
            replies.push_back(Event{true, quint8(ack.at(3)), frame});
        else if (!reply.isEmpty() || !frame.isEmpty())
            deviceFrames.push_back(Event{false, reply.isEmpty() ? quint8(0) : quint8(reply.at(3)), frame,
                                         int(replies.size())});
    }

    // Every frame of `expected`, each once, in its kind's order, no device
    // frame ahead of a reply in front of it.
    bool matches(const Delivery &expected) const
    {
        if (!wellFormed || replies != expected.replies || deviceFrames != expected.deviceFrames)
            return false;
        for (size_t i = 0; i < deviceFrames.size(); ++i)
            if (deviceFrames[i].repliesBefore < expected.deviceFrames[i].repliesBefore)
                return false;
        return true;
    }
};

struct Piece
{
    QByteArray bytes;
    qint64 atMs = 0;
};

struct Stream
{
    FrameCutting::Line line;
    std::vector<Piece> pieces;
    Delivery expected;
    bool strayHeaders = false;  // a stray header is in it: only a give-up ends its wait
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

struct Frame
{
    QByteArray bytes;
    Event event;
    bool delivers = true;  // a device frame with neither payload nor number gives nothing
};

inline Frame frameFrom(Choices &c)
{
    const int kind = c.number(0, 2);
    const quint8 sequence = quint8(c.number(0, 255));
    const int length = c.number(0, 1) ? c.number(0, 3000) : c.number(0, 40);
    const QByteArray payload = c.bytes(length);
    if (kind == 0)
        return Frame{WireFrames::ack(sequence), Event{true, sequence, QByteArray()}};
    if (kind == 1)
        return Frame{WireFrames::reply(sequence, payload), Event{true, sequence, payload}};
    return Frame{WireFrames::hostFrame(sequence, payload), Event{false, sequence, payload},
                 sequence != 0 || !payload.isEmpty()};
}

inline void expect(Delivery &expected, const Frame &f)
{
    if (!f.delivers)
        return;
    if (f.event.isReply) {
        expected.replies.push_back(f.event);
    } else {
        Event e = f.event;
        e.repliesBefore = int(expected.replies.size());
        expected.deviceFrames.push_back(e);
    }
}

// Clears the first byte of every stray header (one starting in
// [from, to)) that would read as a whole frame with a right sum.
inline void clearLookalikes(QByteArray &stream, const std::vector<std::pair<int, int>> &strays)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto &run : strays)
            for (int p = run.first; p < run.second; ++p)
                if (FrameScan::headerAt(stream.constData(), int(stream.size()), p)
                    && FrameScan::frameAt(stream, p).state == FrameScan::FrameAt::Good) {
                    stream[p] = '\0';
                    changed = true;
                }
    }
}

inline Stream serial(Choices &c)
{
    Stream s;
    s.line = FrameCutting::Line::serial(115200);
    QByteArray stream;
    std::vector<std::pair<int, int>> strays;
    std::vector<std::pair<int, int>> pauses;  // at a byte, ms
    const int frames = c.number(1, 60);
    for (int i = 0; i < frames; ++i) {
        const Frame f = frameFrom(c);
        stream += f.bytes;
        expect(s.expected, f);
        const int from = int(stream.size());
        for (int k = c.number(0, 3); k > 0; --k)
            stream += char(c.number(0, 255));  // header bytes among them
        if (c.number(0, 3) == 0)
            stream += QByteArray(headerOf(c.number(0, 1)), 3) + c.bytes(3);  // a stray header
        strays.emplace_back(from, int(stream.size()));
        if (c.number(0, 2) == 0)
            pauses.emplace_back(int(stream.size()), c.number(0, 2000));
    }
    clearLookalikes(stream, strays);
    for (const auto &run : strays)
        for (int p = run.first; p < run.second; ++p)
            s.strayHeaders = s.strayHeaders || FrameScan::headerAt(stream.constData(), int(stream.size()), p);

    // Reads at the line's pace, never across a pause.
    const double msPerByte = 1000.0 / s.line.bytesPerSecond;
    double lineMs = 0;
    size_t nextPause = 0;
    for (int pos = 0; pos < stream.size();) {
        int end = qMin(int(stream.size()), pos + c.number(1, 5000));
        if (nextPause < pauses.size() && pauses[nextPause].first <= end)
            end = qMax(pos + 1, pauses[nextPause].first);
        lineMs += (end - pos) * msPerByte;
        s.pieces.push_back(Piece{stream.mid(pos, end - pos), qint64(lineMs) + 1});
        pos = end;
        while (nextPause < pauses.size() && pauses[nextPause].first <= pos)
            lineMs += pauses[nextPause++].second;
    }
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
    s.line = FrameCutting::Line::udp();
    qint64 now = 0;
    const auto send = [&](const QByteArray &bytes, int gapMs) {
        now += gapMs;
        s.pieces.push_back(Piece{bytes, now});
    };
    const int frames = c.number(1, 60);
    std::vector<Frame> pending;
    for (int i = 0; i < frames; ++i)
        pending.push_back(frameFrom(c));
    for (size_t i = 0; i < pending.size(); ++i) {
        if (c.number(0, 3) == 0) {
            // A stray header announcing 16 KB or more: nothing that comes can complete it.
            const int length = 0x4000 + c.number(0, 0xBFF0);
            send(QByteArray(headerOf(c.number(0, 1)), 3) + char(c.number(0, 255)) + char(length >> 8)
                     + char(length & 0xFF),
                 c.number(0, 50));
            s.strayHeaders = true;
        }
        const std::vector<QByteArray> datagrams = datagramsOf(pending[i].bytes, c);
        int left = int(pending[i].bytes.size());
        for (size_t d = 0; d < datagrams.size(); ++d) {
            send(datagrams[d], d == 0 ? c.number(0, 1000) : c.number(0, 20));
            left -= int(datagrams[d].size());
            // A short frame of the next between this long one's datagrams,
            // of another length than the long one's rest.
            if (d + 1 < datagrams.size() && i + 1 < pending.size() && pending[i + 1].bytes.size() <= 1000
                && pending[i + 1].bytes.size() != left && c.number(0, 3) == 0) {
                send(pending[i + 1].bytes, c.number(0, 20));
                expect(s.expected, pending[i + 1]);
                pending.erase(pending.begin() + long(i) + 1);
            }
        }
        expect(s.expected, pending[i]);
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
// buffer kept between pieces outgrew the bound; `left` what it holds at the
// end.
struct Cut
{
    Delivery got;
    bool bounded = true;
    QByteArray left;
};

inline Cut cutAsTheWorker(const Stream &s)
{
    Cut out;
    FrameCutting::Source source;
    source.line = s.line;
    const auto take = [&out](const QByteArray &a, const QByteArray &f, const QByteArray &r) { out.got.add(a, f, r); };
    const auto giveUpBefore = [&](qint64 ms) {
        while (source.giveUpAtMs >= 0 && source.giveUpAtMs < ms)
            FrameCutting::giveUpIfDue(source, &AllData::unpackFrame, source.giveUpAtMs, take);
    };
    for (const Piece &p : s.pieces) {
        giveUpBefore(p.atMs);
        FrameCutting::cutSource(source, p.bytes.constData(), int(p.bytes.size()), &AllData::unpackFrame, p.atMs,
                                take);
        out.bounded = out.bounded && source.bytes.size() <= AllData::maxSourceBuffer;
    }
    giveUpBefore(std::numeric_limits<qint64>::max());
    out.left = source.bytes;
    return out;
}

}  // namespace FrameRecipe
