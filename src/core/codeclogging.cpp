/*
 * Defines the codec's logging category, quiet below info level by default.
 */
#include "core/codeclogging.h"

Q_LOGGING_CATEGORY(lcCodec, "dsp.codec", QtInfoMsg)
