#pragma once

// What a FIR export writes into its coefficient text files: the exported
// output's own filter, worked out from its record alone (never from what a
// response view drew last).

#include "core/channelrecord.h"

#include <QByteArray>

#include <vector>

namespace FirExport {

// The output's filter as the response page draws it, from the codes as the
// FIR page shows them (FirEntries::shown): bypass (and an
// external filter without coefficients) passes the signal through, a unit
// impulse as long as a design of the record's taps; the filter types are
// designed from the record's parameters; an external filter is its stored
// table.
std::vector<double> filterOf(const FirBlock &fir);

// The file's text: the first `taps` coefficients of the filter (fewer when
// the filter is shorter), each in fixed-point notation with 18 decimals and
// ended by a line feed.
QByteArray text(const FirBlock &fir);

} // namespace FirExport
