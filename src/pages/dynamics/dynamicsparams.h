#pragma once

#include "core/channelrecord.h"
#include "core/commandids.h"
#include "core/controlranges.h"

// One parameter of the dynamics page: where it lives in a channel record,
// which device command and parameter number carry it, and the code range of
// its slider, which is also what a committed value field is held to.
struct DynamicsParam
{
    bool gate = false;  // the gate of an input; otherwise the compressor of an output
    int field = 0;      // index into ChannelRecord::gate or ChannelRecord::comp
    int command = 0;    // CMD_GATE or CMD_COMP
    int parameter = 0;  // MessageCtl::value: selects the parameter on the device
    ControlRanges::Range range{0, 0};

    constexpr int clamp(int code) const { return range.clamp(code); }
};

namespace DynamicsParams {
// The slider's range as the control table of core gives it.
constexpr DynamicsParam withRange(bool gate, int field, int command, int parameter, ControlRanges::Range range)
{
    return {gate, field, command, parameter, range};
}

namespace R = ControlRanges;
constexpr DynamicsParam gateLevel = withRange(true, GateParam::level, CMD_GATE, 2, R::gateLevel);
constexpr DynamicsParam gateAttack = withRange(true, GateParam::attack, CMD_GATE, 3, R::dynamicsTime);
constexpr DynamicsParam gateHold = withRange(true, GateParam::hold, CMD_GATE, 4, R::dynamicsTime);
constexpr DynamicsParam gateRelease = withRange(true, GateParam::release, CMD_GATE, 5, R::dynamicsTime);
constexpr DynamicsParam compThreshold = withRange(false, CompParam::threshold, CMD_COMP, 2, R::compThreshold);
constexpr DynamicsParam compRatio = withRange(false, CompParam::ratio, CMD_COMP, 3, R::compRatio);
constexpr DynamicsParam compAttack = withRange(false, CompParam::attack, CMD_COMP, 4, R::dynamicsTime);
constexpr DynamicsParam compRelease = withRange(false, CompParam::release, CMD_COMP, 5, R::dynamicsTime);
constexpr DynamicsParam compGain = withRange(false, CompParam::gain, CMD_COMP, 6, R::compGain);
constexpr DynamicsParam compMode = withRange(false, CompParam::mode, CMD_COMP, 7, R::compMode);

// Knee radius of the transfer curve for a knee mode (0 hard, 1 medium,
// 2 soft); -1 for a code that names no mode.
constexpr int kneeRadius(int mode) { return mode == 0 ? 0 : mode == 1 ? 20 : mode == 2 ? 50 : -1; }
}
