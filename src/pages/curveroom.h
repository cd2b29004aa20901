#pragma once

// The least height of a response curve in the main window (the equalizer
// curves, the FIR response): its grid and enough of its axis labels to read
// it. A curve shorter than its labels need shows every other one (or fewer),
// never a pile of them; the window scrolls rather than squeeze a curve below
// this.
namespace CurveRoom {

constexpr int leastPlotHeight = 140;

} // namespace CurveRoom
