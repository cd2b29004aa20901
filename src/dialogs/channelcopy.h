#pragma once

#include "core/typenumch.h"

#include <QList>
#include <QString>
#include <QStringList>

struct ChannelRecord;

// The rules of the channel copy dialog, free of widgets: the channel names of
// a model, the targets left for a source, name to address, and the copy in
// the state model.
namespace ChannelCopy {

enum class Direction { Inputs, Outputs };

// Every channel of the direction that a model with `outputCount` outputs has
// ("InA".. / "Out1"..); empty for a count other than 8, 6 or 4.
QStringList channelNames(Direction direction, int outputCount);

// The channels of the direction except `source`, in ascending order.
QStringList targetNames(Direction direction, int outputCount, const QString &source);

// The address of one of the twelve names (exact, case-sensitive match); for
// any other name `address` is left as it is.
void channelFromName(TypeNumCH &address, const QString &name);

// The flat indexes a copy onto `target` writes, given the target's link-group
// byte and its group's member list: the members in list order (flat indexes
// 0 to 11 only, each once), then the target itself when the list lacks it;
// the target alone when it is in no group.
QList<int> copyTargets(int target, int targetGroup, const QList<TypeNumCH> &groupMembers);

// Assigns every field of `from` to `to` except the link-group byte and the
// name.
void copyRecord(const ChannelRecord &from, ChannelRecord &to);

// The copy of channel `source` onto `target` (or the target's whole group,
// but for the members the connected model lacks) in the state model, in one
// edit of the records. Every written record keeps its own link-group byte
// and name. Returns the flat indexes written; nothing happens for a source or
// target outside the twelve channels.
QList<int> copyChannel(TypeNumCH source, TypeNumCH target);

}  // namespace ChannelCopy
