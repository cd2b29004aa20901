#pragma once

#include <QByteArray>
#include <QtGlobal>

// How received bytes go through the frame cutter (AllData::unpackFrame): by
// the communication worker, by the device simulator and by the benchmark.
//
// The cutter takes replies before the whole device frames in front of them,
// so within one buffer those device frames wait while every reply behind
// them is cut; the cost of a step grows with what waits in front. A received
// chunk is therefore cut in slices of at most sliceSize bytes, as if it had
// arrived so: each frame comes out whole and in the order of its kind
// whatever the slicing (a frame longer than a slice waits for the slices
// that complete it; only the order between a reply and the device frames of
// the same slice depends on it, as it depends on how the transport split
// the bytes), and the cost per byte no longer grows with the chunk. Within a
// slice the cutter moves an offset; the consumed front is removed once per
// slice.
//
// A frame whose bytes stop coming would hold back everything behind it: the
// owner of a source's buffer keeps it as a Source, which remembers when its
// front frame is given up, and calls giveUpIfDue from a timer of its own.
namespace FrameCutting {

constexpr int sliceSize = 1024;

// How long a frame may wait for its bytes when no request is in flight: the
// reply time-out of an ordinary request. While one is in flight, its own
// reply time-out bounds the wait.
constexpr int idleWaitMs = 500;

// AllData::unpackFrame's offset form.
using Step = bool (*)(QByteArray &buffer, int &start, QByteArray &ack, QByteArray &frame,
                      QByteArray &reply);

// Appends size bytes to a source's buffer and cuts what they complete;
// take(ack, frame, reply) runs after every step, with outputs cleared before
// each. A call with no bytes still cuts what the buffer holds.
template <typename Take>
void cutReceived(QByteArray &buffer, const char *data, int size, Step step, Take &&take)
{
    int from = 0;
    do {
        const int slice = qMin(sliceSize, size - from);
        buffer.append(data + from, slice);
        from += slice;
        int start = 0;
        bool again = !buffer.isEmpty();
        while (again) {
            QByteArray ack, frame, reply;
            again = step(buffer, start, ack, frame, reply);
            take(ack, frame, reply);
        }
        buffer.remove(0, start);
    } while (from < size);
}

// The bytes of one source that the cutter has not taken yet, and when the
// frame at their front stops waiting for the rest of its bytes.
struct Source
{
    QByteArray bytes;
    qint64 giveUpAtMs = -1;  // on the owner's clock; -1 while no frame waits

    void clear()
    {
        bytes.clear();
        giveUpAtMs = -1;
    }
};

// Whether what the cutter left starts with a frame that waits for its bytes
// (otherwise it keeps at most a possible start of a header).
bool frameWaits(const QByteArray &bytes);
// Drops the header of the waiting frame at the front.
void dropFrontHeader(QByteArray &bytes);

// cutReceived on a source. A frame that comes to wait at the front now may
// wait waitMs from nowMs; one that waited before and still does keeps its
// time.
template <typename Take>
void cutSource(Source &source, const char *data, int size, Step step, qint64 nowMs, int waitMs,
               Take &&take)
{
    const int before = source.bytes.size() + size;
    cutReceived(source.bytes, data, size, step, take);
    if (!frameWaits(source.bytes))
        source.giveUpAtMs = -1;
    else if (source.giveUpAtMs < 0 || source.bytes.size() < before)  // another front frame
        source.giveUpAtMs = nowMs + waitMs;
}

// Once the waiting frame's time has come: drops its header, so that the cut
// resynchronises at the byte after it, and cuts again (the frames its length
// covered come out now). False when nothing was due.
template <typename Take>
bool giveUpIfDue(Source &source, Step step, qint64 nowMs, int waitMs, Take &&take)
{
    if (source.giveUpAtMs < 0 || nowMs < source.giveUpAtMs)
        return false;
    dropFrontHeader(source.bytes);
    source.giveUpAtMs = -1;
    cutSource(source, nullptr, 0, step, nowMs, waitMs, take);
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
