/*
 * Exchanges real UDP datagrams over loopback between one transport and two fake devices that share
 * a port number but differ in address. The devices are bound once and live through all tests,
 * while the transport is rebuilt for each. A test that expects answers first writes to the device:
 * this makes the transport listen to that address, and the device learns from the datagram which
 * port to answer. Answers then wait in the transport's socket until the event loop runs and
 * sigReadyRead reports them.
 */
#include "link/communicationsocket.h"
#include "link/linktestsupport.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

// A stand-in device: a UDP socket on a loopback address at the device port.
class FakeDevice
{
public:
    bool bind(const QString &address, quint16 port)
    {
        return socket.bind(QHostAddress(address), port);
    }
    // Collects datagrams until count is reached or five seconds have passed, so callers must check
    // the size: a timeout returns fewer, and draining the queue can return more. It blocks on this
    // socket without running the event loop, so the transport handles nothing meanwhile.
    QList<QByteArray> datagrams(int count)
    {
        QList<QByteArray> got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < count && clock.elapsed() < 5000) {
            if (!socket.hasPendingDatagrams() && !socket.waitForReadyRead(100))
                continue;
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                // The latest sender's port becomes the target of sendToHost().
                hostPort = quint16(d.senderPort());
                got << d.data();
            }
        }
        return got;
    }
    void sendToHost(const QByteArray &bytes)
    {
        socket.writeDatagram(bytes, QHostAddress::LocalHost, hostPort);
    }

    QUdpSocket socket;
    quint16 hostPort = 0;
};

