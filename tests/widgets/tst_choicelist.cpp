// A list's row chosen with the keyboard, keys and clicks delivered as the
// window system delivers them: each key that selects a row reports it once,
// as the list reports a click; Space chooses the selected row again, once
// however long it is held; a row left unselected, one selected by code and
// whatever the mouse does are not reported.

#include "widgets/choicelist.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

struct Window
{
    QWidget window;
    ChoiceList *list = new ChoiceList;
    QList<int> chosen;  // the rows reported, in turn

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        list->addItems({QStringLiteral("alpha"), QStringLiteral("bravo"), QStringLiteral("charlie"),
                        QStringLiteral("delta"), QStringLiteral("echo")});
        list->setCurrentRow(1);
        window.resize(200, 300);
        QObject::connect(list, &ChoiceList::sigChosenByKey, &window,
                         [this](QListWidgetItem *item) { chosen << list->row(item); });
    }

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        list->setFocus(Qt::TabFocusReason);
        return true;
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
    {
        QTest::sendKeyEvent(QTest::Press, window.windowHandle(), key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, window.windowHandle(), key, text, modifiers);
    }

    QPoint centreOf(int row) const
    {
        return list->viewport()->mapTo(&window, list->visualItemRect(list->item(row)).center());
    }
};


} // namespace

class TestChoiceList : public QObject
{
    Q_OBJECT

private slots:
    void keysThatSelectARowChooseIt()
    {
        Window w;
        QVERIFY(w.show());
        w.key(Qt::Key_Down);
        w.key(Qt::Key_End);
        w.key(Qt::Key_Home);
        w.key(Qt::Key_Up);  // at the top: nothing new is selected
        w.key(Qt::Key_PageDown);
        w.key(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
        QCOMPARE(w.chosen, (QList<int>{2, 4, 0, 4, 2}));
    }

    // Ctrl+Space takes the selection from the current row: no choice, until
    // Space selects it again. Space on the selected row chooses it again,
    // once however long it is held; Space on the list with its row chosen
    // already, without a new selection, chooses it too (as a click does).
    void spaceChoosesTheRowItLeavesSelected()
    {
        Window w;
        QVERIFY(w.show());
        w.key(Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
        QCOMPARE(w.list->currentRow(), 1);
        QVERIFY(!w.list->currentItem()->isSelected());
        QCOMPARE(w.chosen, QList<int>());
        w.key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCOMPARE(w.chosen, QList<int>{1});
        QTest::sendKeyEvent(QTest::Press, w.window.windowHandle(), Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(w.window.windowHandle(), true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QTest::sendKeyEvent(QTest::Release, w.window.windowHandle(), Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
        QCOMPARE(w.chosen, (QList<int>{1, 1}));
    }

    // The list reports a click itself; a press dragged to another row and a
    // row set by code are no choice, also right after a key that selected
    // nothing.
    void theMouseAndTheCodeChooseNothing()
    {
        Window w;
        QVERIFY(w.show());
        QSignalSpy clicked(w.list, &QListWidget::itemClicked);
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, w.centreOf(3));
        QCOMPARE(w.list->currentRow(), 3);
        QCOMPARE(clicked.count(), 1);
        QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, {}, w.centreOf(0));
        QTest::mouseMove(w.window.windowHandle(), w.centreOf(2));
        QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, {}, w.centreOf(2));
        QCOMPARE(w.list->currentRow(), 2);
        QTest::sendKeyEvent(QTest::Press, w.window.windowHandle(), Qt::Key_Shift, QString(), Qt::ShiftModifier);
        w.list->setCurrentRow(4);
        QTest::sendKeyEvent(QTest::Release, w.window.windowHandle(), Qt::Key_Shift, QString(), Qt::NoModifier);
        w.list->setCurrentRow(1);
        QCOMPARE(w.chosen, QList<int>());
    }
};

QTEST_MAIN(TestChoiceList)
#include "tst_choicelist.moc"
