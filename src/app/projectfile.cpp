#include "app/projectfile.h"

#include "app/applogging.h"
#include "core/alldata.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ProjectFile {

namespace {

ReadResult failed(Error error, const QString &path)
{
    qCInfo(lcProjectFile) << "project not read:" << errorText(error) << path;
    ReadResult result;
    result.error = error;
    return result;
}

#ifdef Q_OS_UNIX
// Opens without blocking, so that a FIFO put in the file's place after the
// look at the path cannot stall the window, and checks the open handle again.
Error openChecked(const QString &path, QFile &file)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Error::Unreadable;
    struct stat st;
    Error error = Error::None;
    if (fstat(fd, &st) != 0)
        error = Error::Unreadable;
    else if (!S_ISREG(st.st_mode))
        error = Error::NotRegularFile;
    else if (st.st_size > maxFileSize)
        error = Error::TooLarge;
    else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        error = Error::Unreadable;
    if (error != Error::None)
        ::close(fd);
    return error;
}
#else
Error openChecked(const QString &path, QFile &file)
{
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? Error::None : Error::Unreadable;
}
#endif

} // namespace

ReadResult read(const QString &path)
{
    // Folders, FIFOs and devices are refused before anything opens them.
    const QFileInfo info(path);
    if (!info.isFile())
        return failed(Error::NotRegularFile, path);
    if (info.size() > maxFileSize)
        return failed(Error::TooLarge, path);

    QFile file;
    const Error opened = openChecked(path, file);
    if (opened != Error::None)
        return failed(opened, path);
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failed(Error::Unreadable, path);
    if (bytes.size() > maxFileSize)
        return failed(Error::TooLarge, path);  // it grew after the look
    if (bytes.isEmpty())
        return failed(Error::Empty, path);
    if (quint8(bytes.at(0)) != WireType::dumpStart)
        return failed(Error::WrongFirstByte, path);

    ReadResult result;
    result.body = bytes.mid(1);
    result.check = AllData::checkProjectBody(result.body);
    if (!result.check.valid()) {
        qCInfo(lcProjectFile) << "project not read:" << ProjectBodyCheck::verdictName(result.check.verdict)
                              << "at body byte" << result.check.offset << path;
        result.error = Error::BadBody;
        result.body.clear();
    }
    return result;
}

bool load(const QByteArray &body)
{
    return AllData::loadProjectBody(body);
}

bool opensAgain(const QByteArray &content)
{
    if (content.isEmpty() || quint8(content.at(0)) != WireType::dumpStart)
        return false;
    const ProjectBodyCheck check = AllData::checkProjectBody(content.mid(1));
    if (!check.valid())
        qCInfo(lcProjectFile) << "project not saved: it would not open again:"
                              << ProjectBodyCheck::verdictName(check.verdict) << "at body byte" << check.offset;
    return check.valid();
}

bool write(const QString &path, const QByteArray &content)
{
    if (content.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCInfo(lcProjectFile) << "project not saved:" << file.errorString() << path;
        return false;
    }
    // A write error that only shows when the buffer is flushed must not let
    // commit() put a short file in place of the old one.
    if (file.write(content) != content.size() || !file.flush()) {
        qCInfo(lcProjectFile) << "project not saved:" << file.errorString() << path;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCInfo(lcProjectFile) << "project not saved:" << file.errorString() << path;
        return false;
    }
    return true;
}

QString withProjectSuffix(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return path;
    return path.endsWith(QLatin1Char('.')) ? path + QStringLiteral("em") : path + QStringLiteral(".em");
}

const char *errorText(Error error)
{
    switch (error) {
    case Error::None: return "no error";
    case Error::NotRegularFile: return "not a regular file";
    case Error::TooLarge: return "too large";
    case Error::Unreadable: return "unreadable";
    case Error::Empty: return "empty";
    case Error::WrongFirstByte: return "first byte is not E1";
    case Error::BadBody: return "body refused";
    }
    return "?";
}

}
