/*
 * Derives each spoke size from the smaller side, cut to whole pixels: 200 x 300 gives outer 19,
 * inner 7, length 12, width 2, radius 1.
 */
#include "widgets/spokegeometry.h"

#include <algorithm>

SpokeGeometry spokeGeometry(int width, int height)
{
    SpokeGeometry g;
    g.side = std::min(width, height);
    const int s = g.side / 5;
    const double outer = (s - 1) * 0.5;
    g.outer = int(outer);
    g.inner = int(outer * 0.38);
    g.length = g.outer - g.inner;
    // Large indicators get relatively slimmer spokes.
    g.width = int(g.length * (g.side > 164 ? 0.23 : 0.35));
    g.radius = g.width / 2;
    return g;
}
