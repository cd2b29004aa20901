#pragma once

// Reading files the user picked (project files, FIR parameter and coefficient
// files, firmware images): only regular files are read, opened without
// blocking (a FIFO, a folder or a device never is, so nothing waits for a
// writer or streams forever), and the size is checked against the caller's
// cap before the first byte is read.

#include <QByteArray>
#include <QString>

namespace RegularFile {

enum class Status {
    Ok,
    CannotOpen,  // missing, no permission, or an empty path
    NotRegular,  // a folder, FIFO, socket or device; never read
    TooLarge,    // above the cap
    ReadError,
};

// The whole file into out, when it holds at most maxBytes bytes; out is
// empty unless the status is Ok.
Status read(const QString &path, qint64 maxBytes, QByteArray &out);

const char *statusText(Status status);

} // namespace RegularFile
