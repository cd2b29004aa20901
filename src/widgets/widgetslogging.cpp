/*
 * Defines the widgets' logging categories; messages below a category's level stay silent until
 * filter rules enable them.
 */
#include "widgets/widgetslogging.h"

Q_LOGGING_CATEGORY(lcCurveViews, "dsp.widgets.curves", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFader, "dsp.widgets.fader", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPrompts, "dsp.widgets.prompts", QtInfoMsg)
Q_LOGGING_CATEGORY(lcPictures, "dsp.widgets.pictures", QtInfoMsg)
