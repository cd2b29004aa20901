#include "core/threadstop.h"

#include <QCoreApplication>
#include <QThread>

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct PendingStop
{
    int handle;
    std::function<void()> stop;
};

std::mutex g_stopsLock;
std::vector<PendingStop> g_stops;  // in order of registration
int g_lastHandle = 0;

std::function<void()> takeStop(int handle)
{
    std::lock_guard<std::mutex> lock(g_stopsLock);
    for (auto it = g_stops.begin(); it != g_stops.end(); ++it) {
        if (it->handle == handle) {
            std::function<void()> stop = std::move(it->stop);
            g_stops.erase(it);
            return stop;
        }
    }
    return {};
}

void runStops()
{
    std::vector<PendingStop> stops;
    {
        std::lock_guard<std::mutex> lock(g_stopsLock);
        stops.swap(g_stops);
    }
    for (auto it = stops.rbegin(); it != stops.rend(); ++it)
        it->stop();
}

}  // namespace

void stopThread(QThread *thread)
{
    if (!thread || !thread->isRunning())
        return;
    thread->quit();
    if (QThread::currentThread() != thread)
        thread->wait();
}

int stopThreadAtQuit(QObject *context, std::function<void()> stop)
{
    static bool routineAdded = false;
    int handle = 0;
    {
        std::lock_guard<std::mutex> lock(g_stopsLock);
        handle = ++g_lastHandle;
        g_stops.push_back(PendingStop{handle, stop});
        if (!routineAdded) {
            routineAdded = true;
            qAddPostRoutine(runStops);
        }
    }
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // Taken out of the list when it runs, so that it runs once.
        QObject::connect(app, &QCoreApplication::aboutToQuit, context, [handle] {
            if (std::function<void()> pending = takeStop(handle))
                pending();
        }, Qt::DirectConnection);
    }
    return handle;
}

void cancelStopAtQuit(int handle)
{
    takeStop(handle);
}
