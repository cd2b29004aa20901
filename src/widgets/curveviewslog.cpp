/*
 * Defines the logging category, which by default passes info messages and above.
 */
#include "widgets/curveviewslog.h"

Q_LOGGING_CATEGORY(lcCurveViews, "widgets.curves", QtInfoMsg)
