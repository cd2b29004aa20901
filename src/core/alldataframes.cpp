/*
 * Builds the host frames that carry payloads and cuts received frames out of a buffer. The
 * builders differ in where the payload comes from, but each ends in frame(), which takes the next
 * sequence number and fills both the outgoing frame and the reply key that goes with it. Cutting
 * is handed straight to FrameCutter.
 */
#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/framecutting.h"
#include "core/frameheaders.h"
#include "core/framescan.h"

namespace {

constexpr auto &hostHeader = FrameHeaders::host;
constexpr auto &replyHeader = FrameHeaders::reply;
constexpr int headerSize = FrameHeaders::size;
constexpr int headSize = FrameScan::headSize;
using FrameScan::sumOf;

void frame(SendPack &pack, const QByteArray &payload)
{
    // Taken once per frame: the same byte goes into the frame and behind the reply header in
    // ackKey, which pairs the two.
    const quint8 sequence = AllData::nextFrameSequence();
    pack.ackKey = QByteArray(replyHeader, headerSize);
    pack.ackKey.append(char(sequence));

    // Sent high byte first: a 3-byte payload gives 00 04. Two bytes hold at most 65535, so a
    // payload may have up to 65534 bytes.
    const int length = payload.size() + 1;  // the sum byte is counted
    QByteArray out;
    out.reserve(headSize + length);
    out.append(hostHeader, headerSize);
    out.append(char(sequence));
    out.append(char((length >> 8) & 0xFF));
    out.append(char(length & 0xFF));
    out.append(payload);
    // The sum covers the payload alone, not the header, sequence or length.
    out.append(char(sumOf(payload.constData(), payload.size())));
    pack.frame = out;
}

static_assert(FrameScan::maxFrameSize == AllData::maxSourceBuffer, "a frame fits a source's buffer");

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
    // Any other command leaves pack untouched and uses up no sequence number.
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
    return FrameCutting::FrameCutter::cutOne(buffer, ack, frameOut, reply);
}
