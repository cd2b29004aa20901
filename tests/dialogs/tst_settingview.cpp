/*
 * Drives the settings dialog as a user would, with key strokes and clicks, and checks what it
 * signals, shows and writes. QTest calls init() and cleanup() around every data row, so a row
 * starts with its own settings folder, an empty log and the two AllData values reset. A test puts
 * PASSWORD or IP into the folder, sets AllData, calls build(), acts and compares. The stored
 * values must be in place before build(), because the dialog's first state depends on them.
 * Signals, message boxes and hiding go into one list, so comparing log->entries checks their order
 * as well.
 */
#include "dialogs/settingview.h"

#include "core/alldata.h"
#include "core/passwordform.h"
#include "dialogs/ipaddrview.h"
#include "dialogs/dialogtestsupport.h"
#include "widgets/switchbutton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace DialogTest;

namespace {
// Several rows spell this password out instead of using the constant, as in "abc12-1" or
// "lineEdit_set=abc12", and "abc13" is meant to differ from it in one character. A change here has
// to be made there too.
const QString pw = QStringLiteral("abc12");

// How the dialog was reached before the test acts: as built, as the main
// window leaves it (switch off), or after a good login at start-up.
enum class Start { Built, MainWindow, LoggedIn };

// Builds a PASSWORD value as the dialog writes it: the password's form, then a dash and one digit.
// The flag argument includes the dash, as in "-1". In the rows below, locking writes -0, while
// unlocking and a password change write -1.
QString stored(const QString &password, const char *flag)
{
    return makePasswordForm(password) + QLatin1String(flag);
}
}
// Lets Start travel through a QVariant, which addColumn<Start>() and QFETCH need. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Start)

