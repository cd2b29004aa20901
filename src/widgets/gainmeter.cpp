#include "widgets/gainmeter.h"

#include <algorithm>

namespace GainMeter {

int barHeight(int troughHeight, int maximum, int value)
{
    if (maximum <= 0)
        return 0;
    // A value left above a lowered maximum draws taller than the trough; keep
    // even absurd ratios within int.
    const double height = double(troughHeight) / maximum * value;
    return int(std::clamp(height, -1e6, 1e6));
}

Zones splitZones(Zones current, int maximum, int low, int mid, int high)
{
    Zones zones = current;
    if (low != 0 && low <= maximum)
        zones.low = low;
    const int remainder = maximum - zones.low;
    if (mid != 0 && mid <= remainder) {
        zones.middle = mid;
        if (high != 0)
            zones.top = remainder - mid;
    } else {
        zones.middle = remainder;
        zones.top = 0;
    }
    return zones;
}

} // namespace GainMeter
