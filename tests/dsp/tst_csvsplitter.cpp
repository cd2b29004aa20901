/*
 * Checks how one line of text is cut into fields at a chosen delimiter, and where the cutting
 * stops. A CR or LF ends the text unless it is itself the delimiter, so the same class splits a
 * row into cells or a text into lines.
 */
#include "dsp/csvsplitter.h"

#include <QtTest>

class TestCsvSplitter : public QObject
{
    Q_OBJECT

private slots:
    void fields_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("delimiter");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("three") << QByteArray("a,b,c") << ',' << QStringList{"a", "b", "c"};
        QTest::newRow("empty middle") << QByteArray("a,,b") << ',' << QStringList{"a", "", "b"};
        QTest::newRow("trailing delimiter") << QByteArray("a,b,") << ',' << QStringList{"a", "b", ""};
        // The delimiter opens an empty last field, and the LF after it ends that field without
        // adding another.
        QTest::newRow("trailing delimiter then LF") << QByteArray("a,b,\n") << ',' << QStringList{"a", "b", ""};
        QTest::newRow("stops at LF") << QByteArray("a,b\nc,d") << ',' << QStringList{"a", "b"};
        QTest::newRow("stops at CR") << QByteArray("a,b\rc") << ',' << QStringList{"a", "b"};
        QTest::newRow("lines, final LF") << QByteArray("1.0\n2.0\n") << '\n' << QStringList{"1.0", "2.0", ""};
        QTest::newRow("lines") << QByteArray("1.0\n2.0") << '\n' << QStringList{"1.0", "2.0"};
        // With LF as the delimiter a CR still ends everything, so "0" and "3.0" are lost.
        QTest::newRow("stray CR in lines") << QByteArray("1.0\n2.\r0\n3.0") << '\n' << QStringList{"1.0", "2."};
        QTest::newRow("empty") << QByteArray("") << ',' << QStringList{};
        // Empty text has no field at all, but a lone line end closes one empty field.
        QTest::newRow("single LF") << QByteArray("\n") << ',' << QStringList{""};
        QTest::newRow("only delimiter") << QByteArray(",") << ',' << QStringList{"", ""};
        QTest::newRow("no delimiter") << QByteArray("abc") << ',' << QStringList{"abc"};
    }
    void fields()
    {
        QFETCH(QByteArray, text);
        QFETCH(char, delimiter);
        QFETCH(QStringList, fields);
        const CsvSplitter s(text.constData(), delimiter);
        QStringList got;
        for (unsigned i = 0; i < s.size(); ++i)
            got << QString::fromStdString(s.field(int(i)));
        QCOMPARE(got, fields);
    }

    void splitAgainAndOutOfRange()
    {
        CsvSplitter s("x;y", ';');
        // Splitting again must start over; appending would give four fields. An index outside the
        // range yields an empty string.
        s.split();
        QCOMPARE(s.size(), 2u);
        QCOMPARE(s.field(2), std::string());
        QCOMPARE(s.field(-1), std::string());
    }
};

QTEST_APPLESS_MAIN(TestCsvSplitter)
#include "tst_csvsplitter.moc"
