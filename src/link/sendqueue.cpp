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
    const int waiting = key.isEmpty() ? -1 : int(m_keys.indexOf(key));
    if (waiting >= 0) {
        bool anythingBehind = false;
        for (int i = waiting + 1; i < m_requests.size() && !anythingBehind; ++i)
            anythingBehind = sameDestination(m_requests.at(i), request);
        if (!anythingBehind) {
            m_requests[waiting] = request;
            return Placement::MergedInPlace;
        }
        m_requests.removeAt(waiting);
        m_keys.removeAt(waiting);
    }
    m_requests.append(request);
    m_keys.append(key);
    return waiting >= 0 ? Placement::MovedToBack : Placement::Appended;
}

SendMesStr SendQueue::takeFirst()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_requests.isEmpty())
        return SendMesStr();
    m_keys.removeFirst();
    return m_requests.takeFirst();
}

void SendQueue::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.clear();
    m_keys.clear();
}

void SendQueue::clearFor(const QString &portType, const QString &ip)
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (int i = m_requests.size() - 1; i >= 0; --i) {
        if (m_requests.at(i).portType == portType && m_requests.at(i).ip == ip) {
            m_requests.removeAt(i);
            m_keys.removeAt(i);
        }
    }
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
