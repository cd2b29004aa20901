// Start-up through the shared start-up function: the settings defaults, the
// language and device address, the translator, the bridge's connections and
// its choice of the first window by the stored password's lock flag.
//
// The device link's workers are stopped before any start-up, so whatever a
// window tries to send (the configured address may be the built-in one)
// never leaves the process.

#include "app/shelltestsupport.h"

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/startupchoice.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/loginview.h"
#include "dialogs/settingview.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"
#include "widgets/pictures.h"

#include <QDir>
#include <QLabel>
#include <QToolButton>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
// Relative to the working directory. writeSettings() writes through AllData::settingsFile but
// clears through this path, so both must name the same file.
const QString settingsPath = QStringLiteral("translations/user.ini");

// The settings file holds exactly these keys of "config" afterwards
// (an empty map: no file at all).
void writeSettings(const QMap<QString, QString> &values)
{
    {
        // QSettings writes pending changes when it is destroyed. The inner block ends it before
        // the file is removed, so it cannot bring the file back.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.clear();
        settings.sync();
    }
    QFile::remove(settingsPath);
    for (auto it = values.begin(); it != values.end(); ++it)
        AllData::writeIni(AllData::settingsFile, it.key(), it.value());
}

// Every key of "config" with its value, read back from the file.
QMap<QString, QString> settingsNow()
{
    QMap<QString, QString> values;
    // A missing file gives an empty map, the same as a file without keys, so noSettingsFile()
    // checks for the file separately.
    if (!QFile::exists(settingsPath))
        return values;
    QSettings settings(settingsPath, QSettings::IniFormat);
    // Has to come before the first value is read, or text outside ASCII would be decoded
    // differently.
    settings.setIniCodec("UTF-8");
    settings.beginGroup(QStringLiteral("config"));
    for (const QString &key : settings.childKeys())
        values[key] = settings.value(key).toString();
    return values;
}
}

// Tests write the settings file first and start the program afterwards, because the start takes
// its choices from that file.
class TestStartup : public QObject
{
    Q_OBJECT

    std::unique_ptr<CBridge> bridge;

    // Meant for one call per test: the assignment destroys an earlier bridge, but not the windows
    // and core it points to.
    void startUp() { bridge = Startup::start(*qApp); }

private slots:
    void initTestCase()
    {
        // Whatever box a window shows (a connection attempt that gives up) is answered.
        MessageBoxes::setHookForTests([](const MessageBoxes::Request &) { return QMessageBox::Ok; });
        // An empty list replaces the machine's serial ports, so the results do not depend on what
        // is plugged in.
        SerialPortList::setOverride(QStringList());
        CommunicationExecute::getInstance()->shutdown();
        KRSendDatahandle::getInstance()->shutdown();
    }

    void cleanup()
    {
        // Also runs after tests that never started the program or have reset the bridge, so the
        // helper gets an empty pointer there.
        deleteStartedProgram(bridge);
        // A translator belongs to the application and would otherwise stay for the next test.
        removeStartupTranslators();
    }

    void passwordFlag_data()
    {
        // The password is the text before the first dash and the flag is the text between the
        // first and second dash: "x-1-0" gives "x" and "1".
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("password");
        QTest::newRow("lock off") << "x-1" << "1" << "x";
        QTest::newRow("lock on") << "x-0" << "0" << "x";
        QTest::newRow("no dash") << "x" << "" << "x";
        QTest::newRow("nothing after the dash") << "x-" << "" << "x";
        QTest::newRow("nothing before the dash") << "-0" << "0" << "";
        QTest::newRow("two dashes") << "x-1-0" << "1" << "x";
        // The hashed form separates its parts with dollar signs, so its only dash is the one
        // before the flag.
        QTest::newRow("hashed form") << "p2$100000$ab$cd-0" << "0" << "p2$100000$ab$cd";
    }

