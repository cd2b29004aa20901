#pragma once

// Reading files the user picked (project files, FIR parameter and coefficient
// files, firmware images): only regular files are read, opened without
// blocking (a FIFO, a folder or a device never is, so nothing waits for a
// writer or streams forever), and the size is checked against the caller's
// cap before the first byte is read. The file is read to its end, whatever
// its size said (a file of the kernel's says 0): a file above the cap is
// refused.
//
// What the check of a file being written does, and no more: the open file's
// size and modification time are looked at before the first read and after
// the last, and a file whose size or time moved in between, or that gave
// other than the bytes its size said, is refused (Changed). A writer busy
// during those moments of the read is caught; one that pauses across them
// (a copy that writes a block now and then) is not, and no reader can know
// that a writer will write again. A caller that acts on the bytes for long
// (the firmware update sends its image for seconds) looks at the file again
// with stampOf before it commits to them.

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

// A file's size and modification time, as a reader looks at it.
struct Stamp
{
    qint64 size = -1;       // -1: no file could be looked at
    qint64 modifiedNs = 0;  // since the epoch

    bool operator==(const Stamp &other) const { return size == other.size && modifiedNs == other.modifiedNs; }
    bool operator!=(const Stamp &other) const { return !(*this == other); }
};

// The whole file into out, when it holds at most maxBytes bytes; out is
// empty unless the status is Ok. `stamp` (when given) gets the file's size
// and time as they stood when it was read.
Status read(const QString &path, qint64 maxBytes, QByteArray &out, Stamp *stamp = nullptr);

// The size and time of the file at the path now (size -1 when there is none
// or it cannot be looked at); equal to read()'s stamp while nothing wrote it.
Stamp stampOf(const QString &path);

const char *statusText(Status status);

// Test seam, not for users: called after each read of an open file with the
// bytes read so far and whether that read found the end, so that a test can
// change the file between two reads as another program would. Set it while
// no file is being read; an empty function removes it.
using ReadHook = std::function<void(qint64 got, bool atEnd)>;
void setReadHookForTests(ReadHook hook);

} // namespace RegularFile
