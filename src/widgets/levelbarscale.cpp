/*
 * Pure arithmetic for the level bar: a value becomes a scale position, and positions become
 * segment counts and rectangles.
 */
#include "widgets/levelbarscale.h"

#include <QtGlobal>

#include <cmath>

namespace LevelBarScale {

int litValue(double value, const QList<double> &values, const QList<int> &positions)
{
    const int n = qMin(values.size(), positions.size());
    if (n == 0 || !(value >= values.at(0)))  // NaN lights nothing
        return 0;
    // Stays when no later scale value exceeds the value. With values -60, -20, 0 at positions 0,
    // 40, 70, a value of -10 gives 40 + 10 * 30 / 20 = 55.
    double position = positions.at(n - 1);
    for (int i = 1; i < n; ++i) {
        if (values.at(i) > value) {
            const double dv = values.at(i) - values.at(i - 1);
            const double dp = positions.at(i) - positions.at(i - 1);
            // dv > 0 here, since values(i - 1) <= value < values(i).
            position = dv > 0 ? positions.at(i - 1) + (value - values.at(i - 1)) * dp / dv : positions.at(i - 1);
            break;
        }
    }
    return qBound(0, int(position), 255);
}

int segmentsCovering(double amount, double unit, int pitch)
{
    if (pitch <= 0 || !(amount > 0))
        return 0;
    return int(std::ceil(amount * unit / pitch));
}

QRect segmentRect(int k, int stripWidth, int stripHeight, int segmentHeight, int pitch)
{
    // The strip's lowest pixel row stays free: height 100 and segments of 3 put segment 0 on rows
    // 96 to 98.
    return QRect(0, (stripHeight - 1 - segmentHeight) - k * pitch, stripWidth, segmentHeight);
}

QRect topRemainder(int lastTop, int stripWidth, int segmentHeight, int pitch)
{
    // Keeps the usual gap below the piece: a top of 10, pitch 4 and height 3 fill rows 0 to 8.
    if (lastTop - pitch >= 0)
        return QRect(0, 0, stripWidth, lastTop - pitch + segmentHeight);
    if (lastTop > 0)
        return QRect(0, 0, stripWidth, lastTop);
    return QRect();
}

} // namespace LevelBarScale
