/*
 * Takes project files in and out as bytes, with the state model reached only through AllData.
 * Reading runs from the cheapest test to the dearest: file status, emptiness, first byte, then the
 * body check, and the first failure ends it with a logged reason. A body that passes is handed
 * back to the caller, who gives it to load() as a separate step. Saving goes the other way:
 * opensAgain() puts the content through the same first-byte and body tests, and write(), which
 * itself refuses only empty content, replaces the file.
 */
#include "app/projectfile.h"

#include "app/applogging.h"
#include "core/alldata.h"
#include "core/regularfile.h"
#include "widgets/filedialogs.h"

#include <QSaveFile>

namespace ProjectFile {

namespace {

// `why` changes only the log line; the caller gets the error code with an empty body.
ReadResult failed(Error error, const QString &path, const char *why = nullptr)
{
    qCInfo(lcProjectFile) << "project not read:" << (why ? why : errorText(error)) << path;
    ReadResult result;
    result.error = error;
    return result;
}

Error errorOf(RegularFile::Status status)
{
    switch (status) {
    case RegularFile::Status::Ok: return Error::None;
    case RegularFile::Status::NotRegular: return Error::NotRegularFile;
    case RegularFile::Status::TooLarge: return Error::TooLarge;
    case RegularFile::Status::CannotOpen:
    case RegularFile::Status::ReadError:
    case RegularFile::Status::Changed: break;  // written to while it was read: not read
    }
    return Error::Unreadable;
}

} // namespace

ReadResult read(const QString &path)
{
    QByteArray bytes;
    const RegularFile::Status status = RegularFile::read(path, maxFileSize, bytes);
    const Error error = errorOf(status);
    // The status text keeps apart in the log what the error code merges: CannotOpen, ReadError and
    // Changed all become Unreadable.
    if (error != Error::None)
        return failed(error, path, RegularFile::statusText(status));
    // Must come before at(0), which needs at least one byte.
    if (bytes.isEmpty())
        return failed(Error::Empty, path);
    // Where char is signed, E1 reads as -31; the cast makes it 225.
    if (quint8(bytes.at(0)) != WireType::dumpStart)
        return failed(Error::WrongFirstByte, path);

    ReadResult result;
    // Offsets in the check count from here, so body byte 0 is file byte 1.
    result.body = bytes.mid(1);
    result.check = AllData::checkProjectBody(result.body);
    if (!result.check.valid()) {
        qCInfo(lcProjectFile) << "project not read:" << ProjectBodyCheck::verdictName(result.check.verdict)
                              << "at body byte" << result.check.offset << path;
        result.error = Error::BadBody;
        // The check stays for the caller, but the refused bytes do not.
        result.body.clear();
    }
    return result;
}

bool load(const QByteArray &body)
{
    return AllData::loadProjectBody(body);
}

bool opensAgain(const QByteArray &content, QVector<int> *nonFiniteOutputs)
{
    // Returns before the output list is touched, so the caller's vector keeps what it held.
    if (content.isEmpty() || quint8(content.at(0)) != WireType::dumpStart)
        return false;
    const ProjectBodyCheck check = AllData::checkProjectBody(content.mid(1));
    if (!check.valid())
        qCInfo(lcProjectFile) << "project not saved: it would not open again:"
                              << ProjectBodyCheck::verdictName(check.verdict) << "at body byte" << check.offset
                              << "outputs" << check.nonFiniteOutputs;
    if (nonFiniteOutputs)
        *nonFiniteOutputs = check.nonFiniteOutputs;
    return check.valid();
}

bool write(const QString &path, const QByteArray &content)
{
    if (content.isEmpty())
        return false;
    // Bytes go to a temporary file; the one at the path is replaced only by commit().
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
    return FileDialogs::withSuffix(path, QStringLiteral("em"));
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
