#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/frameheaders.h"

#include <cstring>

namespace {

constexpr auto &hostHeader = FrameHeaders::host;
constexpr auto &replyHeader = FrameHeaders::reply;
constexpr int headerSize = FrameHeaders::size;
constexpr int headSize = 6;                 // header, sequence, 16-bit length

quint8 sumOf(const char *bytes, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + quint8(bytes[i]));
    return sum;
}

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

bool headerAt(const char *data, const char *header)
{
    return data[0] == header[0] && data[1] == header[1] && data[2] == header[2];
}

// First header of either kind at or after `from`, or -1. Both first bytes
// are searched window by window, the window growing, so a kind that comes
// only much later (or never) costs no more than the way to the header found.
int findHeader(const QByteArray &buffer, int from)
{
    const char *data = buffer.constData();
    const int last = int(buffer.size()) - headerSize + 1;  // a whole header starts before it
    int window = 32;
    for (int pos = qMax(from, 0); pos < last;) {
        if (headerAt(data + pos, replyHeader) || headerAt(data + pos, hostHeader))
            return pos;  // the usual case: frames follow one another
        const int to = qMin(last, pos + window);
        window = qMin(window * 2, 4096);
        const auto *host = static_cast<const char *>(memchr(data + pos, hostHeader[0], size_t(to - pos)));
        const int hostAt = host ? int(host - data) : to;
        const auto *reply = static_cast<const char *>(memchr(data + pos, replyHeader[0], size_t(hostAt - pos)));
        const char *candidate = reply ? reply : host;
        if (!candidate) {
            pos = to;
            continue;
        }
        if (headerAt(candidate, reply ? replyHeader : hostHeader))
            return int(candidate - data);
        pos = int(candidate - data) + 1;
    }
    return -1;
}

int lengthAt(const QByteArray &buffer, int pos)
{
    return (quint8(buffer.at(pos + 4)) << 8) | quint8(buffer.at(pos + 5));
}

// The frame whose header starts at pos, as far as the buffer holds it. Its
// announced length covers what follows, whatever those bytes hold.
struct FrameAt
{
    enum State { Waiting, TooLong, BadSum, Good };

    int pos = -1;
    bool isReply = false;  // FD 32 E2 (else AD 21 56)
    quint8 sequence = 0;
    int length = 0;        // the payload plus the sum byte
    State state = Waiting;

    int end() const { return pos + headSize + length; }
};

FrameAt frameAt(const QByteArray &buffer, int pos)
{
    FrameAt f;
    f.pos = pos;
    f.isReply = buffer.at(pos) == replyHeader[0];
    if (buffer.size() - pos < headSize)
        return f;  // its length has not arrived yet
    f.sequence = quint8(buffer.at(pos + 3));
    f.length = lengthAt(buffer, pos);
    if (headSize + f.length > AllData::maxSourceBuffer)
        f.state = FrameAt::TooLong;  // can never arrive whole
    else if (buffer.size() - pos - headSize < f.length)
        f.state = FrameAt::Waiting;
    else if (f.length == 0)
        f.state = FrameAt::Good;
    else {
        const char *body = buffer.constData() + pos + headSize;
        f.state = sumOf(body, f.length - 1) == quint8(body[f.length - 1]) ? FrameAt::Good : FrameAt::BadSum;
    }
    return f;
}

// The first whole, good reply or acknowledgement right behind the run of
// whole, good device frames that starts with `front` (stray bytes between
// frames aside): it is cut before them. pos is -1 when there is none.
FrameAt replyBehind(const QByteArray &buffer, const FrameAt &front)
{
    for (FrameAt f = front;;) {
        const int next = findHeader(buffer, f.end());
        if (next < 0)
            return FrameAt();
        f = frameAt(buffer, next);
        if (f.state != FrameAt::Good)
            return FrameAt();
        if (f.isReply)
            return f;
    }
}

// Takes count bytes at pos out of the source's bytes [start, end). From the
// front the start just moves past them; from further in (a reply cut before
// an earlier device frame) the bytes in front of them move up by count
// instead, so the cost is that of the few bytes waiting in front, never of
// the rest of the buffer.
void consume(QByteArray &buffer, int &start, int pos, int count)
{
    if (pos > start) {
        char *data = buffer.data();
        memmove(data + start + count, data + start, size_t(pos - start));
    }
    start += count;
}

// Delivers a whole, good frame and takes it out.
void take(QByteArray &buffer, int &start, const FrameAt &f, QByteArray &ack, QByteArray &frameOut,
          QByteArray &reply)
{
    const char *body = buffer.constData() + f.pos + headSize;
    if (f.isReply) {
        ack = QByteArray(replyHeader, headerSize);
        ack.append(char(f.sequence));
        if (f.length > 0)
            frameOut = QByteArray(body, f.length - 1);
    } else if (f.length > 0) {
        if (f.sequence != 0) {
            reply.append(replyHeader, headerSize);
            reply.append(char(f.sequence)).append('\0').append('\0');
        }
        frameOut.append(body, f.length - 1);
    }
    consume(buffer, start, f.pos, headSize + f.length);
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
    int start = 0;
    const bool again = unpackFrame(buffer, start, ack, frameOut, reply);
    buffer.remove(0, start);
    return again;
}

bool AllData::unpackFrame(QByteArray &buffer, int &start, QByteArray &ack, QByteArray &frameOut,
                          QByteArray &reply)
{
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

    const FrameAt front = frameAt(buffer, pos);
    switch (front.state) {
    case FrameAt::Waiting:
        return false;  // its bytes are on their way; whoever owns the buffer bounds the wait
    case FrameAt::TooLong:
    case FrameAt::BadSum:
        // Its length cannot be trusted: resynchronise at the byte after its header.
        qCDebug(lcCodec) << "frame dropped by its header"
                         << buffer.mid(pos, qMin(headSize + front.length, 64)).toHex(' ');
        consume(buffer, start, pos, headerSize);
        return true;
    case FrameAt::Good:
        break;
    }
    if (!front.isReply) {
        const FrameAt behind = replyBehind(buffer, front);
        if (behind.pos >= 0) {
            take(buffer, start, behind, ack, frameOut, reply);
            return true;
        }
    }
    take(buffer, start, front, ack, frameOut, reply);
    return true;
}
