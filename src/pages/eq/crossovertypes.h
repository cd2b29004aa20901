#pragma once

#include "core/controlranges.h"

#include <QString>
#include <QStringList>

// The crossover filter types of the high-pass and low-pass boxes. The stored
// type index points into this list; 0 is "Bypass".
namespace CrossoverTypes {

constexpr int count = ControlRanges::crossoverType.max + 1;  // 23

// Family 1 Butterworth, 2 Bessel, 3 Linkwitz-Riley, 0 off; slope in dB/oct.
struct Shape
{
    int family = 0;
    int slope = 0;
};

QStringList names();
// Entries kept as valid indexes but not listed in the drop-down.
bool isHidden(int index);
// Family and slope of an index; an index outside the list is off.
Shape shape(int index);
// A cut filter is drawn flat exactly when its stored type is 0.
inline bool isBypassed(int index) { return index == 0; }

} // namespace CrossoverTypes
