#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class QRegularExpressionValidator;

// The store dialog's name field: it shows the chosen row's slot prefix, then
// the name, and never holds more than a stored name keeps. An edit keeps
// every character typed or pasted and puts the prefix back in front
// (PresetEntries::prefixedEdit), wherever the cursor or the selection was.
// A text with a slot prefix may carry any characters after it, at most the
// kept number; what is typed or pasted into the empty field only what the
// name pattern admits: up to 14 digits, Latin letters, blanks and CJK
// ideographs.
class PresetNameValidator : public QValidator
{
public:
    // `rowPrefix` gives the prefix of the row chosen now, or an empty text
    // when there is none or the dialog fills the field itself: the text is
    // then taken as it is, within the same bounds.
    PresetNameValidator(QObject *parent, std::function<QString()> rowPrefix);

    // The text the field shows now: what the next edit starts from.
    void setShownText(const QString &text) { m_shown = text; }

    State validate(QString &input, int &pos) const override;

private:
    QRegularExpressionValidator *m_pattern;
    std::function<QString()> m_rowPrefix;
    QString m_shown;
};
