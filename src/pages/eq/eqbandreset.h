#pragma once

#include "core/channelrecord.h"

// "EQ RESET" of the equalizer host page: every band at 0 dB and back at its
// default frequency; Q indexes, types and band bypasses stay.
namespace EqBandReset {

constexpr int graphicBands = 31;
constexpr int parametricBands = 15;
extern const int graphicFrequencies[graphicBands];
extern const int parametricFrequencies[parametricBands];

// Resets the bands below both the block's band count and the table's length.
void reset(EqBlock &block, const int *frequencies, int tableLength);
inline void resetGraphic(EqBlock &block) { reset(block, graphicFrequencies, graphicBands); }
inline void resetParametric(EqBlock &block) { reset(block, parametricFrequencies, parametricBands); }

} // namespace EqBandReset
