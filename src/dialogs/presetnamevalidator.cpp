#include "dialogs/presetnamevalidator.h"

#include "dialogs/presetentries.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// Digits, Latin letters, the blank and the CJK ideographs U+4E00..U+9FA5.
const QString namePattern = QStringLiteral("^[0-9a-zA-Z \u4e00-\u9fa5]{14,14}$");
}

PresetNameValidator::PresetNameValidator(QObject *parent, std::function<QString()> rowPrefix)
    : QValidator(parent)
    , m_pattern(new QRegularExpressionValidator(QRegularExpression(namePattern), this))
    , m_rowPrefix(std::move(rowPrefix))
{
}

QValidator::State PresetNameValidator::validate(QString &input, int &pos) const
{
    const bool prefixShown = PresetEntries::hasSlotPrefix(m_shown);
    // Into the empty field only what the name pattern admits goes.
    if (!prefixShown && !PresetEntries::hasSlotPrefix(input)) {
        QString typed = input;
        int typedPos = pos;
        if (m_pattern->validate(typed, typedPos) == Invalid)
            return Invalid;
    }
    const QString prefix = m_rowPrefix ? m_rowPrefix() : QString();
    if (!prefix.isEmpty() && input != m_shown) {
        if (const std::optional<PresetEntries::FieldText> edited
            = PresetEntries::prefixedEdit(m_shown, input, pos, prefix)) {
            input = edited->text;
            pos = edited->cursor;
        }
    }
    if (PresetEntries::hasSlotPrefix(input))
        return PresetEntries::fitsField(input) ? Acceptable : Invalid;
    return m_pattern->validate(input, pos);
}
