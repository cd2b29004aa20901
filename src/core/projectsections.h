#pragma once

#include "core/sectionlayout.h"

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The sections of the program's own dumps, in their order: the whole-state
// block write, and the project file, which adds the FIR coefficients and the
// names. One list for the writer, which builds them from the state model,
// and for the project check, which asks a file for each of them.
namespace ProjectSections {

struct Section
{
    quint8 wire;
    quint8 direction;  // 0 inputs, 1 outputs, 0xFD the generator
    int b;             // the matrix: 1 and column c build an input column,
    int c;             // 0xFD and 0 the generator row; -1 elsewhere
};

constexpr int projectFileCount = 32;
// The whole-state block write: the sections before the coefficients.
constexpr int wholeStateCount = 29;
// Its last, the FIR parameters, which place the coefficients after them.
constexpr int firParamsIndex = wholeStateCount - 1;

const std::array<Section, projectFileCount> &projectFile();

// The count byte the writer puts after the header of an equalizer section:
// the parametric bands (inputs and outputs), the graphic and the dynamic
// bands (inputs); -1 where there is none.
int bandCountByte(quint8 wire, int direction);

// The bytes the writer puts between the type byte and the first channel's
// data: the header, the matrix's row and column bytes, the band count.
// Empty for the coefficients, which carry no header.
QByteArray head(const Section &section);

// The entry of projectFile whose type is `wire` and whose head the body
// begins with; -1 for none.
int indexOf(quint8 wire, const SectionLayout::Body &body);

// Whether a project load takes sections of this type: those the load sends
// to the device (the whole state and the coefficients) and the names, which
// the program never sends. The others (the link lists, the preset names, the
// device id, the current preset, parameter 09) are skipped: no frame of the
// load would carry them.
bool takenByLoad(quint8 wire);

} // namespace ProjectSections
