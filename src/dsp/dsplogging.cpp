/*
 * Defines the FIR logging category, which by default lets warnings through.
 */
#include "dsp/dsplogging.h"

Q_LOGGING_CATEGORY(lcFir, "dsp.dsp.fir", QtWarningMsg)
