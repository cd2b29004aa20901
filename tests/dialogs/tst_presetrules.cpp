// The value rules behind the preset dialogs and the signal generator dialog.

#include "core/alldata.h"
#include "dialogs/generatorrules.h"
#include "dialogs/presetentries.h"
#include "dialogs/signalgenview.h"

#include <QtTest>

class TestPresetRules : public QObject
{
    Q_OBJECT

private slots:
    void level_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");  // -1: no number
        QTest::addColumn<QString>("shown");

        QTest::newRow("-12") << "-12" << 68 << "-12dB";
        QTest::newRow("-70 clamps") << "-70" << 20 << "-60dB";
        QTest::newRow("-60") << "-60" << 20 << "-60dB";
        QTest::newRow("10 clamps") << "10" << 86 << "6dB";
        QTest::newRow("6") << "6" << 86 << "6dB";
        QTest::newRow("-12.5 rounds up") << "-12.5" << 68 << "-12dB";
        QTest::newRow("-12.6") << "-12.6" << 67 << "-13dB";
        QTest::newRow("comma is a decimal point") << "-12,5" << 68 << "-12dB";
        QTest::newRow("-0.5 rounds up to 0") << "-0.5" << 80 << "0dB";
        QTest::newRow("its own text") << "-12dB" << 68 << "-12dB";
        QTest::newRow("blanks and unit") << " 3 dB" << 83 << "3dB";
        QTest::newRow("plus sign") << "+3" << 83 << "3dB";
        QTest::newRow("huge") << "99999999999999999999999" << 86 << "6dB";
        QTest::newRow("no number") << "abc" << -1 << "";
        QTest::newRow("empty") << "" << -1 << "";
        QTest::newRow("lone minus") << "-" << -1 << "";
        QTest::newRow("minus inside") << "1-2" << -1 << "";
        QTest::newRow("two points") << "1.2.3" << -1 << "";
        QTest::newRow("exponent") << "-1.2e1dB" << 68 << "-12dB";
        QTest::newRow("exponent without unit") << "1e0" << 81 << "1dB";
        QTest::newRow("a letter after the digits") << "2k" << -1 << "";
        QTest::newRow("another unit") << "3 ms" << -1 << "";
    }

    void level()
    {
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, shown);
        const std::optional<int> parsed = SignalGenView::parseLevel(typed);
        if (code < 0) {
            QVERIFY(!parsed);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(*parsed, code);
        QCOMPARE(SignalGenView::levelText(*parsed), shown);
    }

    void levelTextOfEveryCode()
    {
        QCOMPARE(SignalGenView::levelText(20), QStringLiteral("-60dB"));
        QCOMPARE(SignalGenView::levelText(80), QStringLiteral("0dB"));
        QCOMPARE(SignalGenView::levelText(0), QStringLiteral("-80dB"));
        for (int code = GeneratorRules::levelMin; code <= GeneratorRules::levelMax; ++code)
            QCOMPARE(SignalGenView::parseLevel(SignalGenView::levelText(code)), std::optional<int>(code));
    }

    void visibleOutputs_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("outputs");  // -1: the boxes stay as they are
        QTest::newRow("not identified") << QByteArray("T715") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("4") << QByteArray::fromHex("a404") << 4;
        QTest::newRow("6") << QByteArray::fromHex("a406") << 6;
        QTest::newRow("8") << QByteArray::fromHex("a408") << 8;
        QTest::newRow("unknown model") << QByteArray::fromHex("a405") << -1;
    }

    void visibleOutputs()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, outputs);
        const std::optional<int> shown = GeneratorRules::visibleOutputs(AllData::outputsOfModelCode(model));
        QCOMPARE(shown.value_or(-1), outputs);
    }

    void entries()
    {
        QCOMPARE(PresetEntries::prefix(0), QStringLiteral("01:"));
        QCOMPARE(PresetEntries::prefix(8), QStringLiteral("09:"));
        QCOMPARE(PresetEntries::prefix(9), QStringLiteral("10:"));
        QCOMPARE(PresetEntries::prefix(31), QStringLiteral("32:"));
        QCOMPARE(PresetEntries::entryText(0, QStringLiteral("UserPreset")), QStringLiteral("01:UserPreset"));
    }

    void storedName_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::newRow("prefix dropped") << "05:Stage" << "Stage";
        QTest::newRow("prefix alone") << "05:" << "";
        QTest::newRow("no prefix kept whole") << "ABCDEFGH" << "ABCDEFGH";
        QTest::newRow("digits without colon kept") << "123Live" << "123Live";
        QTest::newRow("other row's prefix dropped") << "12:Hall" << "Hall";
        QTest::newRow("full-width digits are no prefix")
            << QString::fromUtf8("０５:Hall") << QString::fromUtf8("０５:Hall");
        QTest::newRow("cut to 14") << "05:abcdefghijklmnopq" << "abcdefghijklmn";
        QTest::newRow("ideographs") << QString::fromUtf8("05:音频") << QString::fromUtf8("音频");
        // 13 letters and a character outside the basic plane: its pair is not split.
        QTest::newRow("surrogate pair at the cut")
            << QStringLiteral("05:abcdefghijklm") + QString::fromUcs4(U"\U0001F3B5") << "abcdefghijklm";
    }

    void storedName()
    {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QCOMPARE(PresetEntries::storedName(field), stored);
    }

    // The prefixed texts the name field may hold: the prefix and at most 14
    // characters, a surrogate pair whole or not at all.
    void fitsField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        const QString note = QString::fromUcs4(U"\U0001F3B5");
        QTest::newRow("prefix alone") << "05:" << true;
        QTest::newRow("14 after it") << "05:abcdefghijklmn" << true;
        QTest::newRow("15 after it") << "05:abcdefghijklmno" << false;
        QTest::newRow("anything after it") << "05:-+:" << true;
        QTest::newRow("a pair at the end") << QStringLiteral("05:abcdefghijkl") + note << true;
        QTest::newRow("half a pair at the end") << QStringLiteral("05:abcdefghijklm") + note.at(0) << false;
        QTest::newRow("a lone low half") << QStringLiteral("05:ab") + note.at(1) << false;
    }
    void fitsField()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QCOMPARE(PresetEntries::fitsField(text), fits);
    }

    void fieldTextOfEntry()
    {
        using PresetEntries::fieldTextOfEntry;
        QCOMPARE(fieldTextOfEntry(QStringLiteral("05:Stage")), QStringLiteral("05:Stage"));
        QCOMPARE(fieldTextOfEntry(QStringLiteral("05:abcdefghijklmnopq")), QStringLiteral("05:abcdefghijklmn"));
        // A name of the device that begins like a prefix keeps it after the entry's own.
        QCOMPARE(fieldTextOfEntry(QStringLiteral("05:12:abcdefghijklmn")), QStringLiteral("05:12:abcdefghijk"));
    }

    void fieldCorrection()
    {
        using PresetEntries::fieldCorrection;
        QCOMPARE(fieldCorrection(QStringLiteral("A"), 4), std::optional<QString>(QStringLiteral("05:")));
        QCOMPARE(fieldCorrection(QString(), 30), std::optional<QString>(QStringLiteral("31:")));
        QCOMPARE(fieldCorrection(QStringLiteral("05"), 4), std::optional<QString>(QStringLiteral("05:")));
        QVERIFY(!fieldCorrection(QStringLiteral("05:"), 4));       // already the prefix
        QVERIFY(!fieldCorrection(QStringLiteral("05:S"), 4));      // longer than a prefix
        QVERIFY(!fieldCorrection(QStringLiteral("A"), -1));        // no row
        QVERIFY(!fieldCorrection(QStringLiteral("A"), 32));
    }
};

QTEST_MAIN(TestPresetRules)
#include "tst_presetrules.moc"
