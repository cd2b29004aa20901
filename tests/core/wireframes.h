#pragma once

// Frames as the tests put them on the wire, built by hand byte for byte
// (header, sequence number, length of payload and sum high byte first,
// payload, sum of the payload's bytes), and the frame cutter called step by
// step on a buffer.

#include "core/alldata.h"

#include <QByteArray>

namespace WireFrames {

inline quint8 sumOf(const QByteArray &payload)
{
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return sum;
}

// `header`: its three bytes as they are sent.
inline QByteArray framed(const char *header, quint8 seq, const QByteArray &payload)
{
    const int length = int(payload.size()) + 1;
    return QByteArray(header, 3) + char(seq) + char(length >> 8) + char(length & 0xFF) + payload
        + char(sumOf(payload));
}

// AD 21 56 seq L payload sum: the host's requests, and the device's own frames.
inline QByteArray hostFrame(quint8 seq, const QByteArray &payload)
{
    return framed("\xAD\x21\x56", seq, payload);
}

// FD 32 E2 seq 00 00
inline QByteArray ack(quint8 seq)
{
    return QByteArray("\xFD\x32\xE2", 3) + char(seq) + QByteArray(2, '\0');
}

// FD 32 E2 seq L payload sum
inline QByteArray reply(quint8 seq, const QByteArray &payload)
{
    return framed("\xFD\x32\xE2", seq, payload);
}

// The cutter called on `buffer` until it returns false, the outputs cleared
// before each call; deliver(ack, frame, reply) takes what each true call
// gave.
template <typename Deliver>
void cutEach(QByteArray &buffer, Deliver &&deliver)
{
    QByteArray ack, frame, reply;
    for (;;) {
        ack.clear();
        frame.clear();
        reply.clear();
        if (!AllData::unpackFrame(buffer, ack, frame, reply))
            return;
        deliver(ack, frame, reply);
    }
}

}  // namespace WireFrames
