#pragma once

#include <QString>

// The curves the equalizer host page shows, by mode, and what each mode's
// tool row offers.
namespace EqHostModes {

enum Mode : int {
    Graphic = 0,         // input side, graphic equalizer page
    Dynamic = 1,         // input side, dynamic equalizer page
    ParametricInput = 2, // input side, parametric equalizer page
    ParametricOutput = 3 // output side
};

inline bool isParametric(int mode)
{
    return mode == ParametricInput || mode == ParametricOutput;
}

// The message key of the panel's edits: "UI_EQ_GEQ", "UI_EQ_DEQ",
// "UI_EQ_PEQ_IN", "UI_EQ_PEQ_AUX" (a mode outside 0..3 counts as 0).
QString messageKey(int mode);

// Stack page of the mode's curve: 0 graphic chart, 1 dynamic, 2 parametric.
int curvePage(int mode);

// Which tool-row groups are shown; hidden groups keep their room.
struct ToolRow
{
    bool crossover = false;  // a1 .. a4
    bool curveChoice = false; // a8
    bool phaseButton = false; // ToolBtn_PH inside a8
    bool bypassReset = false; // a6, a7
};
ToolRow toolRow(int mode);

} // namespace EqHostModes
