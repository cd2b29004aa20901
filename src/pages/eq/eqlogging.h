#pragma once

#include <QLoggingCategory>

// Diagnostics of the equalizer pages; debug lines are off unless enabled
// with QT_LOGGING_RULES="dsp.pages.eq.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcEqPages)
