// A row of exclusive buttons is one Tab stop, where its selection is, with
// key events as the window system delivers them; the arrows (Qt's own for
// exclusive buttons) move the selection, and the stop goes with it.

#include "widgets/radiotabstop.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// A field, a row of four auto-exclusive tool buttons (the main window's
// channel buttons), a field.
struct RowWindow
{
    QWidget window;
    QLineEdit *before = nullptr;
    QList<QAbstractButton *> row;
    QLineEdit *after = nullptr;

    RowWindow()
    {
        auto *layout = new QHBoxLayout(&window);
        before = new QLineEdit(&window);
        layout->addWidget(before);
        for (int i = 0; i < 4; ++i) {
            auto *button = new QToolButton(&window);
            button->setText(QString::number(i));
            button->setCheckable(true);
            button->setAutoExclusive(true);
            layout->addWidget(button);
            row << button;
        }
        after = new QLineEdit(&window);
        layout->addWidget(after);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    void key(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

    // The widgets Tab visits from the first field back to it.
    QList<QWidget *> tabStops()
    {
        before->setFocus(Qt::TabFocusReason);
        QList<QWidget *> stops;
        for (int i = 0; i < 10 && (stops.isEmpty() || stops.last() != before); ++i) {
            key(Qt::Key_Tab);
            stops << QApplication::focusWidget();
        }
        return stops;
    }
};

}  // namespace

class TestRadioTabStop : public QObject
{
    Q_OBJECT

private slots:
    void tabEntersTheRowAtItsSelection()
    {
        RowWindow r;
        r.row[2]->setChecked(true);
        auto *stop = new RadioTabStop(r.row, &r.window);
        QVERIFY(r.show());
        QCOMPARE(stop->stop(), r.row[2]);
        QCOMPARE(r.tabStops(), (QList<QWidget *>{r.row[2], r.after, r.before}));

        // A click elsewhere in the row moves the stop there; it takes no focus.
        QTest::mouseClick(r.row[0], Qt::LeftButton);
        QVERIFY(r.row[0]->isChecked());
        QCOMPARE(r.tabStops(), (QList<QWidget *>{r.row[0], r.after, r.before}));

        // The arrows select along the row; Tab then leaves it.
        r.before->setFocus(Qt::TabFocusReason);
        r.key(Qt::Key_Tab);
        r.key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), r.row[1]);
        QVERIFY(r.row[1]->isChecked());
        r.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), r.after);
        r.key(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), r.row[1]);
    }

    // A selection not shown (a channel the model lacks) leaves the row's
    // first shown button as its stop; none checked, the first one.
    void aHiddenSelectionLeavesTheFirstShown()
    {
        RowWindow r;
        r.row[3]->setChecked(true);
        new RadioTabStop(r.row, &r.window);
        r.row[3]->hide();
        r.row[0]->hide();
        QVERIFY(r.show());
        QCOMPARE(r.tabStops(), (QList<QWidget *>{r.row[1], r.after, r.before}));
        r.row[3]->show();
        QCOMPARE(r.tabStops(), (QList<QWidget *>{r.row[3], r.after, r.before}));

        RowWindow none;
        auto *stop = new RadioTabStop(none.row, &none.window);
        QCOMPARE(stop->stop(), none.row[0]);
    }
};

QTEST_MAIN(TestRadioTabStop)
#include "tst_radiotabstop.moc"
