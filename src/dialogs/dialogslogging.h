#pragma once

#include <QLoggingCategory>

// Diagnostics of the dialogs, named dsp.dialogs.<area>. Never a password, a
// stored form or a typed text: only what happened. Debug output is off
// unless enabled, e.g. QT_LOGGING_RULES="dsp.dialogs.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcDialogsLock)     // which password state was read
Q_DECLARE_LOGGING_CATEGORY(lcDialogsNetwork)  // which address was applied
Q_DECLARE_LOGGING_CATEGORY(lcChannelCopy)     // the channel copy's record work
Q_DECLARE_LOGGING_CATEGORY(lcCopyDialog)      // the channel copy dialog
Q_DECLARE_LOGGING_CATEGORY(lcLinkDialog)      // the link-group dialog
