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
    TooShort,     // fewer than 17 bytes
    WrongHeader,  // bytes 0..5 are not E1 F0 F1 F2 D4 01
};

// Checks the structure of a record before AllData::parseFirParams takes it:
// its length and header. Its values are taken as the device holds them,
// as Export writes them, whatever the FIR page's controls offer (they show
// such a value at their nearest end). The channel bytes 6 and 7 are not
// compared: a file of one output imports into any.
Status check(const QByteArray &bytes);

const char *statusText(Status status);

} // namespace FirParamsFile