    void passwordFlag()
    {
        QFETCH(QString, setting);
        QFETCH(QString, flag);
        QFETCH(QString, password);
        // The leading colons are needed because the slot of the same name hides the free function
        // inside this class.
        QCOMPARE(::passwordFlag(setting), flag);
        QCOMPARE(passwordPart(setting), password);
    }

    void firstWindowByPassword_data()
    {
        // Tells a missing PASSWORD key from one with an empty value, which the setting column
        // alone cannot.
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("login");
        QTest::addColumn<QString>("afterwards");  // the PASSWORD value in the file then
        // The login comes first only for flag 0 with a password before it. A value without a flag
        // is emptied in the file, while its key stays: "x" becomes "".
        QTest::newRow("x-1: lock off") << true << "x-1" << false << "x-1";
        QTest::newRow("x-0: lock on") << true << "x-0" << true << "x-0";
        QTest::newRow("x: no flag") << true << "x" << false << "";
        QTest::newRow("x-: empty flag") << true << "x-" << false << "";
        QTest::newRow("-0: no password") << true << "-0" << false << "-0";
        QTest::newRow("x-1-0: flag 1") << true << "x-1-0" << false << "x-1-0";
        QTest::newRow("empty value") << true << "" << false << "";
        QTest::newRow("absent") << false << "" << false << "";
    }

    void firstWindowByPassword()
    {
        QFETCH(bool, present);
        QFETCH(QString, setting);
        QFETCH(bool, login);
        QFETCH(QString, afterwards);
        QMap<QString, QString> values{{"IP", "127.0.0.1"}};
        if (present)
            values["PASSWORD"] = setting;
        writeSettings(values);

        startUp();

        MainWindow *main = bridge->mainWindow;
        LoginView *loginView = bridge->loginView();
        // Exactly one of the two windows may be visible after a start.
        QCOMPARE(loginView->isVisible(), login);
        QCOMPARE(main->isVisible(), !login);
        if (login) {
            QCOMPARE(loginView->size(), QSize(350, 350));
        } else {
            QVERIFY(main->isMaximized());
        }
        const QMap<QString, QString> file = settingsNow();
        // A start without the key must not add it, and a start with it must not remove it, even
        // when the value is emptied.
        QCOMPARE(file.contains("PASSWORD"), present);
        QCOMPARE(file.value("PASSWORD"), afterwards);
    }

    void goodLoginShowsTheWindowAndSetsTheLock()
    {
        writeSettings({{"IP", "127.0.0.1"}, {"PASSWORD", "x-0"}});
        startUp();
        MainWindow *main = bridge->mainWindow;
        // Connected before the signals are emitted, since a spy records only what comes after it.
        QSignalSpy keyState(main, &MainWindow::sigKeyState);
        QVERIFY(!main->isVisible());

        // The login's two signals are emitted directly, so no password is typed or checked here.
        // The lock state goes first, then the request to show the window.
        emit bridge->loginView()->sigKeyState(true);
        emit bridge->loginView()->sigShowMainWindow();

        QVERIFY(main->isVisible());
        QVERIFY(main->isMaximized());
        QCOMPARE(keyState.count(), 1);
        QCOMPARE(keyState.at(0).at(0).toBool(), true);
        // The settings dialog has to show the lock state that arrived from the login, not just the
        // window's own signal.
        QCOMPARE(openedDialog<SettingView>(main, QStringLiteral("ToolBtn_Setting"))->switchState(), true);
    }

