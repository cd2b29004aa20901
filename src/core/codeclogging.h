#pragma once

#include <QLoggingCategory>

// Frames, sections and dumps in hex; chatty, so debug output is off by default
// (enable with QT_LOGGING_RULES="dsp.codec.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcCodec)
