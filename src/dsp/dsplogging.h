#pragma once

#include <QLoggingCategory>

// Diagnostics of the maths, named dsp.dsp.<area>; chatty, off by default
// (QT_LOGGING_RULES="dsp.dsp.fir.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcFir)  // FIR design and coefficient traces
