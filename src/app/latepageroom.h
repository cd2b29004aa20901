#pragma once

#include <QSize>

// The least size of each stack of the main window with every one of its
// pages built, in the program's look and either language. The stacks take
// it from the start, so that the window's minimum, fixed once the window is
// made, leaves room for the pages built the first time they are shown.
// tests/app/tst_windowsize builds every page and compares: a page whose form
// needs other room changes these.
namespace LatePageRoom {

constexpr QSize inputPages{58, 208};     // stackedWidget_EQ: DEQ, GEQ, input PEQ
constexpr QSize outputCurves{601, 200};  // stackedWidget: output curve, FIR response
constexpr QSize outputPages{670, 204};   // stackedWidget_Out: output PEQ, FIR
constexpr QSize functionPages{481, 252}; // stackedWidget_Func: gain, delay, dynamics, matrix

} // namespace LatePageRoom
