#pragma once

#include "core/alldata.h"

#include <utility>

// The one way pages and dialogs read and write the channel records. Each
// call takes the state model's lock, copies out or applies its change, and
// releases the lock before it returns: nothing the caller does next (a setter
// that emits, a message box, a file) runs under it. A callable given to
// edit() or the table functions touches the records only; what it returns is
// a copy the caller goes on with.
namespace RecordAccess {

using Table = ChannelRecord[ChannelIndex::tableSize];

// A copy of one field or block of a record (a gain, the FIR block, ...).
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

// look(const Block &) on one block of the record (its FIR block, its PEQ
// block, ...) without copying the rest; returns what it returns.
template <typename T, typename F>
auto read(int channel, T ChannelRecord::*block, F &&look)
{
    AllData::Guard guard;
    const T &stored = AllData::channels[channel].*block;
    return std::forward<F>(look)(stored);
}

// change(Block &) on one block of the record; returns what it returns.
template <typename T, typename F>
auto edit(int channel, T ChannelRecord::*block, F &&change)
{
    AllData::Guard guard;
    return std::forward<F>(change)(AllData::channels[channel].*block);
}

// look(const ChannelRecord &) for several fields of one record read
// together; returns what it returns.
template <typename F>
auto readRecord(int channel, F &&look)
{
    AllData::Guard guard;
    const ChannelRecord &record = AllData::channels[channel];
    return std::forward<F>(look)(record);
}

// change(ChannelRecord &) on the channel's record; returns what it returns.
template <typename F>
auto edit(int channel, F &&change)
{
    AllData::Guard guard;
    return std::forward<F>(change)(AllData::channels[channel]);
}

// look(const Table &) for reads that take several records together, so that
// they see one state; returns what it returns.
template <typename F>
auto readTable(F &&look)
{
    AllData::Guard guard;
    const Table &table = AllData::channels;
    return std::forward<F>(look)(table);
}

// change(Table &) for edits of several records at once.
template <typename F>
auto editTable(F &&change)
{
    AllData::Guard guard;
    return std::forward<F>(change)(AllData::channels);
}

} // namespace RecordAccess
