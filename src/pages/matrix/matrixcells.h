#pragma once

#include <QString>
#include <QStringList>

// The crosspoints of the routing page: cell id = input * 8 + output, input 0
// to 3 (A to D), output 0 to 7 (outputs 1 to 8), and which of them and of
// the channel labels a device model has.
namespace MatrixCells {

constexpr int inputs = 4;
constexpr int outputs = 8;
constexpr int count = inputs * outputs;

constexpr int id(int input, int output) { return input * outputs + output; }
constexpr int inputOf(int id) { return id / outputs; }
constexpr int outputOf(int id) { return id % outputs; }
constexpr bool isCell(int id) { return id >= 0 && id < count; }

// "pushButton_" followed by the input letter and the output digit: id 0 is
// "pushButton_A1", id 31 "pushButton_D8".
QString buttonName(int id);

// A model the page adapts to: 8, 6 or 4 outputs (with 4, 3 or 2 inputs).
constexpr bool knownModel(int outputCount)
{
    return outputCount == 8 || outputCount == 6 || outputCount == 4;
}

// Whether a model of that many outputs has the crosspoint; only meaningful
// for a known model.
constexpr bool cellShown(int id, int outputCount)
{
    return inputOf(id) < outputCount / 2 && outputOf(id) < outputCount;
}

// The labels a known model hides (the colour dot and name of each missing
// input, the name of each missing output).
QStringList hiddenLabels(int outputCount);

// Every label whose visibility follows the model.
QStringList modelLabels();

}  // namespace MatrixCells
