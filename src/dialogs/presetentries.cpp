#include "dialogs/presetentries.h"

#include "core/channelrecord.h"

namespace PresetEntries {

QString prefix(int row)
{
    return QStringLiteral("%1:").arg(row + 1, 2, 10, QLatin1Char('0'));
}

QString entryText(int row, const QString &name)
{
    return prefix(row) + name;
}

bool hasSlotPrefix(const QString &text)
{
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    return text.size() >= prefixLength && digit(text.at(0)) && digit(text.at(1))
        && text.at(2) == QLatin1Char(':');
}

QString storedName(const QString &fieldText)
{
    QString name = hasSlotPrefix(fieldText) ? fieldText.mid(prefixLength) : fieldText;
    if (name.size() > nameLimit) {
        int cut = nameLimit;
        if (name.at(cut - 1).isHighSurrogate())
            --cut;
        name.truncate(cut);
    }
    return name;
}

std::optional<QString> fieldCorrection(const QString &text, int currentRow)
{
    if (text.size() > prefixLength || currentRow < 0 || currentRow >= ModelLimits::presetSlots)
        return std::nullopt;
    const QString wanted = prefix(currentRow);
    if (text == wanted)
        return std::nullopt;
    return wanted;
}

}  // namespace PresetEntries
