#pragma once

#include <QByteArray>
#include <QString>

struct SimState;

// Readable texts for the simulator's trace and state printout.
namespace SimDescribe {

// "gain OUTPUT 3 = 12", "PEQ band 4 of INPUT B: gain 400 q 10 freq 1000" ...
QString payload(const QByteArray &payload);
// "INPUT A", "OUTPUT 8", "generator", or the raw address.
QString channel(quint8 type, quint8 number);
// One line per channel with its main settings, then the generator.
QString state(const SimState &state);

}
