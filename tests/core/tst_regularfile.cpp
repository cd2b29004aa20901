// The one reader of files the user picks (project files, FIR parameter and
// coefficient files, firmware images): regular files only, opened without
// blocking, the caller's cap checked before the first byte is read.

#include "core/regularfile.h"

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

} // namespace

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
