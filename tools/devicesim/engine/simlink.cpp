/*
 * Cuts a send's bytes into consecutive pieces at random points, for the links to put out one by
 * one.
 */
#include "devicesim/engine/simlink.h"

#include <QRandomGenerator>

#include <algorithm>

QList<QByteArray> SimLink::pieces(const QByteArray &bytes) const
{
    if (!m_split || !m_random || bytes.size() < 2)
        return {bytes};
    // At most size - 1 distinct cuts exist; asking for more would keep the loop below from ending.
    const int cuts = std::min(int(m_random->bounded(1, 4)), int(bytes.size()) - 1);
    QList<int> at;
    while (at.size() < cuts) {
        const int cut = int(m_random->bounded(1, int(bytes.size())));
        if (!at.contains(cut))
            at << cut;
    }
    std::sort(at.begin(), at.end());
    QList<QByteArray> out;
    int from = 0;
    for (int cut : at) {
        out << bytes.mid(from, cut - from);
        from = cut;
    }
    out << bytes.mid(from);
    return out;
}
