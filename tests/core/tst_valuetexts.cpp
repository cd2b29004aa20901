/*
 * Checks the small conversions between stored numbers and what is shown or sent: number text,
 * frequency limits, ratio text, Q indexes and integers as big-endian bytes. Most tests take their
 * rows from a matching _data function that lists the edges next to ordinary values. The functions
 * under test get all their input as arguments, so no setup is needed between tests.
 */
#include "core/alldata.h"

#include <QtTest>

#include <cstring>

class TestValueTexts : public QObject
{
    Q_OBJECT

private slots:
    // Only ASCII digits, the dot and the hyphen-minus are kept, in their original order. The
    // result need not be a valid number and may be empty, so callers still have to check the
    // conversion.
    void numericText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("unit dropped") << "12.5 Hz" << "12.5";
        QTest::newRow("minus kept") << "-3 dB" << "-3";
        QTest::newRow("form not checked") << "1-2..3" << "1-2..3";
        QTest::newRow("no digits") << "abc" << "";
        QTest::newRow("unicode minus dropped") << QStringLiteral("\u22123") << "3";
        QTest::newRow("full-width digit dropped") << QStringLiteral("\uFF11" "2") << "2";
        QTest::newRow("empty") << "" << "";
    }
    void numericText()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(AllData::numericText(text), kept);
    }

    void clampFrequency_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::newRow("zero") << 0 << 20;
        QTest::newRow("negative") << -5 << 20;
        QTest::newRow("low edge") << 20 << 20;
        QTest::newRow("inside") << 1000 << 1000;
        QTest::newRow("high edge") << 20000 << 20000;
        QTest::newRow("above") << 20001 << 20000;
        QTest::newRow("int max") << std::numeric_limits<int>::max() << 20000;
    }
    void clampFrequency()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        QCOMPARE(AllData::clampFrequency(in), out);
    }

    // The rows fit 100 / (100 - code): 75 gives 100 / 25 = 4.00. At 100 the divisor would be zero,
    // and that code, like the ones tested outside the range, reads INF.
    void ratioText_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "1.00 : 1";
        QTest::newRow("50") << 50 << "2.00 : 1";
        QTest::newRow("75") << 75 << "4.00 : 1";
        QTest::newRow("99") << 99 << "100.00 : 1";
        QTest::newRow("100") << 100 << "INF : 1";
        QTest::newRow("255") << 255 << "INF : 1";
        QTest::newRow("-1") << -1 << "INF : 1";
    }
    void ratioText()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(AllData::ratioText(code), text);
    }

    // The index is Q in tenths, cut and not rounded (4.37 gives 43), and held between 3 and 150.
    void qToIndex_data()
    {
        QTest::addColumn<float>("q");
        QTest::addColumn<int>("index");
        QTest::newRow("0") << 0.0f << 3;
        QTest::newRow("below floor") << 0.2f << 3;
        QTest::newRow("0.35") << 0.35f << 3;
        // 0.9f is stored slightly below 0.9, so cutting its exact tenfold would give 8; the
        // expected 9 guards against that.
        QTest::newRow("0.9 is 9") << 0.9f << 9;
        QTest::newRow("1.0") << 1.0f << 10;
        QTest::newRow("4.37") << 4.37f << 43;
        QTest::newRow("14.99") << 14.99f << 149;
        QTest::newRow("15") << 15.0f << 150;
        QTest::newRow("20") << 20.0f << 150;
    }
    void qToIndex()
    {
        QFETCH(float, q);
        QFETCH(int, index);
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(::qToIndex(q), index);
    }

    // Every Q the pages offer in tenths maps back to its own index.
    void qToIndexTenthsRoundTrip()
    {
        for (int tenths = 3; tenths <= 150; ++tenths)
            QCOMPARE(::qToIndex(float(tenths) / 10.0f), tenths);
    }

    void appendInt32BE_data()
    {
        QTest::addColumn<QVector<qint32>>("values");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1 2 3 4") << QVector<qint32>{0x01020304} << 1 << QByteArray::fromHex("01020304");
        QTest::newRow("-1") << QVector<qint32>{-1} << 1 << QByteArray::fromHex("ffffffff");
        QTest::newRow("two") << QVector<qint32>{1, 0x7f000000} << 2 << QByteArray::fromHex("000000017f000000");
        QTest::newRow("zero count") << QVector<qint32>{5} << 0 << QByteArray();
        // A count of zero or less appends nothing, even though a value is there to read.
        QTest::newRow("negative count") << QVector<qint32>{5} << -3 << QByteArray();
    }
    void appendInt32BE()
    {
        QFETCH(QVector<qint32>, values);
        QFETCH(int, count);
        QFETCH(QByteArray, bytes);
        // Starts non-empty to show that the bytes are appended and the existing content stays.
        QByteArray out("x");
        AllData::appendInt32BE(values.constData(), out, count);
        QCOMPARE(out, QByteArray("x") + bytes);
    }

    // A float can be sent by passing its bit pattern as an integer: -0.5 is 0xBF000000 and goes
    // out high byte first. Converting the value instead would give 0. The coefficients in section
    // D5 use the opposite byte order.
    void floatPatternPassesUnchanged()
    {
        const float value = -0.5f;
        qint32 pattern;
        std::memcpy(&pattern, &value, sizeof pattern);
        QByteArray out;
        AllData::appendInt32BE(&pattern, out, 1);
        QCOMPARE(out, QByteArray::fromHex("bf000000"));
    }
};

QTEST_GUILESS_MAIN(TestValueTexts)
#include "tst_valuetexts.moc"
