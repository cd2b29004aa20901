// The program lock through the start-up: a good login reaches the settings
// dialog's switch through the bridge and the main window, and the dialog's
// Set then unlocks quietly and locks the main window.
//
// The device link's workers are stopped first, so nothing the window tries
// to send leaves the process.

#include "app/shelltestsupport.h"

#include "app/cbridge.h"
#include "app/connectiontiming.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "core/passwordform.h"
#include "dialogs/loginview.h"
#include "dialogs/settingview.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
const QString password = QStringLiteral("abc12");

QString storedPassword()
{
    QString value;
    AllData::readIni(AllData::settingsFile, QStringLiteral("PASSWORD"), value);
    return value;
}
}

class TestLockWiring : public QObject
{
    Q_OBJECT

    std::unique_ptr<CBridge> bridge;
    QStringList boxes;

    static void typeInto(QWidget *root, const char *name, const QString &text)
    {
        auto *field = child<QLineEdit>(root, QLatin1String(name));
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    static void set(SettingView *settings)
    {
        typeInto(settings, "lineEdit_set", password);
        typeInto(settings, "lineEdit_set_3", password);
        click(settings, QStringLiteral("toolButton_set"));
    }

private slots:
    void initTestCase()
    {
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &request) {
            boxes.append(request.text);
            return QMessageBox::Ok;
        });
        SerialPortList::setOverride(QStringList());
        // Nothing answers on loopback: the start-up's search gives up soon.
        ConnectionTiming::setWatchdogForTests(200, 0);
        CommunicationExecute::getInstance()->shutdown();
        KRSendDatahandle::getInstance()->shutdown();
    }

    void cleanupTestCase()
    {
        deleteStartedProgram(bridge);
        MessageBoxes::setHookForTests({});
        ConnectionTiming::setWatchdogForTests(0, 0);
    }

    void loginThenUnlockThenLock()
    {
        QDir().mkpath(QStringLiteral("translations"));
        AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
        AllData::writeIni(AllData::settingsFile, QStringLiteral("PASSWORD"),
                          makePasswordForm(password) + QStringLiteral("-0"));
        bridge = Startup::start(*qApp);
        MainWindow *main = bridge->mainWindow;
        LoginView *login = bridge->loginView();
        QVERIFY(login->isVisible());
        QVERIFY(!main->isVisible());

        // A good login: the main window opens, the lock switch shows the lock.
        typeInto(login, "lineEdit_password", password);
        QTest::mouseClick(child<QPushButton>(login, QStringLiteral("pushButton_Login")), Qt::LeftButton);
        QVERIFY(!login->isVisible());
        QVERIFY(main->isVisible());
        // The settings dialog, made when it is first opened, shows the lock.
        SettingView *settings = openedDialog<SettingView>(main, QStringLiteral("ToolBtn_Setting"));
        QVERIFY(settings->switchState());
        QVERIFY(storedPassword().endsWith(QLatin1String("-0")));
        // The window stays disabled while the start-up searches; the search
        // gives up with its box.
        QTRY_VERIFY(main->isEnabled());
        QCOMPARE(boxes.size(), 1);
        boxes.clear();

        // The lock came from the start-up: Set unlocks without telling the
        // main window, and the dialog stays open.
        QSignalSpy lockSignals(settings, &SettingView::sigKeyState);
        click(main, QStringLiteral("ToolBtn_Setting"));
        QVERIFY(settings->isVisible());
        set(settings);
        QVERIFY(!settings->switchState());
        QCOMPARE(lockSignals.count(), 0);
        QVERIFY(settings->isVisible());
        QVERIFY(storedPassword().endsWith(QLatin1String("-1")));
        QVERIFY(boxes.isEmpty());

        // A second Set locks the main window before the box is shown.
        set(settings);
        QVERIFY(settings->switchState());
        QCOMPARE(lockSignals.count(), 1);
        QCOMPARE(lockSignals.at(0).at(0).toBool(), true);
        QCOMPARE(boxes, QStringList{QLabel::tr("程序锁定!")});
        QVERIFY(storedPassword().endsWith(QLatin1String("-0")));
        // The whole window waits out the disconnect; then the settings button
        // is usable again (to unlock) while the locked areas stay disabled.
        QVERIFY(!main->isEnabled());
        QTRY_VERIFY(child<QWidget>(main, QStringLiteral("ToolBtn_Setting"))->isEnabled());
        QVERIFY(!child<QWidget>(main, QStringLiteral("widget_Fuc"))->isEnabled());
        QVERIFY(!child<QWidget>(main, QStringLiteral("widget_EQ"))->isEnabled());
    }
};

QTEST_MAIN(TestLockWiring)
#include "tst_lockwiring.moc"
