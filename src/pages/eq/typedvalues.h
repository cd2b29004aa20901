#pragma once

#include "core/controlranges.h"
#include "widgets/shownvalue.h"

#include <QString>

#include <optional>

// What a typed entry stores. The text is read by readTypedNumber, with the
// field's unit allowed after the number ("1000Hz", "+1.5dB"), cut to the unit
// the record stores and clamped to the control's range. A text that is no
// number gives nothing: the page shows the stored value again and sends
// nothing.
namespace TypedValues {

// Hertz, cut to whole hertz, 20 to 20000.
std::optional<int> frequency(const QString &text);
// Gain codes (0.1 dB steps, computed in single precision), clamped to the
// faders: parametric 0..600, graphic 200..600, dynamic maximum effect 400..600.
std::optional<int> peqGainCode(const QString &text);
std::optional<int> geqGainCode(const QString &text);
std::optional<int> maxEffectCode(const QString &text);
// Q index 3..150 (through qToIndex).
std::optional<int> qIndex(const QString &text);

// The code of a dB value within [minCode, maxCode], for the rules above.
int clampedGainCode(double db, int minCode, int maxCode);

// Stores a typed value, when there is one and it differs from what the
// field's control of that range shows, in a record's field; true when it
// did. The value shown already is no edit: the field keeps what it holds
// (sent, the controller would copy it onto a linked channel's group).
template <typename Field>
bool store(Field &stored, const std::optional<int> &typed, ControlRanges::Range range)
{
    if (!typed || !ShownValue::changes(range, int(stored), *typed))
        return false;
    stored = Field(*typed);
    return true;
}

} // namespace TypedValues
