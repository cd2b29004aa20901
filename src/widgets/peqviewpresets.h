#pragma once

class DPeqDrawView;

// The two set-ups of the equalizer response view that the equalizer page
// uses: the dynamic-EQ view (5 bands, live gain areas, no crossovers shown
// as curves of their own) and the parametric view (15 bands and both
// crossovers, level or phase). Each is applied with redrawing held off and
// redraws once at the end.
namespace PeqViewPresets {

// The gain range the dynamic set-up gives every band before a mode gives a
// band its own: 0 dB down to -20 dB.
constexpr float dynamicBandGainMax = 0.0f;
constexpr float dynamicBandGainMin = -20.0f;

void applyDynamic(DPeqDrawView &view);
void applyParametric(DPeqDrawView &view);

} // namespace PeqViewPresets
