#pragma once

class slider_gain;

namespace GainMeterStyle {
// The strips' level meter: cyan to blue, range 0..75 (a level of 75 above the
// meter's floor fills it), empty.
void apply(slider_gain *meter);
}
