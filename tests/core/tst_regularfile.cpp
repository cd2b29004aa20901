// The one reader of files the user picks (project files, FIR parameter and
// coefficient files, firmware images): regular files only, opened without
// blocking, the caller's cap checked before the first byte is read, read to
// the end, and refused when the file changes while it is read.

#include "core/regularfile.h"

#include "core/changeduringread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(RegularFile::Status)

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(ChangeDuringRead::Change)

class TestRegularFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void regularFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<RegularFile::Status>("status");
        QTest::newRow("at the cap") << QByteArray("0123456789") << qint64(10) << RegularFile::Status::Ok;
        QTest::newRow("below the cap") << QByteArray("0123") << qint64(1 << 20) << RegularFile::Status::Ok;
        QTest::newRow("one byte above the cap") << QByteArray("0123456789") << qint64(9)
                                                << RegularFile::Status::TooLarge;
        QTest::newRow("empty") << QByteArray() << qint64(10) << RegularFile::Status::Ok;
        QTest::newRow("empty, cap 0") << QByteArray() << qint64(0) << RegularFile::Status::Ok;
        QTest::newRow("a byte, cap 0") << QByteArray("x") << qint64(0) << RegularFile::Status::TooLarge;
        // More than one read's worth: every byte, in order.
        QTest::newRow("several reads") << pattern(300 * 1024 + 17) << qint64(1 << 20) << RegularFile::Status::Ok;
        QTest::newRow("several reads, a byte above the cap")
            << pattern(300 * 1024 + 17) << qint64(300 * 1024 + 16) << RegularFile::Status::TooLarge;
    }

    void regularFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, cap);
        QFETCH(RegularFile::Status, status);
        const QString file = m_dir.filePath(QStringLiteral("file-%1").arg(QTest::currentDataTag()));
        QVERIFY(writeFile(file, content));
        QByteArray out("left over");
        QCOMPARE(RegularFile::read(file, cap, out), status);
        QCOMPARE(out, status == RegularFile::Status::Ok ? content : QByteArray());

        // Through a symbolic link the target counts.
        const QString link = file + QStringLiteral(".link");
        QVERIFY(QFile::link(file, link));
        QCOMPARE(RegularFile::read(link, cap, out), status);
    }

    void missingOrUnnamed()
    {
        QByteArray out("left over");
        QCOMPARE(RegularFile::read(m_dir.filePath(QStringLiteral("missing")), 10, out),
                 RegularFile::Status::CannotOpen);
        QVERIFY(out.isEmpty());
        QCOMPARE(RegularFile::read(QString(), 10, out), RegularFile::Status::CannotOpen);
        const QString dangling = m_dir.filePath(QStringLiteral("dangling"));
        QVERIFY(QFile::link(m_dir.filePath(QStringLiteral("gone")), dangling));
        QCOMPARE(RegularFile::read(dangling, 10, out), RegularFile::Status::CannotOpen);
    }

    void otherKindsAreNeverRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a FIFO nobody writes to") << "fifo";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a socket") << "socket";
        QTest::newRow("an endless device") << "/dev/zero";
        QTest::newRow("a link to an endless device") << "link";
        QTest::newRow("a terminal") << "/dev/tty";
    }

    // A reader that opened the FIFO blocking would hang here; one that read
    // the device would never end.
    void otherKindsAreNeverRead()
    {
        QFETCH(QString, kind);
        QString path = m_dir.filePath(QStringLiteral("kind-%1").arg(QTest::currentDataTag()));
        int sock = -1;
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("socket")) {
            path = m_dir.filePath(QStringLiteral("s"));  // a socket's path is short
            sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QVERIFY(sock >= 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(path);
            QVERIFY(size_t(name.size()) < sizeof address.sun_path);
            memcpy(address.sun_path, name.constData(), size_t(name.size()));
            QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            path = kind;
            if (!QFileInfo::exists(path))
                QSKIP("no such device here");
        }
        QByteArray out("left over");
        QCOMPARE(RegularFile::read(path, 1 << 20, out), RegularFile::Status::NotRegular);
        QVERIFY(out.isEmpty());
        if (sock >= 0)
            ::close(sock);
    }

    // A 2 GiB file (sparse, so it costs no disk) is refused by its size
    // before anything is read.
    void hugeFile()
    {
        const QString huge = m_dir.filePath(QStringLiteral("huge.bin"));
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("0.5\n") == 4);
            QVERIFY(f.resize(qint64(2) << 30));
        }
        QByteArray out;
        QCOMPARE(RegularFile::read(huge, 1 << 20, out), RegularFile::Status::TooLarge);
        QVERIFY(out.isEmpty());
        // A cap beyond what one array holds is held to that.
        QCOMPARE(RegularFile::read(huge, qint64(8) << 30, out), RegularFile::Status::TooLarge);
        QVERIFY(out.isEmpty());
    }

    // A file that changes while it is read is never handed on cut short:
    // read whole, or refused.
    void changedWhileRead_data()
    {
        QTest::addColumn<bool>("atEnd");  // the change comes after the read that found the end
        QTest::addColumn<ChangeDuringRead::Change>("change");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<RegularFile::Status>("status");
        using Change = ChangeDuringRead::Change;
        const Change grows = ChangeDuringRead::appending("more bytes");
        QTest::newRow("untouched") << false << Change([](const QString &) { return true; }) << qint64(100)
                                   << RegularFile::Status::Ok;
        QTest::newRow("grows after the first read") << false << grows << qint64(100)
                                                    << RegularFile::Status::Changed;
        QTest::newRow("grows once the end was read") << true << grows << qint64(100)
                                                     << RegularFile::Status::Changed;
        QTest::newRow("grows beyond the cap") << false << grows << qint64(15)
                                              << RegularFile::Status::TooLarge;
        QTest::newRow("shrinks") << false << Change([](const QString &p) { return QFile::resize(p, 4); })
                                 << qint64(100) << RegularFile::Status::Changed;
        QTest::newRow("emptied") << false << Change([](const QString &p) { return QFile::resize(p, 0); })
                                 << qint64(100) << RegularFile::Status::Changed;
        // The same size, other bytes: its modification time tells.
        QTest::newRow("rewritten in place") << true << Change([](const QString &p) {
            QFile f(p);
            return f.open(QIODevice::ReadWrite) && f.write("X") == 1;
        }) << qint64(100) << RegularFile::Status::Changed;
    }
    void changedWhileRead()
    {
        QFETCH(bool, atEnd);
        QFETCH(ChangeDuringRead::Change, change);
        QFETCH(qint64, cap);
        QFETCH(RegularFile::Status, status);
        const QString file = m_dir.filePath(QStringLiteral("changing-%1").arg(QTest::currentDataTag()));
        const QByteArray content("0123456789");
        QVERIFY(writeFile(file, content));
        // An old time, so that a change within the clock's tick shows too.
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
        }
        const ChangeDuringRead during(file, change, atEnd);
        QByteArray out("left over");
        QCOMPARE(RegularFile::read(file, cap, out), status);
        QVERIFY(during.done());
        QVERIFY(during.changed());
        QCOMPARE(out, status == RegularFile::Status::Ok ? content : QByteArray());
    }

    // What the read saw, to look at again later: the same while nothing
    // writes the file, another once a writer added to it or rewrote it at
    // its size; none for a file refused or missing.
    void stampOfWhatWasRead()
    {
        const QString file = m_dir.filePath(QStringLiteral("stamped"));
        QVERIFY(writeFile(file, "0123456789"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
        }
        QByteArray out;
        RegularFile::Stamp stamp;
        QCOMPARE(RegularFile::read(file, 100, out, &stamp), RegularFile::Status::Ok);
        QCOMPARE(stamp.size, qint64(10));
        QVERIFY(RegularFile::stampOf(file) == stamp);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.write("X") == 1);
        }
        const RegularFile::Stamp rewritten = RegularFile::stampOf(file);
        QCOMPARE(rewritten.size, qint64(10));
        QVERIFY(rewritten != stamp);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::Append) && f.write("more") == 4);
        }
        QCOMPARE(RegularFile::stampOf(file).size, qint64(14));
        QCOMPARE(RegularFile::read(file, 5, out, &stamp), RegularFile::Status::TooLarge);
        QCOMPARE(stamp.size, qint64(-1));
        QCOMPARE(RegularFile::stampOf(m_dir.filePath(QStringLiteral("absent"))).size, qint64(-1));
    }

    // A file of the kernel's says it holds 0 bytes: it is read to its end,
    // and its end counts against the cap all the same.
    void fileThatSaysItIsEmpty()
    {
        const QString status = QStringLiteral("/proc/self/status");
        if (QFileInfo(status).size() != 0)
            QSKIP("no such file here");
        QByteArray out;
        QCOMPARE(RegularFile::read(status, 1 << 20, out), RegularFile::Status::Ok);
        QVERIFY2(out.size() > 100, out.constData());
        QVERIFY(out.startsWith("Name:\t"));
        QVERIFY(out.endsWith('\n'));
        QVERIFY(out.contains("\nPid:\t" + QByteArray::number(qint64(::getpid())) + "\n"));
        QCOMPARE(RegularFile::read(status, 100, out), RegularFile::Status::TooLarge);
        QVERIFY(out.isEmpty());
    }

    void unreadable()
    {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        const QString file = m_dir.filePath(QStringLiteral("locked"));
        QVERIFY(writeFile(file, "secret"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
        QByteArray out;
        QCOMPARE(RegularFile::read(file, 100, out), RegularFile::Status::CannotOpen);
    }
};

QTEST_APPLESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
