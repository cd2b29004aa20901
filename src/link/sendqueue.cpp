#include "link/sendqueue.h"

QList<SendMesStr> sendQueue;
QList<QByteArray> sendKeyList;
QMutex sendQueueMutex;
