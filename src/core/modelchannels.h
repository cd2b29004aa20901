#pragma once

#include <optional>

// Which channels the connected model has: with 8, 6 or 4 outputs
// (AllData::identifiedOutputCount) it has half as many inputs. Until the
// device has identified itself nothing is left out.
namespace ModelChannels {

// The inputs (inputSide) or the outputs of a model with that many outputs; no
// value for an output count other than 8, 6 or 4.
std::optional<int> channelCount(int outputs, bool inputSide);

// Whether a model with that many outputs has the flat channel (0..3 inputs,
// 4..11 outputs); no value for an output count other than 8, 6 or 4, on
// which the pages leave every strip and button as it is.
std::optional<bool> hasChannel(int outputs, int channel);

// Whether the identified model has the flat channel 0..11: a model of 8, 6
// or 4 outputs answers hasChannel, any other (and no model yet) has all
// twelve. Nothing is sent for a channel it lacks; its values stay in the
// state model. Takes the state model's lock for the model code.
bool identifiedModelHas(int channel);

} // namespace ModelChannels
