/*
 * Moves angles by whole turns onto a scale and detects jumps across its edge.
 */
#include "dsp/phasewrap.h"

#include <cmath>

namespace PhaseWrap {

namespace {
constexpr double turn = 360.0;
}

double intoScale(double degrees, double top)
{
    if (!std::isfinite(degrees) || !std::isfinite(top) || (degrees >= top - turn && degrees <= top))
        return degrees;
    // Measured down from the top: 190 with top 180 gives -10, then 350, and ends at -170.
    double below = std::fmod(top - degrees, turn);  // (-360, 360)
    if (below < 0.0)
        below += turn;
    if (below >= turn)  // a tiny negative remainder rounded up to a turn
        below = 0.0;
    return top - below;
}

bool isWrap(double fromDegrees, double toDegrees)
{
    return std::fabs(toDegrees - fromDegrees) > turn / 2.0;
}

} // namespace PhaseWrap
