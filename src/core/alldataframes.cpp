#include "core/alldata.h"
#include "core/corelogging.h"

#include <cstring>

namespace {

const char hostHeader[] = "\xAD\x21\x56";   // host and device-initiated frames
const char replyHeader[] = "\xFD\x32\xE2";  // acknowledgements and replies
constexpr int headerSize = 3;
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

// First header at or after `from` that starts before `to`, or -1.
int findHeader(const QByteArray &buffer, const char *header, int from, int to)
{
    const char *data = buffer.constData();
    const int last = qMin(to, buffer.size() - headerSize + 1);
    for (int pos = qMax(from, 0); pos < last;) {
        const void *hit = memchr(data + pos, header[0], size_t(last - pos));
        if (!hit)
            return -1;
        pos = int(static_cast<const char *>(hit) - data);
        if (data[pos + 1] == header[1] && data[pos + 2] == header[2])
            return pos;
        ++pos;
    }
    return -1;
}

int findHeader(const QByteArray &buffer, const char *header, int from = 0)
{
    return findHeader(buffer, header, from, buffer.size());
}

int lengthAt(const QByteArray &buffer, int pos)
{
    return (quint8(buffer.at(pos + 4)) << 8) | quint8(buffer.at(pos + 5));
}

bool fitsBound(int length)
{
    return headSize + length <= AllData::maxSourceBuffer;
}

// Frame at pos: complete, within the bound and, when it has a body, with a
// good sum. `end` is the position after it.
bool isWholeGoodFrame(const QByteArray &buffer, int pos, int &end)
{
    if (buffer.size() - pos < headSize)
        return false;
    const int length = lengthAt(buffer, pos);
    if (!fitsBound(length) || buffer.size() - pos - headSize < length)
        return false;
    end = pos + headSize + length;
    if (length == 0)
        return true;
    const char *body = buffer.constData() + pos + headSize;
    return sumOf(body, length - 1) == quint8(body[length - 1]);
}

// Whether the reply header at replyPos lies inside a run of whole, good
// device frames that starts at framePos: then its bytes are frame payload.
bool insideGoodDeviceFrames(const QByteArray &buffer, int framePos, int replyPos)
{
    int pos = framePos;
    while (pos >= 0 && pos < replyPos) {
        int end = 0;
        if (!isWholeGoodFrame(buffer, pos, end))
            return false;
        if (end > replyPos)
            return true;
        pos = findHeader(buffer, hostHeader, end, replyPos);
    }
    return false;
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

// Step on a device-initiated frame at pos.
bool cutDeviceFrame(QByteArray &buffer, int &start, int pos, QByteArray &frameOut, QByteArray &reply)
{
    if (pos < 0 || buffer.size() - pos < headSize)
        return false;
    const quint8 sequence = quint8(buffer.at(pos + 3));
    const int length = lengthAt(buffer, pos);
    if (length == 0) {
        consume(buffer, start, pos, headSize);
        return true;
    }
    if (!fitsBound(length)) {
        consume(buffer, start, pos, headerSize);  // can never arrive whole: resynchronise
        return true;
    }
    if (buffer.size() - pos - headSize < length) {
        if (findHeader(buffer, hostHeader, pos + headerSize) >= 0) {
            consume(buffer, start, pos, headerSize);
            return true;
        }
        return false;  // wait for more bytes
    }
    const char *body = buffer.constData() + pos + headSize;
    if (sumOf(body, length - 1) == quint8(body[length - 1])) {
        if (sequence != 0) {
            reply.append(replyHeader, headerSize);
            reply.append(char(sequence)).append('\0').append('\0');
        }
        frameOut.append(body, length - 1);
    } else {
        qCDebug(lcCodec) << "device frame with a wrong sum dropped"
                         << buffer.mid(pos, headSize + length).toHex(' ');
    }
    consume(buffer, start, pos, headSize + length);
    return true;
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
    // A device frame matters here only when it starts before the first reply;
    // the rest of the buffer is searched for one only when no reply is taken.
    const int replyPos = findHeader(buffer, replyHeader, start);
    int framePos = findHeader(buffer, hostHeader, start, replyPos < 0 ? buffer.size() : replyPos);

    // Bytes in front of the earliest header never become a frame; without any
    // header only a possible partial header at the end is kept.
    if (replyPos < 0 && framePos < 0) {
        if (buffer.size() - start > headerSize - 1)
            start = buffer.size() - (headerSize - 1);
        return false;
    }
    start = replyPos < 0 ? framePos : framePos < 0 ? replyPos : qMin(replyPos, framePos);

    // FD 32 E2 inside the payload of an earlier good device frame is payload.
    if (framePos >= 0 && replyPos > framePos && insideGoodDeviceFrames(buffer, framePos, replyPos))
        return cutDeviceFrame(buffer, start, framePos, frameOut, reply);

    // Acknowledgements and replies first.
    if (replyPos >= 0 && buffer.size() - replyPos >= headSize) {
        const quint8 sequence = quint8(buffer.at(replyPos + 3));
        const int length = lengthAt(buffer, replyPos);
        if (length == 0) {
            ack = QByteArray(replyHeader, headerSize);
            ack.append(char(sequence));
            consume(buffer, start, replyPos, headSize);
            return true;
        }
        const auto anotherReply = [&] { return findHeader(buffer, replyHeader, replyPos + headerSize) >= 0; };
        if (!fitsBound(length)) {
            consume(buffer, start, replyPos, headerSize);
            return true;
        }
        if (buffer.size() - replyPos - headSize < length) {
            // An incomplete reply must not hold back the acknowledgements behind it.
            if (anotherReply()) {
                consume(buffer, start, replyPos, headerSize);
                return true;
            }
        } else {
            const char *body = buffer.constData() + replyPos + headSize;
            if (sumOf(body, length - 1) == quint8(body[length - 1])) {
                ack.append(replyHeader, headerSize);
                ack.append(char(sequence));
                frameOut = QByteArray(body, length - 1);
                consume(buffer, start, replyPos, headSize + length);
            } else if (anotherReply()) {
                consume(buffer, start, replyPos, headerSize);
            } else {
                consume(buffer, start, replyPos, headSize + length);
            }
            return true;
        }
    }

    if (framePos < 0 && replyPos >= 0)
        framePos = findHeader(buffer, hostHeader, replyPos + 1);
    return cutDeviceFrame(buffer, start, framePos, frameOut, reply);
}
