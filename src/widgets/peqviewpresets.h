#pragma once

class DPeqDrawView;

// The two set-ups of the equalizer response view that the equalizer page
// uses: the dynamic-EQ view (5 bands, live gain areas, no crossovers shown
// as curves of their own) and the parametric view (15 bands and both
// crossovers, level or phase). Each is applied with redrawing held off and
// redraws once at the end.
namespace PeqViewPresets {

void applyDynamic(DPeqDrawView &view);
void applyParametric(DPeqDrawView &view);

} // namespace PeqViewPresets
