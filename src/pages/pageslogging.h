#pragma once

#include <QLoggingCategory>

// Diagnostics of the pages, named dsp.pages.<family>. Debug output is off
// unless enabled, e.g. QT_LOGGING_RULES="dsp.pages.eq.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcEqPages)     // the equalizer pages
Q_DECLARE_LOGGING_CATEGORY(lcFirPages)    // refused files and export results
Q_DECLARE_LOGGING_CATEGORY(lcDelayPage)   // the delay page
Q_DECLARE_LOGGING_CATEGORY(lcMatrixPage)  // the matrix page
