#pragma once

#include "core/alldata.h"
#include "widgets/messageboxes.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>

namespace DialogTest {

// A working directory of its own for one test function, holding the
// settings file "./translations/user.ini"; the previous directory comes back
// when it ends.
class SettingsDir
{
public:
    SettingsDir() : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(m_dir.path());
        QDir().mkpath(QStringLiteral("translations"));
    }
    ~SettingsDir() { QDir::setCurrent(m_previous); }

    bool isValid() const { return m_dir.isValid(); }

    // Writes the file as a user or an earlier version left it.
    void write(const QString &key, const QString &value)
    {
        QSettings settings(m_dir.filePath(QStringLiteral("translations/user.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("config/") + key, value);
    }

    // The value the file holds, read from a copy (QSettings caches the file
    // it opened, and the test asks what is on the disk).
    QString read(const QString &key) const
    {
        const QString copy = m_dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini"));
        if (!QFile::copy(m_dir.filePath(QStringLiteral("translations/user.ini")), copy))
            return QString();
        QString value;
        {
            QSettings settings(copy, QSettings::IniFormat);
            settings.setIniCodec("UTF-8");
            value = settings.value(QStringLiteral("config/") + key).toString();
        }
        QFile::remove(copy);
        return value;
    }

    QByteArray contents() const
    {
        QFile file(m_dir.filePath(QStringLiteral("translations/user.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The settings folder becomes a plain file: every write fails. The
    // file's former contents are kept for restoreFolder.
    void makeUnwritable()
    {
        m_kept = contents();
        QDir(m_dir.filePath(QStringLiteral("translations"))).removeRecursively();
        QFile blocker(m_dir.filePath(QStringLiteral("translations")));
        blocker.open(QIODevice::WriteOnly);
    }

    void restoreFolder()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("translations")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("translations")));
        QFile file(m_dir.filePath(QStringLiteral("translations/user.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(m_kept);
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QByteArray m_kept;
};

// Answers every message box with OK and writes it into a shared log, where
// the tests also note signals, so that their order can be compared.
class EventLog
{
public:
    EventLog()
    {
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &request) {
            boxes.append(request);
            entries.append(QStringLiteral("box:") + request.text);
            return QMessageBox::Ok;
        });
    }
    ~EventLog() { MessageBoxes::setHookForTests({}); }
    EventLog(const EventLog &) = delete;
    EventLog &operator=(const EventLog &) = delete;

    void note(const QString &entry) { entries.append(entry); }

    QStringList entries;
    QList<MessageBoxes::Request> boxes;
};

// Notes "hidden" in the log each time the watched window hides, with the
// detail the function gives. Owned by the window.
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget *window, EventLog &log, std::function<QString()> detail = {})
        : QObject(window), m_log(log), m_detail(std::move(detail))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_log.note(QStringLiteral("hidden") + (m_detail ? m_detail() : QString()));
        return false;
    }

private:
    EventLog &m_log;
    std::function<QString()> m_detail;
};

}  // namespace DialogTest
