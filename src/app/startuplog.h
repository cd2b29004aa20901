#pragma once

#include <QLoggingCategory>

// Start-up diagnostics (settings defaults, the lock flag); off by default.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
