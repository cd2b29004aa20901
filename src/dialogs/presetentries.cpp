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

QString keptName(const QString &name)
{
    if (name.size() <= nameLimit)
        return name;
    int cut = nameLimit;
    if (name.at(cut - 1).isHighSurrogate())
        --cut;
    return name.left(cut);
}

QString storedName(const QString &fieldText)
{
    return keptName(hasSlotPrefix(fieldText) ? fieldText.mid(prefixLength) : fieldText);
}

bool fitsField(const QString &prefixedText)
{
    if (prefixedText.size() > fieldLimit)
        return false;
    for (int i = 0; i < prefixedText.size(); ++i) {
        const QChar c = prefixedText.at(i);
        if (c.isHighSurrogate() && i + 1 < prefixedText.size() && prefixedText.at(i + 1).isLowSurrogate())
            ++i;  // a whole pair
        else if (c.isSurrogate())
            return false;
    }
    return true;
}

QString fieldTextOfEntry(const QString &entry)
{
    if (!hasSlotPrefix(entry))
        return keptName(entry);
    return entry.left(prefixLength) + keptName(entry.mid(prefixLength));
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
