#include "dialogs/presetnamevalidator.h"

#include "dialogs/presetentries.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// Digits, Latin letters, the blank and the CJK ideographs U+4E00..U+9FA5.
const QString namePattern = QStringLiteral("^[0-9a-zA-Z \u4e00-\u9fa5]{14,14}$");
}

PresetNameValidator::PresetNameValidator(QObject *parent)
    : QValidator(parent)
    , m_pattern(new QRegularExpressionValidator(QRegularExpression(namePattern), this))
{
}

QValidator::State PresetNameValidator::validate(QString &input, int &pos) const
{
    if (PresetEntries::hasSlotPrefix(input))
        return PresetEntries::fitsField(input) ? Acceptable : Invalid;
    return m_pattern->validate(input, pos);
}
