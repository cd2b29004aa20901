#pragma once

#include "core/alldata.h"

// One field of a channel record, read or written under the state model's
// lock. The lock is released before the caller goes on, so nothing that
// follows (a strip setter that emits, a message) runs under it.
namespace RecordAccess {

template <typename T>
T read(int channel, T ChannelRecord::*field)
{
    AllData::Guard guard;
    return AllData::channels[channel].*field;
}

template <typename T, typename V>
void write(int channel, T ChannelRecord::*field, V value)
{
    AllData::Guard guard;
    AllData::channels[channel].*field = T(value);
}

} // namespace RecordAccess
