#pragma once

#include <QLoggingCategory>

// Diagnostics of the lock and settings dialogs. Never a password, a stored
// form or a typed text: only what happened.
Q_DECLARE_LOGGING_CATEGORY(lcDialogsLock)
Q_DECLARE_LOGGING_CATEGORY(lcDialogsNetwork)
