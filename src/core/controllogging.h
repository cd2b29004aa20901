#pragma once

#include <QLoggingCategory>

// Controller diagnostics; the chatty categories are off unless enabled
// (QT_LOGGING_RULES="dsp.control.*.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcControlEdits)
Q_DECLARE_LOGGING_CATEGORY(lcControlReplies)
Q_DECLARE_LOGGING_CATEGORY(lcControlHeart)
