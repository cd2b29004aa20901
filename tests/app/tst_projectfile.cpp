/*
 * Takes full state dumps through saving, reading and loading, and checks what comes back or is
 * refused. The model is global state in AllData, so init() resets and refills it before each test
 * run, and tests compare whole dumps to show whether it changed. A dump goes to
 * ProjectFile::write() as it is. ProjectFile::read() hands back the body without the first byte,
 * and only ProjectFile::load() puts that body into the model. Damaged files are written with plain
 * QFile calls, past the save code.
 */
#include "app/projectfile.h"
#include "core/alldata.h"
#include "core/changeduringread.h"
#include "core/codecfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

#ifdef Q_OS_UNIX
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace CodecFixture;
using ProjectFile::Error;

// Lets QVariant carry the enum, which addColumn<Error>() and QFETCH(Error, ...) need.
Q_DECLARE_METATYPE(ProjectFile::Error)

namespace {

// Goes round ProjectFile::write() so that a test can place bytes the save would not produce. A
// short count is a failure too, and the file is closed on return, before the caller reads it.
bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with content that is not empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every output in FIR mode 5 with a full table: the largest dump the model
// writes, whatever band counts the blocks hold.
int largestDumpSize()
{
    // The enlarged state stays in AllData after the return, and sizeCapAboveTheLargestDump() dumps
    // it again for its round trip.
    fillWithinControls();
    {
        AllData::Guard guard;
        for (int i = 0; i < ChannelIndex::generator; ++i) {
            AllData::channels[i].peq.bandCount = ModelLimits::bandsPerBlock;
            AllData::channels[i].fir.mode = 5;
            AllData::channels[i].fir.coefCount = ModelLimits::coefficientsPerOutput;
            AllData::channels[i].name = QString(20, QChar(0x4E2D));
        }
    }
    return AllData::fullStateDump().size();
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests in the class and removed with it. Files outlive the test that made them,
    // so each test uses its own file name.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void init()
    {
        // Qt Test calls this before every test function and every data row, so an edit of AllData
        // does not reach the next one.
        resetState();
        fillWithinControls();
    }

    void saveThenOpenRestoresTheState()
    {
        // Dumping and parsing once brings the fields to values a dump can hold. Without it, a
        // rounding loss could look like a loss in the file.
        QByteArray settle = AllData::fullStateDump();
        AllData::parseDump(settle);  // values as their wire forms hold them
        const QByteArray dump = AllData::fullStateDump();
        const QString file = path(QStringLiteral("round.em"));
        QVERIFY(ProjectFile::write(file, dump));
        QCOMPARE(contentOf(file), dump);

        resetState();  // the band counts stay, as no file carries them
        {
            // load() cannot bring these counts back, so they are set by hand, and the last
            // comparison depends on them.
            AllData::Guard guard;
            for (int i = 0; i < ChannelIndex::generator; ++i) {
                AllData::channels[i].peq.bandCount = 15;
                AllData::channels[i].deq.bandCount = 5;
                AllData::channels[i].geq.bandCount = 31;
            }
        }
        // Shows that the reset really changed the state. Otherwise the final comparison would pass
        // even if load() did nothing.
        QVERIFY(AllData::fullStateDump() != dump);
        ProjectFile::ReadResult result = ProjectFile::read(file);
        QVERIFY(result.ok());
        // The body is the file without its first byte, the 0xE1 dump start, and load() expects
        // exactly this form.
        QCOMPARE(result.body, dump.mid(1));
        QVERIFY(ProjectFile::load(result.body));
        QCOMPARE(AllData::fullStateDump(), dump);
    }

    // A device dump between reading and loading changes the outputs' FIR
    // modes: the file still reads as it did, its coefficients going to the
    // outputs its own FIR parameters put in mode 5.
    void loadReadsTheFileAsReadDid()
    {
        const QByteArray dump = AllData::fullStateDump();
        const QString file = path(QStringLiteral("modes.em"));
        QVERIFY(ProjectFile::write(file, dump));
        const ProjectFile::ReadResult result = ProjectFile::read(file);
        QVERIFY(result.ok());
        {
            AllData::Guard guard;
            for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
                AllData::channels[i].fir.mode = 5;
                // With the counts at zero, the coefficients in the final dump can only have come
                // from the load.
                AllData::channels[i].fir.coefCount = 0;
            }
        }
        QVERIFY(ProjectFile::load(result.body));
        QCOMPARE(AllData::fullStateDump().toHex(), dump.toHex());
    }

