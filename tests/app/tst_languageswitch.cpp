// The language actions with the program's own compiled translations: after a
// switch the main window, its pages and the dialogs it made show the texts of
// the chosen language, and switching back restores the other ones.
#include "app/shelltestsupport.h"
#include "app/mainwindow.h"
#include "app/updatedialog.h"
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/messagetypes.h"
#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "link/serialportlist.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/fir/firview.h"
#include "pages/matrix/matrix_view.h"
#include "widgets/messageboxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {

// A caption: the widget (a class found below the window or among the top
// levels, then an object name below it) and its two texts.
struct Caption
{
    // One of the names that root() knows; a caption in another page or dialog needs a branch there
    // first.
    QString where;
    QString object;
    QString chinese;
    QString english;
};

// Takes the first class that fits, and for other objects returns a text naming their class, so the
// comparison fails with a readable reason. The object must not be null; shown() sees to that.
QString textOf(QObject *object)
{
    if (auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(object))
        return box->title();
    return QStringLiteral("<no text on %1>").arg(QString::fromLatin1(object->metaObject()->className()));
}

} // namespace

// Each test gets its own main window, started in English, and reaches the language menu through
// the window's button. Message boxes are answered by a hook, so none waits for a user.
class TestLanguageSwitch : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    // Owned by the window through its parent; this pointer only serves to remove it from the
    // application.
    QTranslator *translator = nullptr;
    // Filled by the hook and emptied before each test, so its size is the number of boxes the
    // running test caused.
    QList<MessageBoxes::Request> boxes;

    // Entry 0 is Chinese and entry 1 is English, the same numbers as AllData::languageIndex. A
    // missing entry aborts the run, since a QVERIFY in a helper with a return value could not stop
    // the calling test.
    QAction *languageAction(int index)
    {
        QMenu *menu = button(w.get(), QStringLiteral("ToolBtn_Language"))->menu();
        if (!menu || menu->actions().size() <= index)
            qFatal("no language entry %d", index);
        return menu->actions().at(index);
    }

    // Pages are looked up below the window, dialogs among the top-level widgets. The result is
    // null for an unknown name and for a page or dialog that has not been built yet.
    QObject *root(const QString &where)
    {
        if (where == QLatin1String("MainWindow"))
            return w.get();
        if (where == QLatin1String("FirView"))
            return w->findChild<FirView *>();
        if (where == QLatin1String("DeqView"))
            return w->findChild<DeqView *>();
        if (where == QLatin1String("EqualizerView"))
            return w->findChild<EqualizerView *>();
        if (where == QLatin1String("Comp_Gate_View"))
            return w->findChild<Comp_Gate_View *>();
        if (where == QLatin1String("Matrix_View"))
            return w->findChild<Matrix_View *>();
        if (where == QLatin1String("SettingView"))
            return topLevel<SettingView>();
        if (where == QLatin1String("StoreView"))
            return topLevel<StoreView>();
        if (where == QLatin1String("UserPresetView"))
            return topLevel<UserPresetView>();
        if (where == QLatin1String("SignalGenView"))
            return topLevel<SignalGenView>();
        if (where == QLatin1String("LinkView"))
            return topLevel<LinkView>();
        if (where == QLatin1String("ChCopyView"))
            return topLevel<ChCopyView>();
        return nullptr;
    }

    // A missing root or object turns into a text that names it, so the comparison reports what was
    // not found instead of dereferencing null.
    QString shown(const Caption &c)
    {
        QObject *r = root(c.where);
        if (!r)
            return QStringLiteral("<no %1>").arg(c.where);
        QObject *object = r->findChild<QObject *>(c.object);
        return object ? textOf(object) : QStringLiteral("<no %1 in %2>").arg(c.object, c.where);
    }

    // Rows whose two texts are equal, such as label_TH, check that a caption stays as it is
    // through both switches.
    const QVector<Caption> captions = {
        {"MainWindow", "ToolBtn_Setting", "设置", "Setting"},
        {"MainWindow", "ToolBtn_Groups", "联调组", "Groups"},
        {"MainWindow", "ToolBtn_In1", "输入 A", "INPUT A"},
        {"MainWindow", "ToolBtn_Copy", "复制", "Copy"},
        {"FirView", "groupBox_type", "FIR滤波器类型", "FIR Filter Type"},
        {"FirView", "toolButton_write", "写入DSP", "Write"},
        {"DeqView", "label_Mode", "启动模式", "Start Mode"},
        {"DeqView", "label_TH", "Threshold", "Threshold"},
        {"EqualizerView", "ToolBtn_Bypass", "均衡器开关", "EQ BYPASS"},
        {"Comp_Gate_View", "label_gate_title", "噪声门", "Nosie Gate"},
        {"Comp_Gate_View", "label_comp_title", "压限器", "Compressor/Limiter"},
        {"Comp_Gate_View", "label_comp_mode", "压限器模式", "Compressor/Limiter mode"},
        {"Matrix_View", "pushButton_reset", "重置", "RESET"},
        {"SettingView", "label_title", "设置", "Setting"},
        {"SettingView", "label_switch", "密码开启", "Password On"},
        {"StoreView", "label_title", "存储到设备", "Store To Device"},
        {"UserPresetView", "pushButton_select", "选择", "Select"},
        {"SignalGenView", "label_title", "信号发生器", "Signal Generator"},
        {"LinkView", "label_title", "联调选中", "Link Selection"},
        {"ChCopyView", "label_title", "通道复制", "Channle Copy"},
    };

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        // An empty list of ports keeps the tests independent of the serial devices of the machine
        // they run on.
        SerialPortList::setOverride(QStringList());
        // The answer No keeps the close question from ending the application in the middle of the
        // run.
        MessageBoxes::setHookForTests([this](const MessageBoxes::Request &r) {
            boxes << r;
            return QMessageBox::No;
        });
    }

    // The shared state is set before the window is built, because the window is built from it.
    // Language index 1 makes English the start of every test.
    void init()
    {
        CodecFixture::resetState();
        AllData::clearConnection();
        AllData::setModelCode(QByteArray::fromHex("a408"));
        AllData::languageIndex = 1;
        boxes.clear();
        w = std::make_unique<MainWindow>();
        // A child of the window, so it is deleted with it; cleanup() takes it out of the
        // application before that.
        translator = new QTranslator(w.get());
        w->setTranslator(translator);
    }

    // The translator is removed while it still exists, then the window deletes it, and the pointer
    // is cleared last. The next test so starts without a translation left over from this one.
    void cleanup()
    {
        QCoreApplication::removeTranslator(translator);
        w.reset();
        translator = nullptr;
    }

    void cleanupTestCase()
    {
        // The hook holds a pointer to this test object and must not outlive it.
        MessageBoxes::setHookForTests({});
        SerialPortList::clearOverride();
    }

    // The pages and dialogs not shown before the switch are built after it:
    // they come up in the chosen language, and follow the next switch.
    void captionsFollowTheChosenLanguage()
    {
        // First half: the language is chosen while most pages and the dialogs don't exist, so
        // their Chinese texts come from being built after the switch.
        languageAction(0)->trigger();  // 中文
        // QApplication posts the language change to the top-level windows; the texts are new only
        // once these events have been handled.
        QCoreApplication::processEvents();
        QCOMPARE(AllData::languageIndex, 0);
        // Showing a page is what builds it. Without these clicks, and the dialogs opened below,
        // root() would find nothing for their captions.
        for (const char *page : {"toolButton_FIR", "ToolButton_Comp", "ToolButton_Matrix"})
            click(w.get(), page);
        openedDialog<SettingView>(w.get(), QStringLiteral("ToolBtn_Setting"));
        openedDialog<StoreView>(w.get(), QStringLiteral("toolButton_Save"));
        openedDialog<UserPresetView>(w.get(), QStringLiteral("toolButton_Load"));
        openedDialog<SignalGenView>(w.get(), QStringLiteral("ToolBtn_Signal"));
        openedDialog<LinkView>(w.get(), QStringLiteral("ToolBtn_Groups"));
        openedDialog<ChCopyView>(w.get(), QStringLiteral("ToolBtn_Copy"));
        for (const Caption &c : captions)
            QCOMPARE(shown(c), c.chinese);

        // Second half: everything exists by now, so this switch tests how built widgets change
        // their texts.
        languageAction(1)->trigger();  // 英文
        QCoreApplication::processEvents();
        QCOMPARE(AllData::languageIndex, 1);
        for (const Caption &c : captions)
            QCOMPARE(shown(c), c.english);
    }

    // The firmware update dialog, built in the other language, takes the
    // chosen one at the switch: its title and its buttons.
    void updateDialogFollowsTheLanguage_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("texts");  // title, file button, update button
        QTest::newRow("中文") << 0 << QStringList{"固件更新", "文件选择", "更新"};
        QTest::newRow("英文") << 1 << QStringList{"Update", "file selection", "Renew"};
    }

    // Builds the dialog in the language the row does not ask for, then switches. For entry 0 that
    // means English first, by action 1 - 0 = 1, and then Chinese.
    void updateDialogFollowsTheLanguage()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, texts);
        languageAction(1 - entry)->trigger();
        QCoreApplication::processEvents();
        w->findChild<QAction *>(QStringLiteral("firmwareUpdateAction"))->trigger();
        UpdateDialog *dialog = topLevel<UpdateDialog>();
        QVERIFY(dialog && dialog->isVisible());
        // Reads the three texts anew at each call, so the same lambda serves before and after the
        // switch.
        const auto shownTexts = [dialog] {
            return QStringList{dialog->windowTitle(),
                               dialog->findChild<QPushButton *>(QStringLiteral("file_select"))->text(),
                               dialog->findChild<QPushButton *>(QStringLiteral("updata"))->text()};
        };
        // Without this check the test would also pass for a dialog that came up in the wanted
        // language and ignored the switch.
        QVERIFY(shownTexts() != texts);

        languageAction(entry)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(shownTexts(), texts);
        dialog->close();
    }

    void closeQuestionIsTranslated_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("中文") << 0 << QStringLiteral("是否关闭软件？");
        QTest::newRow("英文") << 1 << QStringLiteral("Would you really close the software?");
    }

    // The box is requested anew at each click, so its text shows the language chosen just before.
    void closeQuestionIsTranslated()
    {
        QFETCH(int, entry);
        QFETCH(QString, text);
        languageAction(entry)->trigger();
        QCoreApplication::processEvents();
        button(w.get(), QStringLiteral("toolButton_Close"))->click();  // answered No
        // Checked before first(), which needs a list that is not empty; a count above one would
        // mean the question was asked twice.
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, text);
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
