/*
 * Checks how a password is turned into its stored text and how typed text is compared with what is
 * stored. Fixed digests pin the derivation to known results, while forms made on the spot are
 * checked for their shape and their fresh salt. The remaining tables set the border between a
 * hashed form and clear text: what isPasswordForm refuses, checkPassword compares as plain text
 * and asks to have rewritten on a match. The last test splits the setting that holds the form
 * together with its flag.
 */
#include "core/passwordform.h"

#include <QtTest>

// Digests computed apart from Qt (PBKDF2-HMAC-SHA256 of the UTF-8 bytes)
// for the salt 00 01 .. 0f and the password "abc12".
namespace {

// The 16 salt bytes as 32 lower-case hex digits, the length that the short and long salt rows
// depart from.
const QString salt = QStringLiteral("000102030405060708090a0b0c0d0e0f");
const QString digest100000 = QStringLiteral("46a6f2e1e2e7006e0414267510d6cfe41b15c7bb906101e0b681096296972fbe");
const QString digest123456 = QStringLiteral("baf1bc09256950081c7d8cc1aad52d14d03ca1c2a7bd231b13ec6e3804714040");
// This digest and the next are right for their counts, so a form built with them can be refused
// for nothing but its count.
const QString digest99999 = QStringLiteral("f4f81f3660765c15ba9e7117ac1d345223a58937f1c5054c779b1b93f26a101f");
const QString digest1 = QStringLiteral("b7f18db54d9d858ac5feb38bcf38e752ecf0df96a51e5a519c9f42500bc6f4ea");

// Joins the fields as they are, without checking them, so that the malformed rows can pass signs,
// blanks or empty text through it.
QString form(const QString &iterations, const QString &saltHex, const QString &digestHex)
{
    return QStringLiteral("p2$") + iterations + QLatin1Char('$') + saltHex + QLatin1Char('$') + digestHex;
}

} // namespace

