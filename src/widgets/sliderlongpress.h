#pragma once

#include <optional>

// Where a long press makes the graphic-equalizer fader jump: towards the
// pointer's side of the handle, to the snap value when it lies beyond the
// pointer, else to that end of the range. Nothing when the snap value lies
// outside the range.
std::optional<int> longPressTarget(int value, int pointerValue, int snapValue, int minimum, int maximum);
