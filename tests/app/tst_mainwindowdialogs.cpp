// The six pop-up dialogs of the main window: made once, opened from their
// buttons refreshed, shown, raised and centred on the main window's screen;
// and the firmware update dialog, opened from the Project menu.

#include "app/shelltestsupport.h"

#include "app/dialogplacement.h"
#include "app/mainwindow.h"
#include "app/updatedialog.h"
#include "core/alldata.h"
#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace ShellTest;

namespace {
// The dialog a button opens, and the opening it was last refreshed for. Each
// opening n runs with a marker the dialog shows only after a refresh: the
// device id n (the settings dialog shows it) and a model of 4 outputs for the
// first opening, 6 for the second (the copy and link dialogs follow the
// model: two or three inputs, and the generator's outputs 5 and 6) and the
// first preset's name "Opening n" (both preset dialogs list it).
struct Opened
{
    QWidget *dialog = nullptr;
    int refreshes = 0;
};

void setOpeningMarker(int n)
{
    AllData::deviceId = quint8(n);
    AllData::setModelCode(QByteArray("\xA4", 1) + char(n == 1 ? 4 : 6));
    AllData::Guard guard;
    AllData::presetNames[0] = QStringLiteral("Opening %1").arg(n);
}

int openingInList(QWidget *dialog)
{
    auto *list = child<QListWidget>(dialog, QStringLiteral("listWidget"));
    if (list->count() == 0)
        return 0;
    const QString text = list->item(0)->text();
    return text.startsWith(QLatin1String("01:Opening ")) ? text.mid(11).toInt() : 0;
}

Opened dialogOf(const QString &className)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (QLatin1String(w->metaObject()->className()) != className)
            continue;
        if (qobject_cast<StoreView *>(w) || qobject_cast<UserPresetView *>(w))
            return {w, openingInList(w)};
        if (qobject_cast<SignalGenView *>(w)) {
            if (!w->isVisible())
                return {w, 0};
            return {w, child<QWidget>(w, QStringLiteral("checkBox_Out_5"))->isVisibleTo(w) ? 2 : 1};
        }
        if (qobject_cast<SettingView *>(w))
            return {w, child<QLineEdit>(w, QStringLiteral("lineEdit_device"))->text().toInt()};
        if (qobject_cast<ChCopyView *>(w)) {
            // Two inputs to copy from after the first opening, three after the second.
            const int inputs = child<QComboBox>(w, QStringLiteral("comboBox_In_Copy"))->count();
            return {w, inputs >= 2 ? inputs - 1 : 0};
        }
        if (qobject_cast<LinkView *>(w)) {
            // Input C's link button shows from the six-output model on.
            if (!w->isVisible())
                return {w, 0};
            return {w, child<QWidget>(w, QStringLiteral("toolButton_InC1"))->isVisibleTo(w) ? 2 : 1};
        }
        return {w, 0};
    }
    return {};
}
}

class TestMainWindowDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> w;

