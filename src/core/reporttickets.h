#pragma once

#include <QtGlobal>

// The tickets with which the program's own askers (the FIR page's Write,
// the main window's channel copy) ask the link to report once their frames
// are acknowledged (CMD_WRITE_REPORT). All draw from one source, so that
// each knows its own report among the others' (the link reports every
// ticket to every asker): positive 32-bit numbers, each drawn once, 1 again
// after the largest. The controller's own lie above them
// (ControlCore::firstOwnTicket).
namespace ReportTickets {

quint32 next();

}  // namespace ReportTickets
