#pragma once

#include <QByteArray>
#include <QList>

struct SimState;

// The device's link-group table: twelve lists (one per input and output),
// list i holding the members of group i + 1.
namespace SimLinkTable {

// The F9 sections of lists 0 to 11 (section start, F9, list, count, then
// type and number of each member), as the device's full dump carries them.
QByteArray sections(const SimState &state);

// Applies a link-table write: the F9 sections it carried, each as wire type
// and body (AllData::takeSection). The write replaces the whole table: every
// group is dissolved first, so a list sent empty leaves its former members
// unlinked, and only the lists sent hold members afterwards. Members that
// are not inputs 0..3 or outputs 0..7, or that repeat, are skipped.
void replace(SimState &state, const QList<QByteArray> &linkSections);

}