    // What read() refuses, load() refuses too, and nothing changes.
    void loadRefusesWhatReadRefuses()
    {
        const QByteArray dump = AllData::fullStateDump();
        QByteArray notANumber;
        {
            AllData::Guard guard;
            FirBlock &fir = AllData::channels[ChannelIndex::firstOutput].fir;
            // Coefficients travel for outputs in mode 5, so the mode has to be set for the bad
            // value to get into the dump.
            fir.mode = 5;
            fir.coefficients[0] = std::nanf("");
            notANumber = AllData::fullStateDump();
        }
        // The bodies are finished by now. The reference dump is taken after this refill, so each
        // refused load must leave this state and not the one the bodies came from.
        fillWithinControls(2);
        const QByteArray before = AllData::fullStateDump();
        // The last entry is one byte long, so mid(1) makes it an empty body: load() has to refuse
        // that as well.
        for (const QByteArray &content : {notANumber, dump.left(dump.size() - 93), QByteArray(1, '\xE1')}) {
            QVERIFY(!ProjectFile::load(content.mid(1)));
            QCOMPARE(AllData::fullStateDump(), before);
        }
    }

    void saveReplacesAnOlderFile()
    {
        const QString file = path(QStringLiteral("replace.em"));
        QVERIFY(writeRaw(file, QByteArray(5000, 'x')));
        const QByteArray dump = AllData::fullStateDump();
        QVERIFY(ProjectFile::write(file, dump));
        // Compares the whole file, so any old bytes left behind the new dump would fail here.
        QCOMPARE(contentOf(file), dump);
    }

    // A project file holds every section the save writes: the dump start
    // alone holds none.
    void aLoneDumpStartIsRefused()
    {
        const QString file = path(QStringLiteral("lone.em"));
        QVERIFY(writeRaw(file, QByteArray(1, '\xE1')));
        const ProjectFile::ReadResult result = ProjectFile::read(file);
        // Errors are compared by their text, so a failure prints words instead of an enum value.
        QCOMPARE(ProjectFile::errorText(result.error), ProjectFile::errorText(Error::BadBody));
        QCOMPARE(result.check.verdict, ProjectBodyCheck::MissingSection);
        QVERIFY(result.body.isEmpty());
    }

    // The cap lies well above anything the model can write.
    void sizeCapAboveTheLargestDump()
    {
        const int largest = largestDumpSize();
        // Checks the helper itself: if the fill stopped producing full tables, the cap check below
        // would pass too easily.
        QVERIFY2(largest > 20000, qPrintable(QString::number(largest)));
        // For a largest dump of 20001 bytes the cap would have to be at least 200010.
        QVERIFY(ProjectFile::maxFileSize >= 10 * largest);

        // It reads back.
        const QByteArray dump = AllData::fullStateDump();
        const QString file = path(QStringLiteral("largest.em"));
        QVERIFY(ProjectFile::write(file, dump));
        QVERIFY(ProjectFile::read(file).ok());
    }

    // The kind says how the test makes the file. Only rows of kind "file" use the content; the
    // others leave it empty.
    void filesAsTheyCome_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Error>("error");

