#include "core/regularfile.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace RegularFile {

namespace {

// Reads at most limit bytes, or refuses a file longer than limit when whole.
Status readBounded(const QString &path, qint64 limit, bool whole, QByteArray &out)
{
    out.clear();
    if (path.isEmpty() || limit < 0)
        return Status::CannotOpen;
#ifdef Q_OS_UNIX
    // Open without blocking (a FIFO would wait for a writer), then look at
    // what was opened, so the check and the read concern the same file.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Status::CannotOpen;
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Status::ReadError;
    if (!S_ISREG(st.st_mode))
        return Status::NotRegular;
    if (whole && st.st_size > limit)
        return Status::TooLarge;
    // One byte more than allowed tells a file that grew since fstat.
    const qint64 wanted = whole ? qMin<qint64>(st.st_size, limit) + 1 : limit;
    QByteArray buffer;
    buffer.resize(int(qMin<qint64>(wanted, 64 * 1024 * 1024)));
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
    if (whole && got > limit)
        return Status::TooLarge;
    buffer.truncate(int(got));
    out = buffer;
    return Status::Ok;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return Status::CannotOpen;
    if (!info.isFile())
        return Status::NotRegular;
    if (whole && info.size() > limit)
        return Status::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::CannotOpen;
    const QByteArray bytes = file.read(whole ? limit + 1 : limit);
    if (file.error() != QFileDevice::NoError)
        return Status::ReadError;
    if (whole && bytes.size() > limit)
        return Status::TooLarge;
    out = bytes;
    return Status::Ok;
#endif
}

} // namespace

Status readAll(const QString &path, qint64 maxBytes, QByteArray &out)
{
    return readBounded(path, maxBytes, true, out);
}

Status readPrefix(const QString &path, qint64 count, QByteArray &out)
{
    return readBounded(path, count, false, out);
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
