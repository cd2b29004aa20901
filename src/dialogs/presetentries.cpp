#include "dialogs/presetentries.h"

#include <algorithm>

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

namespace {

// The name of `after` behind `prefix`, for an `after` that no edit explains.
FieldText prefixedAsItIs(const FieldText &after, const QString &prefix)
{
    const int own = hasSlotPrefix(after.text) ? prefixLength : 0;
    const QString text = prefix + after.text.mid(own);
    return FieldText{text, std::clamp(after.cursor - own + int(prefix.size()), int(prefix.size()), int(text.size()))};
}

}  // namespace

FieldText prefixedEdit(const FieldState &before, const FieldText &after, const QString &prefix)
{
    const QString &old = before.text;
    const QString &now = after.text;
    // The edit replaced old[start, end) by now[start, after.cursor): it
    // began at the selection or the cursor (or behind the cursor, where a
    // Backspace took it), and what follows the cursor it left as it was.
    const int from = before.selectionLength > 0 ? before.selectionStart : before.cursor;
    const int start = std::min(from, after.cursor);
    const int end = old.size() - (now.size() - after.cursor);
    const bool explained = start >= 0 && start <= end && after.cursor <= now.size() && end <= old.size()
        && QStringView(old).left(start) == QStringView(now).left(start)
        && QStringView(old).mid(end) == QStringView(now).mid(after.cursor);
    if (!explained)
        return prefixedAsItIs(after, prefix);
    const QString inserted = now.mid(start, after.cursor - start);
    // The same edit on the name behind the prefix of `before`.
    const int own = hasSlotPrefix(old) ? prefixLength : 0;
    const QString name = old.mid(own);
    const int nameFrom = std::max(start, own) - own;
    const int nameTo = std::max(end, own) - own;
    return FieldText{prefix + name.left(nameFrom) + inserted + name.mid(nameTo),
                     int(prefix.size()) + nameFrom + int(inserted.size())};
}

}  // namespace PresetEntries
