#pragma once

#include <QByteArray>

struct SimState;

// Applies the payload of one single command (gain, mute, equalizer band,
// crosspoint, FIR parameter, generator, preset name ...) to the device state,
// the inverse of the host's command encoder. Block writes (F2) are not single
// commands; the device handles them with the section parser.
namespace SimCommands {

// False when the payload is not a complete single command for an existing
// channel and band; the state is then left as it was.
bool apply(SimState &state, const QByteArray &payload);

}
