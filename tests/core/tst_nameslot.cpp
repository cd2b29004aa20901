// A channel name in its ten-byte slot: the slots another writer leaves open
// as their whole characters, and every name the rename prompt keeps comes
// back from its slot as the user typed it.

#include "core/nameslot.h"

#include <QtTest>

// The tests call NameSlot from both ends: slotsAsTheyCome starts with raw bytes and decodes them,
// while typedNames starts with text and encodes it. Both then go the other way, so decode and
// encode have to stay inverses for each name that keeps() accepts.
class TestNameSlot : public QObject
{
    Q_OBJECT

private slots:
    void slotsAsTheyCome_data()
    {
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ten Latin bytes") << QByteArray("Sub Left 1") << QStringLiteral("Sub Left 1");
        // The length is given because a QByteArray built from the literal alone would stop at the
        // zero and lose the bytes after it.
        QTest::newRow("bytes after the first zero")
            << QByteArray("Kick\0junk!", 10) << QStringLiteral("Kick");
        // Four characters of three bytes make 12; the cut at ten leaves three whole ones and the
        // first byte of the fourth, which is dropped.
        QTest::newRow("cut inside the fourth character")
            << QStringLiteral("通道一二").toUtf8().left(10) << QStringLiteral("通道一");
        QTest::newRow("cut after the first byte of two") << QByteArray("abcdefghi\xC3") << QStringLiteral("abcdefghi");
        QTest::newRow("cut inside a four-byte character")
            << QByteArray("abcdefg\xF0\x9F\x98") << QStringLiteral("abcdefg");
        // The literal is split because "c" and "d" are hex digits and would be read as part of the
        // \x80 escape.
        QTest::newRow("a four-byte character") << QByteArray("ab\xF0\x9F\x98\x80" "cd") << QStringLiteral("ab\U0001F600cd");
        QTest::newRow("a byte that begins no character") << QByteArray("a\xFF" "b") << QStringLiteral("ab");
        QTest::newRow("a lone continuation byte") << QByteArray("\x80" "ab") << QStringLiteral("ab");
        QTest::newRow("an overlong slash") << QByteArray("\xC0\xAF" "x") << QStringLiteral("x");
        QTest::newRow("an overlong three-byte form") << QByteArray("\xE0\x80\xAF" "x") << QStringLiteral("x");
        // ED A0 80 would decode to U+D800, which is half of a surrogate pair and no character in
        // UTF-8.
        QTest::newRow("a surrogate") << QByteArray("\xED\xA0\x80" "x") << QStringLiteral("x");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80" "x") << QStringLiteral("x");
        QTest::newRow("ten broken bytes") << QByteArray(10, '\x80') << QString();
        QTest::newRow("a leading U+FEFF") << QByteArray("\xEF\xBB\xBFMain") << QStringLiteral("\uFEFFMain");
        QTest::newRow("U+FFFE and U+FFFF") << QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF") << QStringLiteral("\uFFFE\uFFFF");
    }

    // Whatever a slot holds, the name read fits the slot again and reads back the same.
    void slotsAsTheyCome()
    {
        QFETCH(QByteArray, slot);
        QFETCH(QString, name);
        // decode gets a bare pointer without a length, so the row's bytes are filled up with zeros
        // to the whole slot first.
        QByteArray padded = slot;
        padded.append(QByteArray(NameSlot::size - padded.size(), '\0'));
        const QString read = NameSlot::decode(padded.constData());
        QCOMPARE(read, name);
        QVERIFY(NameSlot::keeps(read));
        QCOMPARE(NameSlot::decode(NameSlot::encode(read).constData()), read);
    }

    void typedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Latin") << QStringLiteral("Vocal 1") << true;
        // Three characters of three bytes and one Latin letter fill the ten bytes exactly, with no
        // zero left to end the name.
        QTest::newRow("ten bytes of Chinese and Latin") << QStringLiteral("左声道L") << true;
        QTest::newRow("a four-byte character") << QStringLiteral("ab\U0001F600cdef") << true;
        QTest::newRow("an accent with its letter") << QStringLiteral("Cafe\u0301") << true;
        QTest::newRow("a leading U+FEFF") << QStringLiteral("\uFEFFMain L") << true;
        QTest::newRow("U+FEFF alone") << QStringLiteral("\uFEFF") << true;
        QTest::newRow("a right-to-left mark") << QStringLiteral("\u200FMix") << true;
        QTest::newRow("blanks at both ends") << QStringLiteral(" Fill ") << true;
        QTest::newRow("eleven bytes") << QStringLiteral("左声道LR") << false;
        // The count of 5 carries the zero into the string. In a slot the name would end there and
        // read back as "ab", so it is not kept.
        QTest::newRow("a zero character") << QString::fromUtf16(u"ab\u0000cd", 5) << false;
        QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << false;
    }

    void typedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        const QByteArray slot = NameSlot::encode(name);
        // The slot has its full size for refused names too.
        QCOMPARE(slot.size(), NameSlot::size);
        QCOMPARE(NameSlot::keeps(name), kept);
        if (kept) {
            QCOMPARE(NameSlot::decode(slot.constData()), name);
            QCOMPARE(slot.left(name.toUtf8().size()), name.toUtf8());
        }
    }

    // A name longer than the slot is cut at the last whole character.
    void longNamesAreCutBetweenCharacters()
    {
        // Nine bytes hold three characters; the tenth cannot hold a fourth and is zero.
        QCOMPARE(NameSlot::encode(QStringLiteral("通道一二")), QStringLiteral("通道一").toUtf8() + QByteArray(1, '\0'));
        QCOMPARE(NameSlot::encode(QStringLiteral("Front Left 1")), QByteArray("Front Left"));
    }
};

QTEST_APPLESS_MAIN(TestNameSlot)
#include "tst_nameslot.moc"
