#pragma once

#include <QByteArray>
#include <QtGlobal>

// The link's frames as they lie in received bytes: where a header starts,
// what the frame there holds so far, and what taking it delivers. Plain
// functions over bytes; the frame cutter (core/framecutting.h) is built on
// them.
namespace FrameScan {

constexpr int headSize = 6;  // header, sequence, 16-bit length
// Bound of a source's buffer; a frame that cannot fit it never arrives whole.
constexpr int maxFrameSize = 64 * 1024;

// The frame whose header starts at pos, as far as the bytes hold it. Its
// announced length covers what follows, whatever those bytes hold.
struct FrameAt
{
    enum State { Waiting, TooLong, BadSum, Good };

    int pos = -1;
    bool isReply = false;  // FD 32 E2 (else AD 21 56)
    quint8 sequence = 0;
    int length = -1;       // the payload plus the sum byte; -1 until it has arrived
    State state = Waiting;

    int size() const { return headSize + qMax(length, 0); }
    int end() const { return pos + size(); }
};

// Whether a whole header of either kind starts at pos.
bool headerAt(const char *data, int size, int pos);
// Whether the `count` bytes at `at` could be the first bytes of a header
// (none, one or two of its three).
bool couldStartHeader(const char *at, int count);
// The first header of either kind at or after `from`, or -1.
int findHeader(const QByteArray &buffer, int from);
// The frame at pos, where a header starts; `sums`, when given, are running
// sums of the data: sums[i] is the sum of bytes [0, i) modulo 256, so that
// a frame's sum costs two look-ups however long it is.
FrameAt frameAt(const char *data, int size, int pos, const char *sums = nullptr);
inline FrameAt frameAt(const QByteArray &buffer, int pos)
{
    return frameAt(buffer.constData(), int(buffer.size()), pos);
}
// The bytes of whole, good frames from pos on, up to the first that is not.
int wholeFramesAt(const char *data, int size, int pos = 0);

// What a whole, good frame delivers: a reply its acknowledgement and
// payload; a device frame its payload and, with a sequence number, the
// acknowledgement the program writes back.
void deliver(const char *data, const FrameAt &f, QByteArray &ack, QByteArray &frame, QByteArray &reply);

quint8 sumOf(const char *bytes, int count);

}  // namespace FrameScan