    void bridgeLeavesItsObjectsAlone()
    {
        writeSettings({{"IP", "127.0.0.1"}});
        startUp();
        // A QPointer turns null when its object is deleted, which is how the check after the reset
        // can tell whether the bridge deleted anything.
        QPointer<MainWindow> main = bridge->mainWindow;
        QPointer<LoginView> loginView = bridge->loginView();
        QPointer<ControlCore> core = bridge->controlCore;
        // Without parents, nothing else deletes these objects either, so whoever drops the bridge
        // has to delete them.
        QVERIFY(!main->parent() && !loginView->parent() && !core->parent());
        // Plain pointers are taken now because the bridge, the only way to reach the objects, is
        // gone when they are deleted.
        MainWindow *m = bridge->mainWindow;
        LoginView *l = bridge->loginView();
        ControlCore *c = bridge->controlCore;
        bridge.reset();
        QVERIFY(main && loginView && core);
        QCOMPARE(AllData::productTitle, QStringLiteral("VX36-DSP RIRARUDOZ"));
        QCOMPARE(AllData::appVersion, QStringLiteral("V1.5"));
        QCOMPARE(AllData::buildDate, QStringLiteral("2024.11.18"));
        // Deleted here because cleanup() finds an empty bridge after this test and cannot reach
        // them.
        delete m;
        delete l;
        delete c;
    }

    void noSettingsFile()
    {
        // An empty map leaves no file at all, which the next line confirms before the start.
        writeSettings({});
        QVERIFY(!QFile::exists(settingsPath));
        startUp();
        const QMap<QString, QString> file = settingsNow();
        QCOMPARE(file.value("LogoAddress"), QStringLiteral("C:\\Windows\\addins\\"));
        QCOMPARE(file.value("LogoName"), QStringLiteral("logo.png"));
        QCOMPARE(file.value("language"), QStringLiteral("1"));
        // The logo and language defaults are written to the file, but the address is not: the
        // built-in one is used in memory only.
        QVERIFY(!file.contains("IP"));
        QVERIFY(!file.contains("PASSWORD"));
        QCOMPARE(AllData::deviceIp, QString::fromLatin1(AllData::defaultDeviceIp));
        QVERIFY(bridge->mainWindow->isVisible());
        QVERIFY(bridge->mainWindow->isMaximized());
    }

    void settings_data()
    {
        QTest::addColumn<QStringList>("before");  // key=value
        QTest::addColumn<QStringList>("after");
        // A name without an address does not count: both logo keys go back to their defaults, so
        // mine.png becomes logo.png. The expected entries are in key order, with capitals before
        // small letters.
        QTest::newRow("logo name without address") << QStringList{"LogoName=mine.png", "language=1", "IP=127.0.0.1"}
            << QStringList{"IP=127.0.0.1", "LogoAddress=C:\\Windows\\addins\\", "LogoName=logo.png", "language=1"};
        QTest::newRow("logo settings kept") << QStringList{"LogoAddress=D:\\logos\\", "LogoName=mine.png", "IP=127.0.0.1"}
            << QStringList{"IP=127.0.0.1", "LogoAddress=D:\\logos\\", "LogoName=mine.png", "language=1"};
        QTest::newRow("language kept") << QStringList{"language=0", "IP=127.0.0.2"}
            << QStringList{"IP=127.0.0.2", "LogoAddress=C:\\Windows\\addins\\", "LogoName=logo.png", "language=0"};
    }

