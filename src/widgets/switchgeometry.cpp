/*
 * Works out the knob's resting places and box for each switch style and moves the knob between
 * them. A slide is one aim() followed by step() until it returns false; settle() does both at once
 * without the slide. The off state rests at offset 0 in every style.
 */
#include "widgets/switchgeometry.h"

#include <QtGlobal>

namespace SwitchGeometry {

std::optional<int> onOffset(int style, int w, int h, int space)
{
    switch (style) {
    case RoundedRect:
        return w - w / 2;
    case Capsule:
        return w - h;
    case InsetTrack:
        // Width 100, height 40 and space 2 give 62; the knob box is 38 wide and so ends at the
        // right edge.
        return w - h + space;
    default:
        return std::nullopt;
    }
}

int stepWidth(int w)
{
    return qMax(1, w / 50);
}

QRect knobBox(int style, int w, int h, int space, int knobOffset)
{
    switch (style) {
    case RoundedRect:
        return QRect(knobOffset + space, space, w / 2 - 2 * space, h - 2 * space);
    case InsetTrack:
        return QRect(knobOffset, space / 2, h - space, h - space);
    default:
        return QRect(knobOffset + space, space, h - 2 * space, h - 2 * space);
    }
}

} // namespace SwitchGeometry

void SwitchKnobMotion::aim(bool checked, std::optional<int> onOffset, int width)
{
    stepWidth = SwitchGeometry::stepWidth(width);
    if (!checked)
        targetOffset = 0;
    else if (onOffset)
        targetOffset = *onOffset;
}

bool SwitchKnobMotion::step(bool checked)
{
    if (checked && knobOffset < targetOffset) {
        knobOffset += stepWidth;
        return true;
    }
    if (!checked && knobOffset > targetOffset) {
        knobOffset -= stepWidth;
        return true;
    }
    // With stepWidth 3 and target 10 the knob goes from 9 to 12, and the next tick puts it back on
    // 10. A knob that starts beyond its target lands here at once.
    knobOffset = targetOffset;
    return false;
}

void SwitchKnobMotion::settle(bool checked, std::optional<int> onOffset, int width)
{
    stepWidth = SwitchGeometry::stepWidth(width);
    if (!checked) {
        knobOffset = 0;
        targetOffset = 0;
    } else if (onOffset) {
        knobOffset = *onOffset;
        targetOffset = *onOffset;
    }
}
