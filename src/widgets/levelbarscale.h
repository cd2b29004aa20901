#pragma once

#include <QList>
#include <QRect>

// Value mapping and segment geometry of the segmented level bar. Positions,
// zone limits and lit values are scale units; 70 units span the strip.
namespace LevelBarScale {

constexpr int unitsPerStrip = 70;

// Scale position of `value`: 0 below the first scale value (or with no scale),
// the last position from the last value on, linear in between. Only the
// entries present in both lists count. The result is kept within 0..255.
int litValue(double value, const QList<double> &values, const QList<int> &positions);

// Segments needed to cover `amount` scale units: ceil(amount * unit / pitch).
int segmentsCovering(double amount, double unit, int pitch);

// Segment k of a strip `stripHeight` high, counted from the bottom.
QRect segmentRect(int k, int stripWidth, int stripHeight, int segmentHeight, int pitch);

// The piece above the last whole segment (whose top is `lastTop`) that the
// strip still has room for; a null rectangle when there is none.
QRect topRemainder(int lastTop, int stripWidth, int segmentHeight, int pitch);

} // namespace LevelBarScale
