#include "core/fircopywrites.h"

#include "core/commandids.h"

namespace FirCoefficientWrites {

QVector<FirCoefficientWrite> afterForward(const QString &key, const MessageCtl &msg)
{
    const bool wholeStateCopy = key.contains(QLatin1String("UI_COPY")) && msg.command == CMD_BULK && msg.value == 0;
    return wholeStateCopy ? pending() : QVector<FirCoefficientWrite>();
}

}
