#pragma once

#include "core/controlranges.h"

#include <QString>

#include <optional>

// The delay word of a channel record counts tenths of a millisecond. The
// delay strips show it in milliseconds, metres and feet of travel at 340 m/s.
namespace DelayConversion {

constexpr int maxInputDelay = ControlRanges::inputDelay.max;    // 250.0 ms
constexpr int maxOutputDelay = ControlRanges::outputDelay.max;  // 500.0 ms

// 1/340 and the milliseconds of travel per foot, as single-precision numbers:
// exactly 0.00294117652811110019683837890625 and 0.896470546722412109375.
constexpr float secondsPerMetre = 0.0029411765f;
constexpr float msPerFoot = 0.89647055f;

// The fader's range of a flat channel index (inputs 0..3, outputs above),
// and its largest delay.
ControlRanges::Range range(int channel);
int maximumDelay(int channel);

// Texts written from a delay word, in the C locale: "12.5 ms", "4.25m", "13.94ft".
QString delayToMsText(int delay);
QString delayToMText(int delay);
QString delayToFtText(int delay);

// A typed text to tenths of a millisecond, truncated toward zero but not yet
// clamped; an overflow reads as an infinity. Each reads its field's number
// (readTypedNumber) with the field's unit allowed after it: "ms", "m", "ft".
// No value when the text is not a number.
std::optional<double> msTextToDelay(const QString &text);
std::optional<double> mTextToDelay(const QString &text);
std::optional<double> ftTextToDelay(const QString &text);

// A converted value held within 0..maximum.
int clampDelay(double tenths, int maximum);

} // namespace DelayConversion
