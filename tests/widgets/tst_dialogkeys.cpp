// The keys of a frameless dialog, pressed as the window system delivers
// them: Escape is its close button's click, Return or Enter the click of the
// button that has the focus or of the button given to a field; an open list,
// a value field being edited and a held key keep theirs.

#include "widgets/dialogkeys.h"
#include "widgets/fieldcommit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

struct Dialog
{
    QWidget window;
    QLineEdit *name = new QLineEdit;
    QLineEdit *value = new QLineEdit(QStringLiteral("100"));
    QComboBox *list = new QComboBox;
    QPushButton *store = new QPushButton(QStringLiteral("Store"));
    QToolButton *tool = new QToolButton;
    QCheckBox *tick = new QCheckBox(QStringLiteral("tick"));
    QToolButton *close = new QToolButton;
    QStringList clicks;

    Dialog()
    {
        window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{name, value, list, store, tool, tick, close})
            layout->addWidget(w);
        name->setObjectName(QStringLiteral("name"));
        value->setObjectName(QStringLiteral("value"));
        list->setObjectName(QStringLiteral("list"));
        store->setObjectName(QStringLiteral("store"));
        tool->setObjectName(QStringLiteral("tool"));
        tick->setObjectName(QStringLiteral("tick"));
        list->addItems({QStringLiteral("Sine"), QStringLiteral("Pink")});
        tool->setFocusPolicy(Qt::StrongFocus);
        close->setObjectName(QStringLiteral("close"));
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{store, tool, tick, close})
            QObject::connect(b, &QAbstractButton::clicked, &window, [this, b] { clicks << b->objectName(); });
        watchValueFields(value);
        auto *keys = new DialogKeys(&window, close);
        keys->pressOnReturn(name, store);
    }

    QWidget *part(const QString &objectName) { return window.findChild<QWidget *>(objectName); }

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

// A key held down: a press the window system repeats (sent by code, it
// still meets the shortcuts first).
void repeatedPress(QWidget *w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w, &press);
}

} // namespace

class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void escapeIsTheCloseButtonsClick_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in a field") << "name";
        QTest::newRow("in a value field, nothing typed") << "value";
        QTest::newRow("on a list") << "list";
        QTest::newRow("on a button") << "store";
    }
    void escapeIsTheCloseButtonsClick()
    {
        QFETCH(QString, focus);
        Dialog d;
        QVERIFY(d.show());
        QWidget *target = d.part(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QCOMPARE(d.clicks, QStringList{QStringLiteral("close")});
        repeatedPress(target, Qt::Key_Escape);  // held down: once
        QCOMPARE(d.clicks, QStringList{QStringLiteral("close")});
    }

    // An open list closes by Escape alone; the next one is the dialog's.
    void escapeClosesAnOpenListFirst()
    {
        Dialog d;
        QVERIFY(d.show());
        d.list->setFocus();
        d.list->showPopup();
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(d.clicks.isEmpty());
        QVERIFY(d.window.isVisible());
        QTest::keyClick(d.list, Qt::Key_Escape);
        QCOMPARE(d.clicks, QStringList{QStringLiteral("close")});
    }

    // A value field being edited takes the first Escape, and gives its
    // edit back; the second is the dialog's.
    void escapeInAnEditGivesItBackFirst()
    {
        Dialog d;
        QVERIFY(d.show());
        d.value->setFocus();
        d.value->selectAll();
        QTest::keyClicks(d.value, QStringLiteral("-12"));
        QTest::keyClick(d.value, Qt::Key_Escape);
        QCOMPARE(d.value->text(), QStringLiteral("100"));
        QVERIFY(d.clicks.isEmpty());
        QTest::keyClick(d.value, Qt::Key_Escape);
        QCOMPARE(d.clicks, QStringList{QStringLiteral("close")});
    }

    void returnClicksTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("push button, Return") << "store" << int(Qt::Key_Return) << QStringList{"store"};
        QTest::newRow("tool button, Enter") << "tool" << int(Qt::Key_Enter) << QStringList{"tool"};
        QTest::newRow("a check box ticks by Space only") << "tick" << int(Qt::Key_Return) << QStringList();
    }
    void returnClicksTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QStringList, clicks);
        Dialog d;
        QVERIFY(d.show());
        QWidget *target = d.part(button);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(d.clicks, clicks);
        repeatedPress(target, Qt::Key(key));
        QCOMPARE(d.clicks, clicks);
    }

    // Return and Enter in a field given a button click that button, once
    // for a key held down; the field keeps its text.
    void returnInAFieldClicksItsButton()
    {
        Dialog d;
        QVERIFY(d.show());
        d.name->setFocus();
        QTest::keyClicks(d.name, QStringLiteral("Stage 1"));
        QTest::keyClick(d.name, Qt::Key_Return);
        QCOMPARE(d.clicks, QStringList{QStringLiteral("store")});
        QTest::keyClick(d.name, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(d.clicks, (QStringList{QStringLiteral("store"), QStringLiteral("store")}));
        repeatedPress(d.name, Qt::Key_Return);
        QCOMPARE(d.clicks.size(), 2);
        QCOMPARE(d.name->text(), QStringLiteral("Stage 1"));
    }
};

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
