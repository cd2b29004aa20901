// The preset store and load dialogs and the signal generator dialog against
// the device simulator over loopback UDP, through the real controller, send
// stage and communication worker. Each dialog's messages reach the
// controller as the hub forwards them.

#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "support/devicetestcase.h"
#include "widgets/messageboxes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {

// fromHex skips characters that are not hex digits, so the strings may be spaced for reading.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// The block write of the generator's routing row with these eight bytes.
QByteArray routingWrite(const char *routing)
{
    // Twelve fixed bytes and the eight routing bytes, one per output, give a frame of 20 bytes.
    return hex("f200e1f0f1f2210100 07fd00") + hex(routing);
}

// Sends events that carry the character as text and no key code, so characters without a key, such
// as ideographs, can be typed too. They go straight to the field, whichever widget has the focus.
void typeText(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// A click on a check box's indicator (its middle may lie beyond its text).
void clickBox(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Scrolls first, since a row such as 31 may lie outside the visible part and a click at its
// position would miss it. The click goes to the viewport, which is where an item view receives the
// mouse.
void chooseRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
}

// A test works a dialog with real clicks and keys; the dialog's signal goes to the controller, and
// the result is read from the simulator's state and from taken, the payloads it received. The
// dialogs are tied to one controller, so they are built after it and destroyed before it. The
// program side can be stopped and started again within a test while the simulator keeps its state.
class TestPresetsAndGenerator : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<StoreView> store;
    std::unique_ptr<UserPresetView> load;
    std::unique_ptr<SignalGenView> generator;
    QStringList boxes;

    // The assertion stops a debug build at a wrong object name, before the null pointer is used.
    template <typename T>
    static T *child(QWidget *dialog, const char *name)
    {
        T *w = dialog->findChild<T *>(QLatin1String(name));
        Q_ASSERT(w);
        return w;
    }

    // A template because each dialog class declares its own sigDataChange. h->core must exist by
    // now, so the controller is started before the dialogs are opened.
    template <typename Dialog>
    void forward(Dialog *dialog)
    {
        // As the hub forwards every "UI_" message of the dialogs.
        connect(dialog, &Dialog::sigDataChange, h->core.get(), &ControlCore::onMessageHandle);
    }

    // Chooses the row, deletes its name back to the slot prefix and types one.
    void saveName(int row, const QString &name)
    {
        store->refreshList();
        store->show();
        QVERIFY(QTest::qWaitForWindowExposed(store.get()));
        chooseRow(child<QListWidget>(store.get(), "listWidget"), row);
        auto *field = child<QLineEdit>(store.get(), "lineEdit_name");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_End);
        // The slot prefix, such as 05: with its colon, is three characters long. From
        // 05:UserPreset the loop deletes ten characters and stops at the prefix.
        while (field->text().size() > 3)
            QTest::keyClick(field, Qt::Key_Backspace);
        typeText(field, name);
        QTest::mouseClick(child<QPushButton>(store.get(), "pushButton_setting"), Qt::LeftButton);
    }

    // Rows are slots counted from 0, the number the device receives: row 31 goes out as 1f.
    void selectRow(int row)
    {
        load->refreshList();
        load->show();
        QVERIFY(QTest::qWaitForWindowExposed(load.get()));
        chooseRow(child<QListWidget>(load.get(), "listWidget"), row);
        QTest::mouseClick(child<QPushButton>(load.get(), "pushButton_select"), Qt::LeftButton);
    }

    void openGenerator()
    {
        // Loads the current values into the controls before the dialog is shown;
        // openingTheGeneratorSendsNothing checks that this alone writes nothing to the device.
        generator->refresh();
        generator->show();
        QVERIFY(QTest::qWaitForWindowExposed(generator.get()));
    }

    // Copies the eight bytes, so the result can be compared with hex() directly.
    QByteArray simRouting()
    {
        return QByteArray(reinterpret_cast<const char *>(device->state().generatorRouting), 8);
    }

    // Beside the controller, the program as it starts: the preset names it
    // holds before the device's, the dialogs.
    void openDialogs()
    {
        {
            AllData::Guard guard;
            // Several tests rely on this name: it is the text found in the edit field, and what
            // must still be there after a store without a device.
            for (QString &name : AllData::presetNames)
                name = QStringLiteral("UserPreset");
            AllData::storeRow = 0;
        }
        // An hour in milliseconds, so that no delayed FIR read becomes the last payload while a
        // test compares taken.last().
        h->core->setFirReadDelay(60 * 60 * 1000);
        store.reset(new StoreView);
        load.reset(new UserPresetView);
        generator.reset(new SignalGenView);
        forward(store.get());
        forward(load.get());
        forward(generator.get());
    }

    void closeDialogs()
    {
        store.reset();
        load.reset();
        generator.reset();
    }

    // The program as it starts anew: its defaults, a controller, the dialogs.
    void startProgram()
    {
        // The model is reset first so that the controller starts from the defaults, and the
        // dialogs come last because they connect to the controller.
        resetModel();
        startController();
        openDialogs();
    }

    void stopProgram()
    {
        // The reverse of startProgram(): no dialog is left connected to a controller that is being
        // stopped.
        closeDialogs();
        stopController();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startSimulator());
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r.text;
            return QMessageBox::Ok;
        });
    }

    void cleanupTestCase()
    {
        // The hook points to this object, so it is removed before the object goes away.
        MessageBoxes::setHookForTests({});
    }

    void init()
    {
        beginSession(8);
        openDialogs();
        // Cleared after the dialogs are built, so a test sees only the boxes it causes itself.
        boxes.clear();
    }

    void cleanup()
    {
        closeDialogs();
        endSession();
    }

    // A preset stored from the program names the simulator's slot; the load
    // dialog lists the new name and recalls that preset.
    void storeThenLoad()
    {
        connectToSimulator();
        saveName(4, QStringLiteral("Stage"));
        // The box is expected as soon as the click returns, while the name on the device has to be
        // waited for.
        QCOMPARE(boxes, QStringList{QStringLiteral("模式保存成功！")});
        QVERIFY(!store->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(device->state().presetNames[4], QStringLiteral("Stage"), 5000);
        // The payload is da, the slot counted from 0, the length of the name and the name itself:
        // slot 4, five bytes, Stage.
        QCOMPARE(taken.last(), hex("da0405") + QByteArray("Stage"));

        load->refreshList();
        // The list counts slots from 1, so row 4 reads 05.
        QCOMPARE(child<QListWidget>(load.get(), "listWidget")->item(4)->text(), QStringLiteral("05:Stage"));
        selectRow(4);
        QTRY_COMPARE_WITH_TIMEOUT(int(device->state().currentMode), 4, 5000);
        QCOMPARE(taken.last(), hex("f30104"));
    }

    // The name as the user edits it over the one shown, every character
    // typed or pasted kept behind the slot prefix, is the name the device
    // takes, byte for byte.
    void editedNameReachesTheDevice_data()
    {
        QTest::addColumn<int>("cursor");  // -1: Ctrl+A selects all
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("select all, then type") << -1 << "Stage 1" << "" << hex("da0407") + "Stage 1";
        QTest::newRow("select all, then paste") << -1 << "" << "Stage 1" << hex("da0407") + "Stage 1";
        // With the cursor behind the first digit of 05:UserPreset, the typed text must land behind
        // the colon, giving 05:Big UserPreset. The name sent is then 14 bytes long, the 0e in the
        // payload.
        QTest::newRow("the cursor inside the prefix") << 1 << "Big " << "" << hex("da040e") + "Big UserPreset";
        QTest::newRow("a paste inside the prefix") << 2 << "" << "Live" << hex("da040e") + "LiveUserPreset";
    }
    void editedNameReachesTheDevice()
    {
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QByteArray, payload);
        // Starts with an empty record, so the check below can demand exactly one store frame.
        connectAndClearTaken();
        store->refreshList();
        store->show();
        QVERIFY(QTest::qWaitForWindowExposed(store.get()));
        chooseRow(child<QListWidget>(store.get(), "listWidget"), 4);
        auto *field = child<QLineEdit>(store.get(), "lineEdit_name");
        QCOMPARE(field->text(), QStringLiteral("05:UserPreset"));
        field->setFocus();
        if (cursor < 0) {
            // The selection covers the prefix too, yet what is typed or pasted over it must leave
            // the prefix in place.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::keyClick(field, Qt::Key_Home);
            for (int k = 0; k < cursor; ++k)
                QTest::keyClick(field, Qt::Key_Right);
        }
        typeText(field, typed);
        // Each row either types or pastes. Typing an empty string does nothing, but pasting needs
        // this check so that rows without a paste leave the clipboard alone.
        if (!pasted.isEmpty()) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::mouseClick(child<QPushButton>(store.get(), "pushButton_setting"), Qt::LeftButton);
        // Drops the command, slot and length bytes, which leaves the name.
        const QString name = QString::fromLatin1(payload.mid(3));
        QTRY_COMPARE_WITH_TIMEOUT(device->state().presetNames[4], name, 5000);
        QCOMPARE(takenStartingWith(hex("da")), QList<QByteArray>{payload});
        QCOMPARE(AllData::presetNames[4], name);
    }

    // A name stored from a row comes back from the device on that row: the
    // program started anew lists it there once connected.
    void storedNameComesBackOnItsRow()
    {
        connectToSimulator();
        saveName(5, QStringLiteral("Stage"));
        QTRY_COMPARE_WITH_TIMEOUT(device->state().presetNames[5], QStringLiteral("Stage"), 5000);
        QCOMPARE(taken.last(), hex("da0505") + QByteArray("Stage"));

        // Only the program side restarts. The simulator keeps the name, as a device would when the
        // program is closed.
        stopProgram();
        startProgram();
        // Proves that the old name is gone from the program, so the one listed later can only have
        // come from the device.
        QCOMPARE(AllData::presetNames[5], QStringLiteral("UserPreset"));
        connectToSimulator();
        load->refreshList();
        auto *list = child<QListWidget>(load.get(), "listWidget");
        QCOMPARE(list->item(5)->text(), QStringLiteral("06:Stage"));
        // The rows on both sides would reveal a name placed one slot too low or too high.
        QCOMPARE(list->item(4)->text(), QStringLiteral("05:UserPreset"));
        QCOMPARE(list->item(6)->text(), QStringLiteral("07:UserPreset"));
    }

    void ideographNameTravelsAsUtf8()
    {
        connectToSimulator();
        const QString name = QString::fromUtf8("音频预设");
        saveName(2, name);
        QTRY_COMPARE_WITH_TIMEOUT(device->state().presetNames[2], name, 5000);
        QCOMPARE(taken.last(), hex("da020c") + name.toUtf8());
        // The length byte counts UTF-8 bytes, not characters: four ideographs of three bytes each
        // make 12, the 0c above.
        QCOMPARE(name.toUtf8().size(), 12);
    }

    void storeWithoutDeviceSendsNothing()
    {
        saveName(4, QStringLiteral("Stage"));
        QCOMPARE(boxes, QStringList{QStringLiteral("Device DisConnected")});
        // Lets anything still pending reach the send stage first; otherwise an empty list would
        // prove little.
        h->flush();
        QVERIFY(h->sent.isEmpty());
        QCOMPARE(AllData::presetNames[4], QStringLiteral("UserPreset"));
        QVERIFY(store->isVisible());
    }

    void loadWithoutDeviceSendsNothing()
    {
        selectRow(6);
        QCOMPARE(boxes, QStringList{QStringLiteral("Device DisConnected")});
        h->flush();
        QVERIFY(h->sent.isEmpty());
        // The program must not take the preset as current when no device could load it.
        QCOMPARE(int(AllData::currentMode), 0);
        QVERIFY(load->isVisible());
    }

    void loadFirstAndLastSlot()
    {
        connectToSimulator();
        // The last slot goes first, so that the later wait for mode 0 is a wait for a real change.
        selectRow(31);
        QTRY_COMPARE_WITH_TIMEOUT(int(device->state().currentMode), 31, 5000);
        QCOMPARE(taken.last(), hex("f3011f"));
        selectRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(int(device->state().currentMode), 0, 5000);
        QCOMPARE(taken.last(), hex("f30100"));
    }

    void generatorSetsTheSimulator()
    {
        // Set before connecting, so that the dialog is seen to show the device's 500 and the later
        // 1000 is a change.
        device->state().generatorFrequency = 500;
        connectToSimulator();
        openGenerator();
        auto *slider = child<QSlider>(generator.get(), "horizontalSlider_level");
        slider->setFocus();
        // End moves the slider to its maximum, which the device takes as 86, or 56 in hex.
        QTest::keyClick(slider, Qt::Key_End);
        QTRY_COMPARE_WITH_TIMEOUT(int(device->state().generatorLevel), 86, 5000);
        QCOMPARE(taken.last(), hex("01fd0056"));

        auto *frequency = child<QSpinBox>(generator.get(), "spinBox_F");
        QCOMPARE(frequency->value(), 500);
        frequency->setValue(1000);
        QTRY_COMPARE_WITH_TIMEOUT(int(device->state().generatorFrequency), 1000, 5000);
        QCOMPARE(taken.last(), hex("fd0203e8"));

        clickBox(child<QCheckBox>(generator.get(), "checkBox_all"));
        QTRY_COMPARE_WITH_TIMEOUT(simRouting(), hex("0101010101010101"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(taken.last(), routingWrite("0101010101010101"), 5000);

        // All eight outputs are on, so this click turns the third off and only the third routing
        // byte becomes 00.
        clickBox(child<QCheckBox>(generator.get(), "checkBox_Out_3"));
        QTRY_COMPARE_WITH_TIMEOUT(simRouting(), hex("0101000101010101"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(taken.last(), routingWrite("0101000101010101"), 5000);
        // A change to a single box still sends the whole row, so each routing write has the same
        // length.
        for (const QByteArray &p : taken)
            if (p.startsWith(hex("f200e1")))
                QCOMPARE(p.size(), routingWrite("0000000000000000").size());
    }

    void openingTheGeneratorSendsNothing()
    {
        // Routes outputs 1, 3 and 8, a pattern that an all-on or all-off default cannot imitate.
        const quint8 routed[8] = {1, 0, 1, 0, 0, 0, 0, 1};
        std::copy(std::begin(routed), std::end(routed), device->state().generatorRouting);
        device->state().generatorMute = 127;
        connectToSimulator();
        QCOMPARE(AllData::generatorRouting[2], quint8(1));
        h->flush();
        const int sent = h->sent.size();
        const int arrived = taken.size();

        openGenerator();
        QVERIFY(child<QCheckBox>(generator.get(), "checkBox_Out_1")->isChecked());
        QVERIFY(child<QCheckBox>(generator.get(), "checkBox_Out_3")->isChecked());
        QVERIFY(child<QCheckBox>(generator.get(), "checkBox_Out_8")->isChecked());
        QVERIFY(!child<QCheckBox>(generator.get(), "checkBox_Out_2")->isChecked());
        // The second opening refreshes controls that already hold these values, and must be just
        // as quiet.
        openGenerator();
        h->flush();
        QCOMPARE(h->sent.size(), sent);
        // A marker frame is sent and awaited. Anything the dialog had sent earlier would have
        // arrived ahead of it, so the count below needs no fixed waiting time.
        QVERIFY(MarkerFrame::awaitBehind(taken, MarkerFrame::postedTo(*h)));
        QCOMPARE(taken.size(), arrived);
        QCOMPARE(simRouting(), hex("0100010000000001"));
    }
};

// Supplies the QApplication that the widgets and the clipboard need, and runs the test slots in
// the order they are declared.
QTEST_MAIN(TestPresetsAndGenerator)
#include "tst_presetsandgenerator.moc"
