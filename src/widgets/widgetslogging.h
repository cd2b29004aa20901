#pragma once

#include <QLoggingCategory>

// Diagnostics of the widgets, named dsp.widgets.<area>; chatty, so debug
// output is off unless enabled, e.g. QT_LOGGING_RULES="dsp.widgets.*.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcCurveViews)  // equalizer, chart and FIR response views
Q_DECLARE_LOGGING_CATEGORY(lcFader)       // the fader sliders
Q_DECLARE_LOGGING_CATEGORY(lcPrompts)     // the text prompt seam
Q_DECLARE_LOGGING_CATEGORY(lcPictures)    // the bundle's pictures
