/*
 * Builds the byte strings a device sends: one helper lays out header, sequence number,
 * high-byte-first length, payload and sum, and the data-carrying frames differ only in the three
 * header bytes they pass to it.
 */
#include "devicesim/engine/simframes.h"

namespace SimFrames {
namespace {

QByteArray framed(const char header[3], quint8 seq, const QByteArray &payload)
{
    // The sum byte counts too: a 2-byte payload announces 3.
    const int length = int(payload.size()) + 1;
    QByteArray out(header, 3);
    out += char(seq);
    out += char(length >> 8);
    out += char(length & 0xFF);
    out += payload;
    out += char(sumOf(payload));
    return out;
}

}  // namespace

// Adds the payload bytes modulo 256; header, sequence number and length stay out.
quint8 sumOf(const QByteArray &payload)
{
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return sum;
}

QByteArray acknowledgement(quint8 seq)
{
    return QByteArray("\xFD\x32\xE2", 3) + char(seq) + QByteArray(2, '\0');
}

QByteArray reply(quint8 seq, const QByteArray &payload)
{
    return framed("\xFD\x32\xE2", seq, payload);
}

QByteArray deviceFrame(quint8 seq, const QByteArray &payload)
{
    return framed("\xAD\x21\x56", seq, payload);
}

}  // namespace SimFrames
