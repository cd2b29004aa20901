/*
 * Copies the shared AllData globals out and writes them back under AllData::Guard, so callers work
 * on their own values. The edit functions hold one guard from reading to storing, while the
 * LinkTables methods take none and rely on the guard of editLinks.
 */
#include "core/globalaccess.h"

namespace GlobalAccess {

LinkGroup linkGroupOf(int channel)
{
    AllData::Guard guard;
    LinkGroup group;
    group.byte = AllData::channels[channel].linkGroup;
    // Byte 1 names linkGroups[0]; 0 or a byte above linkGroupLists names no list and must not
    // reach the index below.
    group.listed = group.byte >= 1 && group.byte <= ModelLimits::linkGroupLists;
    if (group.listed)
        group.members = AllData::linkGroups[group.byte - 1];
    return group;
}

LinkLists linkListsCopy()
{
    AllData::Guard guard;
    LinkLists lists;
    for (int i = 0; i < ModelLimits::linkGroupLists; ++i)
        lists[size_t(i)] = AllData::linkGroups[i];
    return lists;
}

// The reference points into the model itself, so it must not be kept after the editLinks call
// ends.
quint8 &LinkTables::groupByte(int channel)
{
    return AllData::channels[channel].linkGroup;
}

QList<TypeNumCH> &LinkTables::list(int index)
{
    return AllData::linkGroups[index];
}

void LinkTables::join(int channel, int list)
{
    AllData::addToLinkGroup(channel, list);
}

void LinkTables::leave(int channel, int list)
{
    AllData::removeFromLinkGroup(channel, list);
}

Presets presets()
{
    AllData::Guard guard;
    Presets p;
    for (int r = 0; r < ModelLimits::presetSlots; ++r)
        p.names[size_t(r)] = AllData::presetNames[r];
    p.currentMode = AllData::currentMode;
    p.storeRow = AllData::storeRow;
    return p;
}

void editPresets(const std::function<void(Presets &)> &change)
{
    // Held across copy, change and store, so that no other guard holder's edit is lost between
    // them. presets() takes the guard again, which relies on it nesting within one thread.
    AllData::Guard guard;
    Presets p = presets();
    change(p);
    for (int r = 0; r < ModelLimits::presetSlots; ++r)
        AllData::presetNames[r] = p.names[size_t(r)];
    // The ints are cut to a byte: 256 would be stored as 0.
    AllData::currentMode = quint8(p.currentMode);
    AllData::storeRow = quint8(p.storeRow);
}

Generator generator()
{
    AllData::Guard guard;
    Generator g;
    g.type = AllData::generatorType;
    g.mute = AllData::generatorMute;
    g.level = AllData::generatorLevel;
    g.sweepTime = AllData::sweepTime;
    g.frequency = AllData::generatorFrequency;
    for (int i = 0; i < ModelLimits::outputs; ++i)
        g.routing[size_t(i)] = AllData::generatorRouting[i];
    return g;
}

void editGenerator(const std::function<void(Generator &)> &change)
{
    AllData::Guard guard;
    Generator g = generator();
    // Works on the copy only; the model takes the values after change returns.
    change(g);
    AllData::generatorType = g.type;
    AllData::generatorMute = g.mute;
    AllData::generatorLevel = g.level;
    AllData::sweepTime = g.sweepTime;
    AllData::generatorFrequency = g.frequency;
    for (int i = 0; i < ModelLimits::outputs; ++i)
        AllData::generatorRouting[i] = g.routing[size_t(i)];
}

quint8 deviceId()
{
    AllData::Guard guard;
    return AllData::deviceId;
}

void setDeviceId(quint8 id)
{
    AllData::Guard guard;
    AllData::deviceId = id;
}

} // namespace GlobalAccess
