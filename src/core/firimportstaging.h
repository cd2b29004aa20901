#pragma once

// The FIR page's coefficient-import staging of each output: the values of
// the last accepted import (AllData::firImportCount, firImportCoefficients)
// and their payload (AllData::firCoefBuffers), which Write sends.

#include <QByteArray>

#include <vector>

namespace FirImportStaging {

// The payload of count values: count as two bytes, high first, then each
// value as a 32-bit float, most significant byte first. The values must lie
// within the float range (the coefficient reader refuses others).
QByteArray payload(const double *values, int count);

// Replaces the staging of output 0..7 with count values (1..600), under the
// model's lock. False, nothing changed, for another output or count.
bool stage(int output, const double *values, int count);

// The staged values of output 0..7 (empty for another output).
std::vector<double> stagedValues(int output);

// Moves the staging of output 0..7 into the FIR block of the record (its
// count and values) and makes its payload the one the next coefficient
// write sends, under the model's lock. False, nothing changed, while the
// output has no staging.
bool applyTo(int output, int record);

} // namespace FirImportStaging
