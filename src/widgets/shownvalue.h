#pragma once

#include "core/controlranges.h"

#include <QtGlobal>

#include <cstddef>

// What a control shows of a stored code, and what a page acts by. The state
// model keeps every code as the device reported it or a project holds it,
// within a control's range or beyond it. A page shows one reading of it
// everywhere it appears (the control, the texts beside it, the curves): the
// code as its record field reads it, held to the control's range at its
// nearer end, as a typed value is held. An edit is measured against that
// reading, so the first step of a control starts where it stands and a
// typed or chosen value equal to it changes nothing; the stored code stays
// as it is until the user changes what the page shows.
namespace ShownValue {

// The code as a control of that range shows it.
constexpr int of(ControlRanges::Range range, int stored)
{
    return range.clamp(stored);
}

// Whether a code the user typed, stepped or chose is an edit: it differs
// from what the control showed.
constexpr bool changes(ControlRanges::Range range, int stored, int code)
{
    return code != of(range, stored);
}

// A delay word is read as unsigned: 0xFFFB is 6553.1 ms, beyond every strip.
constexpr int delay(qint16 word, ControlRanges::Range range)
{
    return of(range, int(quint16(word)));
}

// A two-state button shows "on" for every code but off.
constexpr bool isOn(int stored)
{
    return stored != ControlRanges::switchOff;
}

// Of the codes a list offers, the one nearest to the stored code; of two
// as near, the one listed first.
template <std::size_t N>
constexpr int nearest(const int (&codes)[N], int stored)
{
    int best = codes[0];
    for (std::size_t k = 1; k < N; ++k) {
        const long long d = (long long)codes[k] - stored;
        const long long bestD = (long long)best - stored;
        if ((d < 0 ? -d : d) < (bestD < 0 ? -bestD : bestD))
            best = codes[k];
    }
    return best;
}

} // namespace ShownValue
