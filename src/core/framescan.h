#pragma once

#include <QByteArray>
#include <QtGlobal>

// The link's frames as they lie in received bytes: where a header starts,
// what the frame there holds so far, and what taking it delivers. Plain
// functions over a buffer, shared by the frame cutter's step
// (AllData::unpackFrame) and the datagram rule of FrameCutting.
namespace FrameScan {

constexpr int headSize = 6;  // header, sequence, 16-bit length
// Bound of a source's buffer; a frame that cannot fit it never arrives whole.
constexpr int maxFrameSize = 64 * 1024;

// The frame whose header starts at pos, as far as the buffer holds it. Its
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

// Where the frame cutter stands in a buffer between its steps: the bytes in
// front of `start` are taken. While the front frame is a whole device frame,
// [its end, searchedTo) holds only whole device frames and stray bytes, no
// reply, so the search for a reply behind them goes on from there instead
// of walking them again. Whoever changes the buffer other than by a step
// moves both with it (or sets searchedTo to 0).
//
// `sums` holds running sums of the buffer's bytes, so that checking a
// frame's sum costs two look-ups however long it is: sums[i] - sums[j] is
// the sum of bytes [j, i) modulo 256. They count only while there is one
// more of them than the buffer has bytes; whoever changes the buffer keeps
// them so (the functions below), or clears them.
struct Cursor
{
    int start = 0;
    int searchedTo = 0;
    QByteArray sums;

    bool sumsFit(const QByteArray &buffer) const { return sums.size() == buffer.size() + 1; }
    // After bytes were appended to the buffer (or when the sums are new).
    void sumAppended(const QByteArray &buffer);
    // After the bytes from `pos` on were changed or moved.
    void sumAgainFrom(const QByteArray &buffer, int pos);
    // After `count` bytes were removed from the buffer's front.
    void dropFront(int count);
};

// Whether a whole header of either kind starts at pos.
bool headerAt(const char *data, int size, int pos);
// The first header of either kind at or after `from`, or -1.
int findHeader(const QByteArray &buffer, int from);
// The frame at pos, where a header starts; `sums`, when given, are the
// data's running sums (Cursor::sums, one more than the bytes).
FrameAt frameAt(const char *data, int size, int pos, const char *sums = nullptr);
inline FrameAt frameAt(const QByteArray &buffer, int pos)
{
    return frameAt(buffer.constData(), int(buffer.size()), pos);
}
inline FrameAt frameAt(const QByteArray &buffer, const Cursor &cursor, int pos)
{
    return frameAt(buffer.constData(), int(buffer.size()), pos,
                   cursor.sumsFit(buffer) ? cursor.sums.constData() : nullptr);
}
// The bytes of whole, good frames from pos on, up to the first that is not.
int wholeFramesAt(const char *data, int size, int pos = 0);

// What a whole, good frame delivers: a reply its acknowledgement and
// payload; a device frame its payload and, with a sequence number, the
// acknowledgement the program writes back.
void deliver(const char *data, const FrameAt &f, QByteArray &ack, QByteArray &frame, QByteArray &reply);

quint8 sumOf(const char *bytes, int count);

}  // namespace FrameScan
