#pragma once

#include <QLoggingCategory>

// Diagnostics of the application, named dsp.app.<area>. Debug output is off
// unless enabled, e.g. QT_LOGGING_RULES="dsp.app.hub.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStartup)      // settings defaults, the lock flag
Q_DECLARE_LOGGING_CATEGORY(lcConnection)   // the connection search, step by step
Q_DECLARE_LOGGING_CATEGORY(lcProjectFile)  // project files not read or not saved
Q_DECLARE_LOGGING_CATEGORY(lcHub)          // one line per message; meters make it chatty
Q_DECLARE_LOGGING_CATEGORY(lcWheel)        // wheel gestures the body holds, debug only
