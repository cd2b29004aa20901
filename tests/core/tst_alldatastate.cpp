/*
 * Checks the process-wide AllData state from a single thread: its starting values, the fallback
 * channel record, the output count taken from the model code, the connection, the frame counter
 * and the lock. Every test works on the same static data, and Qt Test runs the slots in
 * declaration order, so startsZeroed sees the state before any other slot has written to it. The
 * later slots put back what they change as their last step. A failed compare returns early and
 * skips that step, so one failure can leave changed values for the slots after it.
 */
#include "core/alldata.h"

#include <QtTest>

class TestAllDataState : public QObject
{
    Q_OBJECT

private slots:
    void startsZeroed()
    {
        for (int i = 0; i < ChannelIndex::tableSize; ++i) {
            const ChannelRecord &r = AllData::channels[i];
            QCOMPARE(r.gain, quint8(0));
            QCOMPARE(r.linkGroup, quint8(0));
            QCOMPARE(r.peq.bandCount, 0);
            QCOMPARE(r.fir.coefCount, quint16(0));
            QVERIFY(r.name.isEmpty());
        }
        for (const QList<TypeNumCH> &group : AllData::linkGroups)
            QVERIFY(group.isEmpty());
        QCOMPARE(AllData::modelCode, QByteArray("T715"));
        QCOMPARE(AllData::modelOutputCount(), 0);
        QVERIFY(AllData::connection.isEmpty());
        QVERIFY(!AllData::deviceIp.isEmpty());
        QCOMPARE(AllData::frameSequence.load(), quint8(0));
    }

    void unlistedTypeReachesSinkRecord()
    {
        // Type 0xFF must map to the sink index, so the write lands in a real record of the table.
        AllData::channels[typeNumToChannel(0xFF, 0)].gain = 77;
        QCOMPARE(AllData::channels[ChannelIndex::sink].gain, quint8(77));
        AllData::channels[ChannelIndex::sink].gain = 0;
    }

    void modelOutputsOnlyFromTwoBytes_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("outputs");
        // Only a two-byte code yields a count, its second byte: a408 gives 8, while this four-byte
        // text gives 0.
        QTest::newRow("placeholder") << QByteArray("T715") << 0;
        QTest::newRow("eight") << QByteArray::fromHex("a408") << 8;
        QTest::newRow("four") << QByteArray::fromHex("a404") << 4;
        QTest::newRow("one byte") << QByteArray::fromHex("a4") << 0;
    }
    void modelOutputsOnlyFromTwoBytes()
    {
        QFETCH(QByteArray, code);
        QFETCH(int, outputs);
        AllData::setModelCode(code);
        QCOMPARE(AllData::modelCodeCopy(), code);
        QCOMPARE(AllData::modelOutputCount(), outputs);
        AllData::setModelCode(AllData::initialModelCode);
    }

    void connectionSetAndCleared()
    {
        const SendType udp{PortType::udp, QStringLiteral("127.0.0.1")};
        AllData::setConnection(udp);
        QCOMPARE(AllData::connectionCopy(), udp);
        AllData::clearConnection();
        QVERIFY(AllData::connectionCopy().isEmpty());
        QVERIFY(AllData::connectionCopy().ip.isEmpty());
    }

    void sequenceRunsOneTo201()
    {
        AllData::frameSequence = 0;
        QCOMPARE(AllData::nextFrameSequence(), quint8(1));
        AllData::frameSequence = 199;
        QCOMPARE(AllData::nextFrameSequence(), quint8(200));
        // 200 still steps to 201; only then does the next call wrap to 1, never 0.
        QCOMPARE(AllData::nextFrameSequence(), quint8(201));
        QCOMPARE(AllData::nextFrameSequence(), quint8(1));
        AllData::frameSequence = 250; // anything above 200 restarts the cycle
        QCOMPARE(AllData::nextFrameSequence(), quint8(1));
        AllData::frameSequence = 0;
    }

    void guardIsReentrant()
    {
        AllData::Guard outer;
        // A second guard on the same thread needs a recursive lock; a plain mutex could hang here.
        AllData::Guard inner;
        AllData::setModelCode(QByteArray::fromHex("a406"));
        QCOMPARE(AllData::modelOutputCount(), 6);
        AllData::setModelCode(AllData::initialModelCode);
    }
};

QTEST_GUILESS_MAIN(TestAllDataState)
#include "tst_alldatastate.moc"
