/*
 * Keeps the link dialog's button choice consistent and converts link groups between bytes and
 * member lists. LinkGrid numbers a triangle of buttons in which column h offers channel h itself
 * and the channels after it. LinkSelection stores one button id per channel and derives the
 * checked flags from those ids; load() must fill it before click() does anything. LinkGroupTable
 * works on flat channel indexes, where a group's number is its head's flat index plus 1 and 0
 * means single.
 */
#include "dialogs/linkselection.h"

#include "core/alldata.h"
#include "core/globalaccess.h"
#include "core/modelchannels.h"

#include <algorithm>

namespace LinkGrid {

// With four channels the columns start at 0, 4, 7 and 9, and head 4 gives 10, the end of the grid.
int offsetOf(const Direction &dir, int head)
{
    // Column h holds n - h buttons.
    int offset = 0;
    for (int h = 0; h < head; ++h)
        offset += dir.channels - h;
    return offset;
}

int buttonId(const Direction &dir, int head, int channel)
{
    // A channel can only join a head at or before it, so the pair (2, 1) has no button. With four
    // channels the pair (1, 3) is 4 + 2 = 6.
    if (head < 0 || channel < head || channel >= dir.channels)
        return -1;
    return offsetOf(dir, head) + (channel - head);
}

int ownId(const Direction &dir, int channel)
{
    return buttonId(dir, channel, channel);
}

int headOf(const Direction &dir, int id)
{
    if (id < 0 || id >= dir.buttonCount)
        return -1;
    int head = 0;
    // Finds the last column starting at or before the id: with four channels, 6 lies between 4 and
    // 7, so its head is 1 and channelOf gives 1 + 2 = 3.
    while (id >= offsetOf(dir, head + 1))
        ++head;
    return head;
}

int channelOf(const Direction &dir, int id)
{
    const int head = headOf(dir, id);
    return head < 0 ? -1 : head + (id - offsetOf(dir, head));
}

}  // namespace LinkGrid

using namespace LinkGrid;

bool LinkSelection::isFilled() const
{
    return m_selection.size() == m_dir.channels && m_checked.size() == m_dir.buttonCount;
}

void LinkSelection::clear()
{
    m_selection.clear();
    m_checked.clear();
}

bool LinkSelection::click(int id)
{
    const int n = m_dir.channels;
    const int h = headOf(m_dir, id);
    const int c = channelOf(m_dir, id);
    // Before the first load there is nothing to work on.
    if (h < 0 || !isFilled() || m_checked.at(id))
        return false;

    if (h == 0) {
        m_checked[id] = true;
        if (c > 0) {
            // The channel gives up its own button, so it no longer counts as a head in the passes
            // below.
            m_checked[ownId(m_dir, c)] = false;
            m_selection[keyLetter(c)] = id;
        }
    } else if (h < n - 1) {
        // A checked own button means h is single or heads a group, so c may join it.
        if (m_checked.at(ownId(m_dir, h))) {
            m_checked[id] = true;
            m_selection[keyLetter(c)] = id;
        } else if (id != ownId(m_dir, h)) {
            return false;  // h is a member of another group: its column takes no members
        } else {
            m_checked[id] = true;
            m_selection[keyLetter(h)] = id;
        }
    } else {
        m_checked[id] = true;
        m_selection[keyLetter(c)] = id;
    }

    // A head that no channel selects any more (it joined another group)...
    const QList<int> chosen = m_selection.values();
    // Heads 1 to n - 2 are enough: channel 0 cannot join another head, and the last channel has no
    // members.
    for (int head = 1; head <= n - 2; ++head)
        if (!chosen.contains(ownId(m_dir, head)))
            m_checked[ownId(m_dir, head)] = false;
    // ...releases its former members: they become single.
    for (int head = 1; head <= n - 2; ++head) {
        // This pass needs the old member flags, so rebuildFlags must come after it. With four
        // channels and 1 and 2 linked (ids 4 and 5), clicking id 1 moves channel 1 to head 0; flag
        // 5 is still set, which sends channel 2 back to its own id 7.
        if (m_checked.at(ownId(m_dir, head)))
            continue;
        for (int member = head + 1; member < n; ++member)
            if (m_checked.at(buttonId(m_dir, head, member)))
                m_selection[keyLetter(member)] = ownId(m_dir, member);
    }
    rebuildFlags();
    return true;
}

