#pragma once

// The FIR design parameters the FIR page offers: its type buttons, taps
// box, window list, frequency sliders and attenuation field, and what a
// typed value is clamped to. A parameter or project file, like the device,
// may hold any value; the page shows one beyond these at its nearer end.

#include "core/controlranges.h"

namespace FirLimits {

constexpr int lastMode = 5;         // 0 bypass .. 4 band stop, 5 external filter
constexpr int lastWindow = 6;       // rectangular .. kaiser
constexpr int minTaps = 256;        // the taps box: 256, 288, .. 512
constexpr int maxTaps = 512;
constexpr int tapsStep = 32;
constexpr int minFrequency = ControlRanges::frequency.min;  // Hz
constexpr int maxFrequency = ControlRanges::frequency.max;
constexpr int minAttenuation = 21;  // dB
constexpr int maxAttenuation = 100;

// The type buttons, the window list, the frequency sliders and the
// attenuation field as ranges.
constexpr ControlRanges::Range modes{0, lastMode};
constexpr ControlRanges::Range windows{0, lastWindow};
constexpr ControlRanges::Range frequencies = ControlRanges::frequency;
constexpr ControlRanges::Range attenuations{minAttenuation, maxAttenuation};

// The floors of the response plot's box, in dB (kept by the page, never sent).
constexpr int plotFloors[] = {-32, -48, -72, -96};

constexpr bool isTaps(int taps)
{
    return taps >= minTaps && taps <= maxTaps && (taps - minTaps) % tapsStep == 0;
}

} // namespace FirLimits
