// A project body into the state model: only the sections a load takes, the
// ones its frames send and the names, so the model ends as the device will.
// Each is read as the check read it, against the FIR modes the file's own
// parameters left before it.

#include "core/alldata.h"

bool AllData::loadProjectBody(const QByteArray &body)
{
    const ProjectBodyCheck check = checkProjectBody(body);
    if (!check.valid())
        return false;
    Guard guard;  // the controller's thread sees the whole file or none of it
    for (const ProjectBodyCheck::Section &section : check.sections) {
        if (section.taken)
            parseSection(body.mid(section.typePos, section.end - section.typePos), section.firModes);
    }
    return true;
}
