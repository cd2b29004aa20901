#pragma once

#include <QValidator>

class QRegularExpressionValidator;

// The store dialog's name field: it never holds more than a stored name
// keeps. A text with a slot prefix may carry any characters after it, at
// most the kept number; a text without one (a paste into the empty field)
// only what the name pattern admits: up to 14 digits, Latin letters,
// blanks and CJK ideographs.
class PresetNameValidator : public QValidator
{
public:
    explicit PresetNameValidator(QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    QRegularExpressionValidator *m_pattern;
};
