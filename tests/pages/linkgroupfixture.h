#pragma once

// Link groups of the state model, set and described in the short form
// "A B | 1 3 4": groups separated by '|', members by blanks.

#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QStringList>

namespace LinkGroupFixture {

inline int channelOf(const QString &name)
{
    if (name.size() == 1 && name.at(0) >= QLatin1Char('A') && name.at(0) <= QLatin1Char('D'))
        return name.at(0).unicode() - 'A';
    return name.toInt() + 3;
}

inline QString nameOf(int channel)
{
    return channel < 4 ? QString(QChar('A' + channel)) : QString::number(channel - 3);
}

// Replaces every group with the ones described; each is kept at its lowest member.
inline void setGroups(const QString &description)
{
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i) {
        AllData::channels[i].linkGroup = 0;
        AllData::linkGroups[i].clear();
    }
    for (const QString &group : description.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        QList<int> members;
        for (const QString &name : group.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            members << channelOf(name);
        std::sort(members.begin(), members.end());
        for (int m : members) {
            AllData::linkGroups[members.first()].append(channelToTypeNum(m));
            AllData::channels[m].linkGroup = quint8(members.first() + 1);
        }
    }
}

// The groups as "A B | 1 3 4", each with its number when it is not its
// lowest member's index + 1, and any record whose byte disagrees with the lists.
inline QString groups()
{
    AllData::Guard guard;
    QStringList out;
    int byteOf[12] = {};
    for (int i = 0; i < 12; ++i) {
        if (AllData::linkGroups[i].isEmpty())
            continue;
        QStringList names;
        for (TypeNumCH member : AllData::linkGroups[i]) {
            const int m = typeNumToChannel(member);
            names << nameOf(m);
            if (m < 12)
                byteOf[m] = i + 1;
        }
        out << names.join(QLatin1Char(' '));
    }
    for (int i = 0; i < 12; ++i)
        if (AllData::channels[i].linkGroup != byteOf[i])
            out << QStringLiteral("byte of %1 is %2").arg(nameOf(i)).arg(AllData::channels[i].linkGroup);
    return out.join(QStringLiteral(" | "));
}

inline int groupNumber(int channel)
{
    AllData::Guard guard;
    return AllData::channels[channel].linkGroup;
}

} // namespace LinkGroupFixture
