/*
 * Draws tickets from one atomic counter shared by all threads, without a mutex.
 */
#include "core/reporttickets.h"

#include <atomic>
#include <limits>

namespace ReportTickets {

quint32 next()
{
    static std::atomic<quint32> last{0};
    constexpr quint32 largest = quint32(std::numeric_limits<qint32>::max());
    quint32 ticket = last.load();
    quint32 following = 0;
    do {
        // A lost exchange reloads ticket, so this is computed again; 2147483647 gives 1.
        following = ticket >= largest ? 1 : ticket + 1;
    } while (!last.compare_exchange_weak(ticket, following));
    return following;
}

}  // namespace ReportTickets
