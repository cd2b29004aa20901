/*
 * Derives which flat channels exist from the output count alone; an unsupported count travels up
 * as an empty optional until identifiedModelHas turns it into true.
 */
#include "core/modelchannels.h"

#include "core/alldata.h"

namespace ModelChannels {

std::optional<int> channelCount(int outputs, bool inputSide)
{
    if (outputs != 8 && outputs != 6 && outputs != 4)
        return std::nullopt;
    return inputSide ? outputs / 2 : outputs;
}

std::optional<bool> hasChannel(int outputs, int channel)
{
    const bool inputSide = channel < ChannelIndex::firstOutput;
    const std::optional<int> count = channelCount(outputs, inputSide);
    if (!count)
        return std::nullopt;
    // With 4 outputs the count is 2 here, so inputs 0 and 1 exist; the outputs are then 4 to 7.
    if (inputSide)
        return channel >= 0 && channel - ChannelIndex::firstInput < *count;
    return channel - ChannelIndex::firstOutput < *count && channel < ChannelIndex::generator;
}

bool identifiedModelHas(int channel)
{
    const std::optional<int> outputs = AllData::identifiedOutputCount();
    if (!outputs)
        return true;
    return hasChannel(*outputs, channel).value_or(true);
}

} // namespace ModelChannels
