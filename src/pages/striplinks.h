#pragma once

#include "core/typenumch.h"

#include <QList>
#include <QString>
#include <QVector>

#include <array>

// The link buttons of the gain and delay strips, page side. Each strip of
// flat channel index ch carries one button per channel of its direction:
// button j names channel j on an input strip (A..D) and j + 4 on an output
// strip (1..8). A lit button shows a member of the strip channel's link group.
namespace StripLinks {

constexpr int strips = 12;
constexpr int maxButtons = 8;

// Row ch, column j: 1 when button j of strip ch is lit.
using Matrix = std::array<std::array<quint8, maxButtons>, strips>;
// Lists 0..11 of AllData::linkGroups: list i holds the group led by channel i.
using GroupLists = std::array<QList<TypeNumCH>, strips>;

int buttonCount(int strip);                   // 4 on inputs, 8 on outputs, 0 elsewhere
int ownButton(int strip);                     // the button naming the strip's own channel
int channelOfButton(int strip, int button);   // the named channel, -1 for no button

// Each strip lights its own button only.
Matrix initialMatrix();
// Each strip lights its own button and those of every member of its group.
Matrix matrixFromGroups(const GroupLists &lists);

// The style sheet of a lit button; an unlit one gets an empty style sheet.
const QString &litStyle();

// One call of AllData's link-group functions.
struct Call
{
    enum Op { Add, Remove };
    Op op;
    int channel;
    int list;
    friend bool operator==(const Call &a, const Call &b)
    {
        return a.op == b.op && a.channel == b.channel && a.list == b.list;
    }
};

// What a click on a strip's link button asks of the state model: `state` is
// the button's flag after the click (true: link the named channel), `group`
// the linkGroup byte of the strip's channel and `members` the list of that
// group (empty when it has none). No call for a report that does not fit
// the groups: a leave for a channel outside the strip channel's group (or
// from a strip in no group), a join for a channel already in it, a button
// the strip does not have.
QVector<Call> decideClick(int strip, int button, bool state, int group, const QList<TypeNumCH> &members);

// ---- on the state model (each one read or one edit of it) ---------------

// Copies of lists 0..11.
GroupLists groupListsCopy();
// The lit buttons of the groups the model holds now.
Matrix matrixFromModel();
// Decides and applies a click; true when the link groups changed.
bool applyClick(int strip, int button, bool state);

// Calls f(strip, button, lit) for every button of the twelve strips, in order.
template <typename F>
void forEachButton(const Matrix &matrix, F f)
{
    for (int ch = 0; ch < strips; ++ch)
        for (int j = 0; j < buttonCount(ch); ++j)
            f(ch, j, matrix[size_t(ch)][size_t(j)] != 0);
}

} // namespace StripLinks
