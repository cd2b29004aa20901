#include "core/threadstop.h"

#include "core/threadhandover.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <memory>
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

namespace {

struct Handshake
{
    explicit Handshake(std::function<void()> s) : step(std::move(s)) {}
    std::function<void()> step;
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
};

// Runs step in object's thread and waits until it has run; false when the
// thread ends first without running it. Everything the thread reads of the
// hand-over is built while ThreadSanitizer does not record the writes
// (core/threadhandover.h): it reaches the thread through Qt's queue.
bool runInThreadAndWait(QObject *object, QThread *thread, const std::function<void()> &step)
{
    std::shared_ptr<Handshake> handshake;
    bool queued = false;
    {
        UnrecordedHandover building;
        handshake = std::make_shared<Handshake>(step);
        queued = QMetaObject::invokeMethod(object, [handshake] {
            handshake->step();
            std::lock_guard<std::mutex> lock(handshake->lock);
            handshake->done = true;
            handshake->changed.notify_all();
        }, Qt::QueuedConnection);
    }
    if (!queued)
        return false;
    std::unique_lock<std::mutex> lock(handshake->lock);
    // A loop that has quit already never runs the step: then the thread ends.
    while (!handshake->done) {
        if (handshake->changed.wait_for(lock, std::chrono::milliseconds(20)) == std::cv_status::timeout
            && !thread->isRunning())
            break;
    }
    return handshake->done;
}

}  // namespace

void stopAndJoin(QObject *object, QThread *thread, const std::function<void()> &inThread)
{
    if (!thread)
        return;
    QThread *here = QThread::currentThread();
    if (here == thread) {
        if (inThread)
            inThread();
        thread->quit();
        return;
    }
    if (thread->isRunning()) {
        runInThreadAndWait(object, thread, [inThread, object, here] {
            if (inThread)
                inThread();
            object->moveToThread(here);
        });
        thread->quit();
        thread->wait();
    }
    // A thread that never ran, or ended first, leaves the object without
    // affinity; it is pulled here so that its children are deleted safely.
    if (object->thread() != here)
        object->moveToThread(here);
}

void syncWithThreadOf(QObject *object)
{
    QThread *thread = object->thread();
    if (!thread || thread == QThread::currentThread() || !thread->isRunning())
        return;
    runInThreadAndWait(object, thread, [] {});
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
