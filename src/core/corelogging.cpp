/*
 * Defines each category once; the QtInfoMsg threshold is what silences qCDebug until a rule lowers
 * it.
 */
#include "core/corelogging.h"

Q_LOGGING_CATEGORY(lcCodec, "dsp.core.codec", QtInfoMsg)
Q_LOGGING_CATEGORY(lcControlEdits, "dsp.core.control.edits", QtInfoMsg)
Q_LOGGING_CATEGORY(lcControlReplies, "dsp.core.control.replies", QtInfoMsg)
Q_LOGGING_CATEGORY(lcControlHeart, "dsp.core.control.heart", QtInfoMsg)
