#pragma once

#include <QLoggingCategory>

// FIR design and coefficient traces; chatty, off by default.
Q_DECLARE_LOGGING_CATEGORY(lcFir)
