#pragma once

#include "core/channelrecord.h"
#include "core/controlranges.h"

// What the equalizer pages and their curves show of a band: each stored
// code held to the range of the control that edits it (widgets/shownvalue),
// the same in a fader, a field, a box and a curve.
namespace EqShown {

struct Band
{
    int gain = 0;    // gain code
    int q = 0;       // Q index
    int freq = 0;    // Hz
    int type = 0;    // the band type box's entry
    int bypass = 0;  // 0 or 1
};

// A parametric band (gain 0..600, types PEQ .. AP2), a dynamic band (its
// maximum effect 400..600, types DEQ .. HSEQ) and a graphic band's gain
// (200..600).
Band parametric(const EqBlock &peq, int band);
Band dynamic(const EqBlock &deq, int band);
int graphicGain(int code);

// The dynamics of a dynamic band: threshold 100..155, mode 1..4 ("Cut
// Above" .. "Boost Below"), ratio 1..10, attack and release 1..250.
struct Dynamics
{
    int threshold = 0;
    int mode = 0;
    int ratio = 0;
    int attack = 0;
    int release = 0;
};
Dynamics dynamics(const quint8 (&stored)[5]);

// The crossover's type (0..22) and a frequency (20..20000 Hz).
int crossoverType(int stored);
int frequency(int stored);
// A block's or band's bypass byte as its switch shows it: 0 or 1.
int bypass(int stored);

} // namespace EqShown
