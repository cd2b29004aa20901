// FIR files below the page: the parameter-record check and the import
// staging.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/firimportstaging.h"
#include "core/firparamsfile.h"

#include <QtTest>

#include <cstring>

// QTest columns and QFETCH need the enum known to Qt's meta-type system, and the macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FirParamsFile::Status)

namespace {

// Builds a 17-byte record. Bytes 0 to 5 are the header, 6 and 7 the channel, 8 the mode, 9 and 10
// the taps (0140 is 320), 11 the window, 12 to 15 the two frequencies (03e8 is 1000, 2710 is
// 10000) and 16 the attenuation (41 is 65). The arguments overwrite bytes 8 and 11.
QByteArray record(int mode = 3, int window = 6)
{
    return QByteArray::fromHex("e1f0f1f2d40102020101400403e8271041").replace(8, 1, QByteArray(1, char(mode)))
        .replace(11, 1, QByteArray(1, char(window)));
}

} // namespace

class TestFirFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CodecFixture::resetState();
        AllData::Guard guard;
        // The staging test expects output 0 to be empty after refused calls, so counts and buffers
        // are cleared here for every output.
        for (int k = 0; k < ModelLimits::outputs; ++k) {
            AllData::firImportCount[k] = 0;
            AllData::firCoefBuffers[k].clear();
        }
    }

    void paramsCheck_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<FirParamsFile::Status>("status");
        QTest::newRow("as exported") << record() << FirParamsFile::Status::Ok;
        // Bytes behind the 17 of the record are accepted; one byte fewer, as in the 16-byte row
        // below, is not.
        QTest::newRow("20 bytes") << record() + "xyz" << FirParamsFile::Status::Ok;
        // The channel bytes are not compared, so a record exported from one output can be imported
        // into another.
        QTest::newRow("other output's channel bytes") << QByteArray(record()).replace(6, 2, "\x07\x07")
                                                      << FirParamsFile::Status::Ok;
        QTest::newRow("mode 5, window 0") << record(5, 0) << FirParamsFile::Status::Ok;
        QTest::newRow("16 bytes") << record().left(16) << FirParamsFile::Status::TooShort;
        QTest::newRow("empty") << QByteArray() << FirParamsFile::Status::TooShort;
        QTest::newRow("project file") << QByteArray(record()).replace(4, 1, "\x01") << FirParamsFile::Status::WrongHeader;
        // The zero byte is built with a length, because a "\0" literal passed as a C string would
        // end before its first byte.
        QTest::newRow("no dump start") << QByteArray(record()).replace(0, 1, QByteArray(1, '\0')) << FirParamsFile::Status::WrongHeader;
        // Byte 5 is 1 for an output and 0 for an input.
        QTest::newRow("an input's record") << QByteArray(record()).replace(5, 1, QByteArray(1, '\0'))
                                           << FirParamsFile::Status::WrongHeader;
        // The values as the device holds them, whatever the page's controls offer.
        auto with = [](int offset, const char *hex) {
            // Replaces as many bytes as the hex text encodes, so the record keeps its length:
            // "012c" overwrites the two bytes at the offset.
            return QByteArray(record()).replace(offset, int(strlen(hex)) / 2, QByteArray::fromHex(hex));
        };
        QTest::newRow("mode 6") << record(6) << FirParamsFile::Status::Ok;
        QTest::newRow("mode 255, window 255") << record(255, 255) << FirParamsFile::Status::Ok;
        QTest::newRow("taps 300") << with(9, "012c") << FirParamsFile::Status::Ok;
        QTest::newRow("taps 1100") << with(9, "044c") << FirParamsFile::Status::Ok;
        QTest::newRow("taps 0") << with(9, "0000") << FirParamsFile::Status::Ok;
        QTest::newRow("frequencies 0 and 65535") << with(12, "0000ffff") << FirParamsFile::Status::Ok;
        QTest::newRow("attenuation 0") << with(16, "00") << FirParamsFile::Status::Ok;
    }
    void paramsCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FirParamsFile::Status, status);
        QCOMPARE(FirParamsFile::check(bytes), status);
    }

    // What export writes, import accepts and reads back: a block as the
    // page sets it, and blocks as a device reported them.
    void exportedRecordChecks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("lowFreq");
        QTest::addColumn<int>("highFreq");
        QTest::addColumn<int>("attenuation");
        QTest::newRow("within the page's controls") << 4 << 480 << 5 << 19000 << 20000 << 100;
        QTest::newRow("taps 300") << 1 << 300 << 6 << 1000 << 2000 << 60;
        QTest::newRow("taps 1100, attenuation 0") << 2 << 1100 << 3 << 500 << 800 << 0;
        QTest::newRow("mode 6, window 9") << 6 << 256 << 9 << 20 << 20000 << 21;
        // 65535 and 255 are the largest values the 16-bit and 8-bit fields hold, so a signed or
        // narrower read on import would show.
        QTest::newRow("frequencies 0 and 65535") << 3 << 65535 << 0 << 0 << 65535 << 255;
    }
    void exportedRecordChecks()
    {
        QFETCH(int, mode);
        QFETCH(int, taps);
        QFETCH(int, window);
        QFETCH(int, lowFreq);
        QFETCH(int, highFreq);
        QFETCH(int, attenuation);
        {
            AllData::Guard guard;
            FirBlock &fir = AllData::channels[6].fir;
            fir.mode = quint8(mode);
            fir.taps = quint16(taps);
            fir.window = quint8(window);
            fir.lowFreq = lowFreq;
            fir.highFreq = highFreq;
            fir.attenuation = quint8(attenuation);
        }
        const QByteArray bytes = AllData::firParamsDump(6);
        QCOMPARE(FirParamsFile::check(bytes), FirParamsFile::Status::Ok);
        // The record comes from index 6 but goes to index 9: the argument picks the target, not
        // the channel bytes in the record.
        AllData::parseFirParams(bytes, 9);
        AllData::Guard guard;
        const FirBlock &imported = AllData::channels[9].fir;
        QCOMPARE(int(imported.mode), mode);
        QCOMPARE(int(imported.taps), taps);
        QCOMPARE(int(imported.window), window);
        QCOMPARE(imported.lowFreq, lowFreq);
        QCOMPARE(imported.highFreq, highFreq);
        QCOMPARE(int(imported.attenuation), attenuation);
        // The first eight bytes are skipped because they include the channel, which differs
        // between the two outputs; everything from the mode on must match.
        QCOMPARE(AllData::firParamsDump(9).mid(8), bytes.mid(8));
    }

    void payloadIsCountAndFloatBits()
    {
        // 1e-50 is too small for a float and becomes zero when the doubles are narrowed.
        const double values[] = {0.5, -2.0, 1e-50};
        QCOMPARE(FirImportStaging::payload(values, 3), QByteArray::fromHex("0003" "3f000000" "c0000000" "00000000"));
        // No values give an empty payload, not a count of zero.
        QVERIFY(FirImportStaging::payload(values, 0).isEmpty());
    }

    void stagingReplacesOneOutput()
    {
        std::vector<double> values(513);
        // Multiples of 1/1024 in this range are exact in both double and float, so the comparisons
        // need no tolerance.
        for (int i = 0; i < 513; ++i)
            values[size_t(i)] = i / 1024.0;
        // stage() counts outputs from 0 to 7, unlike the channel table, where they start at 4.
        QVERIFY(FirImportStaging::stage(7, values.data(), 513));
        QCOMPARE(AllData::firImportCount[7], 513);
        QCOMPARE(AllData::firImportCoefficients[7][512], 512 / 1024.0);
        QCOMPARE(AllData::firCoefBuffers[7].size(), 2 + 4 * 513);
        // 513 is 0201; its two bytes differ, so a swapped byte order would be caught.
        QCOMPARE(AllData::firCoefBuffers[7].left(2), QByteArray::fromHex("0201"));
        // Value 256 starts after the two count bytes and 256 floats; it is 256 / 1024.
        QCOMPARE(AllData::firCoefBuffers[7].mid(2 + 4 * 256, 4), QByteArray::fromHex("3e800000"));  // 0.25

        QVERIFY(!FirImportStaging::stage(8, values.data(), 300));
        QVERIFY(!FirImportStaging::stage(-1, values.data(), 300));
        // The vector holds only 513 values, so a count over the limit of 600 has to be refused
        // before any value is read.
        QVERIFY(!FirImportStaging::stage(0, values.data(), 601));
        QVERIFY(!FirImportStaging::stage(0, values.data(), 0));
        // The refused calls must leave the output they named as it was, both its count and its
        // send buffer.
        QCOMPARE(AllData::firImportCount[0], 0);
        QVERIFY(AllData::firCoefBuffers[0].isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFirFiles)
#include "tst_firfiles.moc"
