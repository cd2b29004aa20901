#pragma once

#include "core/projectbodycheck.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Reading and writing project files ("*.em": the full-state dump, the byte E1
// and the parameter sections). Reading only checks; load() puts the body into
// the state model.
namespace ProjectFile {

// Largest file read. The largest dump the model can write (every output in
// FIR mode 5 with 600 coefficients) is about 22 KB; the cap leaves room for
// files of later versions.
constexpr qint64 maxFileSize = 1024 * 1024;

enum class Error {
    None,
    NotRegularFile,  // a folder, FIFO or device; never read
    TooLarge,        // above maxFileSize, known before reading
    Unreadable,      // missing, could not be opened or read, or changed while read
    Empty,
    WrongFirstByte,  // not E1
    BadBody,         // refused by AllData::checkProjectBody
};

struct ReadResult
{
    Error error = Error::None;
    QByteArray body;         // the bytes after the first byte, for load()
    ProjectBodyCheck check;  // why the body was refused, for Error::BadBody

    bool ok() const { return error == Error::None; }
};

// Reads a regular file of at most maxFileSize bytes (core/regularfile) and
// checks it (AllData::checkProjectBody): a file whose structure is broken
// (a section cut, missing or repeated, counts beyond the model's) or that
// holds a coefficient that is no finite number is refused. Its values are
// taken as a dump from the device is taken, whatever the controls offer.
ReadResult read(const QString &path);

// Puts a body that read() accepted into the state model: the sections a load
// sends and the names (AllData::loadProjectBody). False, and nothing
// changed, for a body the check refuses.
bool load(const QByteArray &body);

// Whether a project of this content would open again (read() would take
// it). A save writes whatever the state model holds, as the device reported
// it; only a coefficient that is no finite number would give a file that
// never opens, and such a save is refused instead of shown as saved:
// `nonFiniteOutputs` (when given) gets every output (0 for output 1) whose
// table holds one, for the box to name.
bool opensAgain(const QByteArray &content, QVector<int> *nonFiniteOutputs = nullptr);

// Writes the content atomically: true only when every byte was written and
// the file committed; otherwise a file at the path keeps its old content.
// Empty content is refused.
bool write(const QString &path, const QByteArray &content);

// The path a project is saved to: ".em" added unless the chosen file name
// ends in it, in any case ("Venue v1.2" is saved as "Venue v1.2.em"), so
// that the open dialog's "*.em" filter shows it again.
QString withProjectSuffix(const QString &path);

// A short English description for the log.
const char *errorText(Error error);

}