void LinkSelection::load(const quint8 *groupBytes)
{
    for (int c = 0; c < m_dir.channels; ++c) {
        const int g = groupBytes[c];
        const QChar key = keyLetter(c);
        // With firstFlat 4 the groups start at 5, so byte 6 on channel 2 means head 1. A number
        // outside the range for this channel keeps its earlier selection, or makes it single when
        // there is none.
        const int firstGroup = m_dir.firstFlat + 1;
        if (g == 0)
            m_selection[key] = ownId(m_dir, c);
        else if (g >= firstGroup && g <= firstGroup + c)
            m_selection[key] = buttonId(m_dir, g - firstGroup, c);
        else if (!m_selection.contains(key))
            m_selection[key] = ownId(m_dir, c);
    }
    rebuildFlags();
}

void LinkSelection::rebuildFlags()
{
    // Starting from all false drops the flags of buttons that no channel selects any more.
    m_checked = QVector<bool>(m_dir.buttonCount, false);
    for (int id : m_selection)
        if (id >= 0 && id < m_dir.buttonCount)
            m_checked[id] = true;
}

namespace LinkGroupTable {

namespace {
constexpr int channelCount = 12;
}

LinkGroupBytes bytesFromLists(const QList<TypeNumCH> *lists, int listCount)
{
    LinkGroupBytes bytes{};
    // Group g is read from lists[g - 1]. A channel found in two lists keeps the higher group
    // number, because the later list overwrites the byte.
    for (int g = 1; g <= qMin(listCount, channelCount); ++g) {
        const QList<TypeNumCH> &list = lists[g - 1];
        if (list.size() < 2)
            continue;
        for (const TypeNumCH &member : list) {
            const int flat = typeNumToChannel(member);
            if (flat >= 0 && flat < channelCount)
                bytes[size_t(flat)] = quint8(g);
        }
    }
    return bytes;
}

LinkGroupBytes shownForModel(const LinkGroupBytes &bytes, int outputs)
{
    LinkGroupBytes shown = bytes;
    // When hasChannel gives no answer the byte is kept; only a definite no clears it.
    for (int flat = 0; flat < channelCount; ++flat)
        if (!ModelChannels::hasChannel(outputs, flat).value_or(true))
            shown[size_t(flat)] = 0;
    return shown;
}

void normalize(const Direction &dir, const QVector<QList<int>> &members, LinkGroupBytes &bytes)
{
    for (int c = 0; c < dir.channels; ++c)
        bytes[size_t(dir.firstFlat + c)] = 0;
    for (const QList<int> &list : members) {
        if (list.size() < 2)
            continue;
        // The lowest position names the group whatever the list order: with firstFlat 4, positions
        // 3 and 1 give 4 + 1 + 1 = 6, written to bytes 7 and 5.
        const int group = dir.firstFlat + *std::min_element(list.begin(), list.end()) + 1;
        for (int position : list)
            bytes[size_t(dir.firstFlat + position)] = quint8(group);
    }
}

void write(const Direction &dir, const QVector<QList<int>> &members)
{
    GlobalAccess::editLinks([&dir, &members](GlobalAccess::LinkTables &links) {
        // All bytes are cleared before any group is written: a head also sets bytes of later
        // channels, which clearing inside the next loop would erase.
        for (int c = 0; c < dir.channels; ++c)
            links.groupByte(dir.firstFlat + c) = 0;
        for (int head = 0; head < dir.channels; ++head) {
            QList<TypeNumCH> &list = links.list(dir.firstFlat + head);
            list.clear();
            QList<int> sorted = head < members.size() ? members.at(head) : QList<int>();
            std::sort(sorted.begin(), sorted.end());
            if (sorted.size() < 2)
                continue;
            for (int position : sorted) {
                const int flat = dir.firstFlat + position;
                list << channelToTypeNum(flat);
                // The number follows the list's index, not its smallest member as in normalize, so
                // a group must be filed under its head.
                links.groupByte(flat) = quint8(dir.firstFlat + head + 1);
            }
        }
    });
}

void clearAll()
{
    // Covers both directions, lists and bytes together, in one edit.
    GlobalAccess::editLinks([](GlobalAccess::LinkTables &links) {
        for (int i = 0; i < channelCount; ++i) {
            links.list(i).clear();
            links.groupByte(i) = 0;
        }
    });
}

}  // namespace LinkGroupTable
