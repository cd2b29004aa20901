#pragma once

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// Ends one edit of a text field that commits on every end of editing (Return,
// Enter or loss of focus): hands the text to `commit` when the user typed in
// the field since its text was last set, then takes the focus away. Qt emits
// editingFinished once more when that focus goes; `busy` turns that nested
// call, and any other while a commit runs, into nothing.
void finishFieldEdit(QLineEdit *field, bool &busy, const std::function<void(const QString &)> &commit);

// Called first in the destructor of every page, strip, dialog and window that
// holds value fields. A window that goes away while visible is hidden on its
// way out, and the focus leaving its field ends the field's edit: by then the
// destructors of the window and of whatever holds the field may have run, so
// the handlers would commit and send into half-destroyed objects. The line
// edits and spin boxes below `owner` stop reporting instead: an edit not yet
// committed is dropped, nothing is stored and nothing is sent.
void dropUnfinishedEdits(QWidget *owner);

// Called in the constructor of every page, strip and dialog that holds value
// fields (fields that commit what is typed when their edit ends), once its
// fields are made: the line edits and spin boxes below `owner`, and `owner`
// itself when it is one, keep two more rules of a typed field.
// - Escape in a field being edited gives it back the text it showed when the
//   edit began (a spin box its value): nothing is committed or sent, and the
//   field keeps the focus with its text selected. Escape in a field with
//   nothing to give back goes on to the window, where it closes a dialog.
// - A mouse press elsewhere in the field's window, also on a part that takes
//   no focus (a curve, a caption, a button without focus), ends the edit at
//   once, as a click into another field does: the field loses the focus and
//   commits.
// Fields whose text a button takes (a password, an address, a name) are no
// value fields: Escape in them is the dialog's.
void watchValueFields(QWidget *owner);

// A press on `control` leaves a field's open edit as it is: the main
// window's close button, whose question holds the edit, so that the field
// still has its text and the focus when the user stays.
void leaveFieldEditsOpen(QWidget *control);
