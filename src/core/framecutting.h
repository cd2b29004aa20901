#pragma once

#include "core/frameheaders.h"
#include "core/framescan.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// How received bytes go through the frame cutter (AllData::unpackFrame): by
// the communication worker, by the device simulator and by the benchmark.
//
// A received chunk is cut in slices of at most sliceSize bytes, as if it had
// arrived so: each frame comes out whole and in the order of its kind
// whatever the slicing (a frame longer than a slice waits for the slices
// that complete it; only the order between a reply and the device frames
// close in front of it depends on it, as it depends on how the transport
// split the bytes). Within a slice the cutter moves a cursor; the consumed
// front is removed once per slice. The cost per byte grows neither with the
// chunk nor with what a given-up frame releases at once.
//
// The owner of a source's buffer keeps it as a Source, which knows how its
// bytes come (Line) and when its waiting frame is given up, and calls
// giveUpIfDue from a timer of its own.
//
// A frame whose bytes stop coming would hold back everything behind it. It
// is given up once no byte has come for quietGapMs, or on a serial line once
// the line time its announced length needs has clearly passed (bytes that
// keep coming behind a stray header do not hold it for ever); while its
// bytes keep coming, it waits, however long it is.
//
// UDP keeps the boundaries the device's datagrams have: a device sends each
// frame in datagrams of its own, so a frame starts at the start of a
// datagram, and one that fits a datagram comes whole in it. While a frame
// waits, a datagram that ends it exactly with its sum right continues it,
// whatever it begins with; otherwise one that begins with whole frames is cut
// on its own, and one that begins with a header and continues the waiting
// frame's bytes is also followed as a frame of its own: whichever comes whole
// with its sum first is taken. A stray or broken header thus holds back
// nothing that comes behind it over UDP.
namespace FrameCutting {

constexpr int sliceSize = 1024;

// A waiting frame whose bytes have not come for this long has stopped
// coming: the reply time-out of an ordinary request.
constexpr int quietGapMs = 500;

// On a serial line a waiting frame is also given up once the line time of
// its announced length has clearly passed: by a quarter, and this much.
constexpr int lineSlackMs = 250;

// How a source's bytes come.
struct Line
{
    bool datagrams = false;  // each chunk received is one UDP datagram
    int bytesPerSecond = 0;  // a serial line's rate; 0 when it is not known

    // 8N1: ten bits a byte.
    static Line serial(int baudRate) { return Line{false, qMax(0, baudRate / 10)}; }
    static Line udp() { return Line{true, 0}; }

    // The line time of `bytes` in ms, rounded up; 0 when the rate is not known.
    qint64 msFor(qint64 bytes) const;
};

// AllData::unpackFrame's cursor form.
using Step = bool (*)(QByteArray &buffer, FrameScan::Cursor &cursor, QByteArray &ack, QByteArray &frame,
                      QByteArray &reply);

// Appends size bytes to a buffer and cuts what they complete;
// take(ack, frame, reply) runs after every step, with outputs cleared before
// each. A call with no bytes still cuts what the buffer holds. Returns how
// many bytes were taken from the buffer's front (those it held before and
// the new ones together). The cursor's running sums, when they fit the
// buffer, are kept fitting.
template <typename Take>
int cutReceived(QByteArray &buffer, FrameScan::Cursor &cursor, const char *data, int size, Step step, Take &&take)
{
    const bool keepSums = cursor.sumsFit(buffer);
    cursor.start = 0;
    cursor.searchedTo = 0;
    int taken = 0;
    int from = 0;
    do {
        const int slice = qMin(sliceSize, size - from);
        buffer.append(data + from, slice);
        if (keepSums)
            cursor.sumAppended(buffer);
        from += slice;
        bool again = !buffer.isEmpty();
        while (again) {
            QByteArray ack, frame, reply;
            again = step(buffer, cursor, ack, frame, reply);
            take(ack, frame, reply);
        }
        buffer.remove(0, cursor.start);
        if (keepSums)
            cursor.dropFront(cursor.start);
        taken += cursor.start;
        cursor.searchedTo = qMax(0, cursor.searchedTo - cursor.start);
        cursor.start = 0;
    } while (from < size);
    return taken;
}

// The same on a buffer of its own, without running sums.
template <typename Take>
int cutReceived(QByteArray &buffer, const char *data, int size, Step step, Take &&take)
{
    FrameScan::Cursor cursor;
    return cutReceived(buffer, cursor, data, size, step, take);
}

// The bytes of one source that the cutter has not taken yet, how they come,
// and when the frame at their front stops waiting for the rest of its bytes.
struct Source
{
    Source() { clear(); }

    QByteArray bytes;
    FrameScan::Cursor cursor;  // its running sums fit the bytes
    Line line;
    qint64 giveUpAtMs = -1;     // on the owner's clock; -1 while no frame waits
    qint64 lastBytesAtMs = -1;  // when bytes last came
    qint64 frontSinceMs = -1;   // when the waiting frame came to the front
    // UDP: where datagrams that begin with a header lie inside the waiting
    // frame's bytes, in order; each may be a frame of its own.
    QVector<int> frameStarts;

