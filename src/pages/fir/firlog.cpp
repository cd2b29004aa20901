/*
 * Defines the FIR pages' logging category, with debug messages off by default.
 */
#include "pages/fir/firlog.h"

Q_LOGGING_CATEGORY(lcFirPages, "dsp.pages.fir", QtInfoMsg)
