#pragma once

#include <QByteArray>
#include <QtGlobal>

// How received bytes go through the frame cutter (AllData::unpackFrame): by
// the communication worker, by the device simulator and by the benchmark.
//
// The cutter takes replies before the device frames in front of them, so
// within one buffer those device frames wait while every reply behind them
// is cut; the cost of a step grows with what waits in front. A received
// chunk is therefore cut in slices of at most sliceSize bytes, as if it had
// arrived so: each frame comes out whole and in the order of its kind
// whatever the slicing (only the order between a reply and the device frames
// of the same slice depends on it, as it depends on how the transport split
// the bytes), and the cost per byte no longer grows with the chunk. Within a
// slice the cutter moves an offset; the consumed front is removed once per
// slice.
namespace FrameCutting {

constexpr int sliceSize = 1024;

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

}  // namespace FrameCutting
