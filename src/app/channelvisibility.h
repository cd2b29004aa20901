#pragma once

#include <array>
#include <optional>

// One flag per channel button, by flat channel index: inputs A to D (0 to 3),
// outputs 1 to 8 (4 to 11).
using ChannelButtons = std::array<bool, 12>;

// The channel buttons a device model shows, by the output count of the
// identified model (8: all; 6: inputs A to C, outputs 1 to 6; 4: inputs A
// and B, outputs 1 to 4). Nothing before a device has identified itself or
// for another count: the buttons stay as they are.
std::optional<ChannelButtons> channelButtonsShown(std::optional<int> identifiedOutputs);

// The channel a side keeps when the buttons `shown` show: `current` (a flat
// channel index) while its button shows, else the first shown channel of its
// side (input A or output 1, which every model has).
int channelKept(const ChannelButtons &shown, int current);
