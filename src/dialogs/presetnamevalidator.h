#pragma once

#include "dialogs/presetentries.h"

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;
class QRegularExpressionValidator;

// The store dialog's name field: it shows the chosen row's slot prefix, then
// the name, and never holds more than a stored name keeps. An edit keeps
// every character typed or pasted and puts the prefix back in front
// (PresetEntries::prefixedEdit), wherever the cursor or the selection was;
// the validator follows the field's text, cursor and selection, which a line
// edit has already changed when it asks about an edit. A text with a slot
// prefix may carry any characters after it, at most the kept number; what
// is typed or pasted into the empty field only what the name pattern
// admits: up to 14 digits, Latin letters, blanks and CJK ideographs.
class PresetNameValidator : public QValidator
{
public:
    // Becomes the validator of `field`, which owns it. `rowPrefix` gives the
    // prefix of the row chosen now, or an empty text when there is none or
    // the dialog fills the field itself: the text is then taken as it is,
    // within the same bounds.
    PresetNameValidator(QLineEdit *field, std::function<QString()> rowPrefix);

    // Shows `text` in the field as it is, within the bounds: the text of a
    // list entry, which is no edit.
    void fill(const QString &text);

    State validate(QString &input, int &pos) const override;

private:
    void followField();
    State withinBounds(QString &input, int &pos) const;

    QLineEdit *m_field;
    QRegularExpressionValidator *m_pattern;
    std::function<QString()> m_rowPrefix;
    // The field as the next edit finds it. An edit the validator changes is
    // asked about once more as it changed it, before the field reports it.
    mutable PresetEntries::FieldState m_shown;
    bool m_filling = false;
};