    void settings()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Each entry is split at its first equals sign, and everything after it is the value.
        QMap<QString, QString> values;
        for (const QString &entry : before)
            values[entry.section('=', 0, 0)] = entry.section('=', 1);
        writeSettings(values);
        startUp();
        QStringList now;
        // The map sorts by key, so the list built from it can be compared entry by entry with the
        // expected one.
        const QMap<QString, QString> file = settingsNow();
        for (auto it = file.begin(); it != file.end(); ++it)
            now << it.key() + '=' + it.value();
        QCOMPARE(now, after);
        // The address is checked twice, in the shared data and on the label the user sees.
        QCOMPARE(AllData::deviceIp, values.value("IP"));
        QCOMPARE(child<QLabel>(bridge->mainWindow, "label_Ip")->text(), values.value("IP"));
    }

    void language_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("loads");   // the English file, once it is in the bundle
        QTest::addColumn<int>("index");    // languageIndex after a load
        QTest::newRow("0") << "0" << true << 0;
        QTest::newRow("1") << "1" << true << 1;
        // Nothing is loaded for 2, so the index of -1 is never compared.
        QTest::newRow("2") << "2" << false << -1;
        QTest::newRow("abc counts as 0") << "abc" << true << 0;
    }

    void language()
    {
        QFETCH(QString, setting);
        QFETCH(bool, loads);
        QFETCH(int, index);
        writeSettings({{"language", setting}, {"IP", "127.0.0.1"}});
        // No row expects 7, so an index left untouched can be told from one that was set.
        AllData::languageIndex = 7;
        // Only the preparation runs, without a window, because the window would overwrite the
        // index.
        QTranslator *translator = Startup::prepare(*qApp);
        QVERIFY(translator);
        QCOMPARE(translator->parent(), qApp);
        // The rows hold with and without the English file. When it is missing, even 0 and 1 must
        // give an empty translator and leave the index at 7.
        const bool bundled = QFile::exists(QStringLiteral(":/language/en.qm"));
        if (loads && bundled) {
            QCOMPARE(translator->filePath(), QStringLiteral(":/language/en.qm"));
            QCOMPARE(AllData::languageIndex, index);
        } else {
            QVERIFY(translator->isEmpty());
            QCOMPARE(AllData::languageIndex, 7);
        }
        // The stored text stays as it was: "abc" counts as 0 but is not rewritten to "0".
        QCOMPARE(settingsNow().value("language"), setting);
    }

    void translatorReachesTheApplication()
    {
        writeSettings({{"IP", "127.0.0.1"}});
        startUp();
        // The window sets the index to 1 whatever the start-up loaded.
        QCOMPARE(AllData::languageIndex, 1);
        // Comes after the index check, which holds without the translation, so only the text
        // lookup is skipped.
        if (!QFile::exists(QStringLiteral(":/language/en.qm")))
            QSKIP("the English translation is not in the bundle yet");
        // The Chinese source text and the context "QLabel" together are the lookup key. Without an
        // installed translator the source text would come back.
        QCOMPARE(QCoreApplication::translate("QLabel", "复制"), QStringLiteral("Copy"));
    }

    // The start's buttons show their pictures from the ready-scaled files:
    // none of the full pictures behind them is decoded for the first paint.
    void firstPaintDecodesNoFullButtonPicture()
    {
        writeSettings({{"IP", "127.0.0.1"}});
        startUp();
        MainWindow *main = bridge->mainWindow;
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // Grabbing renders the window and its children at once, so the buttons have been painted
        // before the pictures are checked.
        main->grab();
        for (const char *name : {"signal.png", "Btn_Gain.png", "Btn_Delay.png", "Btn_Comp.png", "Btn_Matrix.png",
                                 "Save.png", "Load.png", "diconnect.png", "phaser.png", "Gain_Delay.png"})
            QVERIFY2(!Pictures::isDecoded(QStringLiteral(":/img/image/") + QLatin1String(name)), name);
    }

    void controllerModelReportReachesTheWindow()
    {
        writeSettings({{"IP", "127.0.0.1"}});
        startUp();
        MainWindow *main = bridge->mainWindow;
        ControlCore *core = bridge->controlCore;
        // The controller's model report reaches the window, which applies the model.
        AllData::setModelCode(QByteArray("\xA4\x04", 2));
        // The signal carries no model code, so the code has to be in AllData before this is
        // emitted.
        emit core->sigmodechange();
        // Keeps the event loop running until the button is hidden or the time is up, so a delayed
        // reaction passes too.
        QTRY_VERIFY(child<QToolButton>(main, "ToolBtn_Out5")->isHidden());
        // The model code is shared by the whole process and outlives the window, so the initial
        // one is put back.
        AllData::setModelCode(QByteArray(AllData::initialModelCode));
    }
};

// The windows are widgets and need a full QApplication, unlike a test that runs without a display.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
