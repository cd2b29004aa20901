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
// The name field's text and cursor.
struct FieldText
{
    QString text;
    int cursor = 0;

    friend bool operator==(const FieldText &a, const FieldText &b)
    {
        return a.text == b.text && a.cursor == b.cursor;
    }
};

// The name field as an edit finds it: its text, its cursor and what is
// selected.
struct FieldState
{
    QString text;
    int cursor = 0;
    int selectionStart = -1;  // -1: nothing selected
    int selectionLength = 0;
};

// What the name field shows after an edit turned `before` into `after`,
// whose cursor stands behind what was typed or pasted: `prefix`, then the
// name of `before` with the edit applied to it. The edit began at the start
// of the selection, or with nothing selected at the cursor (a Backspace
// begins where it leaves the cursor), so a character typed that equals one
// of the prefix is never taken for it: every character typed or pasted
// stays, whatever it is. An edit that reached into the prefix (a selection
// over it, a cursor inside it) applies to the name behind it, so the prefix
// is never replaced or deleted. An `after` that no such edit of `before`
// gives (an undo, a text set by code) keeps its name behind `prefix`, which
// takes the place of a slot prefix it begins with.
FieldText prefixedEdit(const FieldState &before, const FieldText &after, const QString &prefix);

}  // namespace PresetEntries
