/*
 * Tells whether a model has a given flat channel.
 */
#include "pages/modelchannels.h"

#include "core/alldata.h"

namespace ModelChannels {

std::optional<bool> hasChannel(int outputs, int channel)
{
    if (outputs != 8 && outputs != 6 && outputs != 4)
        return std::nullopt;
    if (channel < ChannelIndex::firstOutput)
        return channel >= 0 && channel < outputs / 2;
    // With 6 outputs, channel 9 is output index 5 and exists; channel 10 does not.
    return channel - ChannelIndex::firstOutput < outputs && channel < ChannelIndex::generator;
}

} // namespace ModelChannels
