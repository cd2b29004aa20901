#include "core/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <climits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile {

namespace {

// A look at the path before anything opens it: opening a device can act on
// it (a serial adapter's lines change), so only a regular file is opened.
Status lookAt(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Status::CannotOpen;
    return info.isFile() ? Status::Ok : Status::NotRegular;
}

#ifdef Q_OS_UNIX
Status readOpened(int fd, qint64 maxBytes, QByteArray &out)
{
    // The open handle is looked at again: the path may have been replaced
    // by a FIFO or a larger file since the look.
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Status::ReadError;
    if (!S_ISREG(st.st_mode))
        return Status::NotRegular;
    if (st.st_size > maxBytes)
        return Status::TooLarge;
    // One byte more than allowed tells a file that grew since fstat.
    QByteArray buffer;
    buffer.resize(int(qMin<qint64>(st.st_size, maxBytes) + 1));
    qint64 got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status::ReadError;
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return Status::TooLarge;
    buffer.truncate(int(got));
    out = buffer;
    return Status::Ok;
}
#endif

} // namespace

Status read(const QString &path, qint64 maxBytes, QByteArray &out)
{
    out.clear();
    if (path.isEmpty() || maxBytes < 0)
        return Status::CannotOpen;
    maxBytes = qMin<qint64>(maxBytes, INT_MAX - 1);  // what one QByteArray holds
    const Status looked = lookAt(path);
    if (looked != Status::Ok)
        return looked;
#ifdef Q_OS_UNIX
    // Without blocking: a FIFO put in the file's place after the look would
    // otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Status::CannotOpen;
    const Status status = readOpened(fd, maxBytes, out);
    ::close(fd);
    if (status != Status::Ok)
        out.clear();
    return status;
#else
    if (QFileInfo(path).size() > maxBytes)
        return Status::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::CannotOpen;
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Status::ReadError;
    if (bytes.size() > maxBytes)
        return Status::TooLarge;
    out = bytes;
    return Status::Ok;
#endif
}

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::CannotOpen: return "cannot open";
    case Status::NotRegular: return "not a regular file";
    case Status::TooLarge: return "too large";
    case Status::ReadError: return "read error";
    }
    return "?";
}

} // namespace RegularFile
