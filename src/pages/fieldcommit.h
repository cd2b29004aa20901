#pragma once

#include <QString>

#include <functional>

class QLineEdit;

// Ends one edit of a text field that commits on every end of editing (Return,
// Enter or loss of focus): hands the text to `commit` when the user typed in
// the field since its text was last set, then takes the focus away. Qt emits
// editingFinished once more when that focus goes; `busy` turns that nested
// call, and any other while a commit runs, into nothing.
void finishFieldEdit(QLineEdit *field, bool &busy, const std::function<void(const QString &)> &commit);
