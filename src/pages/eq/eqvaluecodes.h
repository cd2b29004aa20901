#pragma once

#include <QString>

// The equalizer value codes of the channel record and the texts the pages
// show for them. A gain code is 400 + 10 x dB (steps of 0.1 dB), a Q index
// is 10 x Q, frequencies are whole hertz.
namespace EqValueCodes {

constexpr int zeroGain = 400;

// Which block a gain code belongs to: each has its own limits when drawn.
enum class Block { Graphic, Dynamic, Parametric };

// dB of a gain code as the curves draw it. The code is read as an unsigned
// 16-bit number: above 600 gives +20; below 200 gives -30 (graphic) or -20
// (dynamic and its live meter); the parametric block has no lower rule.
float gainDb(Block block, int code);

// 400 + 10 x dB, and the cut-mode form 400 - 10 x dB, in single precision
// and truncated toward zero into the 16-bit range.
int gainCode(float db);
int cutGainCode(float db);

// Dynamic band modes: 1 "Cut Above", 2 "Cut Below", 3 "Boost Above", 4 "Boost Below".
bool isCutMode(int mode);
bool isBoostMode(int mode);
// The point a dynamic band is drawn at: the negative of its effect in a cut
// mode (-20 dB for a code above 600), the effect itself in a boost mode.
float dynamicPointGain(int mode, int code);

// Parametric band types.
constexpr int typeAllPass1 = 3;
constexpr int typeAllPass2 = 4;
bool isAllPass(int type);

// A Q index drawn as a Q.
float qValue(int qIndex);

// "+12.5dB", "-3.5dB", "+0dB": the shortest form with up to six significant
// digits, a "+" in front of zero and positive values.
QString signedDbText(float db);
// Parametric gain: above 600 "+20dB", below 0 "-40dB".
QString peqGainText(int code);
// Graphic gain: above 600 "+20dB", below 200 "-30dB".
QString geqGainText(int code);
// Maximum effect of a dynamic band, a magnitude of 0 to 20 dB: "+12.5dB".
QString maxEffectText(int code);
// One decimal: "0.3", "1.0", "15.0".
QString qText(int qIndex);
QString frequencyText(int hertz);
QString hertzText(int hertz); // "1000Hz"

// Dynamic band dynamics.
QString thresholdText(int value); // value - 135, then " dB"
QString ratioText(int value);     // "4:1"
QString attackText(int value);    // value x 2, then " ms"
QString releaseText(int value);   // value x 8, then " ms"

} // namespace EqValueCodes
