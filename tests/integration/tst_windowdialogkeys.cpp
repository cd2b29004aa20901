// The dialogs of the program's own window with the keyboard, keys pressed
// as the window system delivers them, the window connected to the device
// simulator over loopback UDP: Escape closes each dialog as its close
// button does and sends no byte that button does not send; an open list and
// a typed value take their Escape first; Return in the preset dialogs runs
// their Setting and Select buttons, byte for byte; a preset slot chosen with
// the keys fills the name as a click on it does.

#include "core/alldata.h"
#include "support/windowtestcase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QtTest>

namespace {

constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers

QWidget *focusOr(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : window;
}

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(focusOr(window), key, modifiers);
}

// A click on a list's row, as a user chooses it.
void chooseRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

class TestWindowDialogKeys : public WindowTestCase
{
    Q_OBJECT

    // The dialog the window's button opens, active as the user finds it.
    QWidget *open(const QString &button)
    {
        click(button);
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == w)
            qFatal("%s opened no dialog", qPrintable(button));
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("the dialog did not become active");
        return dialog;
    }

    template <class T>
    static T *part(QWidget *dialog, const char *name)
    {
        T *found = dialog->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init()
    {
        QVERIFY(beginWindowSession(connectLimitMs));
        QVERIFY(startConnected(connectLimitMs));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
        udpDevice->clearTaken();
        boxes.clear();
    }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    void escapeClosesADialogAsItsCloseButtonDoes_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Groups") << "ToolBtn_Groups";
        QTest::newRow("Setting") << "ToolBtn_Setting";
        QTest::newRow("Channel Copy") << "ToolBtn_Copy";
        QTest::newRow("Signal Generator") << "ToolBtn_Signal";
        QTest::newRow("Store to device") << "toolButton_Save";
        QTest::newRow("Recall to device") << "toolButton_Load";
    }
    // Opened, closed by Escape; opened, closed by its close button: it goes
    // both times, and neither sends anything or changes the model. The
    // window is active again each time, so that the keys reach it, also
    // where no window manager gives the activation back.
    void escapeClosesADialogAsItsCloseButtonDoes()
    {
        QFETCH(QString, button);
        const QByteArray before = AllData::fullStateDump();
        QWidget *dialog = open(button);
        pressKey(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());

        QCOMPARE(open(button), dialog);
        QTest::mouseClick(part<QToolButton>(dialog, "toolButton_close"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(w));
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QCOMPARE(AllData::fullStateDump().toHex(), before.toHex());
        QCOMPARE(deviceDump().toHex(), before.toHex());
        QCOMPARE(boxTexts(), QStringList());
    }

    void escapeClosesAnOpenListAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::newRow("generator type") << "ToolBtn_Signal" << "comboBox";
        QTest::newRow("copy source") << "ToolBtn_Copy" << "comboBox_In_Copy";
    }
    // A list opened from the keyboard: the first Escape closes it and
    // chooses nothing, the second closes the dialog.
    void escapeClosesAnOpenListAlone()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QWidget *dialog = open(button);
        auto *combo = part<QComboBox>(dialog, qPrintable(list));
        const int index = combo->currentIndex();
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, Qt::Key_F4);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(focusOr(popup), Qt::Key_Down);
        QTest::keyClick(focusOr(popup), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(dialog->isVisible());
        QCOMPARE(combo->currentIndex(), index);
        pressKey(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
    }

    // A level typed into the generator: Escape gives the shown level back,
    // the next Escape closes the dialog, and nothing reaches the device.
    void escapeGivesTheGeneratorsTypedLevelBack()
    {
        QWidget *dialog = open(QStringLiteral("ToolBtn_Signal"));
        auto *level = part<QLineEdit>(dialog, "lineEdit_level");
        const QString shown = level->text();
        const int stored = AllData::generatorLevel;
        QTest::mouseClick(level, Qt::LeftButton);
        QTest::keyClick(level, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(level, QStringLiteral("-12"));
        pressKey(dialog, Qt::Key_Escape);
        QCOMPARE(level->text(), shown);
        QVERIFY(dialog->isVisible());
        pressKey(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QCOMPARE(int(AllData::generatorLevel), stored);
        QCOMPARE(int(udpDevice->device->state().generatorLevel), stored);
    }

    void returnInTheNameFieldStores_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    // Slot 05 chosen, its name typed, Return: the name the Setting button
    // would store, byte for byte, its box, and the dialog gone.
    void returnInTheNameFieldStores()
    {
        QFETCH(int, key);
        QWidget *dialog = open(QStringLiteral("toolButton_Save"));
        chooseRow(part<QListWidget>(dialog, "listWidget"), 4);
        auto *name = part<QLineEdit>(dialog, "lineEdit_name");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Stage 1"));
        pressKey(dialog, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(boxTexts(), QStringList{shown("模式保存成功！")});
        QVERIFY(!dialog->isVisible());
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1((QByteArray::fromHex("da0407") + "Stage 1").toHex(' '))});
        QCOMPARE(udpDevice->device->state().presetNames[4], QStringLiteral("Stage 1"));
    }

    // A slot chosen with the keys fills the name field as a click on it
    // does (the arrows, End, Home, and Space on the chosen slot after the
    // name was typed over), sends nothing, and Return stores the name there.
    void aSlotChosenByKeyFillsTheNameAsAClickDoes()
    {
        QWidget *dialog = open(QStringLiteral("toolButton_Save"));
        auto *list = part<QListWidget>(dialog, "listWidget");
        auto *name = part<QLineEdit>(dialog, "lineEdit_name");
        QCOMPARE(name->text(), QString());
        const auto clicked = [&](int row) {
            chooseRow(list, row);
            return name->text();
        };
        const QStringList byMouse{clicked(4), clicked(list->count() - 1), clicked(0), clicked(1)};
        QVERIFY(byMouse.at(0).startsWith(QStringLiteral("05:")));
        list->setFocus(Qt::TabFocusReason);
        QStringList byKey;
        for (int i = 0; i < 3; ++i)
            pressKey(dialog, Qt::Key_Down);
        byKey << name->text();
        pressKey(dialog, Qt::Key_End);
        byKey << name->text();
        pressKey(dialog, Qt::Key_Home);
        byKey << name->text();
        pressKey(dialog, Qt::Key_Down);
        byKey << name->text();
        QCOMPARE(byKey, byMouse);
        name->setFocus(Qt::TabFocusReason);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hall"));
        QCOMPARE(name->text(), QStringLiteral("02:Hall"));
        list->setFocus(Qt::TabFocusReason);
        pressKey(dialog, Qt::Key_Space);
        QCOMPARE(name->text(), byMouse.at(3));
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());

        name->setFocus(Qt::TabFocusReason);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hall"));
        pressKey(dialog, Qt::Key_Return);
        QCOMPARE(boxTexts(), QStringList{shown("模式保存成功！")});
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1((QByteArray::fromHex("da0104") + "Hall").toHex(' '))});
        QCOMPARE(udpDevice->device->state().presetNames[1], QStringLiteral("Hall"));
    }

    // With no slot chosen Return asks for one, as the button does, and
    // stores nothing.
    void returnWithNoSlotChosenAsksForOne()
    {
        QWidget *dialog = open(QStringLiteral("toolButton_Save"));
        part<QListWidget>(dialog, "listWidget")->clearSelection();
        auto *name = part<QLineEdit>(dialog, "lineEdit_name");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("Stage 1"));
        pressKey(dialog, Qt::Key_Return);
        QCOMPARE(boxTexts(), QStringList{shown("请先选中模式！")});
        QVERIFY(dialog->isVisible());
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
    }

    // A preset chosen in the recall list, Return there: the Select button's
    // recall of that slot.
    void returnInThePresetListRecalls()
    {
        QWidget *dialog = open(QStringLiteral("toolButton_Load"));
        auto *list = part<QListWidget>(dialog, "listWidget");
        chooseRow(list, 3);
        pressKey(dialog, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(hexList(writesBeforeMarker()).mid(0, 1), QStringList{QStringLiteral("f3 01 03")});
        QTRY_COMPARE(int(udpDevice->device->state().currentMode), 3);
    }

    // A preset chosen with the arrows, as a click chooses it (sending
    // nothing), and recalled by Return.
    void aPresetChosenByKeyIsRecalled()
    {
        QWidget *dialog = open(QStringLiteral("toolButton_Load"));
        auto *list = part<QListWidget>(dialog, "listWidget");
        const int from = list->currentRow();
        list->setFocus(Qt::TabFocusReason);
        pressKey(dialog, Qt::Key_Down);
        pressKey(dialog, Qt::Key_Down);
        QCOMPARE(list->currentRow(), from + 2);
        QVERIFY(list->currentItem()->isSelected());
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        pressKey(dialog, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(hexList(writesBeforeMarker()).mid(0, 1),
                 QStringList{QStringLiteral("f3 01 %1").arg(from + 2, 2, 10, QLatin1Char('0'))});
        QTRY_COMPARE(int(udpDevice->device->state().currentMode), from + 2);
    }
};

QTEST_MAIN(TestWindowDialogKeys)
#include "tst_windowdialogkeys.moc"
