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

    // An edit of the name field, as a line edit reports it: the text before,
    // the text after and the cursor behind what was typed or pasted.
    void prefixedEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");  // null: taken as it is
        QTest::addColumn<int>("newCursor");
        QTest::newRow("a letter into the empty field") << "" << "S" << 1 << "05:S" << 4;
        QTest::newRow("a paste into the empty field") << "" << "Stage 1" << 7 << "05:Stage 1" << 10;
        QTest::newRow("select all, then a letter") << "05:Stage" << "X" << 1 << "05:X" << 4;
        QTest::newRow("cursor before the colon") << "05:Stage" << "05X:Stage" << 3 << "05:XStage" << 4;
        QTest::newRow("cursor at the front") << "05:Stage" << "X05:Stage" << 1 << "05:XStage" << 4;
        QTest::newRow("the prefix selected, then a paste") << "05:Stage" << "LiveStage" << 4 << "05:LiveStage" << 7;
        QTest::newRow("a selection over prefix and name") << "05:Stage" << "0Xage" << 2 << "05:Xage" << 4;
        QTest::newRow("a digit like the prefix's before it") << "05:" << "055:" << 3 << "05:5" << 4;
        QTest::newRow("a digit like the prefix's at the front") << "05:" << "005:" << 1 << "05:0" << 4;
        QTest::newRow("the colon deleted") << "05:Stage" << "05Stage" << 2 << "05:Stage" << 3;
        QTest::newRow("the prefix deleted") << "05:Stage" << "Stage" << 0 << "05:Stage" << 3;
        QTest::newRow("everything deleted") << "05:Stage" << "" << 0 << "05:" << 3;
        QTest::newRow("backspace back to the prefix") << "05:S" << "05:" << 3 << QString() << 0;
        QTest::newRow("typed after the prefix") << "05:Stag" << "05:Stage" << 8 << QString() << 0;
        QTest::newRow("another row's prefix shown") << "03:Stage" << "03:Stage 1" << 10 << "05:Stage 1" << 10;
        QTest::newRow("the prefix typed in full") << "" << "05:" << 3 << QString() << 0;
        QTest::newRow("a cursor that says nothing") << "05:Stage" << "X" << 9 << "05:X" << 4;
    }
    void prefixedEdit()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, text);
        QFETCH(int, newCursor);
        const std::optional<PresetEntries::FieldText> edited
            = PresetEntries::prefixedEdit(before, after, cursor, QStringLiteral("05:"));
        if (text.isNull()) {
            QVERIFY(!edited);
            return;
        }
        QVERIFY(edited);
        QCOMPARE(edited->text, text);
        QCOMPARE(edited->cursor, newCursor);
        // The field takes the result as it is.
        QVERIFY(!PresetEntries::prefixedEdit(before, edited->text, edited->cursor, QStringLiteral("05:")));
    }
};

QTEST_MAIN(TestPresetRules)
#include "tst_presetrules.moc"
