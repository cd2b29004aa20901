#pragma once

#include "core/typenumch.h"

#include <QChar>
#include <QList>
#include <QMap>
#include <QVector>

#include <array>

// The rules of the link-group dialog, free of widgets.
//
// Each direction (4 inputs, 8 outputs) has a triangular grid: one column per
// possible head h, holding a button for every channel c >= h. Button (h, c)
// stands for channel c as a member of the group headed by h; (c, c) is c's
// own button. Ids: offset(h) + (c - h), offsets 0, 4, 7, 9 for the inputs
// and 0, 8, 15, 21, 26, 30, 33, 35 for the outputs.
namespace LinkGrid {

struct Direction
{
    int channels;     // 4 or 8
    int firstFlat;    // flat index of position 0: 0 or 4
    int buttonCount;  // 10 or 36
};

constexpr Direction inputs{4, 0, 10};
constexpr Direction outputs{8, 4, 36};

int offsetOf(const Direction &dir, int head);
// -1 for a pair that is not on the grid.
int buttonId(const Direction &dir, int head, int channel);
int ownId(const Direction &dir, int channel);
// Column and channel of a button; -1 for an id outside the grid.
int headOf(const Direction &dir, int id);
int channelOf(const Direction &dir, int id);
// Key letter of a position in the selection table: 'A' + position.
inline QChar keyLetter(int position) { return QChar('A' + position); }

}  // namespace LinkGrid

// Which button every channel of one direction has selected, and the per-button
// flags that the click rules consult. Empty until the first load.
class LinkSelection
{
public:
    explicit LinkSelection(const LinkGrid::Direction &dir) : m_dir(dir) {}

    const LinkGrid::Direction &direction() const { return m_dir; }

    // Every channel has an entry and every button a flag.
    bool isFilled() const;
    void clear();

    // One click on button `id`. True when the rules accept it (the tables
    // then hold the new selection and flags); false, with nothing changed,
    // for a selected button, a member button in a column whose head is a
    // member elsewhere, an id off the grid, or tables not loaded yet.
    bool click(int id);

    // Loads the selection from the direction's group bytes (by position;
    // group number = head's flat index + 1, 0 for a single channel). A byte
    // that does not fit the channel keeps its entry, or selects its own
    // button when it has none yet; the flags follow the selection.
    void load(const quint8 *groupBytes);

    bool isChecked(int id) const { return id >= 0 && id < m_checked.size() && m_checked.at(id); }
    // The selected button of a channel position, or -1 without an entry.
    int selected(int position) const { return m_selection.value(LinkGrid::keyLetter(position), -1); }

private:
    void rebuildFlags();

    LinkGrid::Direction m_dir;
    QMap<QChar, int> m_selection;  // key letter -> selected button id
    QVector<bool> m_checked;       // per button id
};

// The dialog's 12 group bytes (by flat index 0 to 11).
using LinkGroupBytes = std::array<quint8, 12>;

namespace LinkGroupTable {

// The group bytes the lists describe: list g - 1 with more than one member
// gives its members byte g (a later list overwrites an earlier one). Members
// that are not one of the twelve channels are skipped.
LinkGroupBytes bytesFromLists(const QList<TypeNumCH> *lists, int listCount);

// The bytes as the dialog takes them for a model with that many outputs
// (8, 6 or 4): a channel the model lacks is single, byte 0, so that no hidden
// button stands for a member and the next click in its direction writes its
// group without it. Unchanged for another count.
LinkGroupBytes shownForModel(const LinkGroupBytes &bytes, int outputs);

// The group bytes of one direction from its member lists: each list of two
// or more members gives its members the first member's flat index + 1.
void normalize(const LinkGrid::Direction &dir, const QVector<QList<int>> &members, LinkGroupBytes &bytes);

// Writes one direction's groups into the state model, in one edit:
// every record of the direction gets link-group byte 0, then each head's
// list of two or more members is written in ascending order into list
// head (inputs) or 4 + head (outputs) with the group byte on each member;
// every other list of the direction is emptied.
void write(const LinkGrid::Direction &dir, const QVector<QList<int>> &members);

// Empties lists 0 to 11 and sets the link-group byte of records 0 to 11 to 0.
void clearAll();

}  // namespace LinkGroupTable
