/*
 * Turns an output count into button flags and finds a shown channel to replace a hidden one, both
 * using a flat index that splits at 4.
 */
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

int channelKept(const ChannelButtons &shown, int current)
{
    const bool input = current < 4;
    const int first = input ? 0 : 4;
    const int end = input ? 4 : 12;
    // The range check comes before the array access, so an index such as -1 or 12 falls through to
    // the search.
    if (current >= first && current < end && shown[size_t(current)])
        return current;
    for (int i = first; i < end; ++i) {
        if (shown[size_t(i)])
            return i;
    }
    return first;
}
