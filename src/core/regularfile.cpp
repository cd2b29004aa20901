#include "core/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <mutex>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile {

namespace {

std::mutex hookLock;
ReadHook readHook;

ReadHook currentHook()
{
    std::lock_guard<std::mutex> lock(hookLock);
    return readHook;
}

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
Stamp stampFrom(const struct stat &st)
{
    Stamp stamp;
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
    return stamp;
}

Status readOpened(int fd, qint64 maxBytes, QByteArray &out, Stamp &stamp)
{
    // The open handle is looked at again: the path may have been replaced
    // by a FIFO or a larger file since the look.
    struct stat before {};
    if (::fstat(fd, &before) != 0)
        return Status::ReadError;
    if (!S_ISREG(before.st_mode))
        return Status::NotRegular;
    if (before.st_size > maxBytes)
        return Status::TooLarge;

    // To the end, not to the size fstat gave: that may be 0 (a file of the
    // kernel's) or already old. One byte more than the cap tells a file
    // that grew beyond it.
    const ReadHook hook = currentHook();
    const qint64 limit = maxBytes + 1;
    constexpr qint64 chunk = 64 * 1024;
    QByteArray buffer;
    buffer.resize(int(qMin<qint64>(limit, qMax<qint64>(before.st_size + 1, chunk))));
    qint64 got = 0;
    while (got < limit) {
        if (got == buffer.size())
            buffer.resize(int(qMin<qint64>(limit, got + qMax<qint64>(got, chunk))));
        const ssize_t n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Status::ReadError;
        got += n;
        if (hook)
            hook(got, n == 0);
        if (n == 0)
            break;
    }
    if (got > maxBytes)
        return Status::TooLarge;

    // A writer busy while the file was read: its size or time moved between
    // the looks before and after, or what was read is not what it said it
    // held.
    struct stat after {};
    if (::fstat(fd, &after) != 0)
        return Status::ReadError;
    if (stampFrom(before) != stampFrom(after) || (before.st_size != 0 && got != before.st_size))
        return Status::Changed;
    buffer.truncate(int(got));
    out = buffer;
    stamp = stampFrom(after);
    return Status::Ok;
}
#else
Stamp stampFrom(const QFileInfo &info)
{
    Stamp stamp;
    if (!info.exists())
        return stamp;
    stamp.size = info.size();
    stamp.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
    return stamp;
}
#endif

Status readFile(const QString &path, qint64 maxBytes, QByteArray &out, Stamp &stamp);

} // namespace

Status read(const QString &path, qint64 maxBytes, QByteArray &out, Stamp *stamp)
{
    out.clear();
    Stamp readStamp;
    const Status status = readFile(path, maxBytes, out, readStamp);
    if (stamp)
        *stamp = status == Status::Ok ? readStamp : Stamp();
    return status;
}

Stamp stampOf(const QString &path)
{
    if (path.isEmpty())
        return Stamp();
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return Stamp();
    return stampFrom(st);
#else
    return stampFrom(QFileInfo(path));
#endif
}

namespace {

Status readFile(const QString &path, qint64 maxBytes, QByteArray &out, Stamp &stamp)
{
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
    const Status status = readOpened(fd, maxBytes, out, stamp);
    ::close(fd);
    if (status != Status::Ok)
        out.clear();
    return status;
#else
    const QFileInfo before(path);
    if (before.size() > maxBytes)
        return Status::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::CannotOpen;
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return Status::ReadError;
    if (bytes.size() > maxBytes)
        return Status::TooLarge;
    const QFileInfo after(path);
    if (after.size() != before.size() || after.lastModified() != before.lastModified()
        || (before.size() != 0 && bytes.size() != before.size()))
        return Status::Changed;
    out = bytes;
    stamp = stampFrom(after);
    return Status::Ok;
#endif
}

} // namespace

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::CannotOpen: return "cannot open";
    case Status::NotRegular: return "not a regular file";
    case Status::TooLarge: return "too large";
    case Status::ReadError: return "read error";
    case Status::Changed: return "changed while it was read";
    }
    return "?";
}

void setReadHookForTests(ReadHook hook)
{
    std::lock_guard<std::mutex> lock(hookLock);
    readHook = std::move(hook);
}

} // namespace RegularFile
