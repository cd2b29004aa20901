// The rules of a value field beside one commit per edit, with keys and
// presses as the window system delivers them: Escape gives an edit back and
// commits nothing, a press elsewhere in the window ends the edit at once.

#include "widgets/fieldcommit.h"
#include "widgets/typedspinbox.h"

#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A window with value fields that commit as the pages' do, parts that take
// no focus, a field whose text a button takes, and an Escape of its own as
// a dialog has. What happens is written down in order.
struct Window
{
    QWidget window;
    QLineEdit *value = new QLineEdit(QStringLiteral("100 Hz"));
    QLineEdit *other = new QLineEdit(QStringLiteral("2.0"));
    QLineEdit *form = new QLineEdit;  // not a value field
    TypedSpinBox *box = new TypedSpinBox;
    TypedDoubleSpinBox *doubleBox = new TypedDoubleSpinBox;
    QLabel *caption = new QLabel(QStringLiteral("a curve"));
    QToolButton *button = new QToolButton;
    QToolButton *close = new QToolButton;
    QStringList log;
    bool showStored = true;  // a commit sets the field's text anew
    bool committing = false;
    int windowEscapes = 0;

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        auto *values = new QWidget;
        auto *valueLayout = new QVBoxLayout(values);
        for (QWidget *w : std::initializer_list<QWidget *>{value, other, box, doubleBox})
            valueLayout->addWidget(w);
        for (QWidget *w : std::initializer_list<QWidget *>{values, form, caption, button, close})
            layout->addWidget(w);
        button->setFocusPolicy(Qt::NoFocus);
        close->setFocusPolicy(Qt::NoFocus);
        box->setRange(20, 20000);
        box->setValue(1000);
        box->setKeyboardTracking(false);
        doubleBox->setRange(0.3, 15);
        doubleBox->setDecimals(1);
        doubleBox->setValue(2.0);
        doubleBox->setKeyboardTracking(false);
        for (QLineEdit *field : {value, other})
            QObject::connect(field, &QLineEdit::editingFinished, &window, [this, field] {
                finishFieldEdit(field, committing, [this, field](const QString &text) {
                    log << field->objectName() + QLatin1Char('=') + text;
                    if (showStored)
                        field->setText(text + QStringLiteral(" (stored)"));
                });
            });
        value->setObjectName(QStringLiteral("value"));
        other->setObjectName(QStringLiteral("other"));
        QObject::connect(box, qOverload<int>(&QSpinBox::valueChanged), &window,
                         [this](int v) { log << QStringLiteral("box=%1").arg(v); });
        QObject::connect(doubleBox, qOverload<double>(&QDoubleSpinBox::valueChanged), &window,
                         [this](double v) { log << QStringLiteral("doubleBox=%1").arg(v); });
        QObject::connect(button, &QToolButton::clicked, &window, [this] { log << QStringLiteral("button"); });
        QObject::connect(close, &QToolButton::clicked, &window, [this] { log << QStringLiteral("close"); });
        auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(escape, &QShortcut::activated, &window, [this] { ++windowEscapes; });
        watchValueFields(values);
        leaveFieldEditsOpen(close);
    }

    ~Window() { dropUnfinishedEdits(&window); }  // the log goes first

    bool show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }

    QWidget *field(const QString &name)
    {
        if (name == QLatin1String("line edit"))
            return value;
        if (name == QLatin1String("spin box"))
            return box;
        return doubleBox;
    }
};

// The text a field shows (a spin box's with its suffix).
QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    return static_cast<QAbstractSpinBox *>(field)->text();
}

// Focus given by a click, the text selected, the keys typed.
void typeInto(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}

