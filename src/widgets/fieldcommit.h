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
