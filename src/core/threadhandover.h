#pragma once

// Qt hands objects from one thread to another through its event queue: the
// copy of a queued argument, a functor posted to an object of another
// thread, the slot object of a connection made while the receiver's thread
// runs. The queue's locks are futexes inside Qt, which ThreadSanitizer
// cannot see, so the receiving thread's first read of such an object looks
// unordered against the writes that built it.
//
// UnrecordedHandover marks the building of such an object: while it lives,
// ThreadSanitizer does not record the calling thread's writes (they go to
// fresh memory that no other thread can reach yet). Reads, and everything
// any thread does with the object afterwards, are checked as ever. Outside
// ThreadSanitizer builds it does nothing.
class UnrecordedHandover
{
public:
    UnrecordedHandover();
    ~UnrecordedHandover();
    UnrecordedHandover(const UnrecordedHandover &) = delete;
    UnrecordedHandover &operator=(const UnrecordedHandover &) = delete;
};
