// Every value field of every page, strip and dialog, driven by keys and
// presses as the window system delivers them: Escape gives typed text back
// and nothing is stored or sent, also when the field is left afterwards; a
// press on a part of the window beside the field commits what was typed
// there and then, exactly as Return in the field does.

#include "app/valuefieldcases.h"
#include "core/codecfixture.h"
#include "core/messagetypes.h"
#include "widgets/fieldcommit.h"

#include <algorithm>

using namespace ValueFieldCases;

namespace {

// What the widget reported: each signal's name and how often.
QStringList reported(const std::vector<std::unique_ptr<QSignalSpy>> &spies)
{
    QStringList out;
    for (const auto &spy : spies) {
        if (!spy->isEmpty())
            out << QStringLiteral("%1 x%2").arg(QString::fromLatin1(spy->signal())).arg(spy->count());
    }
    return out;
}

// The state as the program starts, the model known. The dynamic bands' Q
// within the Q box's range: one below it is shown as the box's least, which
// the box stores when it is left, typed in or not.
void resetModel()
{
    CodecFixture::resetState();
    AllData::setModelCode(QByteArray::fromHex("a408"));
    AllData::Guard guard;
    for (ChannelRecord &r : AllData::channels)
        std::fill(std::begin(r.deq.q), std::end(r.deq.q), quint8(20));
}

// The case's widget as its own active window, the field revealed.
struct Shown
{
    std::unique_ptr<QWidget> widget;
    QWidget *field = nullptr;

    explicit Shown(const Case &c) : widget(c.make())
    {
        widget->resize(1250, 500);
        widget->show();
        QApplication::setActiveWindow(widget.get());
        if (!QTest::qWaitForWindowActive(widget.get()))
            return;
        field = widget->findChild<QWidget *>(QLatin1String(c.field));
        if (field)
            reveal(field);
    }
    ~Shown() { dropUnfinishedEdits(widget.get()); }
};

QString textOf(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    return static_cast<QAbstractSpinBox *>(field)->text();
}

// The typed text ended by Return, or by a press on the window beside the
// field: what the model holds then, and what the widget reported.
struct Outcome
{
    QByteArray model;
    QStringList reports;
};

Outcome commitBy(const Case &c, bool press)
{
    resetModel();
    Shown s(c);
    if (!s.field)
        return {};
    typeInto(s.field, c.typed);
    const auto *edit = qobject_cast<QLineEdit *>(s.field);
    const bool typedIn = !edit || !edit->isReadOnly();
    const auto spies = spiesOn(s.widget.get());
    if (press) {
        // The window's corner: the page's own ground, which takes no focus.
        const QPoint corner(1, 1);
        if (s.field->rect().contains(s.field->mapFrom(s.widget.get(), corner)))
            qFatal("the field lies in the corner");
        QTest::mousePress(s.widget.get(), Qt::LeftButton, {}, corner);
        if (typedIn && s.field->hasFocus())
            return {QByteArray("the press left the field its focus"), {}};
        QTest::mouseRelease(s.widget.get(), Qt::LeftButton, {}, corner);
    } else {
        QTest::keyClick(s.field, Qt::Key_Return);
    }
    return {modelState(), reported(spies)};
}

} // namespace

class TestValueFieldKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMessageTypes(); }

    void init() { resetModel(); }

    void cleanup() { AllData::setModelCode(AllData::initialModelCode); }

    void escapeGivesTypedTextBack_data()
    {
        QTest::addColumn<int>("row");
        for (int k = 0; k < int(cases().size()); ++k) {
            if (cases()[size_t(k)].valueField)
                QTest::newRow(cases()[size_t(k)].name) << k;
        }
    }
    void escapeGivesTypedTextBack()
    {
        QFETCH(int, row);
        const Case &c = cases()[size_t(row)];
        Shown s(c);
        QVERIFY(s.field);
        const QString shown = textOf(s.field);
        const QByteArray before = modelState();
        const auto spies = spiesOn(s.widget.get());
        typeInto(s.field, c.typed);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(textOf(s.field), shown);
        QVERIFY(s.field->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!s.field->hasFocus());

        QCOMPARE(textOf(s.field), shown);
        QCOMPARE(modelState(), before);
        QCOMPARE(reported(spies), QStringList());
    }

    void aPressBesideTheFieldCommitsAsReturnDoes_data() { escapeGivesTypedTextBack_data(); }
    void aPressBesideTheFieldCommitsAsReturnDoes()
    {
        QFETCH(int, row);
        const Case &c = cases()[size_t(row)];
        resetModel();
        const QByteArray untouched = modelState();
        const Outcome byReturn = commitBy(c, false);
        const Outcome byPress = commitBy(c, true);
        QCOMPARE(byPress.model, byReturn.model);
        QCOMPARE(byPress.reports, byReturn.reports);
        // Read-only fields take no typing; every other one stores something.
        if (c.field != QLatin1String("lineEdit_comp_attck"))
            QVERIFY(byPress.model != untouched || !byPress.reports.isEmpty());
    }
};

QTEST_MAIN(TestValueFieldKeys)
#include "tst_valuefieldkeys.moc"
