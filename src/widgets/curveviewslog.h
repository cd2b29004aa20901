#pragma once

#include <QLoggingCategory>

// Diagnostics of the equalizer, chart and FIR response views; chatty, so
// debug lines are off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcCurveViews)
