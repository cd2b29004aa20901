#pragma once

#include <functional>

class QObject;
class QThread;

// Runs stop once when the application ends: on QCoreApplication::aboutToQuit,
// or, for programs that never enter the event loop (tests), when the
// application object is destroyed. Either way before static data goes, so
// no thread outlives the queues it works on.
void stopThreadAtQuit(QObject *context, std::function<void()> stop);

// Ends the thread's event loop and waits until it has finished. Does nothing
// for a thread that is not running; from inside the thread it only asks it
// to quit.
void stopThread(QThread *thread);
