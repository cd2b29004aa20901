#pragma once

#include <QLoggingCategory>

// Diagnostics of the core, named dsp.core.<area>. Chatty, so debug output is
// off unless enabled, e.g. QT_LOGGING_RULES="dsp.core.codec.debug=true" or
// "dsp.core.control.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCodec)           // frames, sections and dumps in hex
Q_DECLARE_LOGGING_CATEGORY(lcControlEdits)    // page messages to frames
Q_DECLARE_LOGGING_CATEGORY(lcControlReplies)  // device replies into the model
Q_DECLARE_LOGGING_CATEGORY(lcControlHeart)    // the heart-beat
