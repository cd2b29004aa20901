#pragma once

#include "core/projectsections.h"
#include "core/sectionlayout.h"

// The values of a project file's section against the ranges the controls
// offer (core/controlranges.h, core/firlimits.h).
namespace ProjectValues {

// The position within the body of the first value outside its range; -1
// when every value lies within. The body is whole and laid out as `section`
// of the project file's list; `modes` are the outputs' FIR modes the file's
// own FIR parameters set (the coefficients of the outputs in mode 5 follow).
int firstOutside(const ProjectSections::Section &section, const SectionLayout::Body &body,
                 const SectionLayout::FirModes &modes);

} // namespace ProjectValues
