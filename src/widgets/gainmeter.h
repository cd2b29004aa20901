#pragma once

// Value rules of the gain strip's level meter.
namespace GainMeter {

// Height of the bar for `value` in a trough `troughHeight` pixels high:
// troughHeight / maximum * value, truncated. No bar for a maximum of 0 or less.
int barHeight(int troughHeight, int maximum, int value);

// Zone sizes in value units; stored by the meter, not drawn.
struct Zones
{
    int top = 0;
    int middle = 0;
    int low = 0;
};

// The zones after setZones(low, mid, high) on a meter whose maximum is
// `maximum`. A low zone of 0 or beyond the maximum keeps the current one and
// splits what is left above it.
Zones splitZones(Zones current, int maximum, int low, int mid, int high);

} // namespace GainMeter