class TestCommunicationSocket : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommunicationSocket> transport;
    FakeDevice deviceA;  // 127.0.0.1
    FakeDevice deviceB;  // 127.0.0.2, same port
    quint16 port = 0;

    // Waits until no datagram is in flight, then lets the transport read
    // everything pending in one go.
    void readInOneGo()
    {
        // Sleeping does not run the event loop, so the datagrams pile up in the transport's
        // socket; processEvents() then delivers them together.
        QThread::msleep(50);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        registerMessageTypes();
        // Port 0 lets the system pick a free port. It is read back for the second device, because
        // the device port is one static setting for all addresses.
        QVERIFY(deviceA.bind(QStringLiteral("127.0.0.1"), 0));
        port = deviceA.socket.localPort();
        QVERIFY(deviceB.bind(QStringLiteral("127.0.0.2"), port));
        CommunicationSocket::setDevicePort(port);
    }

    void init()
    {
        // Runs before each test. The new socket may get another port, so a hostPort left from an
        // earlier test cannot be relied on.
        transport = std::make_unique<CommunicationSocket>(PortType::udp, nullptr);
        QVERIFY(transport->init());
    }

    void cleanup() { transport.reset(); }

    void longFramesGoOutInDatagramsOfAtMost1000Bytes()
    {
        QByteArray data(2500, '\0');
        // The pattern repeats only every 256 bytes, so the pieces differ: they start with the
        // values 0, 88 (7000 mod 256) and 176 (14000 mod 256). A swapped or shifted piece would
        // not compare equal.
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * 7);
        transport->write(SendType{PortType::udp, QStringLiteral("127.0.0.1")}, data);
        const QList<QByteArray> got = deviceA.datagrams(3);
        QCOMPARE(got.size(), 3);
        QCOMPARE(got.at(0), data.mid(0, 1000));
        QCOMPARE(got.at(1), data.mid(1000, 1000));
        QCOMPARE(got.at(2), data.mid(2000));

        // Exactly 1000 bytes is the limit and must still go out as one datagram.
        transport->write(SendType{PortType::udp, QStringLiteral("127.0.0.1")}, data.left(1000));
        QCOMPARE(deviceA.datagrams(1), QList<QByteArray>{data.left(1000)});
    }

    // Mend: each datagram is passed on by itself, as it came; the frame
    // cutter keeps their boundaries where they decide a cut.
    void eachDatagramIsPassedOnByItself()
    {
        transport->write(SendType{PortType::udp, QStringLiteral("127.0.0.1")}, "hello");
        QCOMPARE(deviceA.datagrams(1).size(), 1);
        QSignalSpy read(transport.get(), &CommunicationSocket::sigReadyRead);
        deviceA.sendToHost("one");
        deviceA.sendToHost("two");
        deviceA.sendToHost("three");
        readInOneGo();
        // Three signals are expected, not one with "onetwothree", although all three datagrams
        // were pending at once.
        QCOMPARE(read.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read.at(i).at(0).value<SendType>(), (SendType{PortType::udp, QStringLiteral("127.0.0.1")}));
        QCOMPARE(read.at(0).at(1).toByteArray(), QByteArray("one"));
        QCOMPARE(read.at(1).at(1).toByteArray(), QByteArray("two"));
        QCOMPARE(read.at(2).at(1).toByteArray(), QByteArray("three"));
    }

    // Mends: the sender's address is the plain IPv4 text, and datagrams of
    // different senders read in one go are delivered under their own address.
    void datagramsOfTwoSendersAreDeliveredPerSender()
    {
        // Both addresses must be written to, or the answers of the other device would be dropped.
        transport->write(SendType{PortType::udp, QStringLiteral("127.0.0.1")}, "to A");
        transport->write(SendType{PortType::udp, QStringLiteral("127.0.0.2")}, "to B");
        QCOMPARE(deviceA.datagrams(1).size(), 1);
        QCOMPARE(deviceB.datagrams(1).size(), 1);
        QSignalSpy read(transport.get(), &CommunicationSocket::sigReadyRead);
        deviceA.sendToHost("A1");
        // The short pauses keep the arrival order A1, B1, A2 across two independent sockets.
        QThread::msleep(5);
        deviceB.sendToHost("B1");
        QThread::msleep(5);
        deviceA.sendToHost("A2");
        readInOneGo();
        QCOMPARE(read.size(), 3);
        const QStringList senders{read.at(0).at(0).value<SendType>().ip, read.at(1).at(0).value<SendType>().ip,
                                  read.at(2).at(0).value<SendType>().ip};
        // Device A appears twice, around B: signals follow arrival and are not grouped by sender.
        QCOMPARE(senders, (QStringList{"127.0.0.1", "127.0.0.2", "127.0.0.1"}));
        QCOMPARE(read.at(0).at(1).toByteArray(), QByteArray("A1"));
        QCOMPARE(read.at(1).at(1).toByteArray(), QByteArray("B1"));
        QCOMPARE(read.at(2).at(1).toByteArray(), QByteArray("A2"));
    }

    // Mend: only addresses this transport has sent to are heard.
    void datagramsFromAnAddressNeverSentToAreDropped()
    {
        transport->write(SendType{PortType::udp, QStringLiteral("127.0.0.1")}, "hello");
        QCOMPARE(deviceA.datagrams(1).size(), 1);
        QSignalSpy read(transport.get(), &CommunicationSocket::sigReadyRead);
        // Device B received nothing here, so it borrows the current port from A; its datagram then
        // reaches the right socket and is dropped for its address alone.
        deviceB.hostPort = deviceA.hostPort;
        deviceB.sendToHost(LinkTest::ack(1));  // 127.0.0.2: never written to
        readInOneGo();
        QCOMPARE(read.size(), 0);
        // An answer from A still gets through, which shows that the silence before was filtering
        // and not a deaf socket.
        deviceA.sendToHost(LinkTest::ack(2));
        QVERIFY(read.wait(2000));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0).at(1).toByteArray(), LinkTest::ack(2));
    }

    void anEmptyAddressIsReportedAndNothingIsSent()
    {
        CommunicationSocket fresh(PortType::udp, nullptr);  // no socket yet
        QSignalSpy errors(&fresh, &CommunicationSocket::sigCommunicationError);
        // The address is checked even without a socket, and the error carries the SendType that
        // was passed in.
        fresh.write(SendType{PortType::udp, QString()}, "frame");
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0).at(0).value<SendType>().portType, PortType::udp);
        QCOMPARE(errors.at(0).at(1).toString(),
                 QStringLiteral("UDPSocket_Communication_Error:target_ip_Addr_is_null!"));
    }

    void socketStatesAreReportedAsText()
    {
        QSignalSpy states(transport.get(), &CommunicationSocket::sigUDPScoketState);
        transport->onUdpStateChanged(QAbstractSocket::BoundState);
        // 7 lies outside the SocketState values, which end at 6, and produces no signal, so only
        // the bound state is counted.
        transport->onUdpStateChanged(QAbstractSocket::SocketState(7));
        QCOMPARE(states.size(), 1);
        QCOMPARE(states.at(0).at(0).toString(), QStringLiteral("The socket is bound to an address and port"));
    }

    // Closing drops the socket: nothing is heard or sent until init makes a
    // new one; closing again, or before any init, reports nothing.
    void closeStopsTheTransportUntilTheNextInit()
    {
        const SendType toA{PortType::udp, QStringLiteral("127.0.0.1")};
        transport->write(toA, "hello");
        QCOMPARE(deviceA.datagrams(1).size(), 1);
        QSignalSpy read(transport.get(), &CommunicationSocket::sigReadyRead);
        QSignalSpy errors(transport.get(), &CommunicationSocket::sigCommunicationError);
        transport->close();
        transport->close();
        deviceA.sendToHost("late");  // to the closed socket's port
        readInOneGo();
        // With a valid address but no socket, the write is dropped silently, unlike the error for
        // an empty address.
        transport->write(toA, "not sent");
        QVERIFY(!deviceA.socket.waitForReadyRead(200));
        QCOMPARE(read.size(), 0);
        QCOMPARE(errors.size(), 0);

        QVERIFY(transport->init());
        // Writing again lets device A learn the new socket's port before it answers. The spies
        // watch the transport, not its socket, so they keep working across close() and init().
        transport->write(toA, "again");
        QCOMPARE(deviceA.datagrams(1), QList<QByteArray>{"again"});
        deviceA.sendToHost("answer");
        QVERIFY(read.wait(2000));
        QCOMPARE(read.at(0).at(1).toByteArray(), QByteArray("answer"));

        CommunicationSocket fresh(PortType::udp, nullptr);
        QSignalSpy freshErrors(&fresh, &CommunicationSocket::sigCommunicationError);
        QSignalSpy freshStates(&fresh, &CommunicationSocket::sigUDPScoketState);
        fresh.close();
        // Neither count can be negative, so a sum of 0 means that both spies stayed empty.
        QCOMPARE(freshErrors.size() + freshStates.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCommunicationSocket)
#include "tst_communicationsocket.moc"