        const QByteArray s = bytes({0xF0, 0xF1, 0xF2});
        // Qt Test builds the rows before init() runs for the first of them, so the state has to be
        // filled here.
        fillWithinControls();
        const QByteArray dump = AllData::fullStateDump();
        auto file = [](const char *name, const QByteArray &content, Error error) {
            QTest::newRow(name) << QStringLiteral("file") << content << error;
        };
        file("empty", QByteArray(), Error::Empty);
        // Everything after the first byte is a good body, so that byte alone decides the result.
        file("wrong first byte", QByteArray(1, '\xE2') + dump.mid(1), Error::WrongFirstByte);
        file("a body without a dump start", dump.mid(1), Error::WrongFirstByte);
        file("truncated", dump.left(dump.size() - 7), Error::BadBody);
        // Four bytes are the dump start and the three bytes of a section start, so the section's
        // code byte is already missing.
        file("cut after the first section start", dump.left(4), Error::BadBody);
        // The filler is sized for the count it follows: 7 + 6 * 32 = 199 bytes.
        file("32 parametric bands", bytes({0xE1}) + s + bytes({0x04, 0x00, 0x00, 0x00, 32}) + QByteArray(7 + 6 * 32, 1),
             Error::BadBody);
        file("6 dynamic bands", bytes({0xE1}) + s + bytes({0xD1, 0x00, 0x00, 0x00, 6}) + QByteArray(72, 1),
             Error::BadBody);
        // Eight entries of nine bytes follow, each beginning with its mode, and only the first has
        // mode 5.
        QByteArray firParams = s + bytes({0xD4, 0x01, 0x00, 0x07});  // output 1 in mode 5, the others off
        for (int k = 0; k < 8; ++k)
            firParams += bytes({k == 0 ? 5 : 0, 1, 0, 0, 0, 20, 0x4E, 0x20, 21});
        // One more than the 600 accepted further down. The data matches the count, 601 * 4 = 2404
        // bytes, so the section is not cut short.
        file("601 coefficients", bytes({0xE1}) + firParams + s + bytes({0xD5}) + be16(601) + QByteArray(2404, 0x11),
             Error::BadBody);
        file("a lone dump start", bytes({0xE1}), Error::BadBody);
        file("no coefficients and names", dump.left(dump.indexOf(s + bytes({0xD5}))), Error::BadBody);
        // A whole project, output 1 in mode 5 with 600 coefficients, the
        // other outputs off, then one edit of the channels.
        const auto wholeProject = [](void (*edit)(ChannelRecord *channels)) {
            // Refills on every call, so the edit of one row does not show up in the next.
            fillWithinControls();
            AllData::Guard guard;
            for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i)
                AllData::channels[i].fir.mode = i == ChannelIndex::firstOutput ? 5 : 0;
            AllData::channels[ChannelIndex::firstOutput].fir.coefCount = 600;
            // Runs under the guard, after the modes and the count are set, so an edit can override
            // them. The dump is taken before the guard is released.
            edit(AllData::channels);
            return AllData::fullStateDump();
        };
        file("a whole project, 600 coefficients", wholeProject([](ChannelRecord *) {}), Error::None);
        // Index 599 is the last of the 600 coefficients and the next row uses index 0, so both
        // ends of the table are covered.
        file("a whole project, a coefficient not a number", wholeProject([](ChannelRecord *c) {
                 c[ChannelIndex::firstOutput].fir.coefficients[599] = std::nanf("");
             }),
             Error::BadBody);
        file("a whole project, an infinite coefficient", wholeProject([](ChannelRecord *c) {
                 c[ChannelIndex::firstOutput].fir.coefficients[0] = -INFINITY;
             }),
             Error::BadBody);
        // Values as a device reports them, beyond what the controls offer.
        file("a whole project, FIR mode 9",
             wholeProject([](ChannelRecord *c) { c[ChannelIndex::firstOutput + 3].fir.mode = 9; }), Error::None);
        file("a whole project, taps 1100 and attenuation 0", wholeProject([](ChannelRecord *c) {
                 c[ChannelIndex::firstOutput + 2].fir.taps = 1100;
                 c[ChannelIndex::firstOutput + 2].fir.attenuation = 0;
             }),
             Error::None);
        file("a whole project, gain 255 and mute byte 1", wholeProject([](ChannelRecord *c) {
                 c[0].gain = 255;
                 c[ChannelIndex::firstOutput].mute = 1;
             }),
             Error::None);
        // The first byte passes, but no 0xF0 0xF1 0xF2 follows anywhere.
        file("garbage", QByteArray(300, '\xE1'), Error::BadBody);

        QTest::newRow("oversized, sparse") << QStringLiteral("sparse") << QByteArray() << Error::TooLarge;
        QTest::newRow("a folder") << QStringLiteral("folder") << QByteArray() << Error::NotRegularFile;
        QTest::newRow("missing") << QStringLiteral("missing") << QByteArray() << Error::Unreadable;
#ifdef Q_OS_UNIX
        // A plain open of a FIFO for reading waits for a writer, so a read() that tried it would
        // hang here instead of failing.
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << QByteArray() << Error::NotRegularFile;
        // The kind is itself the path to open. Reading to the end would never finish, as this
        // device has no end.
        QTest::newRow("an endless device") << QStringLiteral("/dev/zero") << QByteArray() << Error::NotRegularFile;
#endif
    }

    void filesAsTheyCome()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(Error, error);

        // The row name becomes part of the file name, so each row has its own file and no row name
        // may contain a slash.
        QString file = path(QStringLiteral("hostile-%1").arg(QTest::currentDataTag()));
        // The kind "missing" matches none of these branches, so nothing exists at the path.
        if (kind == QLatin1String("file")) {
            QVERIFY(writeRaw(file, content));
        } else if (kind == QLatin1String("sparse")) {
            QFile sparse(file);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.write("\xE1", 1) == 1);
            // Growing the file by resize() avoids writing the bytes. One byte above the cap is the
            // smallest size to refuse, and the good first byte leaves size as the only reason.
            QVERIFY(sparse.resize(ProjectFile::maxFileSize + 1));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(file));
