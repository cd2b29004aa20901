#pragma once

#include "core/channelrecord.h"
#include "core/commandids.h"

// One parameter of the dynamics page: where it lives in a channel record,
// which device command and parameter number carry it, and the code range of
// its slider, which is also what a committed value field is held to.
struct DynamicsParam
{
    bool gate = false;  // the gate of an input; otherwise the compressor of an output
    int field = 0;      // index into ChannelRecord::gate or ChannelRecord::comp
    int command = 0;    // CMD_GATE or CMD_COMP
    int parameter = 0;  // MessageCtl::value: selects the parameter on the device
    int minimum = 0;
    int maximum = 0;

    constexpr int clamp(int code) const { return code < minimum ? minimum : code > maximum ? maximum : code; }
};

namespace DynamicsParams {
constexpr DynamicsParam gateLevel{true, GateParam::level, CMD_GATE, 2, 0, 96};
constexpr DynamicsParam gateAttack{true, GateParam::attack, CMD_GATE, 3, 1, 250};
constexpr DynamicsParam gateHold{true, GateParam::hold, CMD_GATE, 4, 1, 250};
constexpr DynamicsParam gateRelease{true, GateParam::release, CMD_GATE, 5, 1, 250};
constexpr DynamicsParam compThreshold{false, CompParam::threshold, CMD_COMP, 2, 85, 155};
constexpr DynamicsParam compRatio{false, CompParam::ratio, CMD_COMP, 3, 0, 100};
constexpr DynamicsParam compAttack{false, CompParam::attack, CMD_COMP, 4, 1, 250};
constexpr DynamicsParam compRelease{false, CompParam::release, CMD_COMP, 5, 1, 250};
constexpr DynamicsParam compGain{false, CompParam::gain, CMD_COMP, 6, 68, 92};
constexpr DynamicsParam compMode{false, CompParam::mode, CMD_COMP, 7, 0, 2};

// Knee radius of the transfer curve for a knee mode (0 hard, 1 medium,
// 2 soft); -1 for a code that names no mode.
constexpr int kneeRadius(int mode) { return mode == 0 ? 0 : mode == 1 ? 20 : mode == 2 ? 50 : -1; }
}
