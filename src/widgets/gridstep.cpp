/*
 * Turns arrow keys into directions and picks the neighbouring cell by comparing rectangles. next
 * filters the cells by inLine and ahead, then keeps the one with the lowest score; nothing is
 * stored between calls.
 */
#include "widgets/gridstep.h"

#include <QtGlobal>

#include <utility>

namespace GridStep {

std::optional<Direction> ofKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Direction::left;
    case Qt::Key_Right:
        return Direction::right;
    case Qt::Key_Up:
        return Direction::up;
    case Qt::Key_Down:
        return Direction::down;
    default:
        return std::nullopt;
    }
}

namespace {

bool horizontal(Direction d) { return d == Direction::left || d == Direction::right; }

// How far `to` lies beyond `from` along the direction (positive when beyond).
int ahead(const QPoint &from, const QPoint &to, Direction d)
{
    // Screen y grows downward, so moving up subtracts the target's y from the start's.
    switch (d) {
    case Direction::left:
        return from.x() - to.x();
    case Direction::right:
        return to.x() - from.x();
    case Direction::up:
        return from.y() - to.y();
    case Direction::down:
        return to.y() - from.y();
    }
    return 0;
}

// Whether the two cells share a row (moving sideways) or a column (moving up
// or down).
bool inLine(const QRect &a, const QRect &b, Direction d)
{
    // QRect's bottom and right are the last pixels inside, so cells that merely touch do not count
    // as overlapping.
    return horizontal(d) ? a.top() <= b.bottom() && b.top() <= a.bottom()
                         : a.left() <= b.right() && b.left() <= a.right();
}

}  // namespace

int next(const QVector<QRect> &cells, int from, Direction direction)
{
    if (from < 0 || from >= cells.size() || cells[from].isEmpty())
        return -1;
    const QRect &start = cells[from];
    const QPoint centre = start.center();
    int best = -1;
    std::pair<int, int> bestScore;
    for (int i = 0; i < cells.size(); ++i) {
        if (i == from || cells[i].isEmpty() || !inLine(start, cells[i], direction))
            continue;
        const QPoint c = cells[i].center();
        // A centre level with the start or behind it gives 0 or less and is skipped.
        const int along = ahead(centre, c, direction);
        if (along <= 0)
            continue;
        const int across = horizontal(direction) ? qAbs(c.y() - centre.y()) : qAbs(c.x() - centre.x());
        const std::pair<int, int> score{along, across};
        // Pairs compare their first member first: (40, 30) beats (50, 0), and (50, 0) beats (50,
        // 12). On an equal score the lower index stays.
        if (best < 0 || score < bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}
