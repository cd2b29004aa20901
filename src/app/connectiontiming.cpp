/*
 * Supplies the watchdog periods, with a positive override taking the place of the normal value.
 */
#include "app/connectiontiming.h"

#include <atomic>

namespace ConnectionTiming {

namespace {
// Atomic, so the setter and the readers may run in different threads.
std::atomic<int> g_searchMs{0};
std::atomic<int> g_restartMs{0};
}

int searchWatchdogMs()
{
    const int ms = g_searchMs.load();
    return ms > 0 ? ms : defaultSearchWatchdogMs;
}

int restartWatchdogMs(int requestedMs)
{
    const int ms = g_restartMs.load();
    return ms > 0 ? ms : requestedMs;
}

void setWatchdogForTests(int searchMs, int restartMs)
{
    g_searchMs = searchMs;
    g_restartMs = restartMs;
}

}