#ifdef Q_OS_UNIX
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
        } else if (kind.startsWith(QLatin1Char('/'))) {
            file = kind;
        }

        // Reading must leave the model alone even when it succeeds, so this is compared for every
        // row.
        const QByteArray before = AllData::fullStateDump();
        const ProjectFile::ReadResult result = ProjectFile::read(file);
        QCOMPARE(ProjectFile::errorText(result.error), ProjectFile::errorText(error));
        QCOMPARE(result.body, error == Error::None ? content.mid(1) : QByteArray());
        QCOMPARE(AllData::fullStateDump(), before);
    }

    // A project still being written (copied, or saved by another program)
    // when it is opened is not read, neither the part that is there yet nor
    // the part and a little more.
    void projectStillBeingWrittenIsNotRead_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("the rest comes after the first read") << false;
        QTest::newRow("the rest comes once the end was read") << true;
    }
    void projectStillBeingWrittenIsNotRead()
    {
        QFETCH(bool, atEnd);
        const QByteArray whole = AllData::fullStateDump();
        const int half = whole.size() / 2;
        const QString file = path(QStringLiteral("being-copied.em"));
        QVERIFY(writeRaw(file, whole.left(half)));
        ProjectFile::ReadResult result;
        {
            // Lives only while the first read runs. The block ends before the second read, which
            // has to find a file at rest.
            const ChangeDuringRead during(file, ChangeDuringRead::appending(whole.mid(half)), atEnd);
            result = ProjectFile::read(file);
            // Without this, the test could pass although nothing was appended during the read.
            QVERIFY(during.changed());
        }
        // Half a dump at rest would be a bad body, so this error shows that the change itself was
        // noticed.
        QCOMPARE(ProjectFile::errorText(result.error), ProjectFile::errorText(Error::Unreadable));
        QVERIFY(result.body.isEmpty());
        QCOMPARE(AllData::fullStateDump(), whole);
        // Once written, it reads.
        result = ProjectFile::read(file);
        QCOMPARE(ProjectFile::errorText(result.error), ProjectFile::errorText(Error::None));
        QCOMPARE(result.body, whole.mid(1));
    }

    void justAtTheCapIsReadAndChecked()
    {
        const QString file = path(QStringLiteral("at-cap.em"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write("\xE1", 1) == 1);
        // Exactly at the cap, one byte less than the oversized row. The added bytes are zeros, so
        // the size and the first byte pass and the search for a section start fails.
        QVERIFY(f.resize(ProjectFile::maxFileSize));
        f.close();
        const ProjectFile::ReadResult result = ProjectFile::read(file);
        QCOMPARE(ProjectFile::errorText(result.error), ProjectFile::errorText(Error::BadBody));
        QCOMPARE(result.check.verdict, ProjectBodyCheck::NoSectionStart);
    }

    // A folder where the file should go: refused, and the folder with what it holds stays.
    void saveOntoAFolderFails()
    {
        const QString target = path(QStringLiteral("in-the-way.em"));
        QVERIFY(QDir().mkpath(target));
        // A file inside shows whether the save emptied or replaced the folder.
        const QString inner = target + QStringLiteral("/kept.em");
        QVERIFY(writeRaw(inner, "old"));
        QVERIFY(!ProjectFile::write(target, AllData::fullStateDump()));
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(contentOf(inner), QByteArray("old"));
    }

    void saveIntoAMissingFolderFails()
    {
        QVERIFY(!ProjectFile::write(path(QStringLiteral("no/such/folder.em")), AllData::fullStateDump()));
        // The save must not create the missing parent folders on its way to failing.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("no"))));
    }

    void emptyContentIsNotSaved()
    {
        const QString file = path(QStringLiteral("keep-empty.em"));
        QVERIFY(writeRaw(file, "old project"));
        QVERIFY(!ProjectFile::write(file, QByteArray()));
        QCOMPARE(contentOf(file), QByteArray("old project"));
    }

#ifdef Q_OS_UNIX
    // The disk refuses the bytes part way (a file-size limit holds even for
    // root): nothing is reported as saved and the old file stays as it was.
    void aWriteCutShortKeepsTheOldFile()
    {
        // A folder of its own, because the listing at the end must hold this one file, while m_dir
        // also holds files of other tests.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("project.em"));
        QVERIFY(writeRaw(file, "old project"));
        const QByteArray dump = AllData::fullStateDump();

        struct rlimit saved;
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        struct rlimit small = saved;
        // Only the soft limit is lowered, so the process may raise it again without special
        // rights. The dump has to be longer than 1000 bytes for the write to be cut.
        small.rlim_cur = 1000;
        // By default this signal ends the process. When it is ignored, the write fails with an
        // error that the save can report.
        const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // The result is kept for later because a failing check returns at once, and the limit and
        // the signal handler, which hold for the whole process, must be put back first.
        const bool saved_ok = ProjectFile::write(file, dump);
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, previous);

        QVERIFY(!saved_ok);
        QCOMPARE(contentOf(file), QByteArray("old project"));
        // A temporary file left behind by the failed save would show up in this list.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("project.em")});
    }
#endif
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
