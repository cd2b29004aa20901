#pragma once

#include <QString>

#include <optional>

// The rules of the preset lists and the store dialog's name field: an entry
// is the slot number as two digits and a colon ("05:"), then the name.
namespace PresetEntries {

constexpr int storeRows = 31;     // the store list offers slots 01 to 31
constexpr int loadRows = 32;      // the load list offers slots 01 to 32
constexpr int prefixLength = 3;   // "05:"
constexpr int nameLimit = 14;     // characters of a stored name
constexpr int fieldLimit = prefixLength + nameLimit;

// "01:" for row 0 up to "32:" for row 31.
QString prefix(int row);
// The list entry of a row: its prefix, then the name.
QString entryText(int row, const QString &name);
// Two ASCII digits and a colon at the front.
bool hasSlotPrefix(const QString &text);
// A name as far as it is kept: at most nameLimit characters, a surrogate
// pair never cut in two.
QString keptName(const QString &name);
// The name a field text stores: without its slot prefix (when it has one),
// as far as it is kept.
QString storedName(const QString &fieldText);
// Whether the name field may hold a text that has a slot prefix: at most
// nameLimit characters after it, no half of a surrogate pair alone. So a
// name is never cut after the field has shown it.
bool fitsField(const QString &prefixedText);
// What the name field shows for a list entry: its prefix and the name as
// far as it is kept.
QString fieldTextOfEntry(const QString &entry);
// What the name field must show after its text changed, with the list's
// current row (-1 for none): the row's prefix when the text is no longer
// than a prefix and differs from it; nothing otherwise.
std::optional<QString> fieldCorrection(const QString &text, int currentRow);

}  // namespace PresetEntries