private slots:
    void initTestCase() { registerMessageTypes(); }

    void init()
    {
        AllData::setModelCode(QByteArray(AllData::initialModelCode));
        w = std::make_unique<MainWindow>();
    }

    void cleanup() { w.reset(); }

    // Each dialog is made, without a parent, the first time its button opens
    // it, and only once.
    void madeOnceWhenFirstOpened()
    {
        const QList<QPair<const char *, const char *>> dialogs = {
            {"ToolBtn_Groups", "LinkView"}, {"ToolBtn_Signal", "SignalGenView"}, {"ToolBtn_Setting", "SettingView"},
            {"toolButton_Save", "StoreView"}, {"toolButton_Load", "UserPresetView"}, {"ToolBtn_Copy", "ChCopyView"}};
        for (const auto &dialog : dialogs)
            QVERIFY2(!dialogOf(QLatin1String(dialog.second)).dialog, dialog.second);
        for (const auto &dialog : dialogs) {
            click(w.get(), dialog.first);
            const Opened d = dialogOf(QLatin1String(dialog.second));
            QVERIFY2(d.dialog, dialog.second);
            QVERIFY2(!d.dialog->parent(), dialog.second);
            d.dialog->hide();
            click(w.get(), dialog.first);
            QCOMPARE(dialogOf(QLatin1String(dialog.second)).dialog, d.dialog);
            d.dialog->hide();
        }
        auto *settings = topLevel<SettingView>();
        QCOMPARE(settings->windowModality(), Qt::WindowModal);
        QCOMPARE(settings->switchState(), false);
    }

    void goWithTheWindow()
    {
        click(w.get(), "ToolBtn_Groups");
        click(w.get(), "ToolBtn_Copy");
        QVERIFY(dialogOf(QStringLiteral("LinkView")).dialog);
        w.reset();
        QVERIFY(!dialogOf(QStringLiteral("LinkView")).dialog);
        QVERIFY(!dialogOf(QStringLiteral("ChCopyView")).dialog);
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Groups") << "ToolBtn_Groups" << "LinkView";
        QTest::newRow("Setting") << "ToolBtn_Setting" << "SettingView";
        QTest::newRow("Copy") << "ToolBtn_Copy" << "ChCopyView";
        QTest::newRow("Signal") << "ToolBtn_Signal" << "SignalGenView";
        QTest::newRow("Store") << "toolButton_Save" << "StoreView";
        QTest::newRow("Recall") << "toolButton_Load" << "UserPresetView";
    }

    void buttons()
    {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        w->show();
        QSignalSpy sent(w.get(), &MainWindow::sigDataChange);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        const QRect area = w->screen()->availableGeometry();

        setOpeningMarker(1);
        click(w.get(), button);
        Opened d = dialogOf(dialog);
        QVERIFY(d.dialog->isVisible());
        QCOMPARE(d.refreshes, 1);
        QCOMPARE(d.dialog->pos(), centredTopLeft(area, d.dialog->size()));

        // Open already and moved away: refreshed and centred again.
        d.dialog->move(area.topLeft());
        setOpeningMarker(2);
        click(w.get(), button);
        d = dialogOf(dialog);
        QVERIFY(d.dialog->isVisible());
        QCOMPARE(d.refreshes, 2);
        QCOMPARE(d.dialog->pos(), centredTopLeft(area, d.dialog->size()));
        d.dialog->hide();

        QCOMPARE(sent.count(), 0);
        QCOMPARE(frames.count(), 0);
    }

    // Made when first opened, then shown again; opening it sends nothing.
    void firmwareUpdateFromTheProjectMenu()
    {
        w->show();
        QSignalSpy sent(w.get(), &MainWindow::sigDataChange);
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        const QRect area = w->screen()->availableGeometry();
        QMenu *menu = button(w.get(), "ToolBtn_Project")->menu();
        QVERIFY(menu);
        QAction *entry = menu->findChild<QAction *>(QStringLiteral("firmwareUpdateAction"));
        QVERIFY(entry);
        QVERIFY(menu->actions().contains(entry));
        QCOMPARE(entry->text(), QStringLiteral("Firmware Update"));
        QVERIFY(!topLevel<UpdateDialog>());

        entry->trigger();
        UpdateDialog *dialog = topLevel<UpdateDialog>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("固件更新"));
        // The window, Connect among its buttons, waits until it is closed.
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        // It has a title bar of its own: centred with it.
        QCOMPARE(dialog->pos(), centredTopLeft(area, dialog->frameGeometry().size()));

        dialog->move(area.topLeft());
        entry->trigger();
        QCOMPARE(topLevel<UpdateDialog>(), dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->pos(), centredTopLeft(area, dialog->frameGeometry().size()));
        QCOMPARE(sent.count(), 0);
        QCOMPARE(frames.count(), 0);
        dialog->close();
        QVERIFY(!QApplication::activeModalWidget());

        w.reset();
        QVERIFY(!topLevel<UpdateDialog>());
    }

    // While the program is connected to the device, the update is refused.
    void firmwareUpdateOnlyWhenDisconnected()
    {
        QList<MessageBoxes::Request> boxes;
        MessageBoxes::setHookForTests([&boxes](const MessageBoxes::Request &r) {
            boxes << r;
            return QMessageBox::Ok;
        });
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        QSignalSpy frames(w.get(), &MainWindow::sigSendPayload);
        button(w.get(), "ToolBtn_Project")->menu()->findChild<QAction *>(QStringLiteral("firmwareUpdateAction"))->trigger();
        AllData::clearConnection();
        MessageBoxes::setHookForTests({});

        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, QStringLiteral("请先断开设备后再更新!"));
        QVERIFY(!topLevel<UpdateDialog>());
        QCOMPARE(frames.count(), 0);
    }

    // Also a lock state given before the settings dialog was made.
    void lockStateReachesTheSettings()
    {
        w->setKeySetting(true);
        QVERIFY(!topLevel<SettingView>());
        click(w.get(), "ToolBtn_Setting");
        auto *settings = topLevel<SettingView>();
        QVERIFY(settings);
        settings->hide();
        QCOMPARE(settings->switchState(), true);
        w->setKeySetting(false);
        QCOMPARE(settings->switchState(), false);
        w->setKeySetting(true);
        QCOMPARE(settings->switchState(), true);
    }

    void centring_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("one screen") << QRect(0, 0, 1920, 1040) << QSize(400, 300) << QPoint(760, 370);
        QTest::newRow("odd spare room") << QRect(0, 0, 1001, 801) << QSize(400, 300) << QPoint(300, 250);
        QTest::newRow("right screen of two") << QRect(1920, 0, 1280, 1024) << QSize(400, 300) << QPoint(2360, 362);
        QTest::newRow("screen left of the primary") << QRect(-1280, 0, 1280, 1024) << QSize(400, 300) << QPoint(-840, 362);
        QTest::newRow("below a panel") << QRect(0, 32, 1920, 1048) << QSize(350, 350) << QPoint(785, 381);
        QTest::newRow("larger than the screen") << QRect(0, 0, 800, 600) << QSize(1000, 700) << QPoint(-100, -50);
    }

    void centring()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, size);
        QFETCH(QPoint, topLeft);
        QCOMPARE(centredTopLeft(area, size), topLeft);
        // Never across the seam: the whole dialog lies on its screen when it fits.
        if (size.width() <= area.width() && size.height() <= area.height())
            QVERIFY(area.contains(QRect(topLeft, size)));
    }
};

QTEST_MAIN(TestMainWindowDialogs)
#include "tst_mainwindowdialogs.moc"
