#pragma once

#include <functional>

class QObject;
class QThread;

// How the program's own threads (the controller's, the send stage's, the
// communication worker's, the firmware update's) end.

// Ends the thread that runs `object` and takes the object over: runs
// inThread (stop timers, release ports) in the object's thread, moves the
// object (and its children) into the calling thread, waits until that is
// done, then ends the thread's event loop and waits until it has finished.
// The hand-over waits on a std::mutex and condition variable, so what the
// thread did with the object is ordered before what the caller does next in
// a way ThreadSanitizer follows (it cannot see Qt's own QThread::wait).
// From inside the thread it runs inThread and only asks the loop to quit, as
// a thread cannot join itself. For a thread that is not running it moves
// the object; calling it again does no harm.
void stopAndJoin(QObject *object, QThread *thread, const std::function<void()> &inThread = {});

// Returns once `object`'s thread has handled everything queued to it before
// the call, through the same kind of hand-over: what that thread did so far
// is then ordered before what the caller does next, and the other way round.
// Does nothing in the object's own thread or when that thread is not running.
void syncWithThreadOf(QObject *object);

// Runs stop once when the application ends: on QCoreApplication::aboutToQuit,
// or, for programs that never enter the event loop (tests), when the
// application object is destroyed. Either way before static data goes, so no
// thread outlives the queues it works on. Stops run in reverse order of
// registration. The returned handle withdraws the stop (an object that goes
// before the application does).
int stopThreadAtQuit(QObject *context, std::function<void()> stop);
void cancelStopAtQuit(int handle);
