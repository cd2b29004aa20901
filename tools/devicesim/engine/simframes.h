#pragma once

#include <QByteArray>

// The device's side of the framing: answers to host frames and frames the
// device starts itself.
namespace SimFrames {

quint8 sumOf(const QByteArray &payload);

// FD 32 E2 seq 00 00: the bare acknowledgement of host frame seq.
QByteArray acknowledgement(quint8 seq);
// FD 32 E2 seq L payload sum: acknowledges seq and carries data.
QByteArray reply(quint8 seq, const QByteArray &payload);
// AD 21 56 seq L payload sum: a frame the device starts (meters).
QByteArray deviceFrame(quint8 seq, const QByteArray &payload);

}
