#pragma once

#include "core/sendmesstr.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

// The queue shared by the send stage (which adds and merges) and the
// communication worker (which takes and clears). Both lists always have the
// same length and order; element i of sendKeyList is the merge key of
// element i of sendQueue, empty for a request that never merges. Touch them
// only under sendQueueMutex.
extern QList<SendMesStr> sendQueue;
extern QList<QByteArray> sendKeyList;
extern QMutex sendQueueMutex;
