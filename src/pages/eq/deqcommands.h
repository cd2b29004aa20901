#pragma once

#include "core/commandids.h"

// The page command ids of a dynamic band edit, within CMD_DEQ_BAND (18) to
// CMD_DEQ_BAND_LAST (22); the controller sends each as the band's gain, Q and
// frequency together.
namespace DeqCommands {
constexpr int bandDragged = CMD_DEQ_BAND + 1; // 19: a point dragged on the curve
constexpr int bandGain = CMD_DEQ_BAND + 2;    // 20: the maximum effect
constexpr int bandQ = CMD_DEQ_BAND + 3;       // 21
constexpr int bandFreq = CMD_DEQ_BAND + 4;    // 22
static_assert(bandFreq == CMD_DEQ_BAND_LAST, "dynamic band commands end at CMD_DEQ_BAND_LAST");
} // namespace DeqCommands
