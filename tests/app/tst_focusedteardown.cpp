// Every page, strip and dialog with value fields, destroyed while a field
// has the focus and holds typed text: as the window goes it takes the focus
// from the field, which ends the field's edit. Nothing may be stored or
// sent then, and nothing may run in the half-destroyed widget.

#include "app/valuefieldcases.h"
#include "core/codecfixture.h"
#include "core/messagetypes.h"

using namespace ValueFieldCases;

class TestFocusedTeardown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMessageTypes(); }

    void init()
    {
        CodecFixture::resetState();
        AllData::setModelCode(QByteArray::fromHex("a408"));
    }

    void cleanup() { AllData::setModelCode(AllData::initialModelCode); }

    // The widget is its own window and is deleted while shown. (Inside the
    // main window, the window's own destructor stops the fields first; the
    // close path of the program tests that.)
    void deletedWithTypedTextInAField_data()
    {
        QTest::addColumn<int>("row");
        for (int k = 0; k < int(cases().size()); ++k)
            QTest::newRow(cases()[size_t(k)].name) << k;
    }
    void deletedWithTypedTextInAField()
    {
        QFETCH(int, row);
        const Case &c = cases()[size_t(row)];
        QWidget *widget = c.make();
        widget->resize(1250, 500);
        widget->show();
        QApplication::setActiveWindow(widget);
        QVERIFY(QTest::qWaitForWindowActive(widget));
        auto *field = widget->findChild<QWidget *>(QLatin1String(c.field));
        QVERIFY(field);
        reveal(field);
        typeInto(field, c.typed);
        QVERIFY(field->hasFocus());
        const QByteArray before = modelState();
        const auto spies = spiesOn(widget);
        QVERIFY(!spies.empty());

        delete widget;

        QCOMPARE(modelState(), before);
        for (const auto &spy : spies)
            QVERIFY2(spy->isEmpty(), spy->signal().constData());
    }
};

QTEST_MAIN(TestFocusedTeardown)
#include "tst_focusedteardown.moc"
