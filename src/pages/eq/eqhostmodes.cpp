/*
 * Turns a mode of the host page into its message key, stack page and tool row, each falling back
 * to the graphic equalizer for a mode it does not know.
 */
#include "pages/eq/eqhostmodes.h"

namespace EqHostModes {

QString messageKey(int mode)
{
    switch (mode) {
    case Dynamic: return QStringLiteral("UI_EQ_DEQ");
    case ParametricInput: return QStringLiteral("UI_EQ_PEQ_IN");
    case ParametricOutput: return QStringLiteral("UI_EQ_PEQ_AUX");
    default: return QStringLiteral("UI_EQ_GEQ");
    }
}

int curvePage(int mode)
{
    if (mode == Dynamic)
        return 1;
    if (isParametric(mode))
        return 2;
    return 0;
}

ToolRow toolRow(int mode)
{
    // The groups start switched off, so a branch names just those it shows.
    ToolRow row;
    if (isParametric(mode)) {
        row.crossover = true;
        row.curveChoice = true;
        row.phaseButton = true;
        row.bypassReset = true;
    } else if (mode == Dynamic) {
        row.phaseButton = true;
    } else {
        row.bypassReset = true;
    }
    return row;
}

} // namespace EqHostModes
