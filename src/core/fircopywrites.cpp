/*
 * Filters forwarded messages so that only a whole-state channel copy reads the model for pending
 * coefficient writes; others yield an empty list.
 */
#include "core/fircopywrites.h"

#include "core/commandids.h"

namespace FirCoefficientWrites {

QVector<FirCoefficientWrite> afterForward(MessageKind kind, const MessageCtl &msg)
{
    const bool copy = kind == MessageKind::ChannelCopy || kind == MessageKind::LongerCopyKey;
    const bool wholeStateCopy = copy && msg.command == CMD_BULK && msg.value == 0;
    return wholeStateCopy ? pending() : QVector<FirCoefficientWrite>();
}

}
