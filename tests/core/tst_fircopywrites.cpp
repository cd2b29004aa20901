/*
 * Checks which messages, once forwarded, make FirCoefficientWrites::afterForward() return
 * coefficient writes. Each data row passes a key through classifyKey() and pairs its kind with a
 * message; only a channel copy with CMD_BULK and value 0 yields writes. init() prepares two
 * outputs in mode 5, and the last test then changes the table to show that the tables are read at
 * the time of the call.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/fircopywrites.h"

#include <QtTest>

namespace {
MessageCtl message(int command, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.value = value;
    return msg;
}
}

class TestFirCopyWrites : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        CodecFixture::resetState();
        AllData::Guard guard;
        for (int i : {5, 9}) {
            AllData::channels[i].fir.mode = 5;
            AllData::channels[i].fir.coefCount = 2;
            AllData::channels[i].fir.coefficients[0] = float(i);
        }
        // An output in another mode, which must stay out of every expected list.
        AllData::channels[6].fir.mode = 4;
        AllData::channels[1].fir.mode = 5;  // an input: never written
    }

    // Only the copy's whole-state write is followed by coefficient writes.
    void onlyAfterTheCopy_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<MessageCtl>("msg");
        QTest::addColumn<QList<int>>("channels");
        QTest::newRow("copy") << "UI_COPY" << message(CMD_BULK, 0) << QList<int>{5, 9};
        // This row and the next each change one part of the matching message, so value and command
        // are both shown to matter; the UI_TEST row does the same for the key.
        QTest::newRow("copy, other value") << "UI_COPY" << message(CMD_BULK, CMD_FIR) << QList<int>{};
        QTest::newRow("copy, other command") << "UI_COPY" << message(CMD_LINK, 0) << QList<int>{};
        QTest::newRow("gain") << "UI_GAIN" << message(CMD_GAIN, -1) << QList<int>{};
        QTest::newRow("whole state from elsewhere") << "UI_TEST" << message(CMD_BULK, 0) << QList<int>{};
        QTest::newRow("link") << "UI_LINK" << message(CMD_LINK, -1) << QList<int>{};
    }

    void onlyAfterTheCopy()
    {
        QFETCH(QString, key);
        QFETCH(MessageCtl, msg);
        QFETCH(QList<int>, channels);
        const QVector<FirCoefficientWrite> writes = FirCoefficientWrites::afterForward(classifyKey(key), msg);
        QList<int> written;
        for (const FirCoefficientWrite &write : writes)
            written << write.channel;
        QCOMPARE(written, channels);
    }

    // The writes carry the tables as they are after the copy.
    void writesCarryTheCopiedTables()
    {
        {
            AllData::Guard guard;
            // The assignment takes over mode, count and coefficients together, so index 7 now
            // qualifies and falls between 5 and 9 in the result.
            AllData::channels[7] = AllData::channels[9];  // a copy onto output 4
        }
        const QVector<FirCoefficientWrite> writes
            = FirCoefficientWrites::afterForward(MessageKind::ChannelCopy, message(CMD_BULK, 0));
        QCOMPARE(writes.size(), 3);
        QCOMPARE(writes[1].channel, 7);
        QCOMPARE(writes[1].address, (TypeNumCH{1, 3}));
        // Count 2, then 9.0 as 41100000, the value init() gave index 9, and the second
        // coefficient, which was never set, as zero.
        QCOMPARE(writes[1].tail, QByteArray::fromHex("0002" "41100000" "00000000"));
    }
};

QTEST_APPLESS_MAIN(TestFirCopyWrites)
#include "tst_fircopywrites.moc"
