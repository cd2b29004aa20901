#pragma once

// Reading files the user picked: only regular files are read (a FIFO, a
// directory or a device never is, so nothing blocks or streams forever), and
// the size is checked before the first byte is read.

#include <QByteArray>
#include <QString>

namespace RegularFile {

enum class Status {
    Ok,
    CannotOpen,
    NotRegular,
    TooLarge,
    ReadError,
};

// The whole file, when it holds at most maxBytes bytes.
Status readAll(const QString &path, qint64 maxBytes, QByteArray &out);
// The first count bytes (fewer when the file is shorter), whatever its size.
Status readPrefix(const QString &path, qint64 count, QByteArray &out);

const char *statusText(Status status);

} // namespace RegularFile
