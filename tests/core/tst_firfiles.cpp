// FIR files below the page: the parameter-record check and the import
// staging.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/firimportstaging.h"
#include "core/firparamsfile.h"

#include <QtTest>

#include <cstring>

Q_DECLARE_METATYPE(FirParamsFile::Status)

namespace {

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
        QTest::newRow("20 bytes") << record() + "xyz" << FirParamsFile::Status::Ok;
        QTest::newRow("other output's channel bytes") << QByteArray(record()).replace(6, 2, "\x07\x07")
                                                      << FirParamsFile::Status::Ok;
        QTest::newRow("mode 5, window 0") << record(5, 0) << FirParamsFile::Status::Ok;
        QTest::newRow("16 bytes") << record().left(16) << FirParamsFile::Status::TooShort;
        QTest::newRow("empty") << QByteArray() << FirParamsFile::Status::TooShort;
        QTest::newRow("project file") << QByteArray(record()).replace(4, 1, "\x01") << FirParamsFile::Status::WrongHeader;
        QTest::newRow("no dump start") << QByteArray(record()).replace(0, 1, QByteArray(1, '\0')) << FirParamsFile::Status::WrongHeader;
        QTest::newRow("an input's record") << QByteArray(record()).replace(5, 1, QByteArray(1, '\0'))
                                           << FirParamsFile::Status::WrongHeader;
        QTest::newRow("mode 6") << record(6) << FirParamsFile::Status::BadMode;
        QTest::newRow("mode 255") << record(255) << FirParamsFile::Status::BadMode;
        QTest::newRow("window 7") << record(1, 7) << FirParamsFile::Status::BadWindow;
        // Every field within what the page's controls offer.
        auto with = [](int offset, const char *hex) {
            return QByteArray(record()).replace(offset, int(strlen(hex)) / 2, QByteArray::fromHex(hex));
        };
        QTest::newRow("taps 256") << with(9, "0100") << FirParamsFile::Status::Ok;
        QTest::newRow("taps 512") << with(9, "0200") << FirParamsFile::Status::Ok;
        QTest::newRow("taps 1000") << with(9, "03e8") << FirParamsFile::Status::BadTaps;
        QTest::newRow("taps 224") << with(9, "00e0") << FirParamsFile::Status::BadTaps;
        QTest::newRow("taps 544") << with(9, "0220") << FirParamsFile::Status::BadTaps;
        QTest::newRow("taps 300") << with(9, "012c") << FirParamsFile::Status::BadTaps;
        QTest::newRow("taps 0") << with(9, "0000") << FirParamsFile::Status::BadTaps;
        QTest::newRow("low 20, high 20000") << with(12, "00144e20") << FirParamsFile::Status::Ok;
        QTest::newRow("low 0") << with(12, "0000") << FirParamsFile::Status::BadFrequency;
        QTest::newRow("low 19") << with(12, "0013") << FirParamsFile::Status::BadFrequency;
        QTest::newRow("high 20001") << with(14, "4e21") << FirParamsFile::Status::BadFrequency;
        QTest::newRow("high 65535") << with(14, "ffff") << FirParamsFile::Status::BadFrequency;
        QTest::newRow("attenuation 21") << with(16, "15") << FirParamsFile::Status::Ok;
        QTest::newRow("attenuation 100") << with(16, "64") << FirParamsFile::Status::Ok;
        QTest::newRow("attenuation 0") << with(16, "00") << FirParamsFile::Status::BadAttenuation;
        QTest::newRow("attenuation 20") << with(16, "14") << FirParamsFile::Status::BadAttenuation;
        QTest::newRow("attenuation 101") << with(16, "65") << FirParamsFile::Status::BadAttenuation;
    }
    void paramsCheck()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(FirParamsFile::Status, status);
        QCOMPARE(FirParamsFile::check(bytes), status);
    }

    // What export writes, import accepts and reads back.
    void exportedRecordChecks()
    {
        {
            AllData::Guard guard;
            FirBlock &fir = AllData::channels[6].fir;
            fir.mode = 4;
            fir.taps = 480;
            fir.window = 5;
            fir.lowFreq = 19000;
            fir.highFreq = 20000;
            fir.attenuation = 100;
        }
        const QByteArray bytes = AllData::firParamsDump(6);
        QCOMPARE(FirParamsFile::check(bytes), FirParamsFile::Status::Ok);
        AllData::parseFirParams(bytes, 9);
        QCOMPARE(AllData::channels[9].fir.taps, quint16(480));
        QCOMPARE(AllData::channels[9].fir.highFreq, 20000);
    }

    void payloadIsCountAndFloatBits()
    {
        const double values[] = {0.5, -2.0, 1e-50};
        QCOMPARE(FirImportStaging::payload(values, 3), QByteArray::fromHex("0003" "3f000000" "c0000000" "00000000"));
        QVERIFY(FirImportStaging::payload(values, 0).isEmpty());
    }

    void stagingReplacesOneOutput()
    {
        std::vector<double> values(513);
        for (int i = 0; i < 513; ++i)
            values[size_t(i)] = i / 1024.0;
        QVERIFY(FirImportStaging::stage(7, values.data(), 513));
        QCOMPARE(AllData::firImportCount[7], 513);
        QCOMPARE(AllData::firImportCoefficients[7][512], 512 / 1024.0);
        QCOMPARE(AllData::firCoefBuffers[7].size(), 2 + 4 * 513);
        QCOMPARE(AllData::firCoefBuffers[7].left(2), QByteArray::fromHex("0201"));
        QCOMPARE(AllData::firCoefBuffers[7].mid(2 + 4 * 256, 4), QByteArray::fromHex("3e800000"));  // 0.25

        QVERIFY(!FirImportStaging::stage(8, values.data(), 300));
        QVERIFY(!FirImportStaging::stage(-1, values.data(), 300));
        QVERIFY(!FirImportStaging::stage(0, values.data(), 601));
        QVERIFY(!FirImportStaging::stage(0, values.data(), 0));
        QCOMPARE(AllData::firImportCount[0], 0);
        QVERIFY(AllData::firCoefBuffers[0].isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestFirFiles)
#include "tst_firfiles.moc"
