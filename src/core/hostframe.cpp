/*
 * Cuts a host frame's payload out by its announced length.
 */
#include "core/hostframe.h"

namespace HostFrame {

QByteArray payload(const QByteArray &frame)
{
    if (frame.size() < headSize + 1 || quint8(frame[0]) != 0xAD || quint8(frame[1]) != 0x21
        || quint8(frame[2]) != 0x56)
        return QByteArray();
    const int length = quint8(frame[4]) * 256 + quint8(frame[5]);
    if (length < 1 || frame.size() < headSize + length)
        return QByteArray();
    // Length 5 gives four payload bytes; the fifth is the sum.
    return frame.mid(headSize, length - 1);
}

}
