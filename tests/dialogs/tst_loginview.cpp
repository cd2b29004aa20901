/*
 * Types and clicks through a login dialog that reads its own temporary settings file, and compares
 * the events that follow with an expected list. Before each test a settings directory and an event
 * log are made; open() then stores a password value, connects the dialog's signals to the log and
 * shows the window. The tests type into the field, press a key or a button, and check the log, the
 * field and the file. Directory, log and dialog are shared by all steps of a test and are torn
 * down in the reverse order.
 */
#include "dialogs/loginview.h"

#include "core/alldata.h"
#include "core/passwordform.h"
#include "dialogs/dialogtestsupport.h"
#include "dialogs/settingview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace DialogTest;

namespace {
const QString title = QStringLiteral("VX36-DSP RIRARUDOZ");
const QString password = QStringLiteral("abc12");
}

// The login dialog as the start-up shows it, on a settings file of its own.
class TestLoginView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsDir> dir;
    // Besides the signals noted in open(), it collects entries that begin with "box:" and keeps
    // icon, title and parent of each message box in boxes. It works without a login dialog too, as
    // the test with the settings dialog shows.
    std::unique_ptr<EventLog> log;
    // Null until open() runs. The caption test never calls open(), so code that runs after every
    // test has to check it.
    std::unique_ptr<LoginView> login;

    // Looked up by object name at each call, so it needs a live dialog, and a renamed widget gives
    // a null pointer.
    QLineEdit *field() const { return login->findChild<QLineEdit *>(QStringLiteral("lineEdit_password")); }
    QPushButton *loginButton() const { return login->findChild<QPushButton *>(QStringLiteral("pushButton_Login")); }

    // The dialog as the start-up opens it, its signals noted in the log with
    // what the file and the window held at that moment.
    void open(const QString &stored)
    {
        // A null string means that no PASSWORD entry is written: either the file stays without
        // one, or it keeps what another dialog stored before. An empty but non-null string would
        // be written.
        if (!stored.isNull())
            dir->write(QStringLiteral("PASSWORD"), stored);
        login = std::make_unique<LoginView>();
        // The file is read inside the handler, at the moment of the signal, so "file:-0" proves
        // that the value was saved before the signal went out. Only the last two characters are
        // noted, because they hold the flag and the part before it varies.
        connect(login.get(), &LoginView::sigKeyState, this, [this](bool state) {
            const QString value = dir->read(QStringLiteral("PASSWORD"));
            log->note(QStringLiteral("key:%1 file:%2").arg(state).arg(value.right(2)));
        });
        connect(login.get(), &LoginView::sigShowMainWindow, this, [this] {
            log->note(QStringLiteral("show visible:%1").arg(login->isVisible()));
        });
        // The lambda looks at the field when the dialog hides. "hidden typed" therefore means that
        // the text was still there then and was cleared only afterwards.
        new HideWatcher(login.get(), *log, [this] { return field()->text().isEmpty() ? QString() : QStringLiteral(" typed"); });
        login->resize(350, 350);
        login->show();
        login->readPassword();
        login->raise();
        login->activateWindow();
        // QApplication::focusWidget() gives a widget only while a window of the program is active,
        // and window() and closeButton() depend on it.
        QVERIFY(QTest::qWaitForWindowActive(login.get()));
    }

    // An empty text sends no key at all, which is how the "empty field" row leaves the field
    // untouched.
    void type(const QString &text)
    {
        field()->setFocus();
        QTest::keyClicks(field(), text);
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // file or log of the one before. The language index is global and has to be set back, as the
    // caption test changes it.
    void init()
    {
        dir = std::make_unique<SettingsDir>();
        QVERIFY(dir->isValid());
        log = std::make_unique<EventLog>();
        AllData::languageIndex = 1;
    }
    void cleanup()
    {
        // A refused login leaves the dialog open, so it is hidden here while the log and the
        // directory still exist. The watcher and the signal handlers use both, which is why the
        // dialog goes first in the resets below.
        if (login)
            login->hide();
        login.reset();
        log.reset();
        dir.reset();
    }

    void window()
    {
        open(makePasswordForm(password) + QStringLiteral("-0"));
        QCOMPARE(login->windowTitle(), title);
        // Compared as a whole number, so one flag more or less fails the test.
        QCOMPARE(int(login->windowFlags()), 0x4801);
        QCOMPARE(QApplication::focusWidget(), field());
        QCOMPARE(field()->echoMode(), QLineEdit::Password);
        QVERIFY(!field()->validator());
    }

    void captionsFollowTheLanguageIndex_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("button");
        QTest::newRow("Chinese") << 0 << QStringLiteral("登录界面") << QStringLiteral("登录");
        QTest::newRow("English") << 1 << QStringLiteral("Login In") << QStringLiteral("Login");
        QTest::newRow("other") << 7 << QStringLiteral("Login In") << QStringLiteral("Login");
    }
    void captionsFollowTheLanguageIndex()
    {
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, button);
        AllData::languageIndex = language;
        // A view of its own, built after the index is set and never shown: the captions must be
        // right from the constructor on. Index 7 stands for a value that is neither 0 nor 1 and
        // gives the English texts.
        LoginView view;
        QCOMPARE(view.findChild<QLabel *>(QStringLiteral("label_title"))->text(), caption);
        QCOMPARE(view.findChild<QPushButton *>(QStringLiteral("pushButton_Login"))->text(), button);
    }

    // Refusals: a box titled with the product, the field emptied, nothing
    // written or emitted, the dialog stays.
    void refusals_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        const QString form = makePasswordForm(password) + QStringLiteral("-0");
        QTest::newRow("empty field") << form << QString() << QStringLiteral("请输入密码!");
        QTest::newRow("wrong password") << form << QStringLiteral("abc13") << QStringLiteral("密码错误!");
        QTest::newRow("right but for case") << form << QStringLiteral("ABC12") << QStringLiteral("密码错误!");
        // The null first column leaves the file without a PASSWORD entry, while the next row
        // stores one whose part before the flag is empty. Both must refuse even a plausible
        // password.
        QTest::newRow("no password stored") << QString() << QStringLiteral("abc12") << QStringLiteral("密码错误!");
        QTest::newRow("nothing before the flag") << QStringLiteral("-0") << QStringLiteral("abc12")
                                                 << QStringLiteral("密码错误!");
    }
    void refusals()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        open(stored);
        // Taken after open(), which writes the stored value itself, so that the comparison at the
        // end covers only what the login attempt does.
        const QByteArray before = dir->contents();
        type(typed);
        QTest::mouseClick(loginButton(), Qt::LeftButton);
        // The whole list is compared: one box and nothing else, so neither signal was emitted and
        // the dialog was never hidden, not even for a moment.
        QCOMPARE(log->entries, QStringList{QStringLiteral("box:") + box});
        QCOMPARE(log->boxes.at(0).icon, QMessageBox::Warning);
        QCOMPARE(log->boxes.at(0).title, title);
        QCOMPARE(log->boxes.at(0).parent, login.get());
        QCOMPARE(field()->text(), QString());
        QVERIFY(login->isVisible());
        QCOMPARE(dir->contents(), before);
    }

    // The right password: the file keeps the lock on, then the lock state,
    // the main window, the dialog closed, the field emptied, in this order.
    void rightPassword_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");  // 0: the Login button
        const QString form = makePasswordForm(password);
        QTest::newRow("button") << form + QStringLiteral("-0") << password << 0;
        QTest::newRow("Return") << form + QStringLiteral("-0") << password << int(Qt::Key_Return);
        QTest::newRow("Enter") << form + QStringLiteral("-0") << password << int(Qt::Key_Enter);
        // A stored "-2" must let the user in as well, and the file ends with "-0" afterwards.
        QTest::newRow("another flag") << form + QStringLiteral("-2") << password << 0;
        // This value is no password form, yet it is accepted once; the checks after the login
        // demand that a form has replaced it in the file.
        QTest::newRow("clear value of an earlier version") << QStringLiteral("abc12-0") << password << 0;
        const QString longPassword = QStringLiteral("my pass-w0rd");
        QTest::newRow("twelve characters, a space and a dash")
            << makePasswordForm(longPassword) + QStringLiteral("-0") << longPassword << int(Qt::Key_Return);
    }
    void rightPassword()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(int, key);
        open(stored);
        type(typed);
        // Checked before the login is pressed, so that a character lost in typing shows up here
        // and not as a wrong password.
        QCOMPARE(field()->text(), typed);
        if (key)
            QTest::keyClick(field(), Qt::Key(key));
        else
            QTest::mouseClick(loginButton(), Qt::LeftButton);
        // The extra parentheses keep the commas of the list from being read as further macro
        // arguments.
        QCOMPARE(log->entries, (QStringList{QStringLiteral("key:1 file:-0"), QStringLiteral("show visible:1"),
                                            QStringLiteral("hidden typed")}));
        QVERIFY(!login->isVisible());
        QCOMPARE(field()->text(), QString());

        const QString value = dir->read(QStringLiteral("PASSWORD"));
        QVERIFY(value.endsWith(QStringLiteral("-0")));
        // Dropping the two characters of "-0" leaves the form, which is tested by checking the
        // password against it and not by comparing it with the stored text.
        const QString form = value.chopped(2);
        QVERIFY(isPasswordForm(form));
        QVERIFY(checkPassword(form, typed).matches);
        QVERIFY(!dir->contents().contains(typed.toUtf8()));
    }

    // Whatever the settings dialog takes as a password, the login takes.
    void passwordSetInTheSettingsDialog()
    {
        const QString longPassword = QStringLiteral("my pass-w0rd");
        QCOMPARE(longPassword.size(), 12);
        {
            // The block destroys the settings dialog before the login dialog opens, so the
            // password can reach the login only through what the two share.
            SettingView settings;
            settings.setSwitchState(false);
            settings.show();
            // Both fields get the same text.
            for (const char *name : {"lineEdit_set", "lineEdit_set_3"}) {
                auto *edit = settings.findChild<QLineEdit *>(QLatin1String(name));
                edit->setFocus();
                QTest::keyClicks(edit, longPassword);
            }
            QTest::mouseClick(settings.findChild<QToolButton *>(QStringLiteral("toolButton_set")), Qt::LeftButton);
            QCOMPARE(log->entries, QStringList{QStringLiteral("box:程序锁定!")});
            settings.hide();
        }
        // Drops the box entry of the settings dialog; otherwise the count below would be 4 and the
        // first entry would not be the key signal.
        log->entries.clear();
        // The null string keeps open() from overwriting the password that the settings dialog has
        // just stored.
        open(QString());
        type(longPassword);
        QCOMPARE(field()->text(), longPassword);
        QTest::keyClick(field(), Qt::Key_Return);
        QCOMPARE(log->entries.size(), 3);
        QCOMPARE(log->entries.at(0), QStringLiteral("key:1 file:-0"));
        QVERIFY(!login->isVisible());
    }

    void wrongPasswordByEnterKey()
    {
        open(makePasswordForm(password) + QStringLiteral("-0"));
        type(QStringLiteral("nope"));
        QTest::keyClick(field(), Qt::Key_Enter);
        QCOMPARE(log->entries, QStringList{QStringLiteral("box:密码错误!")});
        QCOMPARE(field()->text(), QString());
        QVERIFY(login->isVisible());
    }

    // A file that cannot be written still holds a lock that is on: the
    // login goes on, and the box says that the setting was not saved.
    void rightPasswordWithAnUnwritableFile()
    {
        open(makePasswordForm(password) + QStringLiteral("-0"));
        // Has to come after open(), which still writes the password to the file.
        dir->makeUnwritable();
        type(password);
        QTest::mouseClick(loginButton(), Qt::LeftButton);
        QCOMPARE(log->entries.size(), 4);
        // Only the start is compared, which leaves open what the file part of the entry holds.
        QVERIFY(log->entries.at(0).startsWith(QStringLiteral("key:1")));
        // The box comes after the main window signal and before the dialog hides, so the failed
        // save delays the closing but does not stop the login.
        QCOMPARE(log->entries.mid(1), (QStringList{QStringLiteral("show visible:1"), QStringLiteral("box:设置保存失败!"),
                                                   QStringLiteral("hidden typed")}));
        QCOMPARE(log->boxes.at(0).icon, QMessageBox::Warning);
        QCOMPARE(log->boxes.at(0).title, title);
        QVERIFY(!login->isVisible());
    }

    // The close button, and Escape as it does: the dialog goes (and with it
    // the program, when it is the only window), no login, the typed text
    // dropped with it.
    void closeButton_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("the close button") << false;
        QTest::newRow("Escape") << true;
    }
    void closeButton()
    {
        QFETCH(bool, escape);
        open(makePasswordForm(password) + QStringLiteral("-0"));
        type(QStringLiteral("abc"));
        // The key goes to the focused widget, which is the password field after type(), so this
        // also covers the way of Escape from the field to the dialog.
        if (escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(login->findChild<QToolButton *>(QStringLiteral("toolButton_close")), Qt::LeftButton);
        QVERIFY(!login->isVisible());
        QCOMPARE(log->entries, QStringList{QStringLiteral("hidden typed")});
    }

    // readPassword takes the file as it is now.
    void readPasswordRereadsTheFile()
    {
        // The dialog opens on the form of "old". The file is then replaced and read a second time,
        // after which "abc12" has to be accepted.
        open(makePasswordForm(QStringLiteral("old")) + QStringLiteral("-0"));
        dir->write(QStringLiteral("PASSWORD"), makePasswordForm(password) + QStringLiteral("-0"));
        login->readPassword();
        type(password);
        QTest::mouseClick(loginButton(), Qt::LeftButton);
        QVERIFY(!login->isVisible());
    }
};

QTEST_MAIN(TestLoginView)
#include "tst_loginview.moc"
