// The preset load dialog on its own: its 32 entries and what "Select" stores
// and sends.

#include "dialogs/userpresetview.h"
#include "dialogs/presettestsupport.h"

#include "core/codecfixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace DialogTest;

namespace {
// The connection init() sets before each test; selectWithoutDevice() clears it again.
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};
}

// Runs a fresh UserPresetView for each test and operates it by mouse. The result of "Select" is
// read from AllData::currentMode, the messages in `log` and the boxes in `boxes`. A click on an
// entry just chooses it; the mode changes when the button is pressed.
class TestUserPresetView : public QObject
{
    Q_OBJECT

    std::unique_ptr<UserPresetView> dialog;
    // Outlives the dialog in each test, so no box the dialog shows goes unrecorded.
    std::unique_ptr<BoxLog> boxes;
    MessageLog log;

    QListWidget *list() const { return dialog->findChild<QListWidget *>("listWidget"); }
    QPushButton *selectButton() const { return dialog->findChild<QPushButton *>("pushButton_select"); }

    // The mode and names must be set before this call, since the refresh reads them into the list.
    void open()
    {
        dialog->refreshList();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    void chooseRow(int row)
    {
        QListWidgetItem *item = list()->item(row);
        // Brings the entry into the viewport first; the click below would miss one that is out of
        // sight, such as row 31.
        list()->scrollToItem(item);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(item).center());
        QCOMPARE(list()->currentRow(), row);
    }

    int currentMode() const
    {
        // The guard lasts just for the read, so a test never holds it while it operates the
        // dialog.
        AllData::Guard guard;
        return AllData::currentMode;
    }

    void setCurrentMode(int row)
    {
        AllData::Guard guard;
        // Stored in 8 bits, so `row` has to lie between 0 and 255. A row beyond the list, such as
        // 40, is possible.
        AllData::currentMode = quint8(row);
    }

private slots:
    // The current mode is not set here: a test that needs a certain one calls setCurrentMode()
    // before open().
    void init()
    {
        CodecFixture::resetState();
        {
            AllData::Guard guard;
            for (QString &name : AllData::presetNames)
                name = QStringLiteral("UserPreset");
        }
        AllData::setConnection(device);
        boxes.reset(new BoxLog);
        dialog.reset(new UserPresetView);
        log = MessageLog();
        // Comes after both the new log and the new dialog, as it ties the one to the other.
        log.watch(dialog.get());
    }

    void cleanup()
    {
        // The dialog goes first, while the recorder is still there.
        dialog.reset();
        boxes.reset();
        AllData::clearConnection();
    }