    // Forgets the bytes; the line stays.
    void clear();
};

// Whether what the cutter left starts with a frame that waits for its bytes
// (otherwise it keeps at most a possible start of a header).
bool frameWaits(const QByteArray &bytes);

namespace Detail {
// A device sends one long frame at a time: a few starts are plenty, and the
// newest are kept, so that a burst of stray headers costs no more.
constexpr int maxFrameStarts = 16;
void addFrameStart(Source &source, int pos);
// Whether `size` more bytes complete the waiting frame at the front exactly,
// with its sum right.
bool completesFront(const Source &source, const char *data, int size);
// The whole, good frame that begins at one of the source's frame starts, or
// none (pos -1); starts that turned out not to be frames are dropped.
FrameScan::FrameAt wholeFrameStart(Source &source);
// Takes that frame's bytes out; starts inside it go, later ones move up.
void removeFrameStart(Source &source, const FrameScan::FrameAt &f);
// After a cut that took `taken` bytes from the front at nowMs: the frame
// starts move with it, and the waiting frame (if one waits) gets its
// give-up time.
void settle(Source &source, int taken, qint64 nowMs);
}  // namespace Detail

// Cuts the source's bytes again from its front; returns how many bytes
// were taken from the front.
template <typename Take>
int cutAgain(Source &source, Step step, Take &&take)
{
    return cutReceived(source.bytes, source.cursor, nullptr, 0, step, take);
}

// A datagram that arrives while a frame waits (see above). Only bytes that
// join the waiting frame's count as its bytes coming.
template <typename Take>
int cutDatagramBesideWaitingFrame(Source &source, const char *data, int size, Step step, qint64 nowMs,
                                  Take &&take)
{
    if (Detail::completesFront(source, data, size)) {
        source.lastBytesAtMs = nowMs;
        return cutReceived(source.bytes, source.cursor, data, size, step, take);
    }
    int at = 0;
    for (int whole; at < size && (whole = FrameScan::wholeFramesAt(data, size, at)) > 0; at += whole) {
        QByteArray own;
        cutReceived(own, data + at, whole, step, take);
    }
    if (at == size)
        return 0;
    source.lastBytesAtMs = nowMs;
    const int startsAt = int(source.bytes.size());
    source.bytes.append(data + at, size - at);
    source.cursor.sumAppended(source.bytes);
    if (FrameScan::headerAt(source.bytes.constData(), int(source.bytes.size()), startsAt))
        Detail::addFrameStart(source, startsAt);
    for (FrameScan::FrameAt f = Detail::wholeFrameStart(source); f.pos >= 0; f = Detail::wholeFrameStart(source)) {
        QByteArray ack, frame, reply;
        FrameScan::deliver(source.bytes.constData(), f, ack, frame, reply);
        Detail::removeFrameStart(source, f);
        take(ack, frame, reply);
    }
    if (FrameScan::frameAt(source.bytes, source.cursor, 0).state == FrameScan::FrameAt::Waiting)
        return 0;
    return cutAgain(source, step, take);  // the waiting frame came whole, or broken
}

// cutReceived on a source at nowMs; data is one datagram when the source's
// line carries datagrams.
template <typename Take>
void cutSource(Source &source, const char *data, int size, Step step, qint64 nowMs, Take &&take)
{
    int taken = 0;
    if (source.line.datagrams && size > 0 && frameWaits(source.bytes)) {
        taken = cutDatagramBesideWaitingFrame(source, data, size, step, nowMs, take);
    } else {
        if (size > 0)
            source.lastBytesAtMs = nowMs;
        taken = cutReceived(source.bytes, source.cursor, data, size, step, take);
    }
    Detail::settle(source, taken, nowMs);
}

// Once the waiting frame's time has come: drops its header, so that the cut
// resynchronises at the byte after it, and cuts again (the frames its length
// covered come out now); a frame that comes to the front so and whose time
// has come as well goes the same way. False when nothing was due.
template <typename Take>
bool giveUpIfDue(Source &source, Step step, qint64 nowMs, Take &&take)
{
    if (source.giveUpAtMs < 0 || nowMs < source.giveUpAtMs)
        return false;
    while (source.giveUpAtMs >= 0 && nowMs >= source.giveUpAtMs) {
        source.bytes.remove(0, FrameHeaders::size);
        source.cursor.dropFront(FrameHeaders::size);
        Detail::settle(source, FrameHeaders::size + cutAgain(source, step, take), nowMs);
    }
    return true;
}

// How long the owner's timer runs, from nowMs, to the earliest give-up among
// its sources (each item's member `source`): -1 while no frame waits, 0 for
// one already due, at most a minute (when it fires before the give-up,
// giveUpIfDue gives nothing up and the owner starts it again).
template <typename Items, typename Item>
int msToNextGiveUp(const Items &items, Source Item::*source, qint64 nowMs)
{
    qint64 next = -1;
    for (const Item &item : items) {
        const qint64 at = (item.*source).giveUpAtMs;
        if (at >= 0 && (next < 0 || at < next))
            next = at;
    }
    return next < 0 ? -1 : int(qBound<qint64>(0, next - nowMs, 60 * 1000));
}

}  // namespace FrameCutting