void press(QWidget *w)
{
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

void release(QWidget *w)
{
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

class TestFieldCommit : public QObject
{
    Q_OBJECT

private slots:
    void escapeGivesTheEditBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("line edit, a number") << "line edit" << "777" << "100 Hz";
        QTest::newRow("line edit, no number") << "line edit" << "abc" << "100 Hz";
        QTest::newRow("line edit, emptied") << "line edit" << "" << "100 Hz";
        QTest::newRow("spin box, a number") << "spin box" << "1500" << "1000";
        QTest::newRow("spin box, no number") << "spin box" << "2k" << "1000";
        QTest::newRow("double spin box, a comma") << "double spin box" << "2,5" << "2.0";
    }
    // The field shows what it showed, keeps the focus, and neither Escape
    // nor the Tab after it commits; the window's own Escape waits.
    void escapeGivesTheEditBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w;
        QVERIFY(w.show());
        QWidget *field = w.field(kind);
        typeInto(field, typed);
        QCOMPARE(textOf(field), typed);

        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(textOf(field), shown);
        QVERIFY(field->hasFocus());
        QCOMPARE(w.windowEscapes, 0);
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->hasFocus());
        QCOMPARE(w.log, QStringList());
        QCOMPARE(textOf(field), shown);
        QCOMPARE(w.box->value(), 1000);
        QCOMPARE(w.doubleBox->value(), 2.0);
    }

    // A field with nothing to give back, and a field whose text a button
    // takes, leave Escape to the window.
    void escapeWithNothingToGiveBackIsTheWindows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");  // empty: nothing typed
        QTest::newRow("nothing typed") << "value" << "";
        QTest::newRow("typed back to what it showed") << "value" << "100 Hz";
        QTest::newRow("a spin box after Return") << "box" << "1500\n";
        QTest::newRow("a spin box left and entered again") << "box" << "1500\t";
        QTest::newRow("a line edit after Return") << "value" << "5\n";
        QTest::newRow("a field a button takes") << "form" << "secret";
    }
    void escapeWithNothingToGiveBackIsTheWindows()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Window w;
        QVERIFY(w.show());
        QWidget *target = field == QLatin1String("box") ? static_cast<QWidget *>(w.box)
                          : field == QLatin1String("form") ? static_cast<QWidget *>(w.form)
                                                           : w.value;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, target->height() / 2));
        if (!typed.isEmpty()) {
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QString text = typed;
            const bool enter = text.endsWith(QLatin1Char('\n'));
            const bool leave = text.endsWith(QLatin1Char('\t'));
            text.chop(enter || leave ? 1 : 0);
            QTest::keyClicks(target, text);
            if (enter || leave) {
                QTest::keyClick(target, enter ? Qt::Key_Return : Qt::Key_Tab);
                target->setFocus();
            }
        }
        const QString before = textOf(target);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(w.windowEscapes, 1);
        QCOMPARE(textOf(target), before);
    }

    // The edit begins where the field stood when the user began it: after a
    // commit that left the typed text standing, after text set by code.
    void escapeGivesBackWhatTheFieldShowedLast_data()
    {
        QTest::addColumn<bool>("showStored");
        QTest::addColumn<QString>("setByCode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a commit that shows the stored text") << true << "" << "5 (stored)";
        QTest::newRow("a commit that leaves the typed text") << false << "" << "5";
        QTest::newRow("text set by code after the commit") << true << "42 Hz" << "42 Hz";
    }
    void escapeGivesBackWhatTheFieldShowedLast()
    {
        QFETCH(bool, showStored);
        QFETCH(QString, setByCode);
        QFETCH(QString, shown);
        Window w;
        w.showStored = showStored;
        QVERIFY(w.show());
        typeInto(w.value, QStringLiteral("5"));
        QTest::keyClick(w.value, Qt::Key_Return);
        QCOMPARE(w.log, QStringList{QStringLiteral("value=5")});
        if (!setByCode.isEmpty())
            w.value->setText(setByCode);
        w.value->setFocus();
        QTest::keyClick(w.value, Qt::Key_End);
        QTest::keyClicks(w.value, QStringLiteral("9"));
        QTest::keyClick(w.value, Qt::Key_Escape);
        QCOMPARE(w.value->text(), shown);
        QCOMPARE(w.windowEscapes, 0);
        w.value->clearFocus();
        QCOMPARE(w.log, QStringList{QStringLiteral("value=5")});
    }

    // A press on a part that takes no focus ends the edit there and then:
    // the field commits once, before what the press does, and loses the
    // focus; the release and a later focus elsewhere commit nothing more.
    void aPressElsewhereCommitsAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("line edit, a caption") << "line edit" << "caption" << QStringList{"value=777"};
        QTest::newRow("line edit, a button without focus")
            << "line edit" << "button" << QStringList{"value=777", "button"};
        QTest::newRow("line edit, the window") << "line edit" << "window" << QStringList{"value=777"};
        QTest::newRow("line edit, another field") << "line edit" << "other" << QStringList{"value=777"};
        QTest::newRow("spin box, a caption") << "spin box" << "caption" << QStringList{"box=777"};
        QTest::newRow("double spin box, a button")
            << "double spin box" << "button" << QStringList{"doubleBox=7.7", "button"};
    }
    void aPressElsewhereCommitsAtOnce()
    {
        QFETCH(QString, kind);
        QFETCH(QString, target);
        QFETCH(QStringList, log);
        Window w;
        QVERIFY(w.show());
        QWidget *field = w.field(kind);
        typeInto(field, kind == QLatin1String("double spin box") ? QStringLiteral("7.7") : QStringLiteral("777"));
        QWidget *pressed = target == QLatin1String("caption") ? static_cast<QWidget *>(w.caption)
                           : target == QLatin1String("button") ? static_cast<QWidget *>(w.button)
                           : target == QLatin1String("other")  ? static_cast<QWidget *>(w.other)
                                                               : &w.window;
        press(pressed);
        QCOMPARE(w.log, log.mid(0, 1));
        QVERIFY(!field->hasFocus());
        release(pressed);
        w.other->setFocus();
        w.value->setFocus();
        w.window.setFocus();
        QCOMPARE(w.log, log);
    }

    // What the press leaves as it is: a press inside the field, on the
    // window's close button, with nothing typed, in another window.
    void aPressThatLeavesTheEditOpen_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("typed");
        QTest::newRow("inside the field") << "field" << true;
        QTest::newRow("inside a spin box") << "box" << true;
        QTest::newRow("on the close button") << "close" << true;
        QTest::newRow("nothing typed") << "caption" << false;
        QTest::newRow("another window") << "another window" << true;
    }
    void aPressThatLeavesTheEditOpen()
    {
        QFETCH(QString, target);
        QFETCH(bool, typed);
        Window w;
        QLabel elsewhere(QStringLiteral("another window"));
        elsewhere.show();
        QVERIFY(w.show());
        QWidget *field = target == QLatin1String("box") ? static_cast<QWidget *>(w.box) : w.value;
        QWidget *boxLine = w.box->findChild<QLineEdit *>();
        if (typed)
            typeInto(field, QStringLiteral("777"));
        else
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        const QString text = textOf(field);
        QWidget *pressed = target == QLatin1String("close")            ? static_cast<QWidget *>(w.close)
                           : target == QLatin1String("caption")        ? static_cast<QWidget *>(w.caption)
                           : target == QLatin1String("another window") ? static_cast<QWidget *>(&elsewhere)
                           : target == QLatin1String("box")            ? boxLine  // not its arrows, which step
                                                                       : field;
        press(pressed);
        release(pressed);
        QVERIFY(field->hasFocus());
        QCOMPARE(textOf(field), text);
        QCOMPARE(w.log, target == QLatin1String("close") ? QStringList{"close"} : QStringList());
    }
};

QTEST_MAIN(TestFieldCommit)
#include "tst_fieldcommit.moc"
