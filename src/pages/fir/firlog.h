#pragma once

#include <QLoggingCategory>

// The FIR pages: refused files and export results.
Q_DECLARE_LOGGING_CATEGORY(lcFirPages)
