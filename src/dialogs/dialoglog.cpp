#include "dialogs/dialoglog.h"

// Debug lines (which password state was read, which address was applied)
// are off unless enabled with QT_LOGGING_RULES="dsp.dialogs.*.debug=true".
Q_LOGGING_CATEGORY(lcDialogsLock, "dsp.dialogs.lock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDialogsNetwork, "dsp.dialogs.network", QtInfoMsg)
