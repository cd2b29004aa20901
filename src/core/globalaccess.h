#pragma once

#include "core/alldata.h"

#include <array>
#include <functional>

// The one way pages and dialogs read and write the state model's globals:
// link groups, presets, the signal generator and the device id. As with the
// records (core/recordaccess.h), each call holds the lock only while it
// copies or applies, never while the caller goes on.
namespace GlobalAccess {

// ---- link groups -----------------------------------------------------------

// A channel's group as one copy: its group byte as stored (it comes from the
// device, so it may name no list) and the members of the list it names,
// empty when it names none.
struct LinkGroup
{
    int byte = 0;
    bool listed = false;  // byte 1..32, naming list byte - 1
    QList<TypeNumCH> members;
};
LinkGroup linkGroupOf(int channel);

using LinkLists = std::array<QList<TypeNumCH>, ModelLimits::linkGroupLists>;
LinkLists linkListsCopy();

// The link state while an edit holds the lock: every channel's group byte,
// every list, and the model's join and leave rules.
class LinkTables
{
public:
    quint8 &groupByte(int channel);
    QList<TypeNumCH> &list(int index);
    void join(int channel, int list);
    void leave(int channel, int list);
};

// change(LinkTables &) under the lock; returns what it returns. Several steps
// in one edit are seen by the controller together.
template <typename F>
auto editLinks(F &&change)
{
    AllData::Guard guard;
    LinkTables tables;
    return std::forward<F>(change)(tables);
}

// ---- presets ---------------------------------------------------------------

struct Presets
{
    std::array<QString, ModelLimits::presetSlots> names;
    int currentMode = 0;  // the row a recall names
    int storeRow = 0;     // the row a store names
};
Presets presets();
// change(Presets &) on a copy, which is stored back whole.
void editPresets(const std::function<void(Presets &)> &change);

// ---- signal generator --------------------------------------------------------

struct Generator
{
    quint8 type = 0;
    quint8 mute = 0;
    quint8 level = 0;
    quint8 sweepTime = 0;
    quint16 frequency = 0;
    std::array<quint8, ModelLimits::outputs> routing{};
};
Generator generator();
// change(Generator &) on a copy, which is stored back whole.
void editGenerator(const std::function<void(Generator &)> &change);

template <typename T, typename V>
void writeGenerator(T Generator::*field, V value)
{
    editGenerator([field, value](Generator &g) { g.*field = T(value); });
}

// ---- device id -------------------------------------------------------------

quint8 deviceId();
void setDeviceId(quint8 id);

} // namespace GlobalAccess
