#pragma once

#include <QRect>

#include <optional>

// Geometry and knob motion of the on/off switch, apart from the widget.
namespace SwitchGeometry {

enum Style { RoundedRect = 0, Capsule = 1, InsetTrack = 2, Picture = 3 };

// Resting offset of the knob in the on state; none for the picture style,
// which has no moving knob.
std::optional<int> onOffset(int style, int w, int h, int space);

// How far the knob moves per tick: width / 50, at least one pixel.
int stepWidth(int w);

// The box the knob picture is scaled into, at its top-left corner.
QRect knobBox(int style, int w, int h, int space, int knobOffset);

} // namespace SwitchGeometry

// The knob's slide from wherever it is to the resting offset of the state,
// one step per tick.
struct SwitchKnobMotion
{
    int stepWidth = 1;
    int knobOffset = 0;
    int targetOffset = 0;

    // Aims at the resting offset of `checked` (the target stays when there is
    // no on offset); the knob is not moved.
    void aim(bool checked, std::optional<int> onOffset, int width);
    // One tick. Returns false once the knob has arrived; it then sits exactly
    // on the target (the last step may have passed it).
    bool step(bool checked);
    // A new size: the knob jumps to the resting offset, and so does the
    // target, so that a running slide does not head for the old position.
    void settle(bool checked, std::optional<int> onOffset, int width);
};
