#include "core/threadstop.h"
#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/krsenddatahandle.h"
#include "link/linktestsupport.h"
#include "link/sendqueue.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

using LinkTest::hostPack;

// The send stage through its real road: a queued sigDisposeData into its
// thread, the shared queue, and sigUpdateWrite to the worker. A silent
// device keeps the worker busy with a first frame, so that what the stage
// queues stays in the queue to be looked at.
class TestKRSendDatahandle : public QObject
{
    Q_OBJECT

    QUdpSocket silentDevice;
    int updates = 0;
    const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};

    static QList<SendMesStr> queued() { return CommunicationExecute::getInstance()->sendQueue().requests(); }

    void dispose(const SendType &type, const SendPack &pack) { LinkTest::queueRequest(type, pack); }

    bool waitForUpdates(int count)
    {
        QElapsedTimer clock;
        clock.start();
        while (updates < count && clock.elapsed() < 3000)
            QTest::qWait(5);
        return updates == count;
    }

    QByteArray nextDatagram()
    {
        if (!silentDevice.hasPendingDatagrams() && !silentDevice.waitForReadyRead(3000))
            return QByteArray();
        return silentDevice.receiveDatagram().data();
    }

    // Puts a frame in flight to the silent device; the worker then waits.
    void makeWorkerBusy()
    {
        dispose(device, hostPack(200, QByteArray::fromHex("FFF7")));
        QVERIFY(waitForUpdates(updates + 1));
        QCOMPARE(nextDatagram(), hostPack(200, QByteArray::fromHex("FFF7")).frame);
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        QVERIFY(silentDevice.bind(QHostAddress::LocalHost, 0));
        CommunicationSocket::setDevicePort(silentDevice.localPort());
        KRSendDatahandle *stage = KRSendDatahandle::getInstance();
        connect(stage, &KRSendDatahandle::sigUpdateWrite, this, [this] { ++updates; });
    }

    void cleanup()
    {
        // The close sends what the test left queued: it is read away here.
        QMetaObject::invokeMethod(CommunicationExecute::getInstance(), "Close", Qt::BlockingQueuedConnection);
        QTest::qWait(20);
        while (silentDevice.hasPendingDatagrams())
            silentDevice.receiveDatagram();
    }

    // A fader drag: the newer value takes the waiting one's place, even with
    // a request for another device behind it.
    void aNewerRequestReplacesTheWaitingOneInPlace()
    {
        makeWorkerBusy();
        const SendType otherDevice{PortType::udp, QStringLiteral("127.0.0.2")};
        const SendPack gainA = hostPack(1, QByteArray::fromHex("01000010"));
        const SendPack elsewhere = hostPack(2, QByteArray::fromHex("01000110"));
        const SendPack gainA2 = hostPack(3, QByteArray::fromHex("01000020"));
        const SendPack gainA3 = hostPack(4, QByteArray::fromHex("01000030"));
        const int before = updates;
        dispose(device, gainA);
        dispose(otherDevice, elsewhere);
        dispose(device, gainA2);
        dispose(device, gainA3);
        QVERIFY(waitForUpdates(before + 4));  // a merge signals too
        const QList<SendMesStr> queue = queued();
        QCOMPARE(queue.size(), 2);
        QCOMPARE(queue.at(0).frame, gainA3.frame);
        QCOMPARE(queue.at(0).ackKey, gainA3.ackKey);
        QCOMPARE(queue.at(0).portType, device.portType);
        QCOMPARE(queue.at(0).ip, device.ip);
        QCOMPARE(queue.at(0).timeoutMs, 500);
        QCOMPARE(queue.at(1).frame, elsewhere.frame);
    }

    // Behind the waiting request lies another for the same device: the newer
    // one goes to the back, so it can never be overtaken by what was queued
    // before it (a block write that carries the older value, say).
    void aNewerRequestNeverOvertakesALaterOneForTheSameDevice()
    {
        makeWorkerBusy();
        const SendPack gainA = hostPack(1, QByteArray::fromHex("01000010"));
        const SendPack gainB = hostPack(2, QByteArray::fromHex("01000110"));
        const SendPack gainA2 = hostPack(3, QByteArray::fromHex("01000020"));
        const int before = updates;
        dispose(device, gainA);
        dispose(device, gainB);
        dispose(device, gainA2);
        QVERIFY(waitForUpdates(before + 3));
        const QList<SendMesStr> queue = queued();
        QCOMPARE(queue.size(), 2);
        QCOMPARE(queue.at(0).frame, gainB.frame);  // another channel is never dropped
        QCOMPARE(queue.at(1).frame, gainA2.frame);
    }

    void requestsThatNeverMergeStayInArrivalOrder()
    {
        makeWorkerBusy();
        const QList<QByteArray> payloads{QByteArray::fromHex("FFD40100"), QByteArray::fromHex("FFD40101"),
                                         QByteArray::fromHex("FFD40100"),
                                         QByteArray::fromHex("F2D401000001AABBCCDD"),
                                         QByteArray::fromHex("F2D401000001AABBCCDD")};
        const int before = updates;
        for (int i = 0; i < payloads.size(); ++i)
            dispose(device, hostPack(quint8(10 + i), payloads.at(i)));
        QVERIFY(waitForUpdates(before + payloads.size()));
        const QList<SendMesStr> queue = queued();
        QCOMPARE(queue.size(), payloads.size());
        for (int i = 0; i < payloads.size(); ++i)
            QCOMPARE(queue.at(i).frame, hostPack(quint8(10 + i), payloads.at(i)).frame);
    }

    void shortFramesAndRequestsWithoutPortTypeAreDropped()
    {
        const int before = updates;
        dispose(device, SendPack{QByteArray::fromHex("AD2156010001"), QByteArray::fromHex("FD32E201")});
        dispose(SendType{QString(), QStringLiteral("127.0.0.1")}, hostPack(5, QByteArray::fromHex("01000010")));
        const SendPack empty = hostPack(6, QByteArray());  // 7 bytes: queued
        dispose(device, empty);
        QVERIFY(waitForUpdates(before + 1));
        QCOMPARE(nextDatagram(), empty.frame);
        // Every request has passed the send stage, and what it signalled has
        // arrived here.
        syncWithThreadOf(KRSendDatahandle::getInstance());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(updates, before + 1);
    }

    void replyTimeoutsTravelWithTheRequest()
    {
        makeWorkerBusy();
        const int before = updates;
        dispose(device, hostPack(20, QByteArray::fromHex("FFF200")));
        dispose(device, hostPack(21, QByteArray::fromHex("F30201")));
        dispose(device, hostPack(22, QByteArray::fromHex("FFF8")));
        QVERIFY(waitForUpdates(before + 3));
        const QList<SendMesStr> queue = queued();
        QCOMPARE(queue.size(), 3);
        QCOMPARE(queue.at(0).timeoutMs, 2500);
        QCOMPARE(queue.at(1).timeoutMs, 1000);
        QCOMPARE(queue.at(2).timeoutMs, 100);
    }
};

QTEST_GUILESS_MAIN(TestKRSendDatahandle)
#include "tst_krsenddatahandle.moc"
