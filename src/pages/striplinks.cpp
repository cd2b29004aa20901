/*
 * Turns link groups into lit buttons and clicks into group edits, both by flat channel index. For
 * drawing, the lists are copied from the model and matrixFromGroups marks the members. A click
 * goes through applyClick, which within one editLinks call reads the groups, lets decideClick
 * choose the joins and leaves, carries them out and compares the state before and after.
 * decideClick and matrixFromGroups work from their arguments alone and do not touch the model.
 */
#include "pages/striplinks.h"

#include "core/globalaccess.h"

#include <algorithm>

namespace StripLinks {

namespace {

bool isInputStrip(int strip)
{
    return strip >= 0 && strip < ChannelIndex::firstOutput;
}

bool holds(const QList<TypeNumCH> &members, int channel)
{
    for (TypeNumCH member : members)
        if (typeNumToChannel(member) == channel)
            return true;
    return false;
}

// The state that a click can change: every channel's byte and every used list.
struct LinkSnapshot
{
    std::array<quint8, strips> bytes{};
    GroupLists lists;
    bool operator==(const LinkSnapshot &o) const { return bytes == o.bytes && lists == o.lists; }
};

LinkSnapshot snapshot(GlobalAccess::LinkTables &links)
{
    LinkSnapshot s;
    for (int i = 0; i < strips; ++i) {
        s.bytes[size_t(i)] = links.groupByte(i);
        s.lists[size_t(i)] = links.list(i);
    }
    return s;
}

} // namespace

int buttonCount(int strip)
{
    if (isInputStrip(strip))
        return 4;
    return strip >= ChannelIndex::firstOutput && strip < strips ? 8 : 0;
}

int ownButton(int strip)
{
    return isInputStrip(strip) ? strip : strip - ChannelIndex::firstOutput;
}

// Button 3 of strip 6 names channel 7; button 5 of strip 2 names none, as an input strip has four.
int channelOfButton(int strip, int button)
{
    if (button < 0 || button >= buttonCount(strip))
        return -1;
    return isInputStrip(strip) ? button : button + ChannelIndex::firstOutput;
}

Matrix initialMatrix()
{
    Matrix m{};
    for (int ch = 0; ch < strips; ++ch)
        m[size_t(ch)][size_t(ownButton(ch))] = 1;
    return m;
}

// Each member of a list lights the buttons of all members in its own row: a list with channels 0
// and 2 sets columns 0 and 2 in rows 0 and 2. Starting from the initial matrix keeps the own
// button lit for channels in no list.
Matrix matrixFromGroups(const GroupLists &lists)
{
    Matrix m = initialMatrix();
    for (int i = 0; i < strips; ++i) {
        const QList<TypeNumCH> &list = lists[size_t(i)];
        for (TypeNumCH row : list) {
            const int k = typeNumToChannel(row);
            // A list holds channels of its own direction only; anything else
            // in it (from a damaged dump) lights nothing.
            if (buttonCount(k) == 0 || isInputStrip(k) != isInputStrip(i))
                continue;
            for (TypeNumCH column : list) {
                const int member = typeNumToChannel(column);
                if (buttonCount(member) != 0 && isInputStrip(member) == isInputStrip(k))
                    m[size_t(k)][size_t(ownButton(member))] = 1;
            }
        }
    }
    return m;
}

const QString &litStyle()
{
    static const QString style = QStringLiteral(
        "border:1px solid black;background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
        "stop:0 rgba(50, 100, 254, 200), stop:0.9 rgba(0, 199, 254, 200), stop:1 rgba(0, 199, 254, 200));");
    return style;
}

QVector<Call> decideClick(int strip, int button, bool state, int group, const QList<TypeNumCH> &members)
{
    const int other = channelOfButton(strip, button);
    if (other < 0)
        return {};
    // A nonzero byte alone is not membership: when the list it names does not hold the strip, no
    // click yields a call.
    const bool inGroup = group != 0 && holds(members, strip);
    if (!state) {
        // Only a member of the strip channel's own group can leave it.
        if (!inGroup || !holds(members, other))
            return {};
        // The group byte counts from 1 and the lists from 0, so group 5 is list 4.
        return {Call{Call::Remove, other, group - 1}};
    }
    if (other == strip)
        return {};  // a channel is never linked with itself
    if (group != 0) {
        if (!inGroup || holds(members, other))
            return {};
        return {Call{Call::Add, other, group - 1}};
    }
    // The list index is the lower channel of the pair whichever strip was clicked. Strip 5 with
    // button 0 names channel 4, so 4 and then 5 are added to list 4; strip 4 with button 1 adds 5
    // to list 4.
    if (other < strip)
        // The named channel leaves any group it is in and the pair forms at its index.
        return {Call{Call::Add, other, other}, Call{Call::Add, strip, other}};
    return {Call{Call::Add, other, strip}};
}

GroupLists groupListsCopy()
{
    const GlobalAccess::LinkLists all = GlobalAccess::linkListsCopy();
    GroupLists lists;
    std::copy_n(all.begin(), strips, lists.begin());
    return lists;
}

Matrix matrixFromModel()
{
    return matrixFromGroups(groupListsCopy());
}

bool applyClick(int strip, int button, bool state)
{
    if (buttonCount(strip) == 0)
        return false;
    // One edit: the decision and its calls see the same groups.
    return GlobalAccess::editLinks([strip, button, state](GlobalAccess::LinkTables &links) {
        const int group = links.groupByte(strip);
        // A byte outside 1..12 would index past the lists, so it gives an empty member list
        // instead.
        const QList<TypeNumCH> members =
            group >= 1 && group <= strips ? links.list(group - 1) : QList<TypeNumCH>();
        const QVector<Call> calls = decideClick(strip, button, state, group, members);
        if (calls.isEmpty())
            return false;
        const LinkSnapshot before = snapshot(links);
        for (const Call &call : calls) {
            if (call.op == Call::Add)
                links.join(call.channel, call.list);
            else
                links.leave(call.channel, call.list);
        }
        // Compares the outcome rather than counting calls, so calls that leave every byte and list
        // as they were report no change.
        return !(snapshot(links) == before);
    });
}

} // namespace StripLinks
