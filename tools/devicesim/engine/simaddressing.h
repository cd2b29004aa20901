#pragma once

#include <QByteArray>
#include <QVector>

// The channels a host frame names, by the layout of its payload, so that a
// device of a smaller model can tell the frames for channels it lacks.
namespace SimAddressing {

// The flat indexes (0..3 inputs, 4..11 outputs) a payload names: the
// channel of a single command (gain, mute, equalizer, dynamics, delay,
// polarity, FIR parameter ...), of a coefficient read (FF D4 t n) or write
// (F2 D4 t n ...) and of a bypass list; a crosspoint names its input and its
// output, a generator crosspoint its output. None for block writes, other
// reads and everything that names no channel; the generator and addresses
// beyond the twelve channels are left out.
QVector<int> namedChannels(const QByteArray &payload);

// Whether the payload names channels and a model with that many outputs
// lacks every one of them.
bool namesOnlyAbsent(const QByteArray &payload, int outputs);

}  // namespace SimAddressing
