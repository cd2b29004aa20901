/*
 * Turns levels in dB into the points of the transfer curve. The plain curve comes first, then its
 * lifted copy, then the knee rounding that needs both, and last the clips and the dots where the
 * lifted curve meets the plot's edges.
 */
#include "widgets/comptransfer.h"

#include <QLineF>

#include <cmath>

namespace {

// The points must differ, or this divides by zero; the caller checks the distance first.
QPointF unitVector(const QPointF &from, const QPointF &to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    return d / length;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Crossing of two lines; (0, 0) when they are parallel or degenerate.
QPointF crossing(const QLineF &a, const QLineF &b, bool bounded)
{
    QPointF point(0, 0);
    const QLineF::IntersectionType type = a.intersects(b, &point);
    // Unbounded, the lines are extended past their ends; bounded, the crossing must lie within
    // both segments.
    if (type == QLineF::NoIntersection || (bounded && type != QLineF::BoundedIntersection))
        return QPointF(0, 0);
    return point;
}

} // namespace

CompTransferGeometry compTransferGeometry(const CompTransferInput &in)
{
    CompTransferGeometry g;
    const double x0 = in.left;
    const double y0 = in.top;
    const double sy = (in.height - in.top - in.bottom) / 90.0;
    const double usableWidth = in.width - in.left - in.right;

    g.start = QPointF(x0, in.height - in.bottom);
    // At 2 pixels per dB both ways and margins of 22 left and 11 top, a knee of -10 dB lies at x =
    // 22 + 100 = 122, y = 11 + 80 = 91.
    g.knee = QPointF(x0 + (in.level + 60.0) * usableWidth / 90.0, y0 + (30.0 - in.level) * sy);
    // The ratio scales the end's drop below the top: with that knee, 0 gives y = 11, 50 gives 51
    // and 100 gives 91, level with the knee.
    g.end = QPointF(in.width - in.right, y0 + (30.0 - in.level) * sy * in.ratio / 100.0);

    g.lift = in.offset * sy;
    const QPointF up(0, g.lift);
    // Subtracted because y grows downwards.
    g.liftedStart = g.start - up;
    g.liftedKnee = g.knee - up;
    g.liftedEnd = g.end - up;

    const int r = in.kneeRadius;
    g.rounded = r > 0 && distance(g.start, g.knee) >= 1.0 && distance(g.knee, g.end) >= 1.0;
    if (g.rounded) {
        const QPointF inward = unitVector(g.start, g.knee) * r;
        const QPointF outward = unitVector(g.knee, g.end) * r;
        g.kneeIn = g.knee - inward;
        g.kneeOut = g.knee + outward;
        g.liftedKneeIn = g.liftedKnee - inward;
        g.liftedKneeOut = g.liftedKnee + outward;
    }

    const int clipLeft = int(x0 + 1);
    const int clipWidth = int(usableWidth + 8);
    const int clipHeight = int(in.height - in.top - in.bottom - 1);
    g.clip = QRect(clipLeft, int(y0 - 1), clipWidth, clipHeight);
    g.dotClip = QRect(clipLeft, int(y0 - 8), clipWidth, clipHeight);

    const QLineF unityLine(g.liftedStart, g.liftedKnee);
    const QLineF topEdge(x0, y0, in.width - in.right, y0);
    const QLineF rightEdge(in.width - in.right, y0, in.width - in.right, in.height - in.bottom);
    g.unityDot = crossing(unityLine, topEdge, false);
    // With negative make-up gain the 1:1 line reaches the top only beyond the right edge, so the
    // right edge is used instead.
    if (g.unityDot.x() > in.width - in.right)
        g.unityDot = crossing(unityLine, rightEdge, false);

    g.endDot = g.liftedEnd;
    if (g.liftedEnd.y() < y0)
        g.endDot = crossing(QLineF(g.liftedKnee, g.liftedEnd), topEdge, true);
    return g;
}
