/*
 * Turns a state's link groups into wire sections and rebuilds them from such sections. Membership
 * is held twice, as the lists in linkGroups and as a linkGroup number in the channel records (list
 * index + 1, 0 for none), and replace() keeps the two in step.
 */
#include "devicesim/engine/simlinktable.h"

#include "core/commandids.h"
#include "devicesim/engine/simstate.h"

namespace SimLinkTable {
namespace {
const char sectionStart[] = "\xF0\xF1\xF2";
constexpr int inputs = ChannelIndex::firstOutput - ChannelIndex::firstInput;

bool isLinkable(const TypeNumCH &member)
{
    return (member.type == ChannelIndex::typeInput && member.number < inputs)
        || (member.type == ChannelIndex::typeOutput && member.number < ModelLimits::outputs);
}
}  // namespace

QByteArray sections(const SimState &state)
{
    QByteArray out;
    for (int list = 0; list < SimState::linkLists; ++list) {
        const QList<TypeNumCH> &members = state.linkGroups[list];
        // The count travels in one byte, so a section can state 255 members at most.
        const int count = qMin(int(members.size()), 255);
        out.append(sectionStart, 3);
        out.append(char(WireType::link)).append(char(list)).append(char(count));
        for (int k = 0; k < count; ++k)
            out.append(char(members.at(k).type)).append(char(members.at(k).number));
    }
    return out;
}

void replace(SimState &state, const QList<QByteArray> &linkSections)
{
    for (int i = 0; i < ChannelIndex::generator; ++i)
        state.channels[i].linkGroup = 0;
    for (QList<TypeNumCH> &list : state.linkGroups)
        list.clear();
    for (const QByteArray &section : linkSections) {
        if (section.size() < 3 || quint8(section.at(0)) != WireType::link)
            continue;
        const int list = quint8(section.at(1));
        const int count = quint8(section.at(2));
        if (list >= SimState::linkLists)
            continue;
        QList<TypeNumCH> &members = state.linkGroups[list];
        // Member k takes bytes 3 + 2k and 4 + 2k; testing the second ends the loop when a section
        // is shorter than its count claims. With 6 bytes and a count of 2, k = 1 would need byte 6
        // and is left out.
        for (int k = 0; k < count && 4 + 2 * k < section.size(); ++k) {
            const TypeNumCH member{quint8(section.at(3 + 2 * k)), quint8(section.at(4 + 2 * k))};
            if (!isLinkable(member) || members.contains(member))
                continue;
            members.append(member);
            if (ChannelRecord *record = state.record(member.type, member.number))
                record->linkGroup = quint8(list + 1);
        }
    }
}

}  // namespace SimLinkTable
