/*
 * Exercises AllData::readIni and writeIni against real INI files on disk. Values are written, read
 * back and also looked up directly through QSettings to pin down where they are stored. The
 * remaining tests cover missing or empty input and paths that cannot be written, where the return
 * value must be false. Every test begins without a settings file, so none depends on what another
 * wrote.
 */
#include "core/alldata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test executable runs in an empty working directory of its own.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // mkpath also succeeds when the folder exists, and removing a file that is not there does no
    // harm, so this can run before every row.
    void init()
    {
        QDir().mkpath(QStringLiteral("translations"));
        QFile::remove(AllData::settingsFile);
    }

    void missingFileReadsEmpty()
    {
        // The preset text shows that a failed read clears the output instead of leaving the
        // caller's old value.
        QString value = QStringLiteral("stale");
        QVERIFY(!AllData::readIni(AllData::settingsFile, QStringLiteral("IP"), value));
        QVERIFY(value.isEmpty());
    }

    void writeThenRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("language") << "language" << "0";
        QTest::newRow("address") << "IP" << "192.168.1.100";
        QTest::newRow("chinese") << "LogoName" << QStringLiteral("标志图片.png");
        // Backslash is the escape character in INI files, so this row checks that a path, even one
        // ending in a backslash, survives the round trip.
        QTest::newRow("backslash path") << "LogoAddress" << "C:\\Windows\\addins\\";
        QTest::newRow("dash-joined flag") << "PASSWORD" << "abc123-1";
    }
    void writeThenRead()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY(AllData::writeIni(AllData::settingsFile, key, value));
        QString back;
        QVERIFY(AllData::readIni(AllData::settingsFile, key, back));
        QCOMPARE(back, value);
        // Stored below the "config" group.
        QSettings raw(AllData::settingsFile, QSettings::IniFormat);
        // Must be set before the first value is read; otherwise Qt 5 would not decode the Chinese
        // row as UTF-8.
        raw.setIniCodec("UTF-8");
        QCOMPARE(raw.value(QStringLiteral("config/") + key).toString(), value);
    }

    // The write succeeds, yet reading returns false, so a caller cannot tell an empty value from
    // an absent key.
    void emptyValueReadsLikeMissing()
    {
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("PASSWORD"), QString()));
        QString value = QStringLiteral("stale");
        QVERIFY(!AllData::readIni(AllData::settingsFile, QStringLiteral("PASSWORD"), value));
        QVERIFY(value.isEmpty());
    }

    void emptyNameOrKeyDoesNothing()
    {
        QString value = QStringLiteral("stale");
        QVERIFY(!AllData::writeIni(AllData::settingsFile, QString(), QStringLiteral("1")));
        QVERIFY(!AllData::writeIni(QString(), QStringLiteral("language"), QStringLiteral("1")));
        // Checked after both refused writes, to show that neither created the file.
        QVERIFY(!QFile::exists(AllData::settingsFile));
        QVERIFY(!AllData::readIni(AllData::settingsFile, QString(), value));
        QVERIFY(value.isEmpty());
        // Set again because the read above has just cleared it.
        value = QStringLiteral("stale");
        QVERIFY(!AllData::readIni(QString(), QStringLiteral("language"), value));
        QVERIFY(value.isEmpty());
    }

    void otherKeysSurviveAWrite()
    {
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("10.0.0.2")));
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("language"), QStringLiteral("1")));
        QString value;
        QVERIFY(AllData::readIni(AllData::settingsFile, QStringLiteral("IP"), value));
        QCOMPARE(value, QStringLiteral("10.0.0.2"));
    }

    void unwritablePathReportsFailure()
    {
        // A directory where the file should be cannot be written over.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString blocked = dir.filePath(QStringLiteral("user.ini"));
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY(!AllData::writeIni(blocked, QStringLiteral("language"), QStringLiteral("1")));
        const QString noFolder = dir.filePath(QStringLiteral("missing/deeper/user.ini"));
        // Opening for writing creates the file, and the temporary QFile closes it at the end of
        // the statement. Since "missing" is now a file, the folders below it cannot be created.
        QFile(dir.filePath(QStringLiteral("missing"))).open(QIODevice::WriteOnly); // a file, not a folder
        QVERIFY(!AllData::writeIni(noFolder, QStringLiteral("language"), QStringLiteral("1")));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
