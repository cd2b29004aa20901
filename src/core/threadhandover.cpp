/*
 * Detects ThreadSanitizer by either of two compiler checks and then brackets the object's lifetime
 * with its annotation calls; otherwise both members are empty.
 */
#include "core/threadhandover.h"

#if defined(__SANITIZE_THREAD__)
#define DSP_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DSP_THREAD_SANITIZER 1
#endif
#endif

#ifdef DSP_THREAD_SANITIZER
extern "C" void AnnotateIgnoreWritesBegin(const char *file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char *file, int line);

// The annotations act on the calling thread, so one thread must both construct and destroy the
// object.
UnrecordedHandover::UnrecordedHandover()
{
    AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
}

UnrecordedHandover::~UnrecordedHandover()
{
    AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
}
#else
UnrecordedHandover::UnrecordedHandover() = default;
UnrecordedHandover::~UnrecordedHandover() = default;
#endif
