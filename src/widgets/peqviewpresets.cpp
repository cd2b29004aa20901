/*
 * Configures a view through its setters alone and keeps no state. Both presets switch redrawing
 * off, apply the shared axes, ticks and frequency limits, add their own values and switch
 * redrawing on again, so a new setter call belongs between those two.
 */
#include "widgets/peqviewpresets.h"

#include "widgets/dpeqdrawview.h"

namespace {

void applyCommon(DPeqDrawView &view)
{
    view.setFreqTicks({0, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000});
    QList<float> gainTicks;
    for (int v = -42; v <= 24; v += 6)
        gainTicks << float(v);
    view.setGainTicks(gainTicks);
    view.setFreqAxisRange(23500, 10);
    view.setLcutFreqRange(20000, 20);
    view.setHcutFreqRange(20000, 20);
    view.setBandFreqRange(20000, 20);
    view.setGainAxisRange(24, -42);
    view.setEqBypass(false, 0);
    view.setAxisLabelsVisible(true);
    view.setTracer(true);
    view.setBypassTextVisible(true);
}

} // namespace

namespace PeqViewPresets {

// Phase ticks, phase axis, point values and faint fill are not set here; a view that had the
// parametric preset keeps them.
void applyDynamic(DPeqDrawView &view)
{
    view.setRedrawEnabled(false);
    applyCommon(view);
    view.setBandGainRange(dynamicBandGainMax, dynamicBandGainMin, -1);
    view.setMargins(5, 40, 20, 20);
    view.setBandCount(5, 0);
    view.setDeqMode(true);
    view.setBandCurvesVisible(true);
    view.setRedrawEnabled(true);
}

void applyParametric(DPeqDrawView &view)
{
    view.setRedrawEnabled(false);
    applyCommon(view);
    view.setBandGainRange(20, -40, -1);
    view.setMargins(5, 40, 40, 20);
    view.setBandCount(15, 0);
    view.setDeqMode(false);
    view.setBandCurvesVisible(false);
    view.setPointValuesVisible(false);
    view.setFaintBandFill(false);
    QList<float> phaseTicks;
    for (int p = -180; p <= 180; p += 45)
        phaseTicks << float(p);
    view.setPhaseTicks(phaseTicks);
    // Over these 48 dB a full turn gives 7.5 degrees per dB, so the 45 degree ticks fall 6 dB
    // apart, like the gain ticks.
    view.setPhaseAxisRange(24, -24);
    view.setRedrawEnabled(true);
}

} // namespace PeqViewPresets
