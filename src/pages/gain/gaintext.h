#pragma once

#include "core/controlranges.h"

#include <QString>

#include <optional>

// The gain code of a channel record (0..92 = -80..+12 dB in 1 dB steps, 80 is
// 0 dB) and its text on the gain strips.
namespace GainText {

constexpr int minCode = ControlRanges::channelGain.min;
constexpr int maxCode = ControlRanges::channelGain.max;
constexpr int zeroDbCode = 80;

// The code as decibels: "-80dB", "-3dB", "0dB", "12dB".
QString gainToText(int code);

// The code of a typed gain (readTypedNumber, "dB" allowed after it): the
// value is rounded half up to whole decibels and clamped to -80..+12 dB. No
// value when the text is not a number.
std::optional<int> textToGain(const QString &text);

} // namespace GainText
