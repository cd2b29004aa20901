#pragma once

// FIR parameter files ("*.fir"): the 17-byte record of firParamsDump, one
// output's design parameters. A file may be longer; only its first 17 bytes
// count.

#include <QByteArray>

namespace FirParamsFile {

constexpr int recordSize = 17;
// Largest file read at all: a record and room for what a later version
// might put behind it.
constexpr qint64 maxFileBytes = 1024 * 1024;

enum class Status {
    Ok,
    TooShort,       // fewer than 17 bytes
    WrongHeader,    // bytes 0..5 are not E1 F0 F1 F2 D4 01
    BadMode,        // filter type above 5
    BadWindow,      // window code above 6
    BadTaps,        // taps none of 256, 288, .. 512
    BadFrequency,   // a frequency outside 20..20000 Hz
    BadAttenuation, // attenuation outside 21..100 dB
};

// Checks a record before AllData::parseFirParams takes it: its header, and
// every field against the range the FIR page offers for it (FirLimits). The
// channel bytes 6 and 7 are not compared: a file of one output imports
// into any.
Status check(const QByteArray &bytes);

const char *statusText(Status status);

} // namespace FirParamsFile
