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
int commonPrefixLength(const QString &a, const QString &b)
{
    const int limit = std::min(a.size(), b.size());
    int n = 0;
    while (n < limit && a.at(n) == b.at(n))
        ++n;
    return n;
}

int commonSuffixLength(const QString &a, const QString &b, int limit)
{
    int n = 0;
    while (n < limit && a.at(a.size() - 1 - n) == b.at(b.size() - 1 - n))
        ++n;
    return n;
}
}

std::optional<FieldText> prefixedEdit(const QString &before, const QString &after, int cursor,
                                      const QString &prefix)
{
    if (after.startsWith(prefix))
        return std::nullopt;
    // The edit replaced before[start, before.size() - tail) by
    // after[start, after.size() - tail). The text behind the cursor is
    // what the edit left untouched, unless the cursor says nothing.
    int tail = after.size() - cursor;
    if (tail < 0 || tail > before.size() || !before.endsWith(after.right(tail)))
        tail = commonSuffixLength(before, after, std::min(before.size(), after.size()));
    const int start = commonPrefixLength(before.left(before.size() - tail), after.left(after.size() - tail));
    const QString inserted = after.mid(start, after.size() - tail - start);
    // The same edit on the name behind the prefix of `before`.
    const int own = hasSlotPrefix(before) ? prefixLength : 0;
    const QString name = before.mid(own);
    const int from = std::max(start, own) - own;
    const int to = std::max(before.size() - tail, own) - own;
    return FieldText{prefix + name.left(from) + inserted + name.mid(to), prefix.size() + from + inserted.size()};
}

}  // namespace PresetEntries
