#include "dialogs/presetnamevalidator.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// Digits, Latin letters, the blank and the CJK ideographs U+4E00..U+9FA5.
const QString namePattern = QStringLiteral("^[0-9a-zA-Z \u4e00-\u9fa5]{14,14}$");
}

PresetNameValidator::PresetNameValidator(QLineEdit *field, std::function<QString()> rowPrefix)
    : QValidator(field)
    , m_field(field)
    , m_pattern(new QRegularExpressionValidator(QRegularExpression(namePattern), this))
    , m_rowPrefix(std::move(rowPrefix))
{
    field->setValidator(this);
    // A line edit reports these once an edit is done, after it asked about it.
    connect(field, &QLineEdit::textChanged, this, &PresetNameValidator::followField);
    connect(field, &QLineEdit::cursorPositionChanged, this, &PresetNameValidator::followField);
    connect(field, &QLineEdit::selectionChanged, this, &PresetNameValidator::followField);
    followField();
}

void PresetNameValidator::followField()
{
    m_shown = {m_field->text(), m_field->cursorPosition(), m_field->selectionStart(), m_field->selectionLength()};
}

void PresetNameValidator::fill(const QString &text)
{
    m_filling = true;
    m_field->setText(text);
    m_filling = false;
}

QValidator::State PresetNameValidator::validate(QString &input, int &pos) const
{
    if (m_filling)
        return withinBounds(input, pos);
    // Into the empty field only what the name pattern admits goes.
    if (!PresetEntries::hasSlotPrefix(m_shown.text)) {
        QString typed = input;
        int typedPos = pos;
        if (m_pattern->validate(typed, typedPos) == Invalid)
            return Invalid;
    }
    const QString prefix = m_rowPrefix ? m_rowPrefix() : QString();
    // No edit: the field asks about the text it shows (an Enter, a change
    // of focus) with its selection still there, or about the same text and
    // cursor with nothing selected before.
    const bool unchanged = input == m_shown.text && pos == m_shown.cursor && m_shown.selectionLength == 0;
    if (prefix.isEmpty() || unchanged || m_field->hasSelectedText())
        return withinBounds(input, pos);
    const PresetEntries::FieldText edited = PresetEntries::prefixedEdit(m_shown, {input, pos}, prefix);
    QString text = edited.text;
    int cursor = edited.cursor;
    const State state = withinBounds(text, cursor);
    if (state == Invalid)
        return Invalid;
    if (text != input) {
        // The field takes this text and asks about it again: no edit then.
        m_shown = {text, cursor, -1, 0};
    }
    input = text;
    pos = cursor;
    return state;
}

QValidator::State PresetNameValidator::withinBounds(QString &input, int &pos) const
{
    if (PresetEntries::hasSlotPrefix(input))
        return PresetEntries::fitsField(input) ? Acceptable : Invalid;
    return m_pattern->validate(input, pos);
}
