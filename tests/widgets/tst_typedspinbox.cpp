// The spin boxes that read what is typed as every page reads a typed
// number, driven by keys as a user types.

#include "widgets/typedspinbox.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Selects the box's number, types the text and ends the edit with Return.
template <typename Box>
void typeAndReturn(Box &box, const QString &text)
{
    box.setFocus();
    // selectAll leaves a prefix or suffix unselected, so the typed text replaces only the number.
    box.selectAll();
    QTest::keyClicks(&box, text);
    QTest::keyClick(&box, Qt::Key_Return);
}

} // namespace

// A test with a _data slot runs once per row, each time with a fresh box, so every row begins at
// the same start value.
class TestTypedSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");  // the box starts at 1000
        QTest::newRow("plain") << "1500" << 1500;
        QTest::newRow("exponent") << "1e3" << 1000;
        QTest::newRow("exponent and comma") << "2,5e3" << 2500;
        QTest::newRow("decimal cut toward zero") << "1500.9" << 1500;
        QTest::newRow("above the range") << "99999" << 20000;
        QTest::newRow("below the range") << "5" << 20;
        // 1e400 is beyond the largest double, about 1.8e308, yet it must end at the upper limit
        // and not be refused.
        QTest::newRow("overflow") << "1e400" << 20000;
        // Digits before a letter do not count: 2k is read neither as 2, which would end at 20, nor
        // as 2000.
        QTest::newRow("a letter after the digits") << "2k" << 1000;
        QTest::newRow("no number") << "abc" << 1000;
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        TypedSpinBox box;
        box.setRange(20, 20000);
        box.setValue(1000);
        // With tracking on, valueChanged would fire during typing and the check for an empty spy
        // before Return would fail.
        box.setKeyboardTracking(false);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Made after setValue, so the change to 1000 is not counted.
        QSignalSpy changed(&box, qOverload<int>(&QSpinBox::valueChanged));
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, text);
        QCOMPARE(box.text(), text);  // nothing typed is refused or cut
        QVERIFY(changed.isEmpty());
        QTest::keyClick(&box, Qt::Key_Return);
        QCOMPARE(box.value(), value);
        QCOMPARE(box.text(), QString::number(value));
        // Rows that end at the start value, such as 2k, change nothing and so must emit nothing.
        QCOMPARE(changed.count(), value == 1000 ? 0 : 1);
    }

    void suffixIsTheUnit()
    {
        TypedSpinBox box;
        box.setRange(2, 30);
        box.setSuffix(QStringLiteral("s"));
        box.setValue(10);
        box.setKeyboardTracking(false);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        typeAndReturn(box, QStringLiteral("25"));
        QCOMPARE(box.value(), 25);
        QCOMPARE(box.text(), QStringLiteral("25s"));
        typeAndReturn(box, QStringLiteral("20s"));  // the unit typed as well
        QCOMPARE(box.value(), 20);
        typeAndReturn(box, QStringLiteral("1.2e1 S"));
        QCOMPARE(box.value(), 12);
        // 7 lies within 2 to 30, so a unit matched by its last letter alone would show up here as
        // 7 instead of 12.
        typeAndReturn(box, QStringLiteral("7 ms"));  // another unit: no number
        QCOMPARE(box.value(), 12);
        QCOMPARE(box.text(), QStringLiteral("12s"));
    }

    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");  // the box starts at 1.0
        QTest::newRow("cut to the tenth") << "1.55" << 1.5;
        // The nearest double lies just below 2.3, so a plain cut to tenths could give 2.2.
        QTest::newRow("a tenth that binary cannot hold") << "2.3" << 2.3;
        QTest::newRow("exponent") << "1e1" << 10.0;
        QTest::newRow("comma") << "2,5" << 2.5;
        QTest::newRow("below the range") << "0,05" << 0.3;
        QTest::newRow("above the range") << "1e9" << 100.0;
        QTest::newRow("no number") << "Q" << 1.0;
    }
    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        TypedDoubleSpinBox box;
        // QString::number writes a decimal point, so the box needs a locale that does too; one
        // with a comma would show 2,5.
        box.setLocale(QLocale::c());
        box.setDecimals(1);
        box.setRange(0.3, 100.0);
        box.setValue(1.0);
        box.setKeyboardTracking(false);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        typeAndReturn(box, text);
        QCOMPARE(box.value(), value);
        QCOMPARE(box.text(), QString::number(value, 'f', 1));
    }
};

QTEST_MAIN(TestTypedSpinBox)
#include "tst_typedspinbox.moc"
