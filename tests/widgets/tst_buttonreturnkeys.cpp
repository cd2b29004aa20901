// Return and Enter on the buttons of a window, pressed as the window system
// delivers them: the focused push or tool button clicks once for each press
// of the key, a held key acting once; a field keeps its Return, also when
// its edit moves the focus onto a button; a check box and the buttons of
// another window are left alone.

#include "widgets/buttonreturnkeys.h"
#include "widgets/fieldcommit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

struct Window
{
    QWidget window;
    QToolButton *tool = new QToolButton;
    QPushButton *push = new QPushButton(QStringLiteral("Push"));
    QCheckBox *tick = new QCheckBox(QStringLiteral("tick"));
    QLineEdit *field = new QLineEdit;
    QStringList clicks;
    int commits = 0;
    bool committing = false;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{tool, push, tick, field})
            layout->addWidget(w);
        tool->setObjectName(QStringLiteral("tool"));
        tool->setFocusPolicy(Qt::StrongFocus);
        push->setObjectName(QStringLiteral("push"));
        tick->setObjectName(QStringLiteral("tick"));
        field->setObjectName(QStringLiteral("field"));
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{tool, push, tick})
            QObject::connect(b, &QAbstractButton::clicked, &window, [this, b] { clicks << b->objectName(); });
        // One commit per edit, which hands the focus on.
        QObject::connect(field, &QLineEdit::editingFinished, &window, [this] {
            finishFieldEdit(field, committing, [this](const QString &) {
                ++commits;
                tool->setFocus(Qt::OtherFocusReason);
            });
        });
        new ButtonReturnKeys(&window);
    }

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    QWidget *part(const QString &name) { return window.findChild<QWidget *>(name); }
};

Qt::KeyboardModifiers modifiersOf(Qt::Key key)
{
    return key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
}

} // namespace

class TestButtonReturnKeys : public QObject
{
    Q_OBJECT

private slots:
    void aFocusedButtonClicksOncePerPress_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("clicks");
        QTest::newRow("tool button, Return") << "tool" << int(Qt::Key_Return) << QStringList{"tool"};
        QTest::newRow("tool button, Enter") << "tool" << int(Qt::Key_Enter) << QStringList{"tool"};
        QTest::newRow("push button, Return") << "push" << int(Qt::Key_Return) << QStringList{"push"};
        QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Enter) << QStringList{"push"};
        QTest::newRow("a check box ticks by Space only") << "tick" << int(Qt::Key_Return) << QStringList();
    }
    void aFocusedButtonClicksOncePerPress()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QStringList, clicks);
        Window w;
        QVERIFY(w.show());
        w.part(focus)->setFocus(Qt::TabFocusReason);
        QWindow *window = w.window.windowHandle();
        const Qt::Key k = Qt::Key(key);
        QTest::keyClick(window, k, modifiersOf(k));
        QCOMPARE(w.clicks, clicks);
        // Held down: the window system repeats the press; one click.
        QTest::sendKeyEvent(QTest::Press, window, k, QString(), modifiersOf(k));
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(window, true, k, modifiersOf(k), QString(), true);
        QTest::sendKeyEvent(QTest::Release, window, k, QString(), modifiersOf(k));
        QCOMPARE(w.clicks, clicks + clicks);
        QCOMPARE(w.tick->isChecked(), false);
    }

    // Return commits the field once and presses no button, though the
    // commit gave a button the focus before the key went on to the window.
    void aFieldKeepsItsReturn()
    {
        Window w;
        QVERIFY(w.show());
        w.field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.field, QStringLiteral("12"));
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(w.commits, 1);
        QCOMPARE(QApplication::focusWidget(), w.tool);
        QCOMPARE(w.clicks, QStringList());
        // The button, now focused, takes the next one.
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
        QCOMPARE(w.clicks, QStringList{"tool"});
    }

    // A window of its own (a dialog has its own keys) is not this window's.
    void theButtonsOfAnotherWindowAreLeftAlone()
    {
        Window w;
        QVERIFY(w.show());
        QWidget other;
        auto *button = new QToolButton(&other);
        button->setFocusPolicy(Qt::StrongFocus);
        int clicked = 0;
        connect(button, &QToolButton::clicked, &other, [&clicked] { ++clicked; });
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(other.windowHandle(), Qt::Key_Return);
        QCOMPARE(clicked, 0);
        QTest::keyClick(other.windowHandle(), Qt::Key_Space);
        QCOMPARE(clicked, 1);
    }
};

QTEST_MAIN(TestButtonReturnKeys)
#include "tst_buttonreturnkeys.moc"
