// The activation given back when a window of the program closes, with
// windows shown as the platform shows them (offscreen, which, like X without
// a window manager, leaves no window active after the active one hides):
// a dialog without a parent gives it to the main window, a box to the
// window it belongs to; a box the closing opened takes it, and a program
// the user left for another one is given none.

#include "widgets/activationreturn.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

namespace {

bool shownActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace

class TestActivationReturn : public QObject
{
    Q_OBJECT

private slots:
    void aClosedWindowGivesItsOwnerTheActivation()
    {
        QWidget main;
        new ActivationReturn(&main);
        QVERIFY(shownActive(main));
        QDialog dialog;  // no parent, as the main window's dialogs
        QVERIFY(shownActive(dialog));
        QDialog box(&dialog);
        QVERIFY(shownActive(box));

        box.hide();
        QTRY_COMPARE(QApplication::activeWindow(), &dialog);
        dialog.hide();
        QTRY_COMPARE(QApplication::activeWindow(), &main);
    }

    // The closing opened a box, which takes the activation: the main window
    // it blocks does not.
    void aBoxTheClosingOpenedTakesIt()
    {
        QWidget main;
        new ActivationReturn(&main);
        QVERIFY(shownActive(main));
        QDialog dialog;
        QVERIFY(shownActive(dialog));
        QDialog next(&main);
        next.setWindowModality(Qt::ApplicationModal);
        dialog.hide();
        next.show();
        next.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &next);
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &next);
    }

    // The user went to another program, then the dialog went: the program
    // takes nothing back.
    void aProgramLeftTakesNothingBack()
    {
        QWidget main;
        new ActivationReturn(&main);
        QVERIFY(shownActive(main));
        QDialog dialog;
        QVERIFY(shownActive(dialog));
        QApplication::setActiveWindow(nullptr);
        QTest::qWait(50);
        QVERIFY(!QApplication::activeWindow());
        dialog.hide();
        QTest::qWait(50);
        QVERIFY(!QApplication::activeWindow());
    }
};

QTEST_MAIN(TestActivationReturn)
#include "tst_activationreturn.moc"
