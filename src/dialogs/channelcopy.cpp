#include "dialogs/channelcopy.h"

#include "core/alldata.h"
#include "core/globalaccess.h"
#include "core/modelchannels.h"
#include "core/recordaccess.h"
#include "dialogs/dialogslogging.h"

#include <algorithm>

namespace ChannelCopy {

namespace {
constexpr int lastChannel = ChannelIndex::generator - 1;

bool isChannel(int flat)
{
    return flat >= 0 && flat <= lastChannel;
}
}

QStringList channelNames(Direction direction, int outputCount)
{
    QStringList names;
    if (outputCount != 8 && outputCount != 6 && outputCount != 4)
        return names;
    if (direction == Direction::Inputs) {
        for (int i = 0; i < outputCount / 2; ++i)
            names << QStringLiteral("In") + QChar('A' + i);
    } else {
        for (int i = 0; i < outputCount; ++i)
            names << QStringLiteral("Out%1").arg(i + 1);
    }
    return names;
}

QStringList targetNames(Direction direction, int outputCount, const QString &source)
{
    QStringList names = channelNames(direction, outputCount);
    names.removeAll(source);
    return names;
}

void channelFromName(TypeNumCH &address, const QString &name)
{
    for (int flat = 0; flat <= lastChannel; ++flat) {
        const QString candidate = flat < ChannelIndex::firstOutput
                                      ? QStringLiteral("In") + QChar('A' + flat)
                                      : QStringLiteral("Out%1").arg(flat - ChannelIndex::firstOutput + 1);
        if (candidate == name) {
            address = channelToTypeNum(flat);
            return;
        }
    }
}

QList<int> copyTargets(int target, int targetGroup, const QList<TypeNumCH> &groupMembers)
{
    QList<int> targets;
    if (targetGroup != 0) {
        for (const TypeNumCH &member : groupMembers) {
            const int flat = typeNumToChannel(member);
            if (isChannel(flat) && !targets.contains(flat))
                targets << flat;
        }
    }
    // The target itself is always written, also when its group list has lost it.
    if (!targets.contains(target))
        targets << target;
    return targets;
}

void copyRecord(const ChannelRecord &from, ChannelRecord &to)
{
    // Names never reach the device: a copied name would only be a duplicate
    // in the tabs and in saved projects.
    const quint8 group = to.linkGroup;
    const QString name = to.name;
    to = from;
    to.linkGroup = group;
    to.name = name;
}

QList<int> copyChannel(TypeNumCH source, TypeNumCH target)
{
    const int s = typeNumToChannel(source);
    const int t = typeNumToChannel(target);
    if (!isChannel(s) || !isChannel(t))
        return {};
    // One edit: the group read and the records written see one state. The
    // lines about it are written after the lock is released.
    int groupByte = 0;
    const QList<int> targets = RecordAccess::editTable([s, t, &groupByte](RecordAccess::Table &records) {
        const GlobalAccess::LinkGroup group = GlobalAccess::linkGroupOf(t);
        groupByte = group.byte;
        QList<int> written = copyTargets(t, group.listed ? group.byte : 0, group.members);
        // Members the connected model lacks are shown nowhere: they keep their values.
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [t](int m) { return m != t && !ModelChannels::identifiedModelHas(m); }),
                      written.end());
        // A copy of the source record first: the source may be one of the targets.
        const ChannelRecord from = records[s];
        for (int m : written)
            copyRecord(from, records[m]);
        return written;
    });
    qCDebug(lcChannelCopy) << "测试通道" << s << t << groupByte;
    for (int m : targets)
        qCDebug(lcChannelCopy) << "测试通道联调" << s << m;
    return targets;
}

}  // namespace ChannelCopy
