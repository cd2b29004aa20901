#pragma once

#include <QRect>
#include <QVector>

#include <optional>

// Where an arrow key moves the focus in a grid of cells (buttons laid out in
// rows and columns, some spanning more room than others): plain geometry.
namespace GridStep {

enum class Direction { left, right, up, down };

// The direction of an arrow key; none for any other key.
std::optional<Direction> ofKey(int key);

// The cell reached from cell `from` in that direction: among the cells in
// the same row (moving sideways) or column (moving up or down), that is
// overlapping from across the direction, whose centre lies beyond from's
// centre that way, the nearest along the direction, then across it. -1 when
// there is none: at the grid's edge the focus stays, it never jumps to
// another row or column. Empty rectangles are cells not shown, never reached.
int next(const QVector<QRect> &cells, int from, Direction direction);

}
