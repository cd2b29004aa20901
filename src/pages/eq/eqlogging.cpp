/*
 * Defines the equalizer pages' logging category, reporting from info level up.
 */
#include "pages/eq/eqlogging.h"

Q_LOGGING_CATEGORY(lcEqPages, "dsp.pages.eq", QtInfoMsg)
