/*
 * Integer row counting and the matching widget coordinates, where y shrinks as rows go up.
 */
#include "widgets/gatescale.h"

#include <cmath>
#include <cstdlib>

namespace GateScale {

int rowCount(int maximum, int minimum, int step)
{
    if (step < 1)
        return 0;
    // Widened first, since the magnitude of the lowest int does not fit an int.
    const long long span = std::llabs(static_cast<long long>(maximum)) + std::llabs(static_cast<long long>(minimum));
    long long rows = span / step;
    if (maximum == 0 || minimum == 0)
        ++rows;
    return int(rows);
}

double rowY(int row, double height, int bottomMargin, double verticalStep)
{
    return height - bottomMargin - row * verticalStep;
}

double dotY(float value, int rows, int step, double height, int bottomMargin, double verticalStep)
{
    // With 11 rows of 10 dB, -20 lies 11 - 2 - 1 = 8 rows above row 0.
    const double rowsAbove = rows - std::fabs(double(value)) / step - 1;
    return height - bottomMargin - rowsAbove * verticalStep;
}

bool rowLabelled(int row, int labelEvery)
{
    return row == 0 || (labelEvery >= 1 && row % labelEvery == 0);
}

} // namespace GateScale
