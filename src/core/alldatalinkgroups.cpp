#include "core/alldata.h"

#include <algorithm>

// Membership is held twice: in each record's linkGroup byte (group number =
// leader's flat index + 1, 0 = not linked) and in the list at the leader's
// index. The operations only act on a consistent picture and keep it so.

namespace {

constexpr int usedLists = 12;  // one per input and output

quint8 &groupOf(int channel)
{
    return AllData::channels[channel].linkGroup;
}

QList<TypeNumCH> &listAt(int index)
{
    return AllData::linkGroups[index];
}

bool isChannel(int index)
{
    return index >= ChannelIndex::firstInput && index < ChannelIndex::generator;
}

bool sameDirection(int a, int b)
{
    return (a < ChannelIndex::firstOutput) == (b < ChannelIndex::firstOutput);
}

int indexOf(TypeNumCH address)
{
    return typeNumToChannel(address);
}

int leaderOf(const QList<TypeNumCH> &list)
{
    int lowest = ChannelIndex::tableSize;
    for (TypeNumCH member : list)
        lowest = qMin(lowest, indexOf(member));
    return lowest;
}

// List i holds a group: channels of i's direction led by i, each numbered i + 1.
bool holdsGroup(int i)
{
    if (i < 0 || i >= usedLists || listAt(i).isEmpty())
        return false;
    for (TypeNumCH member : listAt(i)) {
        const int m = indexOf(member);
        if (!isChannel(m) || !sameDirection(m, i) || groupOf(m) != i + 1)
            return false;
    }
    return leaderOf(listAt(i)) == i;
}

// The channel is unlinked, or a member of the group its byte names.
bool linkIsSound(int channel)
{
    const int group = groupOf(channel);
    return group == 0 || (holdsGroup(group - 1) && listAt(group - 1).contains(channelToTypeNum(channel)));
}

void move(int from, int to)
{
    if (from == to)
        return;
    listAt(to) = listAt(from);
    listAt(from).clear();
}

void renumber(int leader)
{
    groupOf(leader) = quint8(leader + 1);
    for (TypeNumCH member : listAt(leader))
        groupOf(indexOf(member)) = quint8(leader + 1);
}

void dissolve(int list)
{
    for (TypeNumCH member : listAt(list))
        groupOf(indexOf(member)) = 0;
    listAt(list).clear();
}

// Channel x leaves the group kept at list i; the group left behind is
// dissolved when one member remains, or moves to its new leader.
void leave(int x, int i)
{
    const bool wasLeader = leaderOf(listAt(i)) == x;
    listAt(i).removeAll(channelToTypeNum(x));
    if (listAt(i).size() <= 1) {
        dissolve(i);
    } else if (wasLeader) {
        AllData::sortChannelList(listAt(i));
        const int leader = indexOf(listAt(i).first());
        move(i, leader);
        renumber(leader);
    }
}

} // namespace

void AllData::sortChannelList(QList<TypeNumCH> &list)
{
    Guard guard;
    QList<TypeNumCH> sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](TypeNumCH x, TypeNumCH y) { return indexOf(x) < indexOf(y); });
    QList<TypeNumCH> unique;
    unique.reserve(sorted.size());
    for (TypeNumCH address : sorted) {
        if (!unique.contains(address))
            unique.append(address);
    }
    list = unique;
}

void AllData::removeFromLinkGroup(int a, int b)
{
    Guard guard;
    if (!isChannel(a) || !holdsGroup(b) || !listAt(b).contains(channelToTypeNum(a)))
        return;
    sortChannelList(listAt(b));
    leave(a, b);
    groupOf(a) = 0;
}

void AllData::addToLinkGroup(int a, int b)
{
    Guard guard;
    if (!isChannel(a) || b < 0 || b >= usedLists || !sameDirection(a, b) || !linkIsSound(a))
        return;
    const TypeNumCH address = channelToTypeNum(a);

    if (listAt(b).isEmpty()) {
        // A new group led by b, the lower of the two channels being linked.
        if (b > a || (b != a && groupOf(b) != 0))
            return;
        if (groupOf(a) != 0)
            leave(a, groupOf(a) - 1);
        groupOf(a) = quint8(b + 1);
        groupOf(b) = quint8(b + 1);
        listAt(b) = {channelToTypeNum(b)};
        if (a != b)
            listAt(b).append(address);
        return;
    }

    if (!holdsGroup(b))
        return;
    sortChannelList(listAt(b));
    const int leader = b;

    if (listAt(b).contains(address)) {
        // Switching a member's link off takes it out.
        if (a <= leader) {
            removeFromLinkGroup(a, b);
        } else {
            listAt(b).removeAll(address);
            groupOf(a) = 0;
            if (listAt(b).size() <= 1)
                dissolve(b);
        }
        return;
    }

    listAt(b).append(address);
    if (groupOf(a) != 0)
        leave(a, groupOf(a) - 1);
    if (a < leader) {
        sortChannelList(listAt(b));
        move(b, a);
        renumber(a);
    } else {
        groupOf(a) = groupOf(b);
    }
}
