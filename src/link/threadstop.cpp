/*
 * Ties thread shutdown to the end of the application through both aboutToQuit and a post routine.
 * A stop can therefore run twice and must bear it; stopThread() does, returning at once for a
 * finished thread.
 */
#include "link/threadstop.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <vector>

namespace {

QMutex g_stopsMutex;
std::vector<std::function<void()>> g_stops;  // run in reverse order of registration

void runStops()
{
    std::vector<std::function<void()>> stops;
    {
        // Taken out under the lock but run without it, so a stop that registers another one does
        // not deadlock.
        QMutexLocker locker(&g_stopsMutex);
        stops.swap(g_stops);
    }
    for (auto it = stops.rbegin(); it != stops.rend(); ++it)
        (*it)();
}

}  // namespace

void stopThreadAtQuit(QObject *context, std::function<void()> stop)
{
    static bool routineAdded = false;
    {
        QMutexLocker locker(&g_stopsMutex);
        g_stops.push_back(stop);
        if (!routineAdded) {
            routineAdded = true;
            qAddPostRoutine(runStops);
        }
    }
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, context, stop, Qt::DirectConnection);
}

void stopThread(QThread *thread)
{
    if (!thread || !thread->isRunning())
        return;
    thread->quit();
    if (QThread::currentThread() != thread)
        thread->wait();
}
