// The main window's store, load and signal buttons open the real preset and
// generator dialogs refreshed from the state model, and a name saved in the
// store dialog shows in the load dialog.

#include "app/shelltestsupport.h"

#include "app/mainwindow.h"
#include "core/alldata.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "widgets/messageboxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
// Gives each test a real main window, clicks its tool buttons, then changes the shared state in
// AllData and clicks again, so that what a dialog shows the second time has to come from a
// refresh. init() fills AllData before the window is built, and cleanup() destroys the window
// before it puts the connection and the model code back. Message boxes go to a hook that records
// their text in boxes and answers Ok.
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};

// Scrolls first because visualItemRect() is in viewport coordinates: the centre of a row out of
// sight would lie outside the viewport and the click would miss it.
void chooseRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
}

class TestMainWindowPresets : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    QStringList boxes;

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r.text;
            return QMessageBox::Ok;
        });
    }

    // The hook captures this object, so it must be removed before the object is gone.
    void cleanupTestCase() { MessageBoxes::setHookForTests({}); }

    void init()
    {
        {
            AllData::Guard guard;
            for (QString &name : AllData::presetNames)
                name = QStringLiteral("UserPreset");
            AllData::storeRow = 0;
            AllData::currentMode = 0;
        }
        AllData::setModelCode(QByteArray::fromHex("a408"));
        AllData::setConnection(device);
        boxes.clear();
        w = std::make_unique<MainWindow>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    void cleanup()
    {
        w.reset();
        AllData::clearConnection();
        AllData::setModelCode(QByteArray(AllData::initialModelCode));
    }

    void savedNameShowsInTheLoadDialog()
    {
        auto *store = openedDialog<StoreView>(w.get(), QStringLiteral("toolButton_Save"));
        auto *storeList = child<QListWidget>(store, "listWidget");
        auto *field = child<QLineEdit>(store, "lineEdit_name");
        {
            // Changed after the dialog was first opened, so the checks below fail if the next
            // click merely shows it again. Index 6 is to read "07:Hall": the index plus one, in
            // two digits.
            AllData::Guard guard;
            AllData::presetNames[6] = QStringLiteral("Hall");
            AllData::storeRow = 2;
        }
        field->setText(QStringLiteral("leftover"));

        click(w.get(), "toolButton_Save");
        QVERIFY(store->isVisible());
        QCOMPARE(storeList->count(), 31);
        QCOMPARE(storeList->item(6)->text(), QStringLiteral("07:Hall"));
        QCOMPARE(storeList->currentRow(), 2);
        QCOMPARE(field->text(), QString());

        QSignalSpy saved(store, &StoreView::sigDataChange);
        chooseRow(storeList, 4);
        field->setFocus();
        // Backspace deletes the character before the cursor, so the cursor must stand at the end
        // or the loop might never get down to three characters, the length of a prefix such as
        // "05:".
        QTest::keyClick(field, Qt::Key_End);
        while (field->text().size() > 3)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, "Stage");
        QTest::mouseClick(child<QPushButton>(store, "pushButton_setting"), Qt::LeftButton);
        QCOMPARE(boxes, QStringList{QStringLiteral("模式保存成功！")});
        QCOMPARE(saved.count(), 1);
        QVERIFY(!store->isVisible());

        auto *load = openedDialog<UserPresetView>(w.get(), QStringLiteral("toolButton_Load"));
        auto *loadList = child<QListWidget>(load, "listWidget");
        {
            // The load list is to choose its row by currentMode, where the store list above went
            // by storeRow.
            AllData::Guard guard;
            AllData::currentMode = 9;
        }
        click(w.get(), "toolButton_Load");
        QVERIFY(load->isVisible());
        QCOMPARE(loadList->count(), 32);
        QCOMPARE(loadList->item(4)->text(), QStringLiteral("05:Stage"));
        QCOMPARE(loadList->item(6)->text(), QStringLiteral("07:Hall"));
        QCOMPARE(loadList->currentRow(), 9);

        // Opened again: the store dialog has the saved row chosen.
        click(w.get(), "toolButton_Save");
        QCOMPARE(storeList->currentRow(), 4);
        QCOMPARE(storeList->item(4)->text(), QStringLiteral("05:Stage"));
    }

    void signalButtonOpensTheGeneratorRefreshed()
    {
        auto *generator = openedDialog<SignalGenView>(w.get(), QStringLiteral("ToolBtn_Signal"));
        // Filling the widgets from the state must not count as a user's edit, so this stays at 0
        // through both refreshes.
        QSignalSpy sent(generator, &SignalGenView::sigDataChange);
        {
            AllData::Guard guard;
            AllData::generatorFrequency = 1234;
            AllData::generatorLevel = 68;
            AllData::generatorMute = 127;
            for (quint8 &r : AllData::generatorRouting)
                r = 0;
            // Routing is indexed from 0 and the check boxes from 1: entry 1 ticks checkBox_Out_2
            // and leaves checkBox_Out_1 clear.
            AllData::generatorRouting[1] = 1;
        }
        AllData::setModelCode(QByteArray::fromHex("a406"));

        click(w.get(), "ToolBtn_Signal");
        QVERIFY(generator->isVisible());
        QCOMPARE(child<QSpinBox>(generator, "spinBox_F")->value(), 1234);
        QCOMPARE(child<QLineEdit>(generator, "lineEdit_level")->text(), QStringLiteral("-12dB"));
        QVERIFY(child<QCheckBox>(generator, "checkBox_Out_2")->isChecked());
        QVERIFY(!child<QCheckBox>(generator, "checkBox_Out_1")->isChecked());
        // With a406 box 6 stays and box 7 is hidden; a408 below brings box 7 back.
        QVERIFY(child<QCheckBox>(generator, "checkBox_Out_7")->isHidden());
        QVERIFY(!child<QCheckBox>(generator, "checkBox_Out_6")->isHidden());
        QCOMPARE(sent.count(), 0);

        // Clicked again after the model changed: refreshed again.
        AllData::setModelCode(QByteArray::fromHex("a408"));
        click(w.get(), "ToolBtn_Signal");
        QVERIFY(!child<QCheckBox>(generator, "checkBox_Out_7")->isHidden());
        QCOMPARE(sent.count(), 0);
    }
};

QTEST_MAIN(TestMainWindowPresets)
#include "tst_mainwindowpresets.moc"
