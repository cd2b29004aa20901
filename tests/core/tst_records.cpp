/*
 * Checks two contracts: the mapping between a flat channel index and a type/number pair, in both
 * directions, and the delivery of message records through queued signals between threads. The
 * mapping tests are table-driven, each _data slot feeding the slot of the same name. In the
 * threading tests Sender emits on the test thread while Receiver's slots run on a worker thread,
 * and the test reads the stored records only after that worker has stopped. Type registration has
 * to come before the threading tests, so it happens in initTestCase.
 */
#include "core/alldata.h"

#include <QCoreApplication>
#include <QThread>
#include <QtTest>

#include <atomic>

class Receiver : public QObject
{
    Q_OBJECT
public:
    MessageCtl message;
    SendType endpoint;
    SendPack pack;
    SendMesStr request;
    // Each slot stores its record before incrementing, so a count of 3 seen from the test thread
    // means that three records are already in place. It is atomic because the two threads access
    // it at the same time.
    std::atomic<int> received{0};

public slots:
    void onMessage(const QString &, MessageCtl msg) { message = msg; ++received; }
    void onPack(SendType type, SendPack p) { endpoint = type; pack = p; ++received; }
    void onRequest(SendMesStr r) { request = r; ++received; }
};

class Sender : public QObject
{
    Q_OBJECT
signals:
    void sigDataChange(QString, MessageCtl);
    void sigDisposeData(SendType, SendPack);
    void sigWriteTimeout(SendMesStr);
};

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the test functions. Queued connections need the argument types
    // known to the meta-type system, or the arguments cannot be stored in an event.
    void initTestCase() { registerMessageTypes(); }

    void addressTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("back");  // typeNumToChannel of {type, number}
        QTest::newRow("input A") << 0 << 0 << 0 << 0;
        QTest::newRow("input D") << 3 << 0 << 3 << 3;
        QTest::newRow("output 1") << 4 << 1 << 0 << 4;
        // Outputs follow the four inputs, so number 7 maps back to 4 + 7 = 11.
        QTest::newRow("output 8") << 11 << 1 << 7 << 11;
        QTest::newRow("generator") << 12 << 0xFD << 0 << 12;
        // An index without an address yields {0, 0}, the same pair as input A. The round trip
        // therefore loses it: 13 becomes {0, 0}, which maps back to 0.
        QTest::newRow("13 has no address") << 13 << 0 << 0 << 0;
        QTest::newRow("negative has no address") << -1 << 0 << 0 << 0;
        QTest::newRow("sink has no address") << 30 << 0 << 0 << 0;
    }
    void addressTable()
    {
        QFETCH(int, index);
        QFETCH(int, type);
        QFETCH(int, number);
        QFETCH(int, back);
        // 0xAA matches no expected value, so a call that left its outputs untouched would fail
        // even on the rows expecting zeros.
        quint8 t = 0xAA, n = 0xAA;
        channelToTypeNum(index, t, n);
        QCOMPARE(int(t), type);
        QCOMPARE(int(n), number);
        const TypeNumCH address = channelToTypeNum(index);
        QCOMPARE(int(address.type), type);
        QCOMPARE(int(address.number), number);
        QCOMPARE(typeNumToChannel(t, n), back);
        QCOMPARE(typeNumToChannel(address), back);
    }

    void typeDecidesIndex_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("index");
        QTest::newRow("output 1") << 1 << 0 << 4;
        QTest::newRow("generator ignores number") << 0xFD << 5 << 12;
        QTest::newRow("link dialog address is the sink") << 0xFF << 0 << 30;
        QTest::newRow("type 2 is the sink") << 2 << 3 << 30;
        QTest::newRow("input number unchecked") << 0 << 40 << 40;
        // The offset is added without a limit, 4 + 200 = 204, so callers must check the range
        // before using the result as an index.
        QTest::newRow("output number unchecked") << 1 << 200 << 204;
    }
    void typeDecidesIndex()
    {
        QFETCH(int, type);
        QFETCH(int, number);
        QFETCH(int, index);
        QCOMPARE(typeNumToChannel(quint8(type), quint8(number)), index);
        QCOMPARE(typeNumToChannel(TypeNumCH{quint8(type), quint8(number)}), index);
    }

    void defaultsAreInitialised()
    {
        const MessageCtl msg;
        QCOMPARE(msg.command, quint16(0));
        QCOMPARE(msg.value, -1);
        QCOMPARE(msg.channel, TypeNumCH{});
        QCOMPARE(msg.channel2, TypeNumCH{});
        QVERIFY(msg.channelList.isEmpty());
        QVERIFY(SendType().isEmpty());
        QVERIFY(SendPack().frame.isEmpty());
        QCOMPARE(SendMesStr().timeoutMs, 0);
    }

    void registeredUnderTheirNames()
    {
        for (const char *name : {"MessageCtl", "TypeNumCH", "SendType", "SendPack", "SendMesStr"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        // The name must resolve to the same id as the C++ type, not merely to some registered
        // type.
        QCOMPARE(QMetaType::type("MessageCtl"), qMetaTypeId<MessageCtl>());
    }

    // Records cross threads by queued copies: what arrives is what was sent,
    // and the sender's later changes do not reach the copy.
    void recordsCrossThreadsIntact()
    {
        QThread worker;
        Receiver receiver;
        receiver.moveToThread(&worker);
        worker.start();
        Sender sender;
        // Queued delivery copies the arguments during emit and runs the slot later in the worker's
        // event loop.
        connect(&sender, &Sender::sigDataChange, &receiver, &Receiver::onMessage, Qt::QueuedConnection);
        connect(&sender, &Sender::sigDisposeData, &receiver, &Receiver::onPack, Qt::QueuedConnection);
        connect(&sender, &Sender::sigWriteTimeout, &receiver, &Receiver::onRequest, Qt::QueuedConnection);

        MessageCtl msg;
        msg.command = 0xBEEF;
        msg.channel = {1, 7};
        msg.value = -123456;
        msg.channel2 = {0xFD, 0};
        msg.channelList = {{0, 1}, {1, 2}, {1, 3}};
        // Keeps the values as emitted, since msg is changed below before the comparisons.
        const MessageCtl sent = msg;
        SendType type{PortType::udp, QStringLiteral("127.0.0.1")};
        SendPack pack{QByteArray::fromHex("ad2156010002fafa"), QByteArray::fromHex("fd32e201")};
        SendMesStr request{PortType::serial, QStringLiteral("ttyS9"), pack.frame, pack.ackKey, 500};

        emit sender.sigDataChange(QStringLiteral("UI_GAIN"), msg);
        emit sender.sigDisposeData(type, pack);
        emit sender.sigWriteTimeout(request);
        // These edits may happen before the worker has handled the events. The received list must
        // still have three entries, not four, and writing frame[0] detaches pack's byte array from
        // the copies that share its data.
        msg.channelList.append({0, 0});
        pack.frame[0] = 0;

        QTRY_COMPARE(receiver.received.load(), 3);
        worker.quit();
        // Once the thread has finished, the receiver's plain fields can be read without a race and
        // the receiver can be destroyed from this thread.
        worker.wait();
        QCOMPARE(receiver.message.command, sent.command);
        QCOMPARE(receiver.message.channel, sent.channel);
        QCOMPARE(receiver.message.value, sent.value);
        QCOMPARE(receiver.message.channel2, sent.channel2);
        QCOMPARE(receiver.message.channelList, sent.channelList);
        QCOMPARE(receiver.endpoint, type);
        QCOMPARE(receiver.pack.frame, QByteArray::fromHex("ad2156010002fafa"));
        QCOMPARE(receiver.pack.ackKey, QByteArray::fromHex("fd32e201"));
        QCOMPARE(receiver.request.ip, QStringLiteral("ttyS9"));
        QCOMPARE(receiver.request.timeoutMs, 500);
    }

    void defaultMessageCrossesThreads()
    {
        QThread worker;
        Receiver receiver;
        receiver.moveToThread(&worker);
        worker.start();
        Sender sender;
        connect(&sender, &Sender::sigDataChange, &receiver, &Receiver::onMessage, Qt::QueuedConnection);
        // Starts with a non-empty list, so the final isEmpty check proves that the default message
        // replaced the old contents.
        receiver.message.channelList = {{1, 1}};
        emit sender.sigDataChange(QStringLiteral("RECV_DATA"), MessageCtl());
        QTRY_COMPARE(receiver.received.load(), 1);
        worker.quit();
        worker.wait();
        QCOMPARE(receiver.message.channel, TypeNumCH{});
        QCOMPARE(receiver.message.channel2, TypeNumCH{});
        QVERIFY(receiver.message.channelList.isEmpty());
    }
};

// Supplies a main with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT classes are defined in a source file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
