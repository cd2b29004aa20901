#include "widgets/curvepaths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Levels beyond the plot are drawn along a line this far outside it, with
// the exact crossing points kept: what shows inside the plot is unchanged,
// and steep excursions (deep notches, minus infinity) cost no rasterizing.
constexpr qreal slabMargin = 4.0;

bool usable(const QPointF &p)
{
    return std::isfinite(p.x()) && !std::isnan(p.y());
}

// Builds a path whose y stays inside [top, bottom].
class SlabPath
{
public:
    SlabPath(QPainterPath &path, const QRectF &plot)
        : m_path(path)
        , m_top(plot.top() - slabMargin)
        , m_bottom(plot.bottom() + slabMargin)
    {
    }

    void moveTo(const QPointF &p)
    {
        m_last = p;
        m_path.moveTo(held(p));
    }

    void lineTo(const QPointF &p)
    {
        // Crossings of the two edges in the order the segment meets them.
        const qreal dy = p.y() - m_last.y();
        qreal t[2];
        int n = 0;
        for (qreal edge : {m_top, m_bottom}) {
            if ((m_last.y() - edge) * (p.y() - edge) < 0) {
                const qreal s = std::isfinite(dy) ? (edge - m_last.y()) / dy : 0.0;
                t[n++] = std::isfinite(s) ? s : 0.0;
            }
        }
        if (n == 2 && t[1] < t[0])
            std::swap(t[0], t[1]);
        for (int i = 0; i < n; ++i)
            m_path.lineTo(held(QPointF(m_last.x() + t[i] * (p.x() - m_last.x()), m_last.y() + t[i] * dy)));
        m_path.lineTo(held(p));
        m_last = p;
    }

    QPointF heldLast() const { return held(m_last); }

private:
    QPointF held(QPointF p) const
    {
        p.setY(qBound(m_top, p.y(), m_bottom));
        return p;
    }

    QPainterPath &m_path;
    qreal m_top;
    qreal m_bottom;
    QPointF m_last;
};

// Lines to every point from index `from` on that lies right of lastX. Where
// several points share one pixel column only the first, the lowest, the
// highest and the last of them are drawn: the same pixels, and a dense
// curve (thousands of points across the plot) costs a fraction to stroke.
void lineRightwards(SlabPath &path, const QVector<QPointF> &points, int from, qreal lastX, int to)
{
    QPointF column[4]; // first, lowest, highest, last
    int inColumn = 0;
    auto flush = [&] {
        if (inColumn == 0)
            return;
        const QPointF *order[4] = {&column[0], &column[1], &column[2], &column[3]};
        if (order[1]->x() > order[2]->x())
            std::swap(order[1], order[2]);
        qreal drawnX = -std::numeric_limits<qreal>::infinity();
        for (const QPointF *p : order) {
            if (p->x() > drawnX) {
                path.lineTo(*p);
                drawnX = p->x();
            }
        }
        inColumn = 0;
    };
    for (int i = from; i < to; ++i) {
        const QPointF &p = points.at(i);
        if (!usable(p) || p.x() <= lastX)
            continue;
        lastX = p.x();
        if (inColumn > 0 && std::floor(p.x()) != std::floor(column[0].x()))
            flush();
        if (inColumn == 0) {
            column[0] = column[1] = column[2] = column[3] = p;
            inColumn = 1;
            continue;
        }
        if (p.y() < column[1].y())
            column[1] = p;
        if (p.y() > column[2].y())
            column[2] = p;
        column[3] = p;
        ++inColumn;
    }
    flush();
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
    SlabPath slab(path, plot);
    slab.moveTo(points.at(first));
    lineRightwards(slab, points, first + 1, points.at(first).x(), points.size());
    return path;
}

QPainterPath monotoneRuns(const QVector<QPointF> &points, const QRectF &plot, qreal maxStepY)
{
    QPainterPath path;
    SlabPath slab(path, plot);
    auto drawRun = [&](int from, int to) {
        slab.moveTo(points.at(from));
        lineRightwards(slab, points, from + 1, points.at(from).x(), to);
    };
    int runStart = -1;
    QPointF last;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF &p = points.at(i);
        if (!usable(p) || (runStart >= 0 && p.x() <= last.x()))
            continue;
        if (runStart < 0) {
            runStart = i;
        } else if (!(std::fabs(p.y() - last.y()) <= maxStepY)) {
            drawRun(runStart, i);
            runStart = i;
        }
        last = p;
    }
    if (runStart >= 0)
        drawRun(runStart, points.size());
    return path;
}

QPainterPath bandArea(const QVector<QPointF> &points, const QRectF &plot, qreal zeroY)
{
    QPainterPath path;
    SlabPath slab(path, plot);
    const QPointF start(plot.left(), zeroY);
    slab.moveTo(start);
    lineRightwards(slab, points, 0, start.x(), points.size());
    if (slab.heldLast().y() != zeroY)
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
    SlabPath slab(path, plot);
    const QPointF head = points.at(first);
    if (head.y() <= bottom) {
        slab.moveTo(QPointF(plot.left(), bottom));
        slab.lineTo(head);
    } else {
        slab.moveTo(head);
    }
    lineRightwards(slab, points, first + 1, head.x(), points.size());
    const QPointF tail = usable(points.last()) ? points.last() : slab.heldLast();
    if (tail.y() < bottom)
        path.lineTo(plot.right(), bottom);
    return path;
}

} // namespace CurvePaths
