#pragma once

#include <optional>

// Which channels the connected model has. Byte 1 of the two-byte model code is
// its number of outputs (8, 6 or 4); it has half as many inputs. Until the
// device has identified itself the pages adapt to nothing.
namespace ModelChannels {

// Byte 1 of the model code, or no value while the code is not two bytes long.
std::optional<int> knownOutputCount();

// The inputs (inputSide) or the outputs of a model with that many outputs; no
// value for an output count other than 8, 6 or 4.
std::optional<int> channelCount(int outputs, bool inputSide);

// Whether a model with that many outputs has the flat channel (0..3 inputs,
// 4..11 outputs); no value for an output count other than 8, 6 or 4, on
// which the pages leave every strip and button as it is.
std::optional<bool> hasChannel(int outputs, int channel);

} // namespace ModelChannels
