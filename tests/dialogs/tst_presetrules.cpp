// The value rules behind the preset dialogs and the signal generator dialog.

#include "core/alldata.h"
#include "dialogs/generatorrules.h"
#include "dialogs/presetentries.h"
#include "dialogs/signalgenview.h"

#include <QtTest>

// Table-driven checks of static and free functions. No dialog is built and no member is kept, so
// the tests don't depend on their order. Most take their rows from the _data function of the same
// name.
class TestPresetRules : public QObject
{
    Q_OBJECT

private slots:
    void level_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");  // -1: no number
        QTest::addColumn<QString>("shown");

        // The code is the level in dB plus 80: -12 gives 68. Levels are held between -60 and 6, so
        // the codes run from 20 to 86, and -70 ends at 20 just as -60 does.
        QTest::newRow("-12") << "-12" << 68 << "-12dB";
        QTest::newRow("-70 clamps") << "-70" << 20 << "-60dB";
        QTest::newRow("-60") << "-60" << 20 << "-60dB";
        QTest::newRow("10 clamps") << "10" << 86 << "6dB";
        QTest::newRow("6") << "6" << 86 << "6dB";
        // Halves go up, towards the larger number: -12.5 becomes -12 and code 68, while -12.6
        // becomes -13 and code 67. For -0.5 the result is code 80, shown as "0dB" without a minus
        // sign.
        QTest::newRow("-12.5 rounds up") << "-12.5" << 68 << "-12dB";
        QTest::newRow("-12.6") << "-12.6" << 67 << "-13dB";
        QTest::newRow("comma is a decimal point") << "-12,5" << 68 << "-12dB";
        QTest::newRow("-0.5 rounds up to 0") << "-0.5" << 80 << "0dB";
        // The unit is accepted, so a text that the field shows can be read back unchanged.
        QTest::newRow("its own text") << "-12dB" << 68 << "-12dB";
        QTest::newRow("blanks and unit") << " 3 dB" << 83 << "3dB";
        QTest::newRow("plus sign") << "+3" << 83 << "3dB";
        // Far outside the range of an int, yet it is clamped like 10 and not refused. A change to
        // the parser must keep the limit ahead of any conversion to int.
        QTest::newRow("huge") << "99999999999999999999999" << 86 << "6dB";
        QTest::newRow("no number") << "abc" << -1 << "";
        QTest::newRow("empty") << "" << -1 << "";
        QTest::newRow("lone minus") << "-" << -1 << "";
        QTest::newRow("minus inside") << "1-2" << -1 << "";
        QTest::newRow("two points") << "1.2.3" << -1 << "";
        // The exponent is read before the unit: -1.2e1 is -12, so the code is 68. Without a unit,
        // 1e0 is 1 and gives 81.
        QTest::newRow("exponent") << "-1.2e1dB" << 68 << "-12dB";
        QTest::newRow("exponent without unit") << "1e0" << 81 << "1dB";
        // What follows the number may only be the dB unit. Other letters make the whole text
        // invalid; the digits in front are not used alone.
        QTest::newRow("a letter after the digits") << "2k" << -1 << "";
        QTest::newRow("another unit") << "3 ms" << -1 << "";
    }

    void level()
    {
        QFETCH(QString, typed);
        QFETCH(int, code);
        QFETCH(QString, shown);
        const std::optional<int> parsed = SignalGenView::parseLevel(typed);
        // Unreadable text gives an empty optional, not a fallback level, and there is no shown
        // text to compare.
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
        // levelText does not clamp: code 0 gives -80dB, lower than the lowest level that
        // parseLevel returns.
        QCOMPARE(SignalGenView::levelText(0), QStringLiteral("-80dB"));
        // Text and code must be inverse to each other for each code from levelMin to levelMax,
        // both ends included. A rounding or limit changed on one side only fails here.
        for (int code = GeneratorRules::levelMin; code <= GeneratorRules::levelMax; ++code)
            QCOMPARE(SignalGenView::parseLevel(SignalGenView::levelText(code)), std::optional<int>(code));
    }

    void visibleOutputs_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<int>("outputs");  // -1: the boxes stay as they are
        // These are four plain letters and digits, while the rows below hold two raw bytes made
        // from hex, such as a4 04 for four outputs.
        QTest::newRow("not identified") << QByteArray("T715") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("4") << QByteArray::fromHex("a404") << 4;
        QTest::newRow("6") << QByteArray::fromHex("a406") << 6;
        QTest::newRow("8") << QByteArray::fromHex("a408") << 8;
        // It differs from the known codes only in its last byte. The result must be empty, and not
        // the number 5 taken from that byte.
        QTest::newRow("unknown model") << QByteArray::fromHex("a405") << -1;
    }

    void visibleOutputs()
    {
        QFETCH(QByteArray, model);
        QFETCH(int, outputs);
        // Two steps are tested together: the model code gives the number of outputs, and that
        // number decides how many boxes are visible. An empty result becomes -1 for the
        // comparison, the value the table uses for no change.
        const std::optional<int> shown = GeneratorRules::visibleOutputs(AllData::outputsOfModelCode(model));
        QCOMPARE(shown.value_or(-1), outputs);
    }

    void entries()
    {
        // The argument counts from 0 and the shown number from 1, padded to two digits: 8 gives
        // "09:" and 9 gives "10:". The prefix is thus three characters long for each of the rows
        // tested.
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
        // A prefix is two digits and a colon. It is dropped whatever row it names, so "12:Hall"
        // gives "Hall"; when the colon is missing, as in "123Live", the digits belong to the name.
        QTest::newRow("prefix dropped") << "05:Stage" << "Stage";
        QTest::newRow("prefix alone") << "05:" << "";
        QTest::newRow("no prefix kept whole") << "ABCDEFGH" << "ABCDEFGH";
        QTest::newRow("digits without colon kept") << "123Live" << "123Live";
        QTest::newRow("other row's prefix dropped") << "12:Hall" << "Hall";
        // QChar::isDigit accepts full-width digits, so a prefix test built on it would fail this
        // row. Only the ASCII digits count.
        QTest::newRow("full-width digits are no prefix")
            << QString::fromUtf8("０５:Hall") << QString::fromUtf8("０５:Hall");
        // The 14 is counted without the prefix: of the 17 letters, a to n stay. The unit is the
        // UTF-16 code unit, so a character outside the basic plane takes two of them.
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
        // 12 letters and the two halves of the pair make exactly 14.
        QTest::newRow("a pair at the end") << QStringLiteral("05:abcdefghijkl") + note << true;
        // 13 letters and one half also make 14, so the length is allowed; it is the unpaired half
        // that is refused. The next row does the same for a low half in a short name.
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
        // The limit applies to the part after the entry's own prefix. In "05:12:abcdefghijklmn"
        // that part has 17 characters, "12:" among them, so 11 letters are left.
        QCOMPARE(fieldTextOfEntry(QStringLiteral("05:Stage")), QStringLiteral("05:Stage"));
        QCOMPARE(fieldTextOfEntry(QStringLiteral("05:abcdefghijklmnopq")), QStringLiteral("05:abcdefghijklmn"));
        // A name of the device that begins like a prefix keeps it after the entry's own.
        QCOMPARE(fieldTextOfEntry(QStringLiteral("05:12:abcdefghijklmn")), QStringLiteral("05:12:abcdefghijk"));
    }

    // An edit of the name field: the field as the edit found it (its text,
    // cursor and selection), then as a line edit reports it, the cursor
    // behind what was typed or pasted.
    void prefixedEdit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursorBefore");
        QTest::addColumn<int>("selectionStart");  // -1: nothing selected
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("newCursor");
        // The new cursor counts the prefix in: position 1 behind the typed S becomes 4.
        QTest::newRow("a letter into the empty field") << "" << 0 << -1 << 0 << "S" << 1 << "05:S" << 4;
        QTest::newRow("a paste into the empty field") << "" << 0 << -1 << 0 << "Stage 1" << 7 << "05:Stage 1" << 10;
        QTest::newRow("select all, then a letter") << "05:Stage" << 8 << 0 << 8 << "X" << 1 << "05:X" << 4;
        // Text typed inside the prefix moves to the front of the name, and the prefix stays whole.
        // The X lands between "05" and the colon, and the result has it at position 3 with the
        // cursor behind it.
        QTest::newRow("cursor before the colon") << "05:Stage" << 2 << -1 << 0 << "05X:Stage" << 3 << "05:XStage" << 4;
        QTest::newRow("cursor at the front") << "05:Stage" << 0 << -1 << 0 << "X05:Stage" << 1 << "05:XStage" << 4;
        QTest::newRow("the prefix selected, then a paste")
            << "05:Stage" << 3 << 0 << 3 << "LiveStage" << 4 << "05:LiveStage" << 7;
        // The selection covers "5:St", so the field reports "0Xage". The leading 0 is what is left
        // of the prefix, not part of the name; only "age" and the typed X are kept.
        QTest::newRow("a selection over prefix and name") << "05:Stage" << 5 << 1 << 4 << "0Xage" << 2 << "05:Xage" << 4;
        QTest::newRow("a digit like the prefix's before it") << "05:" << 2 << -1 << 0 << "055:" << 3 << "05:5" << 4;
        // The text "005:" alone doesn't tell which 0 is new. The cursor does: it stood at 0 before
        // and at 1 afterwards, so the first one was typed.
        QTest::newRow("a digit like the prefix's at the front") << "05:" << 0 << -1 << 0 << "005:" << 1 << "05:0" << 4;
        // Deleting in the prefix has no effect on the name: the prefix is put back and the cursor
        // goes behind it, to 3.
        QTest::newRow("the colon deleted") << "05:Stage" << 3 << -1 << 0 << "05Stage" << 2 << "05:Stage" << 3;
        QTest::newRow("the prefix deleted") << "05:Stage" << 3 << 0 << 3 << "Stage" << 0 << "05:Stage" << 3;
        QTest::newRow("everything deleted") << "05:Stage" << 8 << 0 << 8 << "" << 0 << "05:" << 3;
        QTest::newRow("backspace back to the prefix") << "05:S" << 4 << -1 << 0 << "05:" << 3 << "05:" << 3;
        QTest::newRow("typed after the prefix") << "05:Stag" << 7 << -1 << 0 << "05:Stage" << 8 << "05:Stage" << 8;
        QTest::newRow("another row's prefix shown")
            << "03:Stage" << 8 << -1 << 0 << "03:Stage 1" << 10 << "05:Stage 1" << 10;
        // The prefix pasted into the empty field is a name like any other
        // (the field's pattern refuses its colon there).
        QTest::newRow("the prefix typed in full") << "" << 0 << -1 << 0 << "05:" << 3 << "05:05:" << 6;
        // The edit matches the reported text only with the selection's
        // start, not with where the texts first differ.
        QTest::newRow("select all, then the prefix's first digit")
            << "05:Stage" << 8 << 0 << 8 << "0" << 1 << "05:0" << 4;
        // Deleting "5:" from "05:Stage" would leave the same text with the same cursor. The
        // selection of three characters from 0 shows that the 0 was typed over the prefix, so it
        // must stay.
        QTest::newRow("the prefix selected, then its first digit")
            << "05:Stage" << 0 << 0 << 3 << "0Stage" << 1 << "05:0Stage" << 4;
        QTest::newRow("a Delete inside the prefix") << "05:Stage" << 1 << -1 << 0 << "0:Stage" << 1 << "05:Stage" << 3;
        // No selection, yet eight characters are gone at once, as when a key combination deletes
        // back to the start. The prefix has to come back here too.
        QTest::newRow("all before the cursor deleted")
            << "05:Stage" << 8 << -1 << 0 << "" << 0 << "05:" << 3;
        // No edit gives it (an undo, a text set by code): its name behind the prefix.
        QTest::newRow("a cursor that says nothing") << "05:Stage" << 8 << 0 << 8 << "X" << 9 << "05:X" << 4;
        // The foreign "07:" is recognised as a prefix and replaced, not taken into the name. The
        // reported cursor at 2 lies inside the prefix and is moved to its end, 3.
        QTest::newRow("unexplained, another row's prefix") << "05:Stage" << 8 << -1 << 0 << "07:Hall" << 2 << "05:Hall" << 3;
    }
    void prefixedEdit()
    {
        QFETCH(QString, before);
        QFETCH(int, cursorBefore);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        QFETCH(QString, text);
        QFETCH(int, newCursor);
        // The row's own prefix is the same for the whole table; the "03:" and "07:" in some rows
        // stand for a field that still shows another row.
        const QString prefix = QStringLiteral("05:");
        const PresetEntries::FieldText edited = PresetEntries::prefixedEdit(
            {before, cursorBefore, selectionStart, selectionLength}, {after, cursor}, prefix);
        QCOMPARE(edited.text, text);
        QCOMPARE(edited.cursor, newCursor);
        // Asked again about the result, as the field shows it: it stays.
        QCOMPARE(PresetEntries::prefixedEdit({edited.text, edited.cursor}, edited, prefix), edited);
    }

    // Texts that begin with a character of the prefix, or with the whole
    // prefix, typed key by key or pasted at the front, inside the prefix, in
    // the middle of the name and over a selection: every character stays,
    // behind the row's prefix, on a row of one digit and one of two.
    void typedTextStays_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("from");    // the selection "from" up to "to", or the cursor
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("left");   // what stays of "Stage" before the typed text
        QTest::addColumn<QString>("right");  // and after it
        // Positions count in the full text, prefix and "Stage" together, 8 characters. They fit
        // both rows because each prefix is three characters long. Left and right name only what is
        // kept of "Stage", since the prefix is restored in any case.
        struct Place
        {
            const char *name;
            int from;
            int to;
            const char *left;
            const char *right;
        };
        const Place places[] = {
            {"at the front", 0, 0, "", "Stage"},
            {"inside the prefix", 2, 2, "", "Stage"},
            {"behind the prefix", 3, 3, "", "Stage"},
            {"in the middle", 5, 5, "St", "age"},
            {"at the end", 8, 8, "Stage", ""},
            {"over everything", 0, 8, "", ""},
            {"over the prefix", 0, 3, "", "Stage"},
            {"over part of the prefix", 1, 2, "", "Stage"},
            {"over part of prefix and name", 1, 5, "", "age"},
            {"over part of the name", 4, 6, "S", "ge"},
        };
        // In each list the first string is the prefix and the others are the texts to type. They
        // begin with a character of that prefix, where an edit is easily mistaken for a part of
        // it. The longest name that results is 13 characters, "Stage" plus 8, so the limit of 14
        // plays no part.
        const QStringList rows[] = {
            {QStringLiteral("05:"), QStringLiteral("0dB live"), QStringLiteral("5 Mix"), QStringLiteral(":Hall"),
             QStringLiteral("05:Mix"), QStringLiteral("0")},
            {QStringLiteral("12:"), QStringLiteral("1st take"), QStringLiteral("2 Mix"), QStringLiteral(":Hall"),
             QStringLiteral("12:Mix"), QStringLiteral("1")},
        };
        for (const QStringList &row : rows) {
            // Starts at 1 to skip the prefix itself. With 5 texts, 10 places and 2 prefixes this
            // gives 100 rows, each named after all three parts.
            for (int t = 1; t < row.size(); ++t) {
                for (const Place &p : places) {
                    QTest::addRow("%s %s %s", qPrintable(row.first()), qPrintable(row.at(t)), p.name)
                        << row.first() << row.at(t) << p.from << p.to << p.left << p.right;
                }
            }
        }
    }
    void typedTextStays()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, typed);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // Typing "0" in the middle on row "05:" gives "05:St0age" and the cursor 3 + 2 + 1 = 6.
        const QString shown = prefix + left + typed + right;
        const int cursor = prefix.size() + left.size() + typed.size();
        // What a line edit reports of an insertion over the selection.
        const auto insert = [](const PresetEntries::FieldState &state, const QString &text) {
            // Without a selection the start is the cursor, and the length of 0 makes start and end
            // equal, so nothing is cut out. The reported cursor always stands behind the inserted
            // text.
            const int start = state.selectionLength > 0 ? state.selectionStart : state.cursor;
            const int end = start + state.selectionLength;
            return PresetEntries::FieldText{state.text.left(start) + text + state.text.mid(end), start + int(text.size())};
        };
        // The cursor is put at the end of the selection. Where from equals to, nothing is selected
        // and the start is -1, as in the table of prefixedEdit.
        const PresetEntries::FieldState before{prefix + QStringLiteral("Stage"), to, from < to ? from : -1, to - from};

        const PresetEntries::FieldText pasted = PresetEntries::prefixedEdit(before, insert(before, typed), prefix);
        QCOMPARE(pasted.text, shown);
        QCOMPARE(pasted.cursor, cursor);

        PresetEntries::FieldState state = before;
        // Each result is the field's state for the next key, so a wrong cursor would scatter the
        // later characters. Only the first key meets the selection. Typing "05:Mix" at the front
        // goes through "05:0Stage" with cursor 4 and "05:05Stage" with cursor 5, and ends at
        // "05:05:MixStage" with cursor 9, just as the paste does.
        for (const QChar key : typed) {
            const PresetEntries::FieldText next = PresetEntries::prefixedEdit(state, insert(state, QString(key)), prefix);
            state = {next.text, next.cursor};
        }
        QCOMPARE(state.text, shown);
        QCOMPARE(state.cursor, cursor);
    }
};

QTEST_MAIN(TestPresetRules)
#include "tst_presetrules.moc"
