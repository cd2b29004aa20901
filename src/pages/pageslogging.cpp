/*
 * Defines the pages' log categories; the matrix page's debug output is off by default.
 */
#include "pages/pageslogging.h"

Q_LOGGING_CATEGORY(lcEqPages, "dsp.pages.eq", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFirPages, "dsp.pages.fir", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDelayPage, "dsp.pages.delay", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMatrixPage, "dsp.pages.matrix", QtWarningMsg)
