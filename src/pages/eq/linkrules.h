#pragma once

#include "core/typenumch.h"

#include <QList>
#include <QVector>

// The link buttons of the equalizer pages: one checkable button per channel
// of the shown channel's direction. Checking a button puts that channel into
// the shown channel's group (or makes a new group of the two), unchecking
// takes it out.
namespace LinkRules {

// What one click on a link button does to the link groups.
struct Plan
{
    enum Kind {
        Join,    // addToLinkGroup for each step, in order
        Leave,   // removeFromLinkGroup(leaveChannel, leaveList)
        Refresh, // the shown channel is in no group: nothing to leave; the
                 // buttons are drawn again from the groups, nothing is sent
    };
    struct Step
    {
        int channel;
        int list;
        friend bool operator==(Step a, Step b) { return a.channel == b.channel && a.list == b.list; }
    };

    Kind kind = Refresh;
    QVector<Step> joins;
    int leaveChannel = -1;
    int leaveList = -1;

    bool changesGroups() const { return kind != Refresh; }
};

// clicked and shown are flat channel indexes, group the shown channel's
// linkGroup byte, checked the clicked button's new state.
Plan planClick(int clicked, int shown, int group, bool checked);

// Applies a plan to the state model under its lock.
void apply(const Plan &plan);

// The state of each of `count` buttons; button k stands for flat index
// firstChannel + k.
struct ButtonState
{
    bool enabled = true;
    bool checked = false;
};
QVector<ButtonState> buttonStates(int count, int firstChannel, int shown, int group,
                                  const QList<TypeNumCH> &members);

// The same, read from the state model under its lock.
QVector<ButtonState> currentButtonStates(int count, int firstChannel, int shown);

// Buttons shown for a model with `outputs` outputs (4, 6 or 8): one for each
// channel of the side it has (ModelChannels), inputs 2, 3 or 4, outputs as many
// as the model has; 0 for any other count (leave the buttons as they are).
int visibleButtons(int outputs, bool inputSide);

} // namespace LinkRules