    void frameAndForm()
    {
        QCOMPARE(dialog->windowFlags() & (Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
                 Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
        QVERIFY(dialog->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(dialog->size(), QSize(313, 447));
        QCOMPARE(list()->count(), 0);  // empty until the first refresh
    }

    void refreshShowsSlotsOneTo32()
    {
        {
            AllData::Guard guard;
            // The last of the 32 slots, listed here as "32:".
            AllData::presetNames[31] = QStringLiteral("Last");
            AllData::presetNames[4] = QString::fromUtf8("音频");
        }
        setCurrentMode(6);
        open();
        QCOMPARE(list()->count(), 32);
        QCOMPARE(list()->item(0)->text(), QStringLiteral("01:UserPreset"));
        QCOMPARE(list()->item(4)->text(), QString::fromUtf8("05:音频"));
        QCOMPARE(list()->item(31)->text(), QStringLiteral("32:Last"));
        QCOMPARE(list()->currentRow(), 6);
        QVERIFY(list()->currentItem()->isSelected());
        QVERIFY(log.messages.isEmpty());

        // A second refresh does not add entries.
        open();
        // The list is rebuilt or updated in place, not appended to: a second opening that added
        // entries would give 64.
        QCOMPARE(list()->count(), 32);
    }

    void selectLoadsTheChosenRow_data()
    {
        QTest::addColumn<int>("row");
        // The last and the first entry, the two ends at which a row counted wrongly would show.
        QTest::newRow("32:") << 31;
        QTest::newRow("01:") << 0;
    }

    void selectLoadsTheChosenRow()
    {
        QFETCH(int, row);
        // Neither 31 nor 0, so the mode must really change in both cases.
        setCurrentMode(5);
        open();
        chooseRow(row);
        QTest::mouseClick(selectButton(), Qt::LeftButton);
        QCOMPARE(currentMode(), row);
        QCOMPARE(log.messages.size(), 1);
        const Message &m = log.messages.first();
        QCOMPARE(m.key, QStringLiteral("UI_LODAMODE"));
        QCOMPARE(int(m.msg.command), 71);
        // The value is 1 for row 31 and row 0 alike. The chosen row is found in currentMode, not
        // in the message.
        QCOMPARE(m.msg.value, 1);
        QCOMPARE(m.msg.channel, TypeNumCH());
        QCOMPARE(m.msg.channel2, TypeNumCH());
        QVERIFY(!dialog->isVisible());
        QVERIFY(boxes->texts.isEmpty());
    }

    // Without a device "Select" is refused as the store dialog refuses a
    // save: the box says so, no preset becomes the current one, nothing is
    // sent, the dialog stays open.
    void selectWithoutDevice()
    {
        AllData::clearConnection();
        setCurrentMode(5);
        open();
        chooseRow(2);
        QTest::mouseClick(selectButton(), Qt::LeftButton);
        QCOMPARE(boxes->texts, QStringList{QStringLiteral("Device DisConnected")});
        QCOMPARE(boxes->titles, QStringList{QStringLiteral("Form")});
        QCOMPARE(currentMode(), 5);
        QVERIFY(log.messages.isEmpty());
        QVERIFY(dialog->isVisible());
        // The choice is kept, so the user can press again after connecting.
        QCOMPARE(list()->currentRow(), 2);
    }

    void emptySelectionDoesNothing()
    {
        setCurrentMode(5);
        open();
        // The row of mode 5 stays current but is no longer selected, so the button has to go by
        // the selection.
        list()->clearSelection();
        QTest::mouseClick(selectButton(), Qt::LeftButton);
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(currentMode(), 5);
        QVERIFY(dialog->isVisible());
        QVERIFY(boxes->texts.isEmpty());
    }

    // The device reported a row beyond the list: none is current, and
    // "Select" waits for a choice, even after the list took the focus.
    void reportedRowBeyondTheList()
    {
        setCurrentMode(40);
        open();
        // A mode of 40 has no entry among 32, and no other row is chosen in its place.
        QCOMPARE(list()->currentRow(), -1);
        // A list view that gets the focus without a current entry can make its first one current
        // without selecting it. "Select" must not take that for a choice and load row 0.
        list()->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(selectButton(), Qt::LeftButton);
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(currentMode(), 40);
        QVERIFY(dialog->isVisible());

        // A real choice works from this state too, and the one message counted below shows that
        // the first press sent nothing.
        chooseRow(2);
        QTest::mouseClick(selectButton(), Qt::LeftButton);
        QCOMPARE(currentMode(), 2);
        QCOMPARE(log.messages.size(), 1);
    }

    void clickingOnlySelects()
    {
        open();
        chooseRow(3);
        QVERIFY(log.messages.isEmpty());
        // init() sets no mode, so this is the 0 left by resetState(); row 3 was chosen but not
        // loaded.
        QCOMPARE(currentMode(), 0);
        QVERIFY(dialog->isVisible());
    }

    void closeOnlyHides()
    {
        open();
        chooseRow(3);
        QTest::mouseClick(dialog->findChild<QToolButton *>("toolButton_close"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(currentMode(), 0);
    }

    void languageChange()
    {
        open();
        {
            // The Chinese texts apply until the end of this block; the dialog, still open, must
            // then go back to English.
            Chinese chinese;
            QVERIFY(chinese.loaded);
            QCOMPARE(dialog->findChild<QLabel *>("label_title")->text(), QString::fromUtf8("选择预设"));
            QCOMPARE(dialog->findChild<QLabel *>("label")->text(), QString::fromUtf8("预设名称："));
            QCOMPARE(selectButton()->text(), QString::fromUtf8("选择"));
        }
        QCOMPARE(dialog->findChild<QLabel *>("label_title")->text(), QStringLiteral("Select Preset"));
        QCOMPARE(selectButton()->text(), QStringLiteral("Select"));
    }

    void changeEventsReachTheBase()
    {
        // Language changes arrive as change events too, and handling them must not keep a font
        // change from the base class.
        QVERIFY(fontChangeReachesWidget(dialog.get()));
    }
};

QTEST_MAIN(TestUserPresetView)
#include "tst_userpresetview.moc"
