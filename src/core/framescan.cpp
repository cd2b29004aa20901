/*
 * Finds frames in raw received bytes, judges how complete they are and splits good ones into what
 * they deliver. findHeader or headerAt settles a position, frameAt reads the frame there into a
 * FrameAt, and deliver takes one whose state is Good. Nothing is kept between calls, so the caller
 * holds the buffer and the position.
 */
#include "core/framescan.h"

#include "core/frameheaders.h"

#include <cstring>

namespace FrameScan {
namespace {

constexpr auto &hostHeader = FrameHeaders::host;
constexpr auto &replyHeader = FrameHeaders::reply;
constexpr int headerSize = FrameHeaders::size;

bool isHeader(const char *at, const char *header)
{
    return at[0] == header[0] && at[1] == header[1] && at[2] == header[2];
}

}  // namespace

quint8 sumOf(const char *bytes, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = quint8(sum + quint8(bytes[i]));
    return sum;
}

bool headerAt(const char *data, int size, int pos)
{
    return pos >= 0 && size - pos >= headerSize
        && (isHeader(data + pos, replyHeader) || isHeader(data + pos, hostHeader));
}

bool couldStartHeader(const char *at, int count)
{
    if (count <= 0)
        return true;
    if (count >= headerSize)
        return isHeader(at, replyHeader) || isHeader(at, hostHeader);
    return memcmp(at, replyHeader, size_t(count)) == 0 || memcmp(at, hostHeader, size_t(count)) == 0;
}

// Both first bytes are searched window by window, the window growing, so a
// kind that comes only much later (or never) costs no more than the way to
// the header found.
int findHeader(const QByteArray &buffer, int from)
{
    const char *data = buffer.constData();
    // For 10 bytes this is 8: position 7 is the last with three bytes left to compare.
    const int last = int(buffer.size()) - headerSize + 1;  // a whole header starts before it
    int window = 32;
    for (int pos = qMax(from, 0); pos < last;) {
        if (isHeader(data + pos, replyHeader) || isHeader(data + pos, hostHeader))
            return pos;  // the usual case: frames follow one another
        const int to = qMin(last, pos + window);
        window = qMin(window * 2, 4096);
        const auto *host = static_cast<const char *>(memchr(data + pos, hostHeader[0], size_t(to - pos)));
        const int hostAt = host ? int(host - data) : to;
        // The reply search stops at the host byte found, so a reply hit is the earlier of the two
        // and needs no further comparison.
        const auto *reply = static_cast<const char *>(memchr(data + pos, replyHeader[0], size_t(hostAt - pos)));
        const char *candidate = reply ? reply : host;
        if (!candidate) {
            pos = to;
            continue;
        }
        if (isHeader(candidate, reply ? replyHeader : hostHeader))
            return int(candidate - data);
        // Only the first byte matched; a real header may begin at the very next byte.
        pos = int(candidate - data) + 1;
    }
    return -1;
}

FrameAt frameAt(const char *data, int size, int pos, const char *sums)
{
    FrameAt f;
    f.pos = pos;
    f.isReply = data[pos] == replyHeader[0];
    if (size - pos < headSize)
        return f;  // its length has not arrived yet
    f.sequence = quint8(data[pos + 3]);
    f.length = (quint8(data[pos + 4]) << 8) | quint8(data[pos + 5]);
    // Lengths up to 65530 fit beside the six head bytes; 65531 and more are TooLong, tested before
    // Waiting so that they are not waited for.
    if (headSize + f.length > maxFrameSize)
        f.state = FrameAt::TooLong;  // can never arrive whole
    else if (size - pos - headSize < f.length)
        f.state = FrameAt::Waiting;
    else if (f.length == 0)
        f.state = FrameAt::Good;
    else {
        const int body = pos + headSize;
        const int sumAt = body + f.length - 1;
        // With body at 6 and length 5, sumAt is 10 and bytes 6 to 9 are summed. The subtraction
        // wraps modulo 256, so running sums that have overflowed still give the right difference.
        const quint8 sum = sums ? quint8(quint8(sums[sumAt]) - quint8(sums[body])) : sumOf(data + body, f.length - 1);
        f.state = sum == quint8(data[sumAt]) ? FrameAt::Good : FrameAt::BadSum;
    }
    return f;
}

int wholeFramesAt(const char *data, int size, int pos)
{
    int end = pos;
    while (headerAt(data, size, end)) {
        const FrameAt f = frameAt(data, size, end);
        if (f.state != FrameAt::Good)
            break;
        end = f.end();
    }
    return end - pos;
}

// Needs a frame whose state is Good. A reply overwrites ack and, when its length is not 0, frame;
// a device frame appends to frame and reply, keeping what they held.
void deliver(const char *data, const FrameAt &f, QByteArray &ack, QByteArray &frame, QByteArray &reply)
{
    const char *body = data + f.pos + headSize;
    if (f.isReply) {
        ack = QByteArray(replyHeader, headerSize);
        ack.append(char(f.sequence));
        if (f.length > 0)
            frame = QByteArray(body, f.length - 1);
    } else if (f.length > 0) {
        if (f.sequence != 0) {
            reply.append(replyHeader, headerSize);
            reply.append(char(f.sequence)).append('\0').append('\0');
        }
        frame.append(body, f.length - 1);
    }
}

}  // namespace FrameScan
