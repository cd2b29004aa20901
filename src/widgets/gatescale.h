#pragma once

// The vertical dB ladder of the noise-gate view: rows counted from the bottom,
// each `step` dB apart, the minimum on row 0.
namespace GateScale {

// (|maximum| + |minimum|) / step rows, one more when either end is 0 dB;
// 0 for a step below 1.
int rowCount(int maximum, int minimum, int step);

// Height of row `row` above the bottom margin.
double rowY(int row, double height, int bottomMargin, double verticalStep);

// Height of a dot for `value` dB: placed by its magnitude, so -20 and +20 sit
// on the same row.
double dotY(float value, int rows, int step, double height, int bottomMargin, double verticalStep);

// Row 0 and every `labelEvery`-th row carry a label.
bool rowLabelled(int row, int labelEvery);

} // namespace GateScale
