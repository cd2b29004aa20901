#pragma once

// Phase angles on a scale one turn (360 degrees) high.

namespace PhaseWrap {

// degrees on the scale [top - 360, top]: a value on it stays as it is (both
// edges included), one beyond it is moved by whole turns into
// (top - 360, top]. A value that is not finite stays as it is.
double intoScale(double degrees, double top = 180.0);

// Two neighbouring values of a wrapped curve that lie more than half a turn
// apart: the curve crossed the scale's edge between them.
bool isWrap(double fromDegrees, double toDegrees);

} // namespace PhaseWrap
