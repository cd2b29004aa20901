#include "link/sendrules.h"

#include "core/commandids.h"
#include "core/hostframe.h"

namespace SendRules {
namespace {

quint8 byteAt(const QByteArray &bytes, int index)
{
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

// How many payload bytes address what a single command sets.
int addressingLength(const QByteArray &payload)
{
    const quint8 sub = byteAt(payload, 1);
    switch (byteAt(payload, 0)) {
    case WireType::gain: case WireType::mute: case WireType::delay: case WireType::phase:
    case WireType::param09: case WireType::delayBypass:
        return 3;                           // type t n
    case WireType::matrix:
        return 5;                           // 21 t n u w
    case WireType::peq:
        return sub == 6 || sub == 7 ? 5 : 4; // 04 sub t n [band]
    case WireType::geq:
        return sub == 2 ? 5 : 4;            // D0 sub t n [band]
    case WireType::deq:
        return 5;                           // D1 sub t n band
    case WireType::comp: case WireType::gate: case WireType::firParams:
        return 4;                           // type sub t n
    case WireType::generator:
        return 2;                           // FD sub
    case WireType::read: case WireType::eqReset:
        return int(payload.size());         // nothing but addressing
    default:
        return 2;
    }
}

bool isBlockWrite(const QByteArray &payload)
{
    return payload.size() > 6 && byteAt(payload, 0) == WireType::bulk && byteAt(payload, 1) == 0x00
        && payload.mid(3, 3) == QByteArray("\xF0\xF1\xF2", 3);
}

// The whole state starts with the inputs' gain section and goes on; the gain
// block of the inputs is that section alone (14 payload bytes).
bool isWholeStateWrite(const QByteArray &payload)
{
    return isBlockWrite(payload) && payload.size() > 14 && byteAt(payload, 6) == WireType::gain
        && byteAt(payload, 7) == 0x00;
}

}  // namespace

int replyTimeoutMs(const QByteArray &frame)
{
    const QByteArray payload = HostFrame::payload(frame);
    if (payload.size() >= 2) {
        const quint8 first = byteAt(payload, 0), second = byteAt(payload, 1);
        if (first == WireType::read && second == WireType::bulk && payload.size() >= 3
            && byteAt(payload, 2) == 0x00)
            return 2500;  // the whole state
        if (first == WireType::loadPreset)
            return 1000;
        if (first == WireType::read && second == WireType::typeF8)
            return 100;
    }
    return 500;
}

QByteArray mergeKey(const SendType &type, const QByteArray &frame)
{
    const QByteArray payload = HostFrame::payload(frame);
    const quint8 wire = byteAt(payload, 0);
    if (wire == WireType::bypassList)
        return QByteArray();
    if ((wire == WireType::read || wire == WireType::bulk) && byteAt(payload, 1) == WireType::firParams)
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
