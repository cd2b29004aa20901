#pragma once

#include <QString>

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

// Each reads the integer before the first unit (" dB" or " ms"), or the whole
// text without one; a text that is not an integer reads as 0. The results are
// not clamped: the caller holds them to its range.
int parseThreshold(const QString &text);
int parseGain(const QString &text);
int parseAttack(const QString &text);
int parseRelease(const QString &text);

}
