#include "app/channelvisibility.h"

std::optional<ChannelButtons> channelButtonsShown(std::optional<int> identifiedOutputs)
{
    if (!identifiedOutputs)
        return std::nullopt;
    int inputs = 0;
    const int outputs = *identifiedOutputs;
    switch (outputs) {
    case 8: inputs = 4; break;
    case 6: inputs = 3; break;
    case 4: inputs = 2; break;
    default: return std::nullopt;
    }
    ChannelButtons shown{};
    for (int i = 0; i < 4; ++i)
        shown[size_t(i)] = i < inputs;
    for (int i = 0; i < 8; ++i)
        shown[size_t(4 + i)] = i < outputs;
    return shown;
}
