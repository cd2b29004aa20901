#pragma once

#include <QString>

#include <optional>

// What the value fields of the dynamics page show for a record code, and the
// code read back from such a text. The ratio text is AllData::ratioText.
namespace DynamicsTexts {

// Gate level and compressor threshold: code - 135 dB ("-50 dB").
QString thresholdText(int code);
// Output gain: code - 80 dB.
QString gainText(int code);
// Attack and hold: 2 ms per step.
QString attackText(int code);
// Release: 8 ms per step.
QString releaseText(int code);

// Each reads a typed number (readTypedNumber) with its field's unit, "dB" or
// "ms", allowed after it, cuts it toward zero to the record's step (1 dB,
// 2 ms, 8 ms) and gives the code. No value when the text is not a number. The
// results are not clamped: the caller holds them to its range.
std::optional<int> parseThreshold(const QString &text);
std::optional<int> parseGain(const QString &text);
std::optional<int> parseAttack(const QString &text);
std::optional<int> parseRelease(const QString &text);

}
