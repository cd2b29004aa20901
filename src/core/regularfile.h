#pragma once

// Reading files the user picked (project files, FIR parameter and coefficient
// files, firmware images): only regular files are read, opened without
// blocking (a FIFO, a folder or a device never is, so nothing waits for a
// writer or streams forever), and the size is checked against the caller's
// cap before the first byte is read. The file is read to its end, whatever
// its size said (a file of the kernel's says 0): a file above the cap is
// refused, and one that changed while it was read (still being copied, say)
// is refused too, never handed on cut short.

#include <QByteArray>
#include <QString>

#include <functional>

namespace RegularFile {

enum class Status {
    Ok,
    CannotOpen,  // missing, no permission, or an empty path
    NotRegular,  // a folder, FIFO, socket or device; never read
    TooLarge,    // above the cap
    ReadError,
    Changed,     // its size or modification time changed while it was read
};

// The whole file into out, when it holds at most maxBytes bytes; out is
// empty unless the status is Ok.
Status read(const QString &path, qint64 maxBytes, QByteArray &out);

const char *statusText(Status status);

// Test seam, not for users: called after each read of an open file with the
// bytes read so far and whether that read found the end, so that a test can
// change the file between two reads as another program would. Set it while
// no file is being read; an empty function removes it.
using ReadHook = std::function<void(qint64 got, bool atEnd)>;
void setReadHookForTests(ReadHook hook);

} // namespace RegularFile
