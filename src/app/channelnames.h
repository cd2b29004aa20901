#pragma once

#include "core/sectionlayout.h"

#include <QString>

// What a channel name may be: the rename prompt takes at most ten
// characters, and a project file keeps ten bytes of UTF-8 of it, so a name
// of wide characters is kept only in part. The prompt stores only names the
// file keeps whole, so that what the button shows is what is saved.
namespace ChannelNames {

constexpr int maxCharacters = 10;
constexpr int slotBytes = SectionLayout::nameSlotSize;

// True when the project file keeps the whole name: it fits the slot and
// reads back from it as it is (core/nameslot).
bool fitsSlot(const QString &name);

// The longest start of the name that the project file keeps, cut between
// two whole characters (a character with its accents counts as one).
QString fittedToSlot(const QString &name);

}
