/*
 * Defines the application's logging categories, which let info messages and above through unless
 * rules say otherwise.
 */
#include "app/applogging.h"

Q_LOGGING_CATEGORY(lcStartup, "dsp.app.startup", QtInfoMsg)
Q_LOGGING_CATEGORY(lcConnection, "dsp.app.connection", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProjectFile, "dsp.app.project", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHub, "dsp.app.hub", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWheel, "dsp.app.wheel", QtInfoMsg)
