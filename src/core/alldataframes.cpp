#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/frameheaders.h"
#include "core/framescan.h"

#include <cstring>

namespace {

constexpr auto &hostHeader = FrameHeaders::host;
constexpr auto &replyHeader = FrameHeaders::reply;
constexpr int headerSize = FrameHeaders::size;
constexpr int headSize = FrameScan::headSize;
using FrameScan::sumOf;

void frame(SendPack &pack, const QByteArray &payload)
{
    const quint8 sequence = AllData::nextFrameSequence();
    pack.ackKey = QByteArray(replyHeader, headerSize);
    pack.ackKey.append(char(sequence));

    const int length = payload.size() + 1;  // the sum byte is counted
    QByteArray out;
    out.reserve(headSize + length);
    out.append(hostHeader, headerSize);
    out.append(char(sequence));
    out.append(char((length >> 8) & 0xFF));
    out.append(char(length & 0xFF));
    out.append(payload);
    out.append(char(sumOf(payload.constData(), payload.size())));
    pack.frame = out;
}

// ---- cutter helpers ----------------------------------------------------------

using FrameScan::FrameAt;
using FrameScan::findHeader;
using FrameScan::frameAt;

static_assert(FrameScan::maxFrameSize == AllData::maxSourceBuffer, "a frame fits a source's buffer");

// How far behind the front device frame a reply is looked for: taking one
// moves the device frames in front of it up, so the cost of a reply stays
// that of a kilobyte at most, as if the bytes had come in 1 KiB slices.
constexpr int replyReach = 1024;

// The first whole, good reply or acknowledgement right behind the run of
// whole, good device frames that starts with `front` (stray bytes between
// frames aside), starting within replyReach of it: it is cut before them.
// pos is -1 when there is none. The search goes on from where the last one
// for this run stopped, and records where it stops, so that each device
// frame of a run is looked at once.
FrameAt replyBehind(const QByteArray &buffer, const FrameAt &front, FrameScan::Cursor &cursor)
{
    int &searchedTo = cursor.searchedTo;
    const int reach = front.pos + replyReach;
    for (int from = qMax(front.end(), searchedTo);;) {
        const int next = from < reach ? findHeader(buffer, from) : from;
        if (next < 0) {
            // A header may yet start in the last bytes.
            searchedTo = qMax(from, int(buffer.size()) - (headerSize - 1));
            return FrameAt();
        }
        if (next >= reach) {
            searchedTo = next;
            return FrameAt();
        }
        const FrameAt f = frameAt(buffer, cursor, next);
        if (f.state != FrameAt::Good) {
            searchedTo = next;
            return FrameAt();
        }
        if (f.isReply)
            return f;
        from = f.end();
    }
}

// Takes count bytes at pos out of the source's bytes [start, end). From the
// front the start just moves past them; from further in (a reply cut before
// an earlier device frame) the bytes in front of them move up by count
// instead, so the cost is that of the few bytes waiting in front, never of
// the rest of the buffer; their running sums follow.
void consume(QByteArray &buffer, FrameScan::Cursor &cursor, int pos, int count)
{
    const int start = cursor.start;
    if (pos > start) {
        char *data = buffer.data();
        memmove(data + start + count, data + start, size_t(pos - start));
        if (cursor.sumsFit(buffer))
            cursor.sumAgainFrom(buffer, start);
        else
            cursor.sums.clear();
    }
    cursor.start += count;
}

// Delivers a whole, good frame and takes it out.
void take(QByteArray &buffer, FrameScan::Cursor &cursor, const FrameAt &f, QByteArray &ack, QByteArray &frameOut,
          QByteArray &reply)
{
    FrameScan::deliver(buffer.constData(), f, ack, frameOut, reply);
    consume(buffer, cursor, f.pos, f.size());
}

} // namespace

void AllData::buildCommandFrame(SendPack &pack, int command, int a1, int a2, int a3, int a4,
                                int a5, int a6)
{
    frame(pack, encodeCommand(command, a1, a2, a3, a4, a5, a6));
}

void AllData::buildHeartbeatFrame(SendPack &pack, const QByteArray &payload)
{
    frame(pack, payload);
    qCDebug(lcCodec) << "emit data心跳包" << pack.frame.toHex(' ');
}

void AllData::buildPayloadFrame(SendPack &pack, const QByteArray &payload)
{
    frame(pack, payload);
}

void AllData::buildBypassFrame(SendPack &pack, int command, int type, int number,
                               const QList<TypeNumCH> &list)
{
    if (command != CMD_BYPASS_LIST)
        return;
    const int count = qMin(list.size(), 255);  // the count is one byte
    QByteArray payload;
    payload.append(char(WireType::bypassList)).append(char(type)).append(char(number)).append(char(count));
    for (int i = 0; i < count; ++i)
        payload.append(char(list.at(i).number));
    frame(pack, payload);
}

bool AllData::unpackFrame(QByteArray &buffer, QByteArray &ack, QByteArray &frameOut, QByteArray &reply)
{
    FrameScan::Cursor cursor;
    const bool again = unpackFrame(buffer, cursor, ack, frameOut, reply);
    buffer.remove(0, cursor.start);
    return again;
}

bool AllData::unpackFrame(QByteArray &buffer, FrameScan::Cursor &cursor, QByteArray &ack, QByteArray &frameOut,
                          QByteArray &reply)
{
    int &start = cursor.start;
    start = qBound(0, start, int(buffer.size()));
    // Frames are cut in the order of their headers: what an earlier frame's
    // length covers is its payload, never another frame.
    const int pos = findHeader(buffer, start);
    if (pos < 0) {
        // Without a header only a possible partial header at the end is kept.
        if (buffer.size() - start > headerSize - 1)
            start = buffer.size() - (headerSize - 1);
        return false;
    }
    start = pos;  // bytes in front of the first header never become a frame

    const FrameAt front = frameAt(buffer, cursor, pos);
    switch (front.state) {
    case FrameAt::Waiting:
        return false;  // its bytes are on their way; whoever owns the buffer bounds the wait
    case FrameAt::TooLong:
    case FrameAt::BadSum:
        // Its length cannot be trusted: resynchronise at the byte after its header.
        qCDebug(lcCodec) << "frame dropped by its header"
                         << buffer.mid(pos, qMin(headSize + front.length, 64)).toHex(' ');
        consume(buffer, cursor, pos, headerSize);
        return true;
    case FrameAt::Good:
        break;
    }
    if (!front.isReply) {
        const FrameAt behind = replyBehind(buffer, front, cursor);
        if (behind.pos >= 0) {
            take(buffer, cursor, behind, ack, frameOut, reply);
            // The run in front moved up by the reply's size: it now ends
            // where the reply did.
            cursor.searchedTo = behind.end();
            return true;
        }
    }
    take(buffer, cursor, front, ack, frameOut, reply);
    return true;
}
