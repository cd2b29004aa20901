/*
 * Runs the text rules behind the dialogs' password, IP address and device id entries without
 * opening a window. Nearly every check is a pair: a slot ending in _data fills a table, and Qt
 * Test calls the slot of the same name once for each row, which fetches the columns and compares
 * the rule's result with them. Refused input has its own mark in a table, a null string or -1, so
 * that it can't be mixed up with a real result. The slots share no state, so they can run alone or
 * in any order.
 */
#include "dialogs/deviceidtext.h"
#include "dialogs/ipaddressrules.h"
#include "dialogs/lockrules.h"

#include "core/passwordform.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QtTest>

// The plain rules behind the lock, network and device-id rows.
class TestDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void normalizedAddress_data()
    {
        QTest::addColumn<QString>("text");
        // The check tests for null, not for empty, so a refused row needs QString(); "" would
        // count as an accepted address with no text.
        QTest::addColumn<QString>("stored");  // null: refused
        QTest::newRow("plain") << "192.168.1.100" << "192.168.1.100";
        QTest::newRow("leading zeros") << "192.168.001.010" << "192.168.1.10";
        // Octets are read as decimal whatever zeros lead them: 09, which is no octal number, gives
        // 9, and 010 in the row above gives 10 rather than 8.
        QTest::newRow("not octal") << "10.0.0.09" << "10.0.0.9";
        QTest::newRow("zeros") << "000.00.0.255" << "0.0.0.255";
        QTest::newRow("empty octet") << "192.168..1" << QString();
        QTest::newRow("empty last octet") << "192.168.1." << QString();
        QTest::newRow("empty editor") << "" << QString();
        QTest::newRow("three parts") << "192.168.1" << QString();
        QTest::newRow("five parts") << "1.2.3.4.5" << QString();
        QTest::newRow("above 255") << "1.2.3.256" << QString();
        // The length of an octet counts as well as its value: 0001 is only 1 but has four digits.
        QTest::newRow("four digits") << "1.2.3.0001" << QString();
        // QString's own number conversion takes a plus sign and leading spaces, so this row and
        // the next hold only if the digits are checked too.
        QTest::newRow("sign") << "1.2.3.+4" << QString();
        QTest::newRow("space") << "1.2.3. 4" << QString();
        // U+0664 is a digit in Unicode but not one of 0 to 9, so a test by character class alone
        // would let it in.
        QTest::newRow("other digits") << QString::fromUtf8("1.2.3.\u0664") << QString();
    }
    void normalizedAddress()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const std::optional<QString> address = IpAddressRules::normalizedAddress(text);
        QCOMPARE(address.has_value(), !stored.isNull());
        // A refused address has no value to read; the comparison above has already settled that
        // case.
        if (address)
            QCOMPARE(*address, stored);
    }

    // What a field accepts while typing and when it passes the focus on.
    void octets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typeable");  // acceptable or intermediate
        // True from 100 to 255 only, where no further digit can follow; 25 may still become 255,
        // so it keeps the focus.
        QTest::addColumn<bool>("completes");
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("05") << "05" << true << false;
        QTest::newRow("99") << "99" << true << false;
        // Three digits with a leading zero can't be typed, although normalizedAddress takes 001
        // within a whole address.
        QTest::newRow("005") << "005" << false << false;
        QTest::newRow("099") << "099" << false << false;
        QTest::newRow("100") << "100" << true << true;
        QTest::newRow("199") << "199" << true << true;
        QTest::newRow("249") << "249" << true << true;
        QTest::newRow("255") << "255" << true << true;
        QTest::newRow("256") << "256" << false << false;
        QTest::newRow("300") << "300" << false << false;
        QTest::newRow("1000") << "1000" << false << false;
        QTest::newRow("dot") << "1." << false << false;
        QTest::newRow("letter") << "1a" << false << false;
    }
    void octets()
    {
        QFETCH(QString, text);
        QFETCH(bool, typeable);
        QFETCH(bool, completes);
        QRegularExpressionValidator validator{QRegularExpression(QLatin1String(IpAddressRules::octetPattern))};
        int pos = 0;
        // Intermediate must count as typeable, or a text that still needs more keys would be
        // refused halfway. validate takes the text and the position by reference, hence the local
        // variables.
        QCOMPARE(validator.validate(text, pos) != QValidator::Invalid, typeable);
        QCOMPARE(IpAddressRules::octetCompletes(text), completes);
    }

    // This rule answers yes or no for the whole text and rewrites nothing, so forms with leading
    // zeros pass as they stand.
    void dottedAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("complete") << "192.168.1.100" << true;
        QTest::newRow("leading zeros") << "192.168.001.010" << true;
        QTest::newRow("two-digit zero form") << "10.0.0.09" << true;
        QTest::newRow("three parts") << "192.168.1" << false;
        QTest::newRow("above 255") << "192.168.1.256" << false;
        QTest::newRow("empty octet") << "192.168..1" << false;
        QTest::newRow("trailing text") << "192.168.1.1x" << false;
        QTest::newRow("leading space") << " 192.168.1.1" << false;
        QTest::newRow("empty") << "" << false;
    }
    void dottedAddress()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QCOMPARE(IpAddressRules::isDottedAddress(text), taken);
    }

    void deviceIdText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");  // -1: not a number
        QTest::newRow("42") << "42" << 42;
        // Numbers outside 0 to 255 are moved to the nearer end instead of being refused: 300 gives
        // 255 and -4 gives 0.
        QTest::newRow("above") << "300" << 255;
        QTest::newRow("negative") << "-4" << 0;
        QTest::newRow("decimal cut") << "12.9" << 12;
        // A comma works as the decimal point, so 12,9 is cut to 12 just like 12.9.
        QTest::newRow("comma") << "12,9" << 12;
        QTest::newRow("spaces") << " 7 " << 7;
        // Far beyond the range of int, so the limit has to apply before the number becomes an int.
        QTest::newRow("huge") << "1e30" << 255;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("digits and letters") << "12a" << -1;
        // Empty text is no number; it must not turn into the valid id 0.
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("nan") << "nan" << -1;
        QTest::newRow("exponent") << "1e2" << 100;
        QTest::newRow("a letter after the digits") << "2k" << -1;
        QTest::newRow("inf") << "inf" << -1;
    }
    void deviceIdText()
    {
        QFETCH(QString, text);
        QFETCH(int, id);
        const std::optional<int> parsed = DeviceIdText::parse(text);
        // Parsed ids lie in 0 to 255, so -1 is free to stand for no result.
        QCOMPARE(parsed.has_value(), id >= 0);
        if (parsed)
            QCOMPARE(*parsed, id);
    }

    void deviceIdFormat()
    {
        // Ids are padded with zeros to three digits.
        QCOMPARE(DeviceIdText::format(7), QStringLiteral("007"));
        QCOMPARE(DeviceIdText::format(42), QStringLiteral("042"));
        QCOMPARE(DeviceIdText::format(255), QStringLiteral("255"));
    }

    // The settings dialog stores no password for a value without a lock
    // flag; the login takes the whole text (the start-up empties such a
    // value before the login could see it).
    void storedForms_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("login");
        QTest::newRow("absent") << QString() << QString() << QString();
        QTest::newRow("form and flag") << "p2$x-0" << "p2$x" << "p2$x";
        // The form ends at the first dash: abc-1-0 gives abc, not abc-1.
        QTest::newRow("two flags") << "abc-1-0" << "abc" << "abc";
        // The one row where the two rules differ: without a dash the setting is empty, while the
        // login keeps abc.
        QTest::newRow("no flag") << "abc" << QString() << "abc";
        QTest::newRow("dash only") << "abc-" << "abc" << "abc";
        QTest::newRow("nothing before") << "-0" << QString() << QString();
    }
    void storedForms()
    {
        QFETCH(QString, value);
        QFETCH(QString, setting);
        QFETCH(QString, login);
        QCOMPARE(LockRules::settingStoredForm(value), setting);
        QCOMPARE(LockRules::loginStoredForm(value), login);
    }

    // A hashed form that matched is kept; a clear value gives way to a form.
    void formForMatched()
    {
        const QString form = makePasswordForm(QStringLiteral("abc12"));
        QCOMPARE(LockRules::formForMatched(form, QStringLiteral("abc12")), form);
        // Here the stored value is the clear text itself, so the result must be a new form rather
        // than the value passed in.
        const QString rewritten = LockRules::formForMatched(QStringLiteral("abc12"), QStringLiteral("abc12"));
        QVERIFY(isPasswordForm(rewritten));
        // The new form is judged by the password it accepts, not by comparing its text with
        // another form.
        QVERIFY(checkPassword(rewritten, QStringLiteral("abc12")).matches);
    }
};

// None of these rules needs a widget, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestDialogRules)
#include "tst_dialogrules.moc"
