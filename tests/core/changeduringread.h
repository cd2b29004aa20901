#pragma once

// A file changed as another program would change it while RegularFile::read
// reads it (through the reader's test seam): the change runs once, in the
// reading thread, and the seam is removed with the object.

#include "core/regularfile.h"

#include <QFile>
#include <QString>

#include <atomic>
#include <functional>

class ChangeDuringRead
{
public:
    using Change = std::function<bool(const QString &path)>;

    // atEnd: the change comes right after the read that found the end
    // (the whole file was read, the size is checked afterwards); otherwise
    // right after the first read, before the next.
    ChangeDuringRead(const QString &path, Change change, bool atEnd = false)
    {
        RegularFile::setReadHookForTests([this, path, change, atEnd](qint64, bool end) {
            if (end != atEnd || m_done.exchange(true))
                return;
            m_changed = change(path);
        });
    }
    ~ChangeDuringRead() { RegularFile::setReadHookForTests({}); }
    ChangeDuringRead(const ChangeDuringRead &) = delete;
    ChangeDuringRead &operator=(const ChangeDuringRead &) = delete;

    bool done() const { return m_done; }
    bool changed() const { return m_changed; }

    static Change appending(const QByteArray &bytes)
    {
        return [bytes](const QString &path) {
            QFile f(path);
            return f.open(QIODevice::Append) && f.write(bytes) == bytes.size();
        };
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_changed{false};
};
