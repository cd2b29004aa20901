// The preset store dialog on its own: its list, the name field that keeps
// the slot prefix, and what "Setting" stores, sends and shows.

#include "dialogs/storeview.h"
#include "dialogs/presettestsupport.h"

#include "core/codecfixture.h"
#include "dialogs/presetentries.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace DialogTest;

namespace {
// A loopback peer over UDP. init() makes it the connection before each test, so a test about a
// missing device has to clear it first.
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
// The box texts are compared whole: this one after a stored name, the next when no row is
// selected, the last when there is no connection. A changed wording in the dialog has to be
// followed here.
const QString savedText = QStringLiteral("模式保存成功！");
const QString chooseFirst = QStringLiteral("请先选中模式！");
const QString disconnected = QStringLiteral("Device DisConnected");
}

// Drives a real StoreView with mouse and key events and reads the outcome in three places: the
// names and row in AllData, the messages caught by `log`, and the texts caught by `boxes`. AllData
// is static and outlives a test, so init() sets it anew and each direct access to its names or
// rows holds a Guard, kept in a small block that ends before the dialog is used again. Rows count
// from 0, while the entries show them from 1: row 4 is "05:".
class TestStoreView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreView> dialog;
    // Made before the dialog and dropped after it, so a box shown at any moment of the dialog's
    // life is recorded.
    std::unique_ptr<BoxLog> boxes;
    MessageLog log;

    // The children are looked up by object name at each call, so no pointer outlives a replaced
    // dialog. findChild() gives null for an unknown name, so a child renamed in the form must be
    // renamed here too.
    QListWidget *list() const { return dialog->findChild<QListWidget *>("listWidget"); }
    QLineEdit *field() const { return dialog->findChild<QLineEdit *>("lineEdit_name"); }
    QPushButton *settingButton() const { return dialog->findChild<QPushButton *>("pushButton_setting"); }

    // Names and rows a test puts in AllData must be there before this call, because the refresh is
    // what brings them into the list.
    void open()
    {
        dialog->refreshList();
        dialog->show();
        // The clicks that follow use item positions, which need a window that is laid out and on
        // the screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Chooses the row with a real click. Making it current by other means is not the same: a row
    // reached by the keyboard or by opening leaves the field as it was, and a click fills it.
    void chooseRow(int row)
    {
        QListWidgetItem *item = list()->item(row);
        // visualItemRect() is relative to the viewport, so for an entry scrolled out of sight the
        // click would land outside it.
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        QCOMPARE(list()->currentRow(), row);
    }

    // Opens with the row as the last saved one: chosen, the field empty.
    void openOnRow(int row)
    {
        {
            // The guard ends with this block, so it is not held while open() has the dialog read
            // the same data.
            AllData::Guard guard;
            AllData::storeRow = quint8(row);
        }
        open();
        QCOMPARE(list()->currentRow(), row);
    }

    // The callers check names, messages and boxes on the very next line, so the dialog has to
    // finish its work within the click.
    void pressSetting() { QTest::mouseClick(settingButton(), Qt::LeftButton); }

    // Opens with the row named "Stage" and chooses it: the field shows its
    // entry, and has the focus.
    void chooseStage(int row)
    {
        {
            // Named before open(), so the list entry, and from it the field, carry the name. For
            // row 4 the field then holds "05:Stage": 3 characters of prefix and 5 of name.
            AllData::Guard guard;
            AllData::presetNames[size_t(row)] = QStringLiteral("Stage");
        }
        open();
        chooseRow(row);
        QCOMPARE(field()->text(), PresetEntries::prefix(row) + QStringLiteral("Stage"));
        field()->setFocus();
    }

    // Selects `length` characters from `from` by the keyboard (the cursor
    // alone there for 0), or everything with Ctrl+A for a negative `from`.
    void select(int from, int length)
    {
        // Ctrl+A takes the whole text, so `length` has no effect here.
        if (from < 0) {
            QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
            return;
        }
        // Home gives a fixed start wherever the cursor was. On "05:Stage", select(1, 4) steps once
        // to the right and then marks "5:St", which leaves "0" before the selection and "age"
        // after it.
        QTest::keyClick(field(), Qt::Key_Home);
        for (int k = 0; k < from; ++k)
            QTest::keyClick(field(), Qt::Key_Right);
        for (int k = 0; k < length; ++k)
            QTest::keyClick(field(), Qt::Key_Right, Qt::ShiftModifier);
    }

    // Copies all names under the guard, so a test can take the list before an action and compare
    // it whole afterwards. That also catches a change to a row nobody chose.
    QStringList names() const
    {
        AllData::Guard guard;
        QStringList out;
        for (const QString &n : AllData::presetNames)
            out << n;
        return out;
    }

private slots:
    // The order matters: the shared state is reset first, then given the values the tests count
    // on, and the dialog is built last. With one name in all slots, a row that a test changes
    // stands out.
    void init()
    {
        CodecFixture::resetState();
        {
            AllData::Guard guard;
            for (QString &name : AllData::presetNames)
                name = QStringLiteral("UserPreset");
            AllData::storeRow = 0;
        }
        AllData::setConnection(device);
        boxes.reset(new BoxLog);
        dialog.reset(new StoreView);
        // A new log drops the messages of the test before. It must watch the dialog just made,
        // since the earlier one no longer exists.
        log = MessageLog();
        log.watch(dialog.get());
    }

    // Runs after a failed test as well, so neither a connection nor a dialog is carried into the
    // next one.
    void cleanup()
    {
        dialog.reset();
        boxes.reset();
        AllData::clearConnection();
    }

    void frameAndForm()
    {
        // The mask picks out three flags, which must all be set. Other flags the window may carry
        // do not affect the result.
        QCOMPARE(dialog->windowFlags() & (Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
                 Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
        QVERIFY(dialog->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form"));
        // Read before the dialog is shown, so this is the form's own size and not one a window
        // manager gave it.
        QCOMPARE(dialog->size(), QSize(365, 537));
        QCOMPARE(dialog->findChild<QLabel *>("label_title")->text(), QStringLiteral("Store To Device"));
    }

    void refreshShowsSlotsOneTo31()
    {
        {
            AllData::Guard guard;
            AllData::presetNames[9] = QStringLiteral("Hall");
            // Index 31 would be entry "32:", one past the last that this dialog lists. The count
            // of 31 below shows that it is left out.
            AllData::presetNames[31] = QStringLiteral("Hidden");
            AllData::storeRow = 7;
        }
        // Old text in the field must be gone after the next opening.
        field()->setText(QStringLiteral("leftover"));
        open();
        QCOMPARE(list()->count(), 31);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("01:UserPreset"));
        QCOMPARE(list()->item(9)->text(), QStringLiteral("10:Hall"));
        QCOMPARE(list()->item(9)->toolTip(), QStringLiteral("10:Hall"));
        QCOMPARE(list()->item(30)->text(), QStringLiteral("31:UserPreset"));
        // The list comes up on the stored row, yet the field stays empty: being chosen by the
        // refresh is not a click.
        QCOMPARE(list()->currentRow(), 7);
        QVERIFY(list()->currentItem()->isSelected());
        QCOMPARE(field()->text(), QString());
        QVERIFY(log.messages.isEmpty());
    }

    void clickedEntryFillsTheField()
    {
        open();
        chooseRow(4);
        QCOMPARE(field()->text(), QStringLiteral("05:UserPreset"));
        // Another entry takes the place of the field's text, whatever the
        // cursor: it is no edit.
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_Home);
        chooseRow(6);
        QCOMPARE(field()->text(), QStringLiteral("07:UserPreset"));
    }

    // The name field: what a user can put in it, and the name it stores.
    void nameField_data()
    {
        // The columns apply from left to right: the paste first, then the typed keys, then the
        // backspaces. `shown` is the field after all of them, and `stored` is the name that
        // "Setting" then saves.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");  // null: "Setting" stores nothing

        QTest::newRow("a letter after the prefix") << "" << "A" << 0 << "05:A" << "A";
        QTest::newRow("a name after the prefix") << "" << "Stage" << 0 << "05:Stage" << "Stage";
        // Five backspaces take away "Stage" and leave the bare prefix. The stored name is then "",
        // which is empty but not null: saving an empty name is allowed.
        QTest::newRow("deletion back to the prefix") << "" << "Stage" << 5 << "05:" << "";
        // The sixth backspace reaches the colon, and the field restores it, so the result is the
        // same as with five.
        QTest::newRow("deleting the colon puts it back") << "" << "Stage" << 6 << "05:" << "";
        QTest::newRow("paste after the prefix") << "ABCDEFGH" << "" << 0 << "05:ABCDEFGH" << "ABCDEFGH";
        // A name may have 14 characters behind the prefix. The paste uses them all, so the "X"
        // finds no room.
        QTest::newRow("paste of 14 then typing refused")
            << "ABCDEFGHIJKLMN" << "X" << 0 << "05:ABCDEFGHIJKLMN" << "ABCDEFGHIJKLMN";
        // In the empty field a paste that is too long is refused whole, not cut, and no prefix
        // appears either.
        QTest::newRow("paste of 15 refused") << "ABCDEFGHIJKLMNO" << "" << 0 << "" << QString();
        QTest::newRow("paste outside the set refused") << "AB-CD" << "" << 0 << "" << QString();
        QTest::newRow("first character refused") << "" << "!" << 0 << "" << QString();
        // Each key is an edit of its own, so the first 14 letters, a to n, go in and the remaining
        // six are refused one by one. A single paste of the same text would be one edit.
        QTest::newRow("14-character cut") << "" << "abcdefghijklmnopqrst" << 0 << "05:abcdefghijklmn"
                                          << "abcdefghijklmn";
        QTest::newRow("ideographs") << "" << QString::fromUtf8("音频预设") << 0
                                    << QString::fromUtf8("05:音频预设") << QString::fromUtf8("音频预设");
        QTest::newRow("an ideograph after the prefix") << "" << QString::fromUtf8("音") << 0
                                                       << QString::fromUtf8("05:音") << QString::fromUtf8("音");
        QTest::newRow("paste of ideographs") << QString::fromUtf8("音频预设") << "" << 0
                                             << QString::fromUtf8("05:音频预设") << QString::fromUtf8("音频预设");
        QTest::newRow("short paste after the prefix") << "AB" << "" << 0 << "05:AB" << "AB";
        // The "A" brings in the prefix, and after it "-", "+" and ":" are taken. In the empty
        // field the "-" of "AB-CD" is enough to refuse the paste.
        QTest::newRow("anything after the prefix") << "" << "A-+:" << 0 << "05:A-+:" << "A-+:";
    }

    void nameField()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, typed);
        QFETCH(int, backspaces);
        QFETCH(QString, shown);
        QFETCH(QString, stored);

        openOnRow(4);  // the empty field, row 4 chosen
        QCOMPARE(field()->text(), QString());
        field()->setFocus();
        // An empty `pasted` means that the step is left out, not that an empty clipboard is
        // pasted.
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        }
        typeText(field(), typed);
        for (int k = 0; k < backspaces; ++k)
            QTest::keyClick(field(), Qt::Key_Backspace);
        QCOMPARE(field()->text(), shown);

        // Taken before the press, so a refused save can be checked against all names and not just
        // row 4.
        const QStringList before = names();
        pressSetting();
        // isNull() and not isEmpty(): an empty name is a valid result that gets stored, and only
        // the null string marks the rows where the press must do nothing.
        if (stored.isNull()) {
            QVERIFY(log.messages.isEmpty());
            QCOMPARE(names(), before);
            QVERIFY(dialog->isVisible());
            return;
        }
        // The name is stored without its prefix, while the list entry shows it with the prefix
        // straight after the press, without another refresh from here.
        QCOMPARE(names().at(4), stored);
        QCOMPARE(list()->item(4)->text(), QStringLiteral("05:") + stored);
        QCOMPARE(log.messages.size(), 1);
    }

    // Whatever is typed or pasted over a name, the field holds no more than
    // the name it stores: what "Setting" keeps is what the field shows.
    void editsNeverHoldMoreThanIsKept_data()
    {
        // The order of the steps is `typed`, then the selection, then the paste, all of it before
        // the one press of "Setting".
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selection");  // "all", "prefix" or "" (the cursor at the end)
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");

        const QString letters17 = QStringLiteral("ABCDEFGHIJKLMNOPQ");
        // The paste would replace everything, but 17 characters are more than 14, so it is refused
        // whole and the selected text stays.
        QTest::newRow("17 letters over the whole field") << "Stage" << "all" << letters17 << "05:Stage";
        // With just the prefix selected, "Stage" would remain: 14 + 5 = 19 characters of name, so
        // the edit is refused. The next row pastes the same 14 letters over everything, and they
        // fit.
        QTest::newRow("14 letters over the prefix") << "Stage" << "prefix" << letters17.left(14) << "05:Stage";
        QTest::newRow("14 letters over the whole field")
            << "Stage" << "all" << letters17.left(14) << QStringLiteral("05:") + letters17.left(14);
        // With the cursor at the end and nothing selected, the paste is cut instead of refused:
        // "a" and the first 13 of the 16 letters make 14.
        QTest::newRow("a paste after the prefix ends at 14")
            << "a" << "" << QStringLiteral("bcdefghijklmnopq") << "05:abcdefghijklmn";
        QTest::newRow("15 ideographs over the whole field")
            << "Stage" << "all" << QString::fromUtf8("音频预设音频预设音频预设音频预") << "05:Stage";
        // The character is a surrogate pair and takes two places in a QString. After 13 letters
        // one place is left, so it stays out whole rather than as half a pair; after 12 it fills
        // the last two.
        QTest::newRow("a pair that does not fit after 13")
            << "abcdefghijklm" << "" << QString::fromUcs4(U"\U0001F3B5") << "05:abcdefghijklm";
        QTest::newRow("a pair that fits after 12") << "abcdefghijkl" << "" << QString::fromUcs4(U"\U0001F3B5")
                                                    << QStringLiteral("05:abcdefghijkl") + QString::fromUcs4(U"\U0001F3B5");
    }

    void editsNeverHoldMoreThanIsKept()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selection);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);

        openOnRow(4);
        field()->setFocus();
        typeText(field(), typed);
        if (selection == QLatin1String("all")) {
            QTest::keyClick(field(), Qt::Key_A, Qt::ControlModifier);
        } else if (selection == QLatin1String("prefix")) {
            // Three steps with Shift from the front cover the three characters of "05:".
            QTest::keyClick(field(), Qt::Key_Home);
            for (int k = 0; k < 3; ++k)
                QTest::keyClick(field(), Qt::Key_Right, Qt::ShiftModifier);
        }
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field()->text(), shown);

        pressSetting();
        // The prefix belongs to the display and not to the name: "05:Stage" must be kept as
        // "Stage".
        const QString kept = shown.startsWith(QLatin1String("05:")) ? shown.mid(3) : shown;
        QCOMPARE(names().at(4), kept);
        QCOMPARE(list()->item(4)->text(), QStringLiteral("05:") + kept);
    }

    // The prefix comes back in front of every edit and every character
    // typed or pasted stays, wherever the cursor or the selection was; the
    // cursor stays behind what was typed, so the next key follows it.
    void typedCharactersStay_data()
    {
        // Each row starts from "05:Stage" with the cursor or selection given by `from` and
        // `length`. The keys come first, then the paste. The expected cursor counts from the front
        // of the whole text, prefix included.
        QTest::addColumn<int>("from");     // selection start, -1: select all with Ctrl+A
        QTest::addColumn<int>("length");   // selection length (0: the cursor alone)
        QTest::addColumn<QString>("keys"); // "<" is a Backspace, ">" a Delete, "^" an Enter, "~" an undo
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("cursor");
        // The "S" replaces everything, prefix included. The prefix must come back with the cursor
        // behind the "S", or the next keys would land in the wrong place; after 7 characters the
        // cursor is at 3 + 7 = 10.
        QTest::newRow("select all, then type") << -1 << 0 << "Stage 1" << "" << "05:Stage 1" << 10;
        QTest::newRow("select all, then paste") << -1 << 0 << "" << "Stage 1" << "05:Stage 1" << 10;
        QTest::newRow("select all, then delete") << -1 << 0 << ">" << "" << "05:" << 3;
        // The typed text moves behind the prefix instead of splitting it: from position 1, "Big "
        // ends up before "Stage", and the cursor stands at 3 + 4 = 7.
        QTest::newRow("the cursor inside the prefix") << 1 << 0 << "Big " << "" << "05:Big Stage" << 7;
        QTest::newRow("the cursor at the front") << 0 << 0 << "Big " << "" << "05:Big Stage" << 7;
        QTest::newRow("a paste inside the prefix") << 2 << 0 << "" << "Live" << "05:LiveStage" << 7;
        QTest::newRow("the prefix selected, then type") << 0 << 3 << "X" << "" << "05:XStage" << 4;
        // The selection is "5:St". The "X" takes its place, the prefix is made whole again and
        // "age" is what stays of the name.
        QTest::newRow("a selection over prefix and name") << 1 << 4 << "X" << "" << "05:Xage" << 4;
        // The key hits the "5" of the prefix, which is put back. The name loses nothing and the
        // cursor moves behind the prefix, to 3; Delete at the front does the same with the "0".
        QTest::newRow("backspace inside the prefix") << 2 << 0 << "<" << "" << "05:Stage" << 3;
        QTest::newRow("delete inside the prefix") << 0 << 0 << ">" << "" << "05:Stage" << 3;
        // An Enter asks about the text with the selection still there: no edit.
        QTest::newRow("the prefix selected, Enter, then type") << 0 << 3 << "^X" << "" << "05:XStage" << 4;
        // The typed "0" is also the first character of the prefix. It has to count as a typed
        // character and give "05:0", not be taken for the start of "05:".
        QTest::newRow("select all, Enter, then type") << -1 << 0 << "^0" << "" << "05:0" << 4;
        // Position 8 is the end of the text. One undo must take back the "X" and leave prefix,
        // name and cursor as they were before it.
        QTest::newRow("a letter typed and undone") << 8 << 0 << "X~" << "" << "05:Stage" << 8;
    }
    void typedCharactersStay()
    {
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, cursor);
        chooseStage(4);
        select(from, length);
        for (QChar key : keys) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(field(), Qt::Key_Backspace);
            else if (key == QLatin1Char('>'))
                QTest::keyClick(field(), Qt::Key_Delete);
            else if (key == QLatin1Char('^'))
                QTest::keyClick(field(), Qt::Key_Return);
            else if (key == QLatin1Char('~'))
                QTest::keyClick(field(), Qt::Key_Z, Qt::ControlModifier);
            else
                typeText(field(), QString(key));
        }
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(field()->text(), shown);
        // Text alone would not show a cursor left in the wrong place, and the next key a user
        // types depends on it.
        QCOMPARE(field()->cursorPosition(), cursor);

        pressSetting();
        QCOMPARE(names().at(4), shown.mid(3));
        QCOMPARE(list()->item(4)->text(), shown);
    }

    // Texts that begin with a character of the row's prefix, or with the
    // whole prefix, typed key by key or pasted at the front, in the middle
    // and over a selection: the field shows every character behind the
    // prefix and "Setting" stores them all.
    void charactersLikeThePrefixStay_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<int>("from");  // -1: select all with Ctrl+A
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("name");  // what the field then shows behind the prefix
        struct Row
        {
            // Counted from 0, so 4 has the prefix "05:" and 11 has "12:". The texts of each row
            // start with characters of that row's own prefix.
            int row;
            QStringList typed;
        };
        const Row rows[] = {
            {4, {QStringLiteral("0dB live"), QStringLiteral("5 Mix"), QStringLiteral(":Hall"), QStringLiteral("05:Mix")}},
            {11, {QStringLiteral("1st take"), QStringLiteral("2 Mix"), QStringLiteral(":Hall"), QStringLiteral("12:Mix")}},
        };
        struct Place
        {
            const char *name;
            // A position in the whole text with its prefix: 5 in "05:Stage" lies behind "St".
            int from;
            int length;
            const char *left;   // what stays of "Stage" before the typed text
            const char *right;  // and after it
        };
        // The longest result is 8 typed characters beside the 5 of "Stage", 13 in all. That is
        // below the limit of 14, so no case here is refused for its length.
        const Place places[] = {
            {"at the front", 0, 0, "", "Stage"},
            {"in the middle", 5, 0, "St", "age"},
            {"over everything", -1, 0, "", ""},
            {"over the prefix", 0, 3, "", "Stage"},
            {"over part of prefix and name", 1, 4, "", "age"},
        };
        // Gives 2 rows x 4 texts x 5 places x 2 ways = 80 cases. The tag uses the row number as
        // the list shows it, so "row 5" is index 4.
        for (const Row &r : rows)
            for (const QString &typed : r.typed)
                for (const Place &p : places)
                    for (const bool paste : {false, true})
                        QTest::addRow("row %d, %s %s %s", r.row + 1, qPrintable(typed), paste ? "pasted" : "typed", p.name)
                            << r.row << typed << paste << p.from << p.length
                            << QString(QLatin1String(p.left) + typed + QLatin1String(p.right));
    }
    void charactersLikeThePrefixStay()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, name);
        chooseStage(row);
        select(from, length);
        const QString prefix = PresetEntries::prefix(row);
        if (paste) {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(field(), Qt::Key_V, Qt::ControlModifier);
        } else {
            // Key by key is the harder way: while "05:Mix" is typed, the field at times holds its
            // prefix followed by a part of that same prefix. The result must still be "05:05:Mix"
            // when everything was selected.
            QTest::keyClicks(field(), typed);
        }
        QCOMPARE(field()->text(), prefix + name);
        // The cursor belongs right behind the typed text. For "5 Mix" in the middle the name is
        // "St5 Mixage", so the cursor is at 3 + 2 + 5 = 10.
        QCOMPARE(field()->cursorPosition(), prefix.size() + name.indexOf(typed) + typed.size());

        pressSetting();
        QCOMPARE(names().at(row), name);
        QCOMPARE(list()->item(row)->text(), prefix + name);
    }

    // A name longer than the field keeps (one the device reported) fills the
    // field with what "Setting" would store, a surrogate pair never cut.
    void clickedLongNameFillsWhatIsKept_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Of the 20 letters the first 14 fit. In the next row 13 letters and a pair make 15
        // places, and a cut at 14 would split the pair, so the name ends after the 13 letters.
        QTest::newRow("20 letters") << "abcdefghijklmnopqrst" << "05:abcdefghijklmn";
        QTest::newRow("a pair at the cut") << QStringLiteral("abcdefghijklm") + QString::fromUcs4(U"\U0001F3B5")
                                           << "05:abcdefghijklm";
    }

    void clickedLongNameFillsWhatIsKept()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        {
            AllData::Guard guard;
            AllData::presetNames[4] = name;
        }
        open();
        chooseRow(4);
        QCOMPARE(field()->text(), shown);
        // Pressed without an edit, so the shortened name replaces the longer one in AllData, just
        // as the field showed it.
        pressSetting();
        QCOMPARE(names().at(4), shown.mid(3));
    }

    // Follows one save through all its effects: the name and row in AllData, the list entry, a
    // single message, a single box and the hidden dialog.
    void settingStoresSendsAndCloses()
    {
        openOnRow(4);
        field()->setFocus();
        QTest::keyClicks(field(), "Stage");
        QCOMPARE(field()->text(), QStringLiteral("05:Stage"));
        pressSetting();

        QCOMPARE(names().at(4), QStringLiteral("Stage"));
        // The neighbour stays as it was, which would catch a mix-up between the shown number 5 and
        // the index 4.
        QCOMPARE(names().at(3), QStringLiteral("UserPreset"));
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::storeRow), 4);
        }
        QCOMPARE(list()->item(4)->text(), QStringLiteral("05:Stage"));
        QCOMPARE(log.messages.size(), 1);
        const Message &m = log.messages.first();
        QCOMPARE(m.key, QStringLiteral("UI_CALL_MODE"));
        QCOMPARE(int(m.msg.command), 70);
        // The message carries the row counted from 0, so entry "05:" is sent as 4.
        QCOMPARE(m.msg.value, 4);
        // Both channels equal a default-made TypeNumCH and the channel list is empty: besides its
        // command the message tells the row.
        QCOMPARE(m.msg.channel, TypeNumCH());
        QCOMPARE(m.msg.channel2, TypeNumCH());
        QVERIFY(m.msg.channelList.isEmpty());
        QCOMPARE(boxes->texts, QStringList{savedText});
        QCOMPARE(boxes->titles, QStringList{QStringLiteral("Form")});
        QVERIFY(!dialog->isVisible());

        // The next opening shows the saved row chosen and the new name.
        open();
        // Row 4 is chosen because the save wrote it to storeRow; init() had left 0 there.
        QCOMPARE(list()->currentRow(), 4);
        QCOMPARE(list()->item(4)->text(), QStringLiteral("05:Stage"));
        QCOMPARE(field()->text(), QString());
    }

    // A field text with the prefix of another row (the current row changed
    // by the keyboard, which fills nothing in) stores the name on the
    // chosen row, under that row's prefix.
    void entryShowsTheRowsOwnPrefix()
    {
        open();
        chooseRow(2);
        QCOMPARE(field()->text(), QStringLiteral("03:UserPreset"));
        list()->setFocus();
        // Two steps down lead from row 2 to row 4, while the field still reads "03:UserPreset".
        QTest::keyClick(list(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(list()->currentRow(), 4);
        pressSetting();
        // Row 4 had this name already, so this line shows that "03:" was not stored as part of it.
        // The message value below shows that row 4 was the one saved.
        QCOMPARE(names().at(4), QStringLiteral("UserPreset"));
        QCOMPARE(list()->item(4)->text(), QStringLiteral("05:UserPreset"));
        QCOMPARE(log.messages.size(), 1);
        QCOMPARE(log.messages.first().msg.value, 4);
    }

    void noRowChosen()
    {
        open();
        chooseRow(4);
        // This takes away the selection but leaves row 4 current and the field filled. The dialog
        // must therefore go by the selection, and the refusal cannot come from an empty field.
        list()->clearSelection();
        pressSetting();
        QCOMPARE(boxes->texts, QStringList{chooseFirst});
        QCOMPARE(boxes->titles, QStringList{QStringLiteral("Form")});
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(names().at(4), QStringLiteral("UserPreset"));
        QVERIFY(dialog->isVisible());
    }

    // Row 0 is chosen on opening, so what is missing is the text alone. That case passes silently,
    // without the box that asks for a row.
    void emptyFieldDoesNothing()
    {
        open();
        pressSetting();
        QVERIFY(boxes->texts.isEmpty());
        QVERIFY(log.messages.isEmpty());
        QVERIFY(dialog->isVisible());
    }

    void withoutDeviceNothingIsStored()
    {
        AllData::clearConnection();
        // The stored row is 2 and the clicked one 4, so a save that went through in spite of the
        // missing device would show in storeRow.
        openOnRow(2);
        chooseRow(4);
        QCOMPARE(field()->text(), QStringLiteral("05:UserPreset"));
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_End);
        // "UserPreset" has 10 characters, so this leaves the bare "05:".
        for (int k = 0; k < 10; ++k)
            QTest::keyClick(field(), Qt::Key_Backspace);
        QTest::keyClicks(field(), "Stage");
        QCOMPARE(field()->text(), QStringLiteral("05:Stage"));
        const QStringList before = names();
        pressSetting();
        QCOMPARE(boxes->texts, QStringList{disconnected});
        QCOMPARE(boxes->titles, QStringList{QStringLiteral("Form")});
        QCOMPARE(names(), before);
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::storeRow), 2);
        }
        // The list keeps the stored name while the field keeps the typed one, so the user can
        // press again once a device is there.
        QCOMPARE(list()->item(4)->text(), QStringLiteral("05:UserPreset"));
        QCOMPARE(field()->text(), QStringLiteral("05:Stage"));
        QVERIFY(log.messages.isEmpty());
        QVERIFY(dialog->isVisible());
    }

    void cancelAndCloseOnlyHide()
    {
        for (const char *name : {"pushButton_cancel", "toolButton_close"}) {
            open();
            chooseRow(3);
            const QStringList before = names();
            // One button is a push button and the other a tool button, so they are looked up by
            // their common base class. The second pass also shows that the dialog can be opened
            // again after the first.
            QTest::mouseClick(dialog->findChild<QAbstractButton *>(name), Qt::LeftButton);
            QVERIFY2(!dialog->isVisible(), name);
            QCOMPARE(names(), before);
        }
        QVERIFY(log.messages.isEmpty());
        QVERIFY(boxes->texts.isEmpty());
    }

    void languageChange()
    {
        open();
        {
            // The translation is in force as long as this object lives. The block's end takes it
            // away with the dialog still open, and the checks after it expect the English texts
            // back.
            Chinese chinese;
            // Checked first, so a translation that did not load is reported as such and not as a
            // wrong label.
            QVERIFY(chinese.loaded);
            QCOMPARE(dialog->findChild<QLabel *>("label_title")->text(), QString::fromUtf8("存储到设备"));
            QCOMPARE(dialog->findChild<QLabel *>("label_name1")->text(), QString::fromUtf8("预设名称："));
            QCOMPARE(dialog->findChild<QLabel *>("label_name2")->text(), QString::fromUtf8("预设名称："));
            QCOMPARE(settingButton()->text(), QString::fromUtf8("设置"));
            QCOMPARE(dialog->findChild<QPushButton *>("pushButton_cancel")->text(), QString::fromUtf8("取消"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Form"));
        }
        QCOMPARE(dialog->findChild<QLabel *>("label_title")->text(), QStringLiteral("Store To Device"));
        QCOMPARE(settingButton()->text(), QStringLiteral("Setting"));
        QVERIFY(log.messages.isEmpty());
    }

    // The program ends with the dialog open and a name being typed: the
    // field, losing the focus as the dialog goes, asks about its text after
    // the dialog's own part is gone.
    void destroyedWhileTyping()
    {
        openOnRow(4);
        dialog->activateWindow();
        field()->setFocus();
        QTest::keyClicks(field(), "Stage");
        QCOMPARE(field()->text(), QStringLiteral("05:Stage"));
        // Without the focus there would be none to lose on destruction, and the case this test is
        // for would not run.
        QVERIFY(field()->hasFocus());
        // Nothing is compared afterwards: the test passes if the destruction goes through. The
        // reset in cleanup() then finds an empty pointer, which is allowed.
        dialog.reset();
    }

    // A widget that handles changes such as the language itself must still pass the others on to
    // its base class. A font change serves as the probe.
    void changeEventsReachTheBase()
    {
        QVERIFY(fontChangeReachesWidget(dialog.get()));
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestStoreView)
#include "tst_storeview.moc"
