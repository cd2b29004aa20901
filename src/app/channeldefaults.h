#pragma once

// The working defaults of the state model, shown before a device or a project
// has set anything: channel records 0 to 11 (inputs A to D, outputs 1 to 8),
// the matrix page's route-drawn flags, the generator level, the preset names
// and the device id. Record 12 (the generator's address) and every field not
// named here keep their values. Nothing is sent to the device.
namespace ChannelDefaults {

// Writes the defaults under AllData::Guard.
void apply();

// No input routed to any output: the crosspoints of inputs A to D, under
// AllData::Guard (the window's start state, before a device says otherwise).
void clearRoutes();

}
