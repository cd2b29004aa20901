/*
 * Defines the link's two log categories, each with its own default level.
 */
#include "link/linklogging.h"

// Frames log from info upwards, updates only from warning upwards.
Q_LOGGING_CATEGORY(lcLinkFrames, "dsp.link.frames", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLinkUpdate, "dsp.link.update", QtWarningMsg)
