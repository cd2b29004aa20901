#pragma once

#include "core/sectionlayout.h"

#include <QByteArray>
#include <QString>

// A channel name in its slot of the names section: ten bytes, the name's
// UTF-8 cut at the last whole character that fits, then zero bytes. Read
// back, a slot gives the whole characters before its first zero byte: a
// character cut short by the slot's end (a writer that cuts at ten bytes
// leaves "通道一二" as 通道一 and the byte E4) or a byte that begins none is
// left off, so what is read fits the slot again and reads back the same. A
// leading U+FEFF is a character of the name like any other, not a byte
// order mark.
namespace NameSlot {

constexpr int size = SectionLayout::nameSlotSize;

QByteArray encode(const QString &name);
// The slot at `bytes` (exactly `size` bytes).
QString decode(const char *bytes);
// Whether a name comes back from its slot as it is.
bool keeps(const QString &name);

} // namespace NameSlot
