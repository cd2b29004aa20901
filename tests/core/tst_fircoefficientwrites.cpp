/*
 * Checks which FIR coefficient tables are queued for the device and the exact bytes each write
 * carries. The tests fill AllData::channels under a guard, then ask FirCoefficientWrites for the
 * pending writes, for one output's tail or for the full payload. Outputs sit at table indexes 4 to
 * 11, so index 6 is the third output and gets the address {1, 2}. init() resets the shared state
 * before each test function and data row.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/fircoefficientwrites.h"

#include <QtTest>

using namespace CodecFixture;

class TestFirCoefficientWrites : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    void onePerOutputInMode5InChannelOrder()
    {
        {
            AllData::Guard guard;
            // Index 0 is an input, and 12 and 30 lie behind the outputs, so mode 5 there must not
            // produce a write.
            for (int i : {0, 6, 12, 11, 30})
                AllData::channels[i].fir.mode = 5;  // only outputs 3 and 8 count
            FirBlock &fir = AllData::channels[6].fir;
            fir.coefCount = 3;
            fir.coefficients[0] = 1.0f;
            fir.coefficients[1] = -2.0f;
            fir.coefficients[2] = 0.5f;
            fir.coefficients[3] = 7.0f;  // beyond the count
            // A count without mode 5 is not enough: this output has five coefficients and still
            // gets no write.
            AllData::channels[7].fir.mode = 4;
            AllData::channels[7].fir.coefCount = 5;
        }
        const QVector<FirCoefficientWrite> writes = FirCoefficientWrites::pending();
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes[0].channel, 6);
        QCOMPARE(writes[0].address, (TypeNumCH{1, 2}));
        // The tail is a 16-bit count, then each value as float bits, both with the high byte
        // first: 3 is 0003, 1.0 is 3f800000, -2.0 is c0000000.
        QCOMPARE(writes[0].tail, QByteArray::fromHex("0003" "3f800000" "c0000000" "3f000000"));
        // Output 8, in mode 5 without a table, gets no empty write: the
        // device keeps the table it holds.
    }

    void onlyOutputsOfTheModel_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("no model yet") << QByteArray(AllData::initialModelCode) << QList<int>{6, 9, 11};
        QTest::newRow("8 outputs") << QByteArray::fromHex("a408") << QList<int>{6, 9, 11};
        // The code's second byte sets how many outputs count: with six they end at index 9, so 9
        // is written and 11 is not.
        QTest::newRow("6 outputs") << QByteArray::fromHex("a406") << QList<int>{6, 9};
        QTest::newRow("4 outputs") << QByteArray::fromHex("a404") << QList<int>{6};
    }
    // An output the model lacks gets no write; its table stays.
    void onlyOutputsOfTheModel()
    {
        QFETCH(QByteArray, model);
        QFETCH(QList<int>, written);
        {
            AllData::Guard guard;
            for (int i : {6, 9, 11}) {
                AllData::channels[i].fir.mode = 5;
                AllData::channels[i].fir.coefCount = 1;
                AllData::channels[i].fir.coefficients[0] = float(i);
            }
        }
        AllData::setModelCode(model);
        const QVector<FirCoefficientWrite> writes = FirCoefficientWrites::pending();
        // A failing QCOMPARE returns from the function at once, so the model is put back before
        // the first comparison.
        AllData::setModelCode(AllData::initialModelCode);
        QList<int> channels;
        for (const FirCoefficientWrite &write : writes)
            channels << write.channel;
        QCOMPARE(channels, written);
        AllData::Guard guard;
        QCOMPARE(AllData::channels[11].fir.coefCount, quint16(1));
        QCOMPARE(AllData::channels[11].fir.coefficients[0], 11.0f);
    }

    void atMost600Values()
    {
        {
            AllData::Guard guard;
            FirBlock &fir = AllData::channels[4].fir;
            fir.mode = 5;
            fir.coefCount = 65535;
            // Negative zero has the bits 80000000, so a value left out or stripped of its sign
            // would show as different bytes.
            for (int k = 0; k < ModelLimits::coefficientsPerOutput; ++k)
                fir.coefficients[k] = -0.0f;
        }
        const QByteArray tail = FirCoefficientWrites::tailOf(4);
        // The stored count of 65535 is cut to 600, which is 0258 in the tail.
        QCOMPARE(tail.size(), 2 + 4 * 600);
        QCOMPARE(tail.left(6), QByteArray::fromHex("0258" "80000000"));
        QCOMPARE(tail.right(4), QByteArray::fromHex("80000000"));
        QVERIFY(FirCoefficientWrites::tailOf(-1).isEmpty());
        QVERIFY(FirCoefficientWrites::tailOf(ChannelIndex::tableSize).isEmpty());
    }

    void payloadCarriesTheTail()
    {
        FirCoefficientWrite write;
        write.channel = 9;
        write.address = {1, 5};
        write.tail = QByteArray::fromHex("0001" "f0f1f2f3");
        // payloadOf() also leaves the tail in this shared buffer; the old content shows that it is
        // replaced, not appended to.
        AllData::firSendBuffer = "stale";
        QCOMPARE(FirCoefficientWrites::payloadOf(write).toHex(),
                 QByteArray::fromHex("f2d40105" "0001" "f0f1f2f3").toHex());
        AllData::Guard guard;
        QCOMPARE(AllData::firSendBuffer, write.tail);
    }
};

QTEST_APPLESS_MAIN(TestFirCoefficientWrites)
#include "tst_fircoefficientwrites.moc"
