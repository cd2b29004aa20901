/*
 * Defines the dialogs' logging categories: lock and network print from info level by default, the
 * other three from warning level.
 */
#include "dialogs/dialogslogging.h"

Q_LOGGING_CATEGORY(lcDialogsLock, "dsp.dialogs.lock", QtInfoMsg)
Q_LOGGING_CATEGORY(lcDialogsNetwork, "dsp.dialogs.network", QtInfoMsg)
Q_LOGGING_CATEGORY(lcChannelCopy, "dsp.dialogs.copy", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCopyDialog, "dsp.dialogs.copyview", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLinkDialog, "dsp.dialogs.link", QtWarningMsg)
