/*
 * Decides what a click on a link button does to the link groups, carries it out, and works out how
 * the buttons look. planClick and buttonStates work on their arguments alone; apply and
 * currentButtonStates connect them to the shared link tables. A page calls planClick, then apply,
 * then currentButtonStates to draw the result.
 */
#include "pages/eq/linkrules.h"

#include "core/globalaccess.h"
#include "core/modelchannels.h"

namespace LinkRules {

Plan planClick(int clicked, int shown, int group, bool checked)
{
    Plan plan;
    if (!checked) {
        // A group byte of 0 means no group, so the plan stays at its default, Refresh.
        if (group == 0)
            return plan;
        plan.kind = Plan::Leave;
        plan.leaveChannel = clicked;
        // The byte is the list number plus 1: byte 3 means list 2.
        plan.leaveList = group - 1;
        return plan;
    }
    plan.kind = Plan::Join;
    if (group != 0) {
        // The shown channel is in this list already, so one step is enough.
        plan.joins = {{clicked, group - 1}};
    } else if (clicked <= shown) {
        // A new group led by the clicked channel, then the shown one joins.
        plan.joins = {{clicked, clicked}, {shown, clicked}};
    } else {
        // Led by the shown channel: its empty list takes it in first.
        plan.joins = {{clicked, shown}};
    }
    return plan;
}

void apply(const Plan &plan)
{
    GlobalAccess::editLinks([&plan](GlobalAccess::LinkTables &links) {
        switch (plan.kind) {
        case Plan::Join:
            // The steps run in order within one editLinks call. With channels 1 and 3, shown 3 and
            // clicked 1, list 1 takes 1 and then 3.
            for (const Plan::Step &step : plan.joins)
                links.join(step.channel, step.list);
            break;
        case Plan::Leave:
            links.leave(plan.leaveChannel, plan.leaveList);
            break;
        case Plan::Refresh:
            break;
        }
    });
}

QVector<ButtonState> buttonStates(int count, int firstChannel, int shown, int group,
                                  const QList<TypeNumCH> &members)
{
    // A negative count gives an empty list.
    QVector<ButtonState> states(qMax(0, count));
    auto buttonOf = [&](int channel) { return channel - firstChannel; };
    const int own = buttonOf(shown);
    // The shown channel's own button is always checked and cannot be clicked, so a channel is not
    // unlinked from itself.
    if (own >= 0 && own < states.size()) {
        states[own].enabled = false;
        states[own].checked = true;
    }
    if (group == 0)
        return states;
    for (TypeNumCH member : members) {
        const int k = buttonOf(typeNumToChannel(member));
        // Members on the other side, or beyond the last button, have no button and are passed
        // over.
        if (k >= 0 && k < states.size())
            states[k].checked = true;
    }
    return states;
}

QVector<ButtonState> currentButtonStates(int count, int firstChannel, int shown)
{
    // Checked before the lookup: an index outside the table is treated as a channel without a
    // group.
    if (shown < 0 || shown >= ChannelIndex::tableSize)
        return buttonStates(count, firstChannel, shown, 0, {});
    const GlobalAccess::LinkGroup group = GlobalAccess::linkGroupOf(shown);
    // A group that is not listed counts as 0, so only the shown channel's button is checked.
    return buttonStates(count, firstChannel, shown, group.listed ? group.byte : 0, group.members);
}

int visibleButtons(int outputs, bool inputSide)
{
    return ModelChannels::channelCount(outputs, inputSide).value_or(0);
}

} // namespace LinkRules
