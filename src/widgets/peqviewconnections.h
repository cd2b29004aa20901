#pragma once

#include "widgets/dpeqdrawview.h"

#include <QObject>

// Connects the edits of an equalizer response view to a receiver with the
// slots onGQF(int, float, float, uint), onsetLcut(uint) and onsetHcut(uint).
// The signals carry the frequency as a double or float; the string form of
// connect refuses such a pair at run time, so the pointer-to-member form is
// used: the frequency arrives truncated to whole hertz, and a pair of types
// that does not convert fails to compile.
namespace PeqViewConnections {

template <typename Receiver>
void connectBandEdits(DPeqDrawView *view, Receiver *receiver)
{
    QObject::connect(view, &DPeqDrawView::sigGQF, receiver, &Receiver::onGQF);
}

template <typename Receiver>
void connectCutEdits(DPeqDrawView *view, Receiver *receiver)
{
    QObject::connect(view, &DPeqDrawView::sigLcut, receiver, &Receiver::onsetLcut);
    QObject::connect(view, &DPeqDrawView::sigHcut, receiver, &Receiver::onsetHcut);
}

} // namespace PeqViewConnections
