/*
 * Keeps requests and their merge keys in two parallel lists, so an insertion or removal in one is
 * matched at the same index in the other under m_lock. add() looks for a waiting request with the
 * same key, then appends, replaces in place or moves to the back. takeFirst() and
 * takeThroughClose() drain from the front, and the two clear functions hand back only the reports
 * they dropped.
 */
#include "link/sendqueue.h"

namespace {

bool sameDestination(const SendMesStr &a, const SendMesStr &b)
{
    return a.portType == b.portType && a.ip == b.ip;
}

}  // namespace

SendQueue::Placement SendQueue::add(const SendMesStr &request, const QByteArray &key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The search starts just behind the last close: with a close at index 2 it starts at 3, and
    // with none (-1) at 0.
    const int waiting = key.isEmpty() ? -1 : int(m_keys.indexOf(key, lastCloseLocked() + 1));
    if (waiting < 0) {
        m_requests.append(request);
        m_keys.append(key);
        return Placement::Appended;
    }
    bool anythingBehind = false;
    for (int i = waiting + 1; i < m_requests.size() && !anythingBehind; ++i)
        anythingBehind = !m_requests.at(i).isReportRequest() && sameDestination(m_requests.at(i), request);
    if (!anythingBehind) {
        // The key at this index equals the new one, so m_keys needs no change.
        m_requests[waiting] = request;
        return Placement::MergedInPlace;
    }
    m_requests.removeAt(waiting);
    m_keys.removeAt(waiting);
    // The reports that waited for the superseded request wait for this one.
    QList<SendMesStr> reports;
    // The first removal shifted the list, so waiting is now the index of what stood right behind.
    // After a takeAt the next element slides into i, so i only advances when nothing was taken.
    for (int i = waiting; i < m_requests.size();) {
        if (m_requests.at(i).isReportRequest() && sameDestination(m_requests.at(i), request)) {
            reports << m_requests.takeAt(i);
            m_keys.removeAt(i);
        } else {
            ++i;
        }
    }
    m_requests.append(request);
    m_keys.append(key);
    for (const SendMesStr &report : reports) {
        m_requests.append(report);
        m_keys.append(QByteArray());
    }
    return Placement::MovedToBack;
}

// Call with m_lock held: std::mutex is not recursive, so this must not lock again.
int SendQueue::lastCloseLocked() const
{
    for (int i = int(m_requests.size()) - 1; i >= 0; --i)
        if (m_requests.at(i).closesLink)
            return i;
    return -1;
}

QList<SendMesStr> SendQueue::takeThroughClose(bool *closes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    *closes = false;
    for (int i = 0; i < m_requests.size(); ++i) {
        if (!m_requests.at(i).closesLink)
            continue;
        *closes = true;
        const QList<SendMesStr> before = m_requests.mid(0, i);
        // The close itself is removed but not returned; only *closes tells of it. From A, B,
        // close, C the caller gets A and B, and C stays queued.
        m_requests.erase(m_requests.begin(), m_requests.begin() + i + 1);
        m_keys.erase(m_keys.begin(), m_keys.begin() + i + 1);
        return before;
    }
    return QList<SendMesStr>();
}

SendMesStr SendQueue::takeFirst()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_requests.isEmpty() || m_requests.first().closesLink)
        return SendMesStr();
    m_keys.removeFirst();
    return m_requests.takeFirst();
}

QList<SendMesStr> SendQueue::takeAll()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const QList<SendMesStr> all = m_requests;
    m_requests.clear();
    m_keys.clear();
    return all;
}

QList<SendMesStr> SendQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    QList<SendMesStr> reports;
    for (const SendMesStr &request : qAsConst(m_requests))
        if (request.isReportRequest())
            reports << request;
    m_requests.clear();
    m_keys.clear();
    return reports;
}

QList<SendMesStr> SendQueue::clearFor(const QString &portType, const QString &ip)
{
    std::lock_guard<std::mutex> lock(m_lock);
    QList<SendMesStr> reports;
    for (int i = 0; i < m_requests.size();) {
        if (m_requests.at(i).portType == portType && m_requests.at(i).ip == ip) {
            if (m_requests.at(i).isReportRequest())
                reports << m_requests.at(i);
            m_requests.removeAt(i);
            m_keys.removeAt(i);
        } else {
            ++i;
        }
    }
    return reports;
}

QList<SendMesStr> SendQueue::requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

int SendQueue::size() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return int(m_requests.size());
}