class TestSettingView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsDir> dir;
    // Members are destroyed in reverse order, so the log outlives the view. It has to, since the
    // handlers connected in build() write to the log while the dialog can still send signals.
    std::unique_ptr<EventLog> log;
    std::unique_ptr<SettingView> view;

    // Finds a widget of the dialog by its object name and type. A missing name ends the whole run
    // through qFatal, so callers can use the pointer without a null check, and a renamed widget
    // shows up by name instead of as a crash.
    template <typename T>
    T *child(const char *name) const
    {
        T *w = view->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    SwitchButton *lockSwitch() const { return child<SwitchButton>("widget_sw"); }
    IpAddrView *ipEditor() const { return child<IpAddrView>("widget_ip"); }

    // The dialog built on the file as it stands, its signals noted in the log.
    void build(Start start = Start::MainWindow)
    {
        view = std::make_unique<SettingView>();
        // The handlers are connected before the switch is touched below, so a signal sent by
        // setSwitchState() or setKeyState() would land in the log and break the comparisons that
        // expect an exact list. The bool is written as a digit: true gives "key:1", false "key:0".
        connect(view.get(), &SettingView::sigKeyState, this,
                [this](bool state) { log->note(QStringLiteral("key:%1").arg(state)); });
        connect(view.get(), &SettingView::sigIp, this, [this](const QString &ip) { log->note(QStringLiteral("ip:") + ip); });
        connect(view.get(), &SettingView::sigDataChange, this, [this](const QString &key, const MessageCtl &msg) {
            log->note(QStringLiteral("data:%1 %2").arg(key).arg(msg.command));
        });
        new HideWatcher(view.get(), *log);
        // LoggedIn passes through both calls: the switch is cleared first, as for MainWindow, and
        // then set again by the key state. It ends with the switch on, like Built with a stored
        // password, yet the dialog treats the two locks differently when Set unlocks them.
        if (start != Start::Built)
            view->setSwitchState(false);
        if (start == Start::LoggedIn)
            view->setKeyState(true);
        view->show();
        // A failed QVERIFY leaves build() but not the test that called it. The failure is
        // recorded, and the caller's next lines still run.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // Types at the cursor and clears nothing first, so text already in the field stays and the new
    // text is added to it. Tests that type into a field twice rely on the dialog having emptied
    // it, or clear it themselves.
    void typeInto(const char *name, const QString &text)
    {
        QLineEdit *field = edit(name);
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // Looks the widget up as QAbstractButton, so the same helper serves the QToolButton and the
    // QPushButton names.
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    // Returns the five texts in a fixed order: the two lock fields first, then old, new and
    // confirm. lockRows() depends on this order when it takes the change fields with mid(2).
    QStringList passwordFields() const
    {
        QStringList texts;
        for (const char *name : {"lineEdit_set", "lineEdit_set_3", "lineEdit_old", "lineEdit_new", "lineEdit_confirm"})
            texts << edit(name)->text();
        return texts;
    }
    // Five null strings, to compare with passwordFields(). A null QString equals an empty one, so
    // cleared fields match.
    static QStringList none() { return {QString(), QString(), QString(), QString(), QString()}; }

    // Every box so far is a warning of the dialog, titled "Form".
    void verifyBoxes() const
    {
        // The loop passes when no box was shown. Whether a box was expected is settled by the
        // comparison of log->entries, which callers make first.
        for (const MessageBoxes::Request &box : log->boxes) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.title, QStringLiteral("Form"));
            QCOMPARE(box.parent, view.get());
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

private slots:
    void initTestCase() { qRegisterMetaType<Start>(); }

    // Also called by hand in returnRunsTheButtonOfItsGroup(), so it must be able to run again
    // after cleanup() within one row.
    void init()
    {
        dir = std::make_unique<SettingsDir>();
        QVERIFY(dir->isValid());
        log = std::make_unique<EventLog>();
        // AllData is static and would carry an address or id from one row into the next. Tests
        // that need other values set them after this and before build().
        AllData::deviceIp = QString::fromLatin1(AllData::defaultDeviceIp);
        AllData::deviceId = 0;
    }
    // The order matters: the view is hidden and deleted while the log still exists, because hiding
    // is noted there. The checks for null let it run for a test that built no dialog.
    void cleanup()
    {
        if (view)
            view->hide();
        view.reset();
        log.reset();
        dir.reset();
    }

    // Builds the dialog directly instead of through build(), which would clear the switch and show
    // the window. What is checked here is the state the constructor alone leaves.
    void construction()
    {
        dir->write(QStringLiteral("PASSWORD"), stored(pw, "-1"));
        view = std::make_unique<SettingView>();
        QCOMPARE(int(view->windowFlags()), 0x4801);
        QVERIFY(view->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(view->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(child<QStackedWidget>("stackedWidget_setting")->currentIndex(), 0);
        QCOMPARE(child<QLabel>("label_1")->styleSheet(), QStringLiteral("background-color: rgb(84, 84, 84);"));
        QVERIFY(child<QLabel>("label_2")->styleSheet().isEmpty());
        // The switch is disabled, so it displays the lock and cannot be clicked. The lock changes
        // through the Set button or the two setter methods.
        QVERIFY(!lockSwitch()->isEnabled());
        // A password is stored: the switch shows the lock until the main
        // window clears it.
        QVERIFY(lockSwitch()->isChecked());
        QVERIFY(view->switchState());
        // isHidden() is used because the dialog has not been shown: isVisible() would be false for
        // every child, while isHidden() is true for a child that was hidden explicitly.
        QVERIFY(child<QLabel>("label_device")->isHidden());
        QVERIFY(edit("lineEdit_device")->isHidden());
        QCOMPARE(ipEditor()->getIP(), AllData::deviceIp);
        auto *sysLabel = child<QToolButton>("toolButton_system")->findChild<QLabel *>();
        auto *netLabel = child<QToolButton>("toolButton_network")->findChild<QLabel *>();
        QCOMPARE(sysLabel->text(), QStringLiteral("System Password"));
        QCOMPARE(netLabel->text(), QStringLiteral("Network"));
        QVERIFY(log->boxes.isEmpty());
    }

    // Both setters move the switch silently. The log stays empty, so the main window can set the
    // state without getting its own change back as a signal.
    void switchAndKeyState()
    {
        build(Start::Built);
        view->setSwitchState(true);
        QVERIFY(view->switchState());
        view->setKeyState(false);
        QVERIFY(!view->switchState());
        view->setKeyState(true);
        QVERIFY(view->switchState());
        QVERIFY(log->entries.isEmpty());
    }

    // Follows the marker label and the button colours as well as the page. The label beside the
    // current tab has the background and the other has no style sheet, so a switch has to clear
    // one and set the other in both directions.
    void tabs()
    {
        build();
        auto *stack = child<QStackedWidget>("stackedWidget_setting");
        // A click on the tab's caption reaches the tab.
        QLabel *netCaption = child<QToolButton>("toolButton_network")->findChild<QLabel *>();
        // The click is sent to the label, not to the button under it. It works as long as the
        // label leaves mouse events unhandled, so that Qt passes them on to the parent button.
        QTest::mouseClick(netCaption, Qt::LeftButton);
        QCOMPARE(stack->currentIndex(), 1);
        QVERIFY(child<QLabel>("label_1")->styleSheet().isEmpty());
        QCOMPARE(child<QLabel>("label_2")->styleSheet(), QStringLiteral("background-color: rgb(84, 84, 84);"));
        QVERIFY(child<QToolButton>("toolButton_network")->styleSheet().contains(QLatin1String("rgb(84,")));
        QVERIFY(child<QToolButton>("toolButton_system")->styleSheet().contains(QLatin1String("rgb(63,")));
        click("toolButton_system");
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(child<QLabel>("label_1")->styleSheet(), QStringLiteral("background-color: rgb(84, 84, 84);"));
        QVERIFY(log->entries.isEmpty());
    }

    // The Set and the change rows. The file as it was, how the dialog was
    // reached, the button and the typed texts, then what the file holds, the
    // signals and boxes in their order, the switch, the dialog and the
    // fields.
    void lockRows_data()
    {
        QTest::addColumn<QString>("file");    // PASSWORD before; null: absent
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("button");  // "set" or "change"
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("flag");    // the flag written; null: nothing written
        QTest::addColumn<QString>("formOf");  // the password the written form is made of
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("switchOn");
        QTest::addColumn<bool>("visible");
        // True when the five password fields end up empty. The Set rows expect this even when the
        // password is refused; a refused change keeps its texts so that the user can correct them.
        QTest::addColumn<bool>("fieldsEmpty");

        // The box texts are compared in their Chinese source form, as no translator is installed
        // here. The first asks for an initial password typed twice, the second for the correct
        // password, and the third says that the program is locked.
        const QString initial = QStringLiteral("box:请设置初始密码，并确认密码!");
        const QString correct = QStringLiteral("box:请输入正确的密码!");
        const QString locked = QStringLiteral("box:程序锁定!");
        const QString lock = QStringLiteral("key:1");
        const QString unlock = QStringLiteral("key:0");
        const QString hidden = QStringLiteral("hidden");
        const QString off1 = stored(pw, "-1");
        const QString on0 = stored(pw, "-0");
        // A null string, not merely an empty one. lockRows() tests file and flag with isNull(), so
        // an empty literal in those columns would mean something else: a PASSWORD entry with no
        // content, or a flag to be found in the file.
        const QString none;
        const QStringList same{pw, pw};
        using L = QStringList;

        // Set, no password stored
        QTest::newRow("first: empty fields") << none << Start::MainWindow << "set" << L{"", ""} << none << none
                                             << L{initial} << false << true << true;
        QTest::newRow("first: one field") << none << Start::MainWindow << "set" << L{pw, ""} << none << none
                                          << L{initial} << false << true << true;
        // Both fields are filled but differ in the last character. With no password stored, this
        // gives the same box as leaving them empty.
        QTest::newRow("first: unequal") << none << Start::MainWindow << "set" << L{pw, "abc13"} << none << none
                                        << L{initial} << false << true << true;
        QTest::newRow("first: locks") << none << Start::MainWindow << "set" << same << "0" << pw << L{lock, locked}
                                      << true << true << true;
        QTest::newRow("first: any characters") << none << Start::MainWindow << "set" << L{"my pass-w0rd", "my pass-w0rd"}
                                               << "0" << "my pass-w0rd" << L{lock, locked} << true << true << true;
        // The value lacks the dash and digit at its end, so the dialog takes it as no password at
        // all. "new" is then accepted as a first password although "abc12" stands in the file.
        QTest::newRow("first: no flag stores no password") << "abc12" << Start::MainWindow << "set" << L{"new", "new"}
                                                           << "0" << "new" << L{lock, locked} << true << true << true;
        // The flag is there but the part before it is empty, which also counts as no password
        // stored.
        QTest::newRow("first: nothing before the flag") << "-0" << Start::MainWindow << "set" << L{"new", "new"} << "0"
                                                        << "new" << L{lock, locked} << true << true << true;
        // Set, a password stored, switch off
        QTest::newRow("stored: empty field") << off1 << Start::MainWindow << "set" << L{pw, ""} << none << none
                                             << L{correct} << false << true << true;
        // The first field holds the right password and the second does not. One correct field is
        // not enough: both must match.
        QTest::newRow("stored: unequal") << off1 << Start::MainWindow << "set" << L{pw, "abc13"} << none << none
                                         << L{correct} << false << true << true;
        QTest::newRow("stored: wrong") << off1 << Start::MainWindow << "set" << L{"wrong", "wrong"} << none << none
                                       << L{correct} << false << true << true;
        QTest::newRow("stored, flag 1: locks") << off1 << Start::MainWindow << "set" << same << "0" << pw
                                               << L{lock, locked} << true << true << true;
        // The part before the flag is the password itself and not its form. It is accepted for the
        // comparison, and the write replaces it with a form, which the last loop of lockRows()
        // checks.
        QTest::newRow("clear value: locks") << "abc12-1" << Start::MainWindow << "set" << same << "0" << pw
                                            << L{lock, locked} << true << true << true;
        // Set, switch on
        QTest::newRow("login lock: unlocks quietly") << on0 << Start::LoggedIn << "set" << same << "1" << pw << L{}
                                                     << false << true << true;
        // The same quiet unlock starting from a clear value: the file goes from "abc12-0" to a
        // form followed by "-1", with no signal and no box.
        QTest::newRow("clear value, login lock: unlocks") << "abc12-0" << Start::LoggedIn << "set" << same << "1"
                                                          << pw << L{} << false << true << true;
        // The file and the typed texts are those of the quiet unlock above, and only the start
        // differs. Without the login step, Set sends key:0 and then hides the dialog.
        QTest::newRow("own lock: unlocks and closes") << on0 << Start::Built << "set" << same << "1" << pw
                                                      << L{unlock, hidden} << false << false << true;
        // A wrong password leaves the switch on and the file as it was, so a failed unlock cannot
        // loosen the lock.
        QTest::newRow("on: wrong") << on0 << Start::LoggedIn << "set" << L{"wrong", "wrong"} << none << none
                                   << L{correct} << true << true << true;
        // Password change
        const L done{"box:密码设置成功!"};
        // The new password contains "-1" itself. The flag is the last dash and digit of the stored
        // value, so such a password must not be mistaken for one.
        QTest::newRow("change: done") << off1 << Start::MainWindow << "change" << L{pw, "new pw-1", "new pw-1"} << "1"
                                      << "new pw-1" << done << false << true << true;
        QTest::newRow("change: from a clear value") << "abc12-1" << Start::MainWindow << "change"
                                                    << L{pw, "newsecret", "newsecret"} << "1" << "newsecret" << done << false << true << true;
        // The old password is right and the new ones agree, so the refusal can come from the
        // switch alone. A change is possible only while unlocked.
        QTest::newRow("change: locked") << on0 << Start::Built << "change" << L{pw, "n", "n"} << none << none
                                        << L{"box:请先解锁,在尝试修改密码!"} << true << true << false;
        QTest::newRow("change: no old") << off1 << Start::MainWindow << "change" << L{"", "n", "n"} << none << none
                                        << L{"box:请输入旧密码!"} << false << true << false;
        QTest::newRow("change: no new") << off1 << Start::MainWindow << "change" << L{pw, "", "n"} << none << none
                                        << L{"box:请输入新密码!"} << false << true << false;
        QTest::newRow("change: no confirm") << off1 << Start::MainWindow << "change" << L{pw, "n", ""} << none << none
                                            << L{"box:请再输入一次新密码!"} << false << true << false;
        // Two things are wrong at once, the old password and the repeated new one. The box names
        // the mismatch, which fixes the order of the checks: first that the new passwords agree,
        // then the old password.
        QTest::newRow("change: unequal before old") << off1 << Start::MainWindow << "change" << L{"wrong", "n", "m"}
                                                    << none << none << L{"box:两次输入的新密码不一致!"} << false << true
                                                    << false;
        QTest::newRow("change: wrong old") << off1 << Start::MainWindow << "change" << L{"wrong", "n", "n"} << none
                                           << none << L{"box:旧密码错误!"} << false << true << false;
        QTest::newRow("change: none stored") << none << Start::MainWindow << "change" << L{"", "n", "n"} << none << none
                                             << L{"box:请输入旧密码!"} << false << true << false;
        // With no password stored, an old password cannot be right. A first password therefore has
        // to come through Set and not through the change.
        QTest::newRow("change: none stored, old typed") << none << Start::MainWindow << "change" << L{"x", "n", "n"}
                                                        << none << none << L{"box:旧密码错误!"} << false << true << false;
    }
    void lockRows()
    {
        QFETCH(QString, file);
        QFETCH(Start, start);
        QFETCH(QString, button);
        QFETCH(QStringList, typed);
        QFETCH(QString, flag);
        QFETCH(QString, formOf);
        QFETCH(QStringList, events);
        QFETCH(bool, switchOn);
        QFETCH(bool, visible);
        QFETCH(bool, fieldsEmpty);

        // A null file leaves PASSWORD out of the settings altogether, as at a first start.
        if (!file.isNull())
            dir->write(QStringLiteral("PASSWORD"), file);
        build(start);
        // Taken after build(), so the comparison below covers what the button did and not what
        // building the dialog may have written.
        const QByteArray before = dir->contents();
        const bool set = button == QLatin1String("set");
        const char *const setFields[] = {"lineEdit_set", "lineEdit_set_3"};
        const char *const changeFields[] = {"lineEdit_old", "lineEdit_new", "lineEdit_confirm"};
        // The position in typed picks the field: two texts for Set, three for a change. An empty
        // text types nothing but still moves the focus to that field.
        for (int i = 0; i < typed.size(); ++i)
            typeInto(set ? setFields[i] : changeFields[i], typed.at(i));
        click(set ? "toolButton_set" : "toolButton_confirm");

        QCOMPARE(log->entries, events);
        verifyBoxes();
        QCOMPARE(lockSwitch()->isChecked(), switchOn);
        QCOMPARE(view->isVisible(), visible);
        QStringList fields = passwordFields();
        if (fieldsEmpty) {
            QCOMPARE(fields, none());
        } else {
            // mid(2) skips the two lock fields, so what is left lines up with the three typed
            // texts of a change row.
            QCOMPARE(fields.mid(2), typed);
        }
        if (set)
            QVERIFY(fields.at(0).isEmpty() && fields.at(1).isEmpty());

        // Null means the action was refused. The whole file must then be byte for byte what it
        // was, not just its PASSWORD entry.
        if (flag.isNull()) {
            QCOMPARE(dir->contents(), before);
            return;
        }
        const QString value = dir->read(QStringLiteral("PASSWORD"));
        // Splits the value the way stored() joins it: for a form followed by "-0", right(2) is
        // "-0" and chopped(2) is the form. Cutting from the end keeps this correct if a dash
        // occurs earlier.
        QCOMPARE(value.right(2), QLatin1Char('-') + flag);
        const QString form = value.chopped(2);
        QVERIFY(isPasswordForm(form));
        QVERIFY(checkPassword(form, formOf).matches);
        // The file holds no typed password and no clear value.
        for (const QString &text : typed)
            if (!text.isEmpty())
                QVERIFY2(!dir->contents().contains(text.toUtf8()), qPrintable(text));
    }

    // The moves of the lock in a row, as a user makes them after a good
    // login: unlock quietly, lock (the main window locks), unlock (closes).
    void lockCycle()
    {
        // The -0 flag together with LoggedIn gives a lock that is on because of the login. The
        // first Set below therefore unlocks without a signal.
        dir->write(QStringLiteral("PASSWORD"), stored(pw, "-0"));
        build(Start::LoggedIn);
        // Types without clearing, three times in a row. Text left in a field would give
        // "abc12abc12" the next time and the password would be refused, so the cycle also shows
        // that Set empties its fields.
        auto set = [this] {
            typeInto("lineEdit_set", pw);
            typeInto("lineEdit_set_3", pw);
            click("toolButton_set");
        };
        set();
        // The log is not cleared between the steps, so each comparison covers the run so far. The
        // expected list grows from none to two entries and then to four.
        QCOMPARE(log->entries, QStringList{});
        QVERIFY(dir->read(QStringLiteral("PASSWORD")).endsWith(QLatin1String("-1")));
        set();
        QCOMPARE(log->entries, (QStringList{"key:1", "box:程序锁定!"}));
        QVERIFY(dir->read(QStringLiteral("PASSWORD")).endsWith(QLatin1String("-0")));
        set();
        QCOMPARE(log->entries, (QStringList{"key:1", "box:程序锁定!", "key:0", "hidden"}));
        QVERIFY(dir->read(QStringLiteral("PASSWORD")).endsWith(QLatin1String("-1")));
        // A changed password is the one the lock asks for next.
        view->show();
        // The dialog is unlocked at this point, which the change needs. The old password is then
        // tried in Set and must be refused, which shows that the dialog compares with the new one
        // at once, without being rebuilt.
        typeInto("lineEdit_old", pw);
        typeInto("lineEdit_new", QStringLiteral("second"));
        typeInto("lineEdit_confirm", QStringLiteral("second"));
        click("toolButton_confirm");
        typeInto("lineEdit_set", pw);
        typeInto("lineEdit_set_3", pw);
        click("toolButton_set");
        // mid(4) skips the entries already checked: key:1, the lock box, key:0 and hidden. The two
        // boxes here make six, hence mid(6) below.
        QCOMPARE(log->entries.mid(4), (QStringList{"box:密码设置成功!", "box:请输入正确的密码!"}));
        typeInto("lineEdit_set", QStringLiteral("second"));
        typeInto("lineEdit_set_3", QStringLiteral("second"));
        click("toolButton_set");
        QCOMPARE(log->entries.mid(6), (QStringList{"key:1", "box:程序锁定!"}));
    }

    // A write the file refuses changes nothing and says so; an unlock is the
    // exception (below).
    void failedPasswordWrites_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Start>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("typed");
        // In all three rows the action would succeed with a writable file, so the failed write is
        // the one reason for the box that follows.
        QTest::newRow("first password") << QString() << Start::MainWindow << "set" << QStringList{pw, pw};
        QTest::newRow("lock") << stored(pw, "-1") << Start::MainWindow << "set" << QStringList{pw, pw};
        QTest::newRow("change") << stored(pw, "-1") << Start::MainWindow << "change" << QStringList{pw, "n", "n"};
    }
    void failedPasswordWrites()
    {
        QFETCH(QString, file);
        QFETCH(Start, start);
        QFETCH(QString, button);
        QFETCH(QStringList, typed);
        if (!file.isNull())
            dir->write(QStringLiteral("PASSWORD"), file);
        build(start);
        const bool switchBefore = lockSwitch()->isChecked();
        // Made unwritable after build(), so the dialog starts normally and the failure falls on
        // the write that the click causes.
        dir->makeUnwritable();
        const bool set = button == QLatin1String("set");
        if (set) {
            typeInto("lineEdit_set", typed.at(0));
            typeInto("lineEdit_set_3", typed.at(1));
            click("toolButton_set");
        } else {
            typeInto("lineEdit_old", typed.at(0));
            typeInto("lineEdit_new", typed.at(1));
            typeInto("lineEdit_confirm", typed.at(2));
            click("toolButton_confirm");
        }
        // The save-failed box is the only entry. No key signal may go out, or the main window
        // would lock on a state the file does not hold.
        QCOMPARE(log->entries, QStringList{QStringLiteral("box:设置保存失败!")});
        verifyBoxes();
        QCOMPARE(lockSwitch()->isChecked(), switchBefore);
        QVERIFY(view->isVisible());

        // Nothing changed: with the file back, the same action does what it
        // would have done the first time.
        dir->restoreFolder();
        // Clears the entries but not log->boxes. The checks after the retry look at the entries
        // alone.
        log->entries.clear();
        if (set) {
            // The lock fields are not cleared before the retry. Had the failed attempt left its
            // text, the "lock" row would now send "abc12abc12" and get the wrong-password box,
            // which is checked below.
            typeInto("lineEdit_set", typed.at(0));
            typeInto("lineEdit_set_3", typed.at(1));
            click("toolButton_set");
        } else {
            // The change fields may still hold the first attempt, and typing adds to what is
            // there, so they are emptied here.
            edit("lineEdit_old")->clear();
            edit("lineEdit_new")->clear();
            edit("lineEdit_confirm")->clear();
            typeInto("lineEdit_old", typed.at(0));
            typeInto("lineEdit_new", typed.at(1));
            typeInto("lineEdit_confirm", typed.at(2));
            click("toolButton_confirm");
        }
        // These boxes would show a half-applied failure. If the refused change had taken "n" as
        // the password in memory, for example, the retry with the old "abc12" would be told that
        // the old password is wrong.
        QVERIFY(!log->entries.contains(QStringLiteral("box:设置保存失败!")));
        QVERIFY(!log->entries.contains(QStringLiteral("box:请输入正确的密码!")));
        QVERIFY(!log->entries.contains(QStringLiteral("box:旧密码错误!")));
        // Both Set rows start unlocked and must now have turned the switch on. For a change the
        // condition holds through !set, as a change does not move the switch.
        QVERIFY(lockSwitch()->isChecked() != switchBefore || !set);
    }

    // An unlock the file refuses to record holds for this run, as a login
    // does: the user gets in, and the box says that the setting was not
    // saved. The file still holds the lock for the next start.
    void unlockWithAnUnwritableFile_data()
    {
        QTest::addColumn<Start>("start");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("visible");
        const QString notSaved = QStringLiteral("box:设置保存失败!");
        // The box comes last, after key:0 and hidden: the unlock is completed first and the failed
        // save reported afterwards.
        QTest::newRow("own lock: unlocks and closes") << Start::Built << QStringList{"key:0", "hidden", notSaved} << false;
        QTest::newRow("login lock: unlocks quietly") << Start::LoggedIn << QStringList{notSaved} << true;
    }
    void unlockWithAnUnwritableFile()
    {
        QFETCH(Start, start);
        QFETCH(QStringList, events);
        QFETCH(bool, visible);
        dir->write(QStringLiteral("PASSWORD"), stored(pw, "-0"));
        build(start);
        QVERIFY(lockSwitch()->isChecked());
        dir->makeUnwritable();
        typeInto("lineEdit_set", pw);
        typeInto("lineEdit_set_3", pw);
        click("toolButton_set");
        QCOMPARE(log->entries, events);
        verifyBoxes();
        // Unlike in failedPasswordWrites(), the switch does move although the write failed.
        QVERIFY(!lockSwitch()->isChecked());
        QCOMPARE(view->isVisible(), visible);
        QCOMPARE(passwordFields(), none());
        dir->restoreFolder();
        // The file still ends in -0, so the dialog's state and the file disagree until the next
        // successful write.
        QCOMPARE(dir->read(QStringLiteral("PASSWORD")).right(2), QStringLiteral("-0"));

        // The lock is off for this run: Set with the password locks again.
        log->entries.clear();
        // Needed for the row in which the dialog closed itself. In the other row it is still
        // visible and the call changes nothing.
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        typeInto("lineEdit_set", pw);
        typeInto("lineEdit_set_3", pw);
        click("toolButton_set");
        QCOMPARE(log->entries, (QStringList{"key:1", "box:程序锁定!"}));
    }

    // ---- network ----------------------------------------------------------------

    // Setting stores and reports the address in decimal, without leading
    // zeros; the editor keeps what it shows.
    void settingStoresTheAddress_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "10.0.0.7" << "10.0.0.7";
        // 001 and 010 are read as decimal, giving 1 and 10. Read as C reads a literal, 010 would
        // be octal 8, and the 09 of the next row would not be a number.
        QTest::newRow("leading zeros") << "192.168.001.010" << "192.168.1.10";
        QTest::newRow("two-digit zero form") << "10.0.0.09" << "10.0.0.9";
    }
    void settingStoresTheAddress()
    {
        QFETCH(QString, editor);
        QFETCH(QString, address);
        build();
        click("toolButton_network");
        // Typed so that the last comparison has something to show: Setting hides the dialog, and
        // the password field must be empty afterwards.
        typeInto("lineEdit_set", pw);
        ipEditor()->setIP(editor);
        click("pushButton_setting");
        // The address is reported before the dialog hides, and in its stored form, while the
        // editor keeps the leading zeros it was given.
        QCOMPARE(log->entries, (QStringList{QStringLiteral("ip:") + address, QStringLiteral("hidden")}));
        QCOMPARE(AllData::deviceIp, address);
        QCOMPARE(dir->read(QStringLiteral("IP")), address);
        QCOMPARE(ipEditor()->getIP(), editor);
        QCOMPARE(passwordFields(), none());
    }

    // The address typed key by key over the one shown, from the first field
    // selected as a user selects it, is the address Setting stores.
    void typedAddressIsStored_data()
    {
        QTest::addColumn<QString>("typed");
        for (const char *address : {"192.168.1.100", "10.0.0.7", "127.0.0.1", "8.8.8.8", "255.255.255.0"})
            QTest::newRow(address) << QString::fromLatin1(address);
    }
    void typedAddressIsStored()
    {
        QFETCH(QString, typed);
        // An address that occurs in no row, so a Setting that stored the old address, or a mix of
        // old and typed octets, would fail the comparison.
        AllData::deviceIp = QStringLiteral("172.16.254.3");
        build();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        click("toolButton_network");
        QLineEdit *first = ipEditor()->octetEdit(0);
        QTest::mouseClick(first, Qt::LeftButton);
        QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
        // Each key, dots included, goes to the widget that has the focus at that moment, because
        // the editor moves the focus from octet to octet while typing. focusWidget() needs an
        // active window, hence the wait above.
        for (QChar key : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(key));
        click("pushButton_setting");
        QCOMPARE(log->entries, (QStringList{QStringLiteral("ip:") + typed, QStringLiteral("hidden")}));
        QCOMPARE(AllData::deviceIp, typed);
        QCOMPARE(dir->read(QStringLiteral("IP")), typed);
    }

    void settingRefusesAnIncompleteAddress_data()
    {
        QTest::addColumn<QString>("deviceIp");  // what the editor was filled from
        QTest::addColumn<int>("emptied");       // an octet field emptied by Backspace, or -1
        QTest::newRow("empty octet") << "192.168.1.100" << 2;
        QTest::newRow("empty last octet") << "192.168.1.100" << 3;
        QTest::newRow("empty editor") << "" << -1;
        // Three octets are no full address. The editor stays empty instead of showing part of it,
        // so Setting refuses just as in the row before.
        QTest::newRow("editor left empty by a bad address") << "192.168.1" << -1;
    }
    void settingRefusesAnIncompleteAddress()
    {
        QFETCH(QString, deviceIp);
        QFETCH(int, emptied);
        AllData::deviceIp = deviceIp;
        build();
        click("toolButton_network");
        if (emptied >= 0) {
            QLineEdit *field = ipEditor()->octetEdit(emptied);
            field->setFocus();
            // Puts the cursor behind the last digit without selecting, since Backspace deletes to
            // the left. "100" takes three key presses.
            field->end(false);
            while (!field->text().isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
        }
        click("pushButton_setting");
        QCOMPARE(log->entries, QStringList{QStringLiteral("box:请输入完整的IP地址!")});
        verifyBoxes();
        QVERIFY(view->isVisible());
        // A refusal changes neither the address in force nor the file. The file must hold no IP
        // entry at all, as the test wrote none.
        QCOMPARE(AllData::deviceIp, deviceIp);
        QVERIFY(!dir->contents().contains("IP="));
    }

    void cancelRestoresTheDefault()
    {
        // The stored address and the one in force are the same and differ from the default. The
        // result then shows that Cancel does not return to the earlier address, as the close
        // button does, but sets, stores and reports the default.
        dir->write(QStringLiteral("IP"), QStringLiteral("10.1.1.1"));
        AllData::deviceIp = QStringLiteral("10.1.1.1");
        build();
        typeInto("lineEdit_old", pw);
        click("pushButton_cancel");
        const QString fallback = QString::fromLatin1(AllData::defaultDeviceIp);
        QCOMPARE(log->entries, (QStringList{QStringLiteral("ip:") + fallback, QStringLiteral("hidden")}));
        QCOMPARE(AllData::deviceIp, fallback);
        QCOMPARE(dir->read(QStringLiteral("IP")), fallback);
        QCOMPARE(ipEditor()->getIP(), fallback);
        QCOMPARE(passwordFields(), none());
    }

    void failedAddressWrites_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Setting") << "pushButton_setting";
        QTest::newRow("Cancel") << "pushButton_cancel";
    }
    void failedAddressWrites()
    {
        QFETCH(QString, button);
        AllData::deviceIp = QStringLiteral("10.1.1.1");
        build();
        // The editor now differs from the address in force, and the unwritable file must keep it
        // that way: no ip signal, no hiding, and the edit stays in place for another try. For
        // Cancel this means the default is not put into the editor either.
        ipEditor()->setIP(QStringLiteral("10.2.2.2"));
        dir->makeUnwritable();
        click(qPrintable(button));
        QCOMPARE(log->entries, QStringList{QStringLiteral("box:设置保存失败!")});
        QCOMPARE(AllData::deviceIp, QStringLiteral("10.1.1.1"));
        QVERIFY(view->isVisible());
        QCOMPARE(ipEditor()->getIP(), QStringLiteral("10.2.2.2"));

        // The refused address is not written by a later write that succeeds.
        dir->restoreFolder();
        // Set writes PASSWORD to the same file. A settings object that still held the refused
        // address as pending would write it along with the password, and an IP entry would appear.
        click("toolButton_system");
        typeInto("lineEdit_set", pw);
        typeInto("lineEdit_set_3", pw);
        click("toolButton_set");
        QVERIFY(dir->read(QStringLiteral("PASSWORD")).endsWith(QLatin1String("-0")));
        QVERIFY(!dir->contents().contains("IP="));
    }

    // The close button drops unsaved edits: the address goes back to the
    // one in force, the five password fields are emptied; nothing is sent.
    // Escape does the same from any field, the address's among them.
    void closeButton_data()
    {
        QTest::addColumn<QString>("how");
        // The column holds "click", the name of the field in which Escape is pressed, or "address"
        // for the octet that already has the focus.
        QTest::newRow("the close button") << "click";
        QTest::newRow("Escape in a password field") << "lineEdit_confirm";
        QTest::newRow("Escape in the address") << "address";
    }
    void closeButton()
    {
        QFETCH(QString, how);
        AllData::deviceIp = QStringLiteral("10.1.1.1");
        build();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QLineEdit *third = ipEditor()->octetEdit(2);
        // Fills the password fields while the first page is showing, then goes to the address, so
        // that there are unsaved edits on both pages when the dialog closes.
        for (const char *name : {"lineEdit_set", "lineEdit_set_3", "lineEdit_old", "lineEdit_new", "lineEdit_confirm"})
            typeInto(name, pw);
        click("toolButton_network");
        third->setFocus();
        third->end(false);
        QTest::keyClick(third, Qt::Key_Backspace);
        QCOMPARE(ipEditor()->getIP(), QStringLiteral("10.1..1"));
        if (how == QLatin1String("click")) {
            click("toolButton_close");
        } else {
            if (how != QLatin1String("address")) {
                click("toolButton_system");
                edit(qPrintable(how))->setFocus();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(log->entries, QStringList{QStringLiteral("hidden")});
        QCOMPARE(ipEditor()->getIP(), QStringLiteral("10.1.1.1"));
        QCOMPARE(passwordFields(), none());
        // The test wrote nothing itself, so an empty file shows that closing saved neither the
        // address nor a password.
        QVERIFY(dir->contents().isEmpty());
    }

    // Return in a field runs the button of its group, as a click on it
    // does: the Set button from the two lock fields, the change's Set from
    // the three change fields, Setting from the address.
    void returnRunsTheButtonOfItsGroup_data()
    {
        QTest::addColumn<QString>("setting");  // PASSWORD before; empty: none
        QTest::addColumn<QStringList>("typed");  // field=text, in order; "ip" is the address
        QTest::addColumn<QString>("button");
        QTest::newRow("lock with a first password")
            << QString() << QStringList{"lineEdit_set=abc12", "lineEdit_set_3=abc12"} << "toolButton_set";
        QTest::newRow("two passwords that differ")
            << QString() << QStringList{"lineEdit_set=abc12", "lineEdit_set_3=abc13"} << "toolButton_set";
        // The column holds the flag, which stored() joins to the form of pw. A change needs a
        // stored password, and with -1 it comes from an unlocked state.
        QTest::newRow("password change") << "-1"
                                         << QStringList{"lineEdit_old=abc12", "lineEdit_new=second",
                                                        "lineEdit_confirm=second"}
                                         << "toolButton_confirm";
        QTest::newRow("old password missing")
            << "-1" << QStringList{"lineEdit_new=second", "lineEdit_confirm=second"} << "toolButton_confirm";
        QTest::newRow("address") << QString() << QStringList{"ip=10.0.0.7"} << "pushButton_setting";
    }
    void returnRunsTheButtonOfItsGroup()
    {
        QFETCH(QString, setting);
        QFETCH(QStringList, typed);
        QFETCH(QString, button);
        QStringList outcome[2];
        // Runs the same row twice, first with a click and then with Return, and compares the two
        // outcomes. The bool serves as the index: outcome[0] is the click, outcome[1] the Return
        // key.
        for (const bool byReturn : {false, true}) {
            // QTest prepares the fixture once for a row, but this row needs it twice. Without a
            // new folder and log, the second pass would start from the password or address that
            // the first one stored.
            cleanup();
            init();
            if (!setting.isEmpty())
                dir->write(QStringLiteral("PASSWORD"), stored(pw, qPrintable(setting)));
            AllData::deviceIp = QStringLiteral("172.16.254.3");
            build();
            view->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(view.get()));
            for (const QString &entry : typed) {
                // Cuts at the first equals sign: "lineEdit_new=second" gives the field
                // "lineEdit_new" and the text "second".
                const QString field = entry.section(QLatin1Char('='), 0, 0);
                const QString text = entry.section(QLatin1Char('='), 1);
                if (field == QLatin1String("ip")) {
                    click("toolButton_network");
                    QLineEdit *first = ipEditor()->octetEdit(0);
                    QTest::mouseClick(first, Qt::LeftButton);
                    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
                    for (QChar key : text)
                        QTest::keyClicks(QApplication::focusWidget(), QString(key));
                } else {
                    typeInto(qPrintable(field), text);
                }
            }
            // The focus is in the field typed last, so that is where Return is pressed. For the
            // address it is the octet that the typing ended in.
            if (byReturn)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                click(qPrintable(button));
            // The outcome holds the log entries, the flag and address from the file, the five
            // fields and the address in force. Of the password only the flag is taken; the form is
            // left out.
            const QString password = dir->read(QStringLiteral("PASSWORD"));
            outcome[byReturn] = log->entries;
            outcome[byReturn] << QStringLiteral("flag:") + password.right(2) << QStringLiteral("IP:") + dir->read(QStringLiteral("IP"))
                              << passwordFields() << AllData::deviceIp;
        }
        QCOMPARE(outcome[1], outcome[0]);
        QVERIFY(outcome[0].size() > 7);  // the button did something
    }

    // However the dialog hides, no typed password stays in it.
    void hidingEmptiesThePasswordFields_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Setting") << "pushButton_setting";
        QTest::newRow("Cancel") << "pushButton_cancel";
        QTest::newRow("close button") << "toolButton_close";
        QTest::newRow("Set that closes") << "toolButton_set";
        QTest::newRow("hidden by the program") << "";
    }
    void hidingEmptiesThePasswordFields()
    {
        QFETCH(QString, how);
        // A stored -0 with Start::Built is the combination in which Set with the right password
        // closes the dialog. The row "Set that closes" needs it, and the others can share it.
        dir->write(QStringLiteral("PASSWORD"), stored(pw, "-0"));
        build(Start::Built);
        for (const char *name : {"lineEdit_set", "lineEdit_set_3", "lineEdit_old", "lineEdit_new", "lineEdit_confirm"})
            typeInto(name, pw);
        // An empty name stands for a plain hide() with no button involved, so the fields must be
        // emptied by the hiding itself and not just by the button handlers.
        if (how.isEmpty())
            view->hide();
        else
            click(qPrintable(how));
        QVERIFY(!view->isVisible());
        QCOMPARE(passwordFields(), none());
    }

    // ---- device id (a row the dialog hides; shown here to type into it) --------

    void refreshDeviceId()
    {
        build();
        // Set after build(), so the text can only come from the refresh. The id is padded to three
        // digits, and refreshing sends no signal.
        AllData::deviceId = 7;
        view->refreshDeviceId();
        QCOMPARE(edit("lineEdit_device")->text(), QStringLiteral("007"));
        AllData::deviceId = 42;
        view->refreshDeviceId();
        QCOMPARE(edit("lineEdit_device")->text(), QStringLiteral("042"));
        QVERIFY(log->entries.isEmpty());
    }

    void deviceIdEdits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        QTest::newRow("42") << "42" << 42 << "042" << true;
        // Numbers outside 0 to 255 are brought to the nearer end: 300 becomes 255 and -5 becomes
        // 0. Text that is no number leaves the id at 9, puts 009 back into the field and sends
        // nothing.
        QTest::newRow("above") << "300" << 255 << "255" << true;
        QTest::newRow("negative") << "-5" << 0 << "000" << true;
        QTest::newRow("comma") << "12,7" << 12 << "012" << true;
        QTest::newRow("no number") << "abc" << 9 << "009" << false;
    }
    void deviceIdEdits()
    {
        QFETCH(QString, typed);
        QFETCH(int, id);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        AllData::deviceId = 9;
        build();
        click("toolButton_network");
        view->refreshDeviceId();
        QLineEdit *field = edit("lineEdit_device");
        field->show();
        field->setFocus();
        // The field shows 009 after the refresh. Selecting it makes the typed text replace it;
        // otherwise "42" would be added to those digits.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(int(AllData::deviceId), id);
        QCOMPARE(field->text(), shown);
        QCOMPARE(log->entries, sent ? QStringList{QStringLiteral("data:UI_DEVICE 82")} : QStringList{});
        // Leaving the field without typing sends nothing more.
        field->setFocus();
        // Moves the focus away from the device field. QLineEdit reports the end of editing on
        // Return and again on losing the focus, so a handler that did not notice the unchanged
        // value would send a second message.
        typeInto("lineEdit_old", QStringLiteral("x"));
        QCOMPARE(log->entries.size(), sent ? 1 : 0);
    }

    void deviceIdMessage()
    {
        build();
        MessageCtl received;
        connect(view.get(), &SettingView::sigDataChange, this,
                [&received](const QString &, const MessageCtl &msg) { received = msg; });
        QLineEdit *field = edit("lineEdit_device");
        field->show();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("5"));
        // Losing the focus ends the edit just as Return does in deviceIdEdits(), and the message
        // goes out once.
        field->clearFocus();
        QCOMPARE(log->entries, QStringList{QStringLiteral("data:UI_DEVICE 82")});
        QCOMPARE(received.command, quint16(82));
        // The message carries no id: its value stays 0 although 5 was typed, and the channels keep
        // their defaults. A receiver has to take the id from elsewhere.
        QCOMPARE(received.value, 0);
        QVERIFY(received.channel == TypeNumCH{} && received.channel2 == TypeNumCH{});
        QVERIFY(received.channelList.isEmpty());
    }

    // ---- language -----------------------------------------------------------------

    void languageChange()
    {
        build();
        QTranslator chinese;
        QVERIFY(chinese.load(QStringLiteral(":/language/ch.qm")));
        QApplication::installTranslator(&chinese);
        // Qt posts the language change to the windows instead of delivering it at once, so the
        // first comparison waits for the event loop. The texts after it are compared directly, as
        // they were set by the same event.
        QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("设置"));
        QCOMPARE(child<QLabel>("label_confirm")->text(), QStringLiteral("确认新密码"));
        QCOMPARE(child<QPushButton>("pushButton_cancel")->text(), QStringLiteral("取消"));
        QCOMPARE(child<QToolButton>("toolButton_system")->findChild<QLabel *>()->text(), QStringLiteral("系统密码"));
        QCOMPARE(child<QToolButton>("toolButton_network")->findChild<QLabel *>()->text(), QStringLiteral("网络"));
        QApplication::removeTranslator(&chinese);
        QTRY_COMPARE(child<QLabel>("label_title")->text(), QStringLiteral("Setting"));
        // Boxes are translated from their Chinese source texts.
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
        QApplication::installTranslator(&english);
        // Filling one of the two lock fields is enough to be refused, and that brings up the
        // initial-password box, whose text is then compared in English.
        typeInto("lineEdit_set", pw);
        click("toolButton_set");
        QApplication::removeTranslator(&english);
        QCOMPARE(log->boxes.at(0).text, QStringLiteral("Please set the initial password and confirm the password!"));
        QVERIFY(log->entries.size() == 1);
    }

    // Change events reach the base class after the language handling: a
    // palette change repaints the dialog.
    void changeEventsReachTheBase()
    {
        build();
        // Lets paint events that are still outstanding from showing the dialog pass before the
        // counting starts, so that they are not taken for the effect of the palette change.
        QTest::qWait(50);
        int paints = 0;
        // A local class cannot have Q_OBJECT, and this one needs none, as it adds no signals or
        // slots. It returns false so that the dialog still receives its events.
        struct PaintCounter : QObject
        {
            int &count;
            explicit PaintCounter(int &c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    ++count;
                return false;
            }
        } counter(paints);
        view->installEventFilter(&counter);
        QEvent change(QEvent::PaletteChange);
        // sendEvent() delivers the change at once, but QWidget answers it with update(), which
        // schedules the repaint. The paint arrives later from the event loop, so the check below
        // has to wait for it.
        QApplication::sendEvent(view.get(), &change);
        QTRY_VERIFY(paints > 0);
        view->removeEventFilter(&counter);
    }
};

// The test class is defined in a .cpp file, so the output of moc has to be included here, after
// the class. Without it the meta-object code of TestSettingView is missing and the program does
// not link.
QTEST_MAIN(TestSettingView)
#include "tst_settingview.moc"
