#pragma once

#include "core/controlranges.h"

#include <QSignalBlocker>

// Gives a slider or spin box the range the control table of core holds.
// Called where the form would have set it, before the page loads a value:
// a value the new range moves is not reported, as the form's is not.
template <typename Control>
void applyRange(Control *control, ControlRanges::Range range)
{
    const QSignalBlocker quiet(control);
    control->setRange(range.min, range.max);
}
