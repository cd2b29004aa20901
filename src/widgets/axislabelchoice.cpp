/*
 * Chooses which axis labels to draw so that no two come closer than a gap. It tries ever coarser
 * steps over the marks' ranks, keeping the multiples of the step, and returns the first choice
 * that fits; rank 0, the anchor, is a multiple of every step.
 */
#include "widgets/axislabelchoice.h"

#include <algorithm>
#include <cstdlib>

namespace AxisLabelChoice {

namespace {

bool runInto(const Mark &a, const Mark &b, double gap)
{
    // With a gap of 4, a mark ending at 20 runs into one starting at 23 but not into one starting
    // at 24.
    return a.start < b.end + gap && b.start < a.end + gap;
}

bool apart(const QVector<Mark> &marks, const QVector<int> &chosen, double gap)
{
    for (int i = 0; i < chosen.size(); ++i)
        for (int j = i + 1; j < chosen.size(); ++j)
            if (runInto(marks.at(chosen.at(i)), marks.at(chosen.at(j)), gap))
                return false;
    return true;
}

} // namespace

QVector<int> shown(const QVector<Mark> &marks, double gap)
{
    if (marks.isEmpty())
        return {};
    int farthest = 0;
    for (const Mark &m : marks)
        farthest = std::max(farthest, std::abs(m.rank));
    // Ranks -3 to 3 give -2, 0, 2 at step 2. At the last step, one past the farthest rank, only
    // rank 0 can remain.
    for (int n = 1; n <= farthest + 1; ++n) {
        QVector<int> chosen;
        for (int i = 0; i < marks.size(); ++i)
            if (marks.at(i).rank % n == 0)
                chosen.append(i);
        // The axis's ends, moved inside the widget, may go; the anchor stays.
        const auto endGoes = [&](int end, int neighbour) {
            return marks.at(end).rank != 0 && runInto(marks.at(end), marks.at(neighbour), gap);
        };
        if (chosen.size() >= 2 && chosen.first() == 0 && endGoes(chosen.first(), chosen.at(1)))
            chosen.removeFirst();
        if (chosen.size() >= 2 && chosen.last() == marks.size() - 1 && endGoes(chosen.last(), chosen.at(chosen.size() - 2)))
            chosen.removeLast();
        if (!chosen.isEmpty() && apart(marks, chosen, gap))
            return chosen;
    }
    // No anchor among the marks and no two apart: the one nearest it.
    const auto nearest = std::min_element(marks.begin(), marks.end(), [](const Mark &a, const Mark &b) {
        return std::abs(a.rank) < std::abs(b.rank);
    });
    return {int(nearest - marks.begin())};
}

} // namespace AxisLabelChoice
