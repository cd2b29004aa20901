#include "link/sendrules.h"

#include "core/alldata.h"
#include "core/commandids.h"

namespace SendRules {
namespace {

quint8 byteAt(const QByteArray &bytes, int index)
{
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

// Wire types, as the encoder writes them at the head of a payload.
enum : quint8 {
    wireGain = 0x01, wireMute = 0x02, wirePeq = 0x04, wireComp = 0x05, wireGate = 0x06,
    wireDelay = 0x07, wirePhase = 0x08, wireParam09 = 0x09, wireMatrix = 0x21,
    wireGeq = 0xD0, wireDeq = 0xD1, wireDelayBypass = 0xD3, wireFir = 0xD4,
    wireBulk = 0xF2, wireEqReset = 0xF4, wireBypassList = 0xF6, wireGenerator = 0xFD, wireRead = 0xFF,
};

// How many payload bytes address what a single command sets.
int addressingLength(const QByteArray &payload)
{
    const quint8 sub = byteAt(payload, 1);
    switch (byteAt(payload, 0)) {
    case wireGain: case wireMute: case wireDelay: case wirePhase: case wireParam09:
    case wireDelayBypass:
        return 3;                           // type t n
    case wireMatrix:
        return 5;                           // 21 t n u w
    case wirePeq:
        return sub == 6 || sub == 7 ? 5 : 4; // 04 sub t n [band]
    case wireGeq:
        return sub == 2 ? 5 : 4;            // D0 sub t n [band]
    case wireDeq:
        return 5;                           // D1 sub t n band
    case wireComp: case wireGate: case wireFir:
        return 4;                           // type sub t n
    case wireGenerator:
        return 2;                           // FD sub
    case wireRead: case wireEqReset:
        return int(payload.size());         // nothing but addressing
    default:
        return 2;
    }
}

bool isBlockWrite(const QByteArray &payload)
{
    return payload.size() > 6 && byteAt(payload, 0) == wireBulk && byteAt(payload, 1) == 0x00
        && payload.mid(3, 3) == QByteArray("\xF0\xF1\xF2", 3);
}

// The whole state starts with the inputs' gain section and goes on; the gain
// block of the inputs is that section alone (14 payload bytes).
bool isWholeStateWrite(const QByteArray &payload)
{
    return isBlockWrite(payload) && payload.size() > 14 && byteAt(payload, 6) == wireGain
        && byteAt(payload, 7) == 0x00;
}

}  // namespace

QByteArray payloadOf(const QByteArray &frame)
{
    return frame.size() > 7 ? frame.mid(6, frame.size() - 7) : QByteArray();
}

int replyTimeoutMs(const QByteArray &frame)
{
    if (frame.size() > 8) {
        const int b6 = quint8(frame.at(6)), b7 = quint8(frame.at(7)), b8 = quint8(frame.at(8));
        const int read = AllData::wireTypeOf(CMD_READ);
        if (b6 == read && b7 == AllData::wireTypeOf(CMD_BULK) && b8 == 0x00)
            return 2500;  // the whole state
        if (b6 == AllData::wireTypeOf(CMD_LOAD_PRESET))
            return 1000;
        if (b6 == read && b7 == AllData::wireTypeOf(CMD_TYPE_F8))
            return 100;
    }
    return 500;
}

QByteArray mergeKey(const SendType &type, const QByteArray &frame)
{
    const QByteArray payload = payloadOf(frame);
    const quint8 wire = byteAt(payload, 0);
    if (wire == wireBypassList)
        return QByteArray();
    if ((wire == wireRead || wire == wireBulk) && byteAt(payload, 1) == wireFir)
        return QByteArray();

    QByteArray key = type.portType.toUtf8() + '\0' + type.ip.toUtf8() + '\0';
    if (isWholeStateWrite(payload))
        key += 'W';
    else if (isBlockWrite(payload))
        key += 'B' + payload.left(8);  // F2 00 E1 F0 F1 F2, section type, direction
    else
        key += 'C' + payload.left(addressingLength(payload));
    return key;
}

}  // namespace SendRules
