#pragma once

// The codes each control of the pages and dialogs offers for a field of the
// state model. The pages take their sliders', boxes' and fields' limits from
// here and clamp typed values to them (the FIR page's live in
// core/firlimits.h). The state model, the device and the files hold any
// code; a control shows one beyond its range at its nearer end.

namespace ControlRanges {

struct Range
{
    int min;
    int max;

    constexpr bool holds(int code) const { return code >= min && code <= max; }
    constexpr int clamp(int code) const { return code < min ? min : code > max ? max : code; }
};

// Two-state buttons: the mute, phase and delay bypass of a channel and the
// generator's on/off store 0 or 127.
constexpr int switchOff = 0;
constexpr int switchOn = 127;
constexpr bool isSwitch(int code) { return code == switchOff || code == switchOn; }

// Gain strips: 0..92 = -80..+12 dB.
constexpr Range channelGain{0, 92};

// Delay strips, in tenths of a millisecond.
constexpr Range inputDelay{0, 2500};
constexpr Range outputDelay{0, 5000};

// The noise gate of an input and the compressor of an output.
constexpr Range gateLevel{0, 96};
constexpr Range dynamicsTime{1, 250};  // gate attack, hold, release; compressor attack, release
constexpr Range compThreshold{85, 155};
constexpr Range compRatio{0, 100};
constexpr Range compGain{68, 92};
constexpr Range compMode{0, 2};        // hard, medium, soft knee

// Equalizers. A gain code is 400 + 10 x dB, a Q index 10 x Q.
constexpr Range frequency{20, 20000};  // band, crossover and FIR frequencies, in Hz
constexpr Range qIndex{3, 150};
constexpr Range peqGain{0, 600};
constexpr Range geqGain{200, 600};
constexpr Range deqGain{400, 600};     // a dynamic band's maximum effect, 0..20 dB
constexpr Range crossoverType{0, 22};  // "Bypass" .. "Linkwitz-48dB", hidden entries included
constexpr Range peqBandType{0, 4};     // PEQ, LSEQ, HSEQ, AP1, AP2
constexpr Range deqBandType{0, 2};     // DEQ, LSEQ, HSEQ
constexpr Range eqBypass{0, 1};        // 1 in circuit, 0 bypassed
constexpr Range deqMode{1, 4};         // "Cut Above" .. "Boost Below"
constexpr Range deqThreshold{100, 155};
constexpr Range deqRatio{1, 10};
constexpr Range deqTime{1, 250};       // attack, release

// Routing: a crosspoint is on (1) or off (0).
constexpr Range crosspoint{0, 1};

// Signal generator.
constexpr Range generatorType{0, 3};   // sine, white noise, pink noise, sweep
constexpr Range generatorLevel{20, 86};  // -60..+6 dB
constexpr Range generatorFrequency{20, 20000};
constexpr Range sweepTime{2, 30};      // seconds

} // namespace ControlRanges