class TestPasswordForm : public QObject
{
    Q_OBJECT

private slots:
    // Each check derives 100000 rounds: a few strong cases, not many.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("five letters and digits") << QStringLiteral("abc12");
        // An empty password is hashed like another one and matches afterwards; only an empty
        // stored value matches nothing.
        QTest::newRow("empty") << QString();
        QTest::newRow("any characters") << QStringLiteral("pä-ss,wö$rd 密码");
    }
    void roundTrip()
    {
        // Takes a fresh form through its whole life: its shape first, then the right password,
        // then a wrong one.
        QFETCH(QString, password);
        const QString stored = makePasswordForm(password);
        QVERIFY(isPasswordForm(stored));
        QVERIFY(stored.startsWith(QStringLiteral("p2$100000$")));
        // The prefix "p2$", six digits of count, 32 of salt and 64 of digest, with a "$" after the
        // count and after the salt: 107 characters.
        QCOMPARE(stored.size(), 3 + 6 + 1 + 32 + 1 + 64);
        // It is kept before the "-" of the setting, in an INI file.
        QVERIFY(!stored.contains(QLatin1Char('-')));
        QVERIFY(!stored.contains(QLatin1Char(',')));
        // Every string contains the empty one, so the check would fail for the empty password.
        if (!password.isEmpty())
            QVERIFY(!stored.contains(password));

        const PasswordCheck good = checkPassword(stored, password);
        QVERIFY(good.matches);
        QVERIFY(!good.needsRewrite);
        // One character more is enough to fail; for the empty row the wrong password is "x". A
        // mismatch must not ask for a rewrite either.
        const PasswordCheck wrong = checkPassword(stored, password + QLatin1Char('x'));
        QVERIFY(!wrong.matches);
        QVERIFY(!wrong.needsRewrite);
    }

    void twoFormsOfOnePasswordDiffer()
    {
        const QString a = makePasswordForm(QStringLiteral("abc12"));
        const QString b = makePasswordForm(QStringLiteral("abc12"));
        QVERIFY(a != b);
        // Split at "$", field 0 is "p2", field 1 the count and field 2 the salt. Different digests
        // alone would not show that the salt is fresh.
        QVERIFY(a.section(QLatin1Char('$'), 2, 2) != b.section(QLatin1Char('$'), 2, 2)); // the salts
    }

    // Forms written elsewhere (by an earlier or later build) are read by
    // their own count; a digit changed anywhere in the digest is no match.
    void storedFormsOfOtherCounts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("100000") << form("100000", salt, digest100000) << "abc12" << true;
        QTest::newRow("123456") << form("123456", salt, digest123456) << "abc12" << true;
        // The digest belongs to 100000 rounds while the text says 123456, so this row would match
        // if the stored count were ignored.
        QTest::newRow("count of another form") << form("123456", salt, digest100000) << "abc12" << false;
        QTest::newRow("wrong password") << form("100000", salt, digest100000) << "abc13" << false;
        QString changed = digest100000;
        // Index 63 is the last of the 64 digits, an "e" in the right digest; a comparison that
        // stops early would miss the change.
        changed[63] = QLatin1Char('f');
        QTest::newRow("last digest digit") << form("100000", salt, changed) << "abc12" << false;
        QTest::newRow("utf-8 bytes")
            << form("100000", "f0e1d2c3b4a5968778695a4b3c2d1e0f",
                    "db6c6f6eb1f938e07bb5644afa50da96ca997b2086751bc023d126be28d846d4")
            << QStringLiteral("pässwort 密码") << true;
    }
    void storedFormsOfOtherCounts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QVERIFY(isPasswordForm(stored));
        const PasswordCheck check = checkPassword(stored, typed);
        QCOMPARE(check.matches, matches);
        // A valid form is left as it is, even where its count is not the 100000 that new forms
        // get.
        QVERIFY(!check.needsRewrite);
    }

    // A value of an earlier version, kept in clear, matches only its own
    // text and asks to be rewritten then.
    void clearLegacyValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("equal") << "abc12" << "abc12" << true;
        // A "$" in clear text does not make it a form.
        QTest::newRow("any characters") << "pä$s 密码" << "pä$s 密码" << true;
        QTest::newRow("shorter") << "abc12" << "abc1" << false;
        QTest::newRow("longer") << "abc12" << "abc123" << false;
        QTest::newRow("other case") << "abc12" << "ABC12" << false;
        QTest::newRow("nothing typed") << "abc12" << "" << false;
        // With nothing stored even an empty entry fails, so a missing setting does not act as an
        // empty password.
        QTest::newRow("nothing stored") << "" << "" << false;
        QTest::newRow("nothing stored, something typed") << "" << "abc12" << false;
    }
    void clearLegacyValue()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QVERIFY(!isPasswordForm(stored));
        const PasswordCheck check = checkPassword(stored, typed);
        QCOMPARE(check.matches, matches);
        // A rewrite is asked for exactly when the typed text matched, so a wrong entry can never
        // lead to one.
        QCOMPARE(check.needsRewrite, matches);
    }

    // Near-forms are not forms: never taken for a hash, even where the
    // digest is right for what the text says, and no count makes a check
    // run for long. They are clear text that matches only itself.
    void malformedFormsAreClearText_data()
    {
        QTest::addColumn<QString>("stored");
        // The digest is right for 99999 rounds, so "abc12" would match if this count were
        // accepted.
        QTest::newRow("count below the minimum") << form("99999", salt, digest99999);
        QTest::newRow("count 1") << form("1", salt, digest1);
        QTest::newRow("count 0") << form("0", salt, digest100000);
        QTest::newRow("negative count") << form("-100000", salt, digest100000);
        QTest::newRow("count above the maximum") << form("1000001", salt, digest100000);
        QTest::newRow("absurd count") << form("2000000000", salt, digest100000);
        // The number overflows a 64-bit integer; a conversion that wraps or fails must not end in
        // an accepted count.
        QTest::newRow("count past 64 bits") << form("99999999999999999999999", salt, digest100000);
        QTest::newRow("leading zero") << form("0100000", salt, digest100000);
        QTest::newRow("plus sign") << form("+100000", salt, digest100000);
        QTest::newRow("blank in count") << form(" 100000", salt, digest100000);
        QTest::newRow("empty count") << form("", salt, digest100000);
        QTest::newRow("upper-case hex") << form("100000", salt.toUpper(), digest100000.toUpper());
        QTest::newRow("not hex") << form("100000", QString(salt).replace(0, 1, "g"), digest100000);
        // Thirty digits still make 15 whole bytes, so the length itself is refused and not an odd
        // digit.
        QTest::newRow("short salt") << form("100000", salt.left(30), digest100000);
        QTest::newRow("long salt") << form("100000", salt + "00", digest100000);
        QTest::newRow("short digest") << form("100000", salt, digest100000.left(62));
        QTest::newRow("long digest") << form("100000", salt, digest100000 + "00");
        QTest::newRow("empty digest") << form("100000", salt, "");
        QTest::newRow("extra field") << form("100000", salt, digest100000) + "$";
        QTest::newRow("missing field") << "p2$100000$" + salt;
        QTest::newRow("other prefix") << "p3$100000$" + salt + "$" + digest100000;
        QTest::newRow("upper-case prefix") << "P2$100000$" + salt + "$" + digest100000;
        QTest::newRow("trailing blank") << form("100000", salt, digest100000) + " ";
        QTest::newRow("prefix only") << QStringLiteral("p2$");
    }
    void malformedFormsAreClearText()
    {
        QFETCH(QString, stored);
        QVERIFY(!isPasswordForm(stored));
        // The password behind the digest does not open a near-form, which shows that no hash was
        // derived from it.
        const PasswordCheck hashed = checkPassword(stored, QStringLiteral("abc12"));
        QVERIFY(!hashed.matches);
        QVERIFY(!hashed.needsRewrite);
        // Typed in full, the near-form matches itself as clear text and asks for a rewrite.
        const PasswordCheck clear = checkPassword(stored, stored);
        QVERIFY(clear.matches);
        QVERIFY(clear.needsRewrite);
    }

    void splitSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("storedForm");
        QTest::addColumn<QString>("flag");
        QTest::newRow("lock off") << "x-1" << "x" << "1";
        QTest::newRow("lock on") << "x-0" << "x" << "0";
        QTest::newRow("no dash") << "x" << "x" << "";
        QTest::newRow("nothing after the dash") << "x-" << "x" << "";
        QTest::newRow("nothing before the dash") << "-0" << "" << "0";
        // The flag is the text between the first dash and the second; what follows is dropped.
        QTest::newRow("flag up to the next dash") << "x-1-0" << "x" << "1";
        QTest::newRow("empty") << "" << "" << "";
        const QString stored = form("100000", salt, digest100000);
        // A real form holds no dash, so the first dash in the setting is the one before the flag.
        QTest::newRow("stored form") << stored + "-0" << stored << "0";
    }
    void splitSetting()
    {
        QFETCH(QString, value);
        QFETCH(QString, storedForm);
        QFETCH(QString, flag);
        const PasswordSetting setting = splitPasswordSetting(value);
        QCOMPARE(setting.storedForm, storedForm);
        QCOMPARE(setting.flag, flag);
    }
};

QTEST_GUILESS_MAIN(TestPasswordForm)
#include "tst_passwordform.moc"
