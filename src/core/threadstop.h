#pragma once

#include <functional>

class QObject;
class QThread;

// How the program's own threads (the controller's, the send stage's, the
// communication worker's, the firmware update's) end.

// Ends the thread's event loop and waits until it has finished. Does nothing
// for a thread that is not running; from inside the thread it only asks it
// to quit, since a thread cannot join itself.
void stopThread(QThread *thread);

// Runs stop once when the application ends: on QCoreApplication::aboutToQuit,
// or, for programs that never enter the event loop (tests), when the
// application object is destroyed. Either way before static data goes, so no
// thread outlives the queues it works on. Stops run in reverse order of
// registration. The returned handle withdraws the stop (an object that goes
// before the application does).
int stopThreadAtQuit(QObject *context, std::function<void()> stop);
void cancelStopAtQuit(int handle);
