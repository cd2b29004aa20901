#include "curvepaths.h"

#include <cmath>

namespace {

bool usable(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QPointF held(const QRectF &plot, QPointF p)
{
    const qreal reach = 4.0 * qMax<qreal>(plot.height(), 1.0) + 1000.0;
    p.setY(qBound(plot.top() - reach, p.y(), plot.bottom() + reach));
    return p;
}

// Lines to every point from index `from` on that lies right of lastX.
void lineRightwards(QPainterPath &path, const QVector<QPointF> &points, int from, qreal lastX,
                    const QRectF &plot, QPointF *lastTaken)
{
    for (int i = from; i < points.size(); ++i) {
        const QPointF &p = points.at(i);
        if (!usable(p) || p.x() <= lastX)
            continue;
        *lastTaken = held(plot, p);
        path.lineTo(*lastTaken);
        lastX = p.x();
    }
}

int firstUsable(const QVector<QPointF> &points)
{
    for (int i = 0; i < points.size(); ++i)
        if (usable(points.at(i)))
            return i;
    return -1;
}

} // namespace

namespace CurvePaths {

QPainterPath monotone(const QVector<QPointF> &points, const QRectF &plot)
{
    QPainterPath path;
    const int first = firstUsable(points);
    if (first < 0)
        return path;
    QPointF last = held(plot, points.at(first));
    path.moveTo(last);
    lineRightwards(path, points, first + 1, points.at(first).x(), plot, &last);
    return path;
}

QPainterPath bandArea(const QVector<QPointF> &points, const QRectF &plot, qreal zeroY)
{
    QPainterPath path;
    const QPointF start(plot.left(), zeroY);
    path.moveTo(start);
    QPointF last = start;
    lineRightwards(path, points, 0, start.x(), plot, &last);
    if (last.y() != zeroY)
        path.lineTo(plot.right(), zeroY);
    return path;
}

QPainterPath sumArea(const QVector<QPointF> &points, const QRectF &plot)
{
    QPainterPath path;
    const int first = firstUsable(points);
    if (first < 0)
        return path;
    const qreal bottom = plot.bottom();
    const QPointF head = held(plot, points.at(first));
    if (head.y() <= bottom) {
        path.moveTo(plot.left(), bottom);
        path.lineTo(head);
    } else {
        path.moveTo(head);
    }
    QPointF last = head;
    lineRightwards(path, points, first + 1, points.at(first).x(), plot, &last);
    const QPointF tail = usable(points.last()) ? points.last() : last;
    if (tail.y() < bottom)
        path.lineTo(plot.right(), bottom);
    return path;
}

} // namespace CurvePaths
