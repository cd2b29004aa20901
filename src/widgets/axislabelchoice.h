#pragma once

#include <QVector>

// Which of an axis's labels a plot too small for all of them shows: an even
// choice, every n-th label counted from the axis's anchor (0 dB, 1 kHz), so
// that the values shown keep one step and the anchor among them. The
// axis's first and last label may go where they run into the next one shown
// (a label at a plot's edge is moved inside the widget and stands closer).
namespace AxisLabelChoice {

struct Mark
{
    int rank = 0;      // labels from the anchor along the axis: 0 the anchor, -1 and 1 beside it
    double start = 0;  // the text's extent along the axis, in pixels
    double end = 0;
};

// The indices of the marks shown, in their order (the order along the axis):
// with the least n that leaves no two of them nearer than `gap`, those whose
// rank is a multiple of n, but for the first or the last mark, unless it is
// the anchor, where it runs into the next one shown. All when they all have
// the room.
QVector<int> shown(const QVector<Mark> &marks, double gap);

} // namespace AxisLabelChoice
