#pragma once

#include "core/fircoefficientwrites.h"
#include "core/messagectl.h"
#include "core/messagekind.h"

#include <QVector>

namespace FirCoefficientWrites {

// The coefficient writes that must follow the hub's forward of a message.
// The channel copy's whole-state write (a key containing "UI_COPY", command
// 5, value 0) carries the FIR settings of every output but none of their
// coefficient tables, so it is followed by the write of every output in FIR
// mode 5 (as after a project load); every other message needs none.
QVector<FirCoefficientWrite> afterForward(MessageKind kind, const MessageCtl &msg);

}
