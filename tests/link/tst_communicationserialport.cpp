/*
 * Runs the serial transport against pseudo-terminals: the transport opens the slave end by name,
 * and the test reads and writes the master end. Bytes from the master come back through
 * sigReadyRead with the sender and the raw data, while bytes for the device go straight into the
 * QSerialPort that port() returns. Each test builds its own transport; the port list override is
 * shared state, cleared by the test that sets it.
 */
#include "link/communicationserialport.h"
#include "link/linktestsupport.h"
#include "link/serialportlist.h"

#include <QSignalSpy>
#include <QtTest>

// The serial transport on pseudo-terminals; the test plays the device on the
// master end.
class TestCommunicationSerialPort : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariant, so SendType has to be a known meta type
    // before the first spy is created.
    void initTestCase() { registerMessageTypes(); }

    void opensWithTheDeviceSettingsAndDeliversWhatArrives()
    {
        LinkTest::PtyPair pty;
        QVERIFY(pty.isOpen());
        CommunicationSerialPort transport(PortType::serial, nullptr);
        QVERIFY(transport.init(pty.slaveName, 115200));
        QSerialPort *port = transport.port();
        QVERIFY(port && port->isOpen());
        QCOMPARE(port->baudRate(), 115200);
        QCOMPARE(port->dataBits(), QSerialPort::Data8);
        QCOMPARE(port->parity(), QSerialPort::NoParity);
        QCOMPARE(port->stopBits(), QSerialPort::OneStop);
        QCOMPARE(port->flowControl(), QSerialPort::NoFlowControl);

        QSignalSpy read(&transport, &CommunicationSerialPort::sigReadyRead);
        pty.write(LinkTest::ack(9));
        QVERIFY(read.wait(2000));
        QCOMPARE(read.at(0).at(0).value<SendType>(), (SendType{PortType::serial, pty.slaveName}));
        QCOMPARE(read.at(0).at(1).toByteArray(), LinkTest::ack(9));

        // The worker writes straight to the port.
        port->write("\xAD\x21\x56");
        // QSerialPort buffers writes and no event loop runs at this point, so the bytes are pushed
        // out explicitly.
        QVERIFY(port->waitForBytesWritten(1000));
        QByteArray got;
        // The expression is evaluated again on each try and appends what has arrived since, so
        // three bytes coming as one and then two still add up.
        QTRY_VERIFY((got += pty.readAvailable()).size() >= 3);
        QCOMPARE(got, QByteArray("\xAD\x21\x56"));
    }

    void aFailedOpenKeepsThePortForTheNextName()
    {
        LinkTest::PtyPair pty;
        CommunicationSerialPort transport(PortType::serial, nullptr);
        QVERIFY(!transport.init(QStringLiteral("/dev/no-such-serial-port"), 115200));
        QSerialPort *first = transport.port();
        QVERIFY(first && !first->isOpen());
        QVERIFY(transport.init(pty.slaveName, 115200));
        // The same object is reused after a failure, so a pointer taken from port() stays valid
        // across the retry.
        QCOMPARE(transport.port(), first);
        QVERIFY(first->isOpen());
    }

    void initOnAnOpenPortMovesItToTheNewName()
    {
        LinkTest::PtyPair one, two;
        CommunicationSerialPort transport(PortType::serial, nullptr);
        QVERIFY(transport.init(one.slaveName, 115200));
        QSerialPort *port = transport.port();
        // There is no close() in between: init itself has to leave the first terminal and reopen
        // the same object.
        QVERIFY(transport.init(two.slaveName, 115200));
        QCOMPARE(transport.port(), port);
        QCOMPARE(transport.portName(), two.slaveName);
        QCOMPARE(port->baudRate(), 115200);

        QSignalSpy read(&transport, &CommunicationSerialPort::sigReadyRead);
        two.write("xyz");
        QVERIFY(read.wait(2000));
        QCOMPARE(read.at(0).at(0).value<SendType>().ip, two.slaveName);
    }

    // Pseudo-terminals are not listed by the system; tests put them in.
    void theSerialPortListCanBeSetByTests()
    {
        LinkTest::PtyPair pty;
        QVERIFY(!SerialPortList::availablePortNames().contains(pty.slaveName));
        // The list is replaced as a whole, in the given order, even with a name that does not
        // exist.
        SerialPortList::setOverride({pty.slaveName, QStringLiteral("/dev/no-such-port")});
        QCOMPARE(SerialPortList::availablePortNames(), (QStringList{pty.slaveName, QStringLiteral("/dev/no-such-port")}));
        CommunicationSerialPort transport(PortType::serial, nullptr);
        QVERIFY(transport.init(SerialPortList::availablePortNames().first(), 115200));
        SerialPortList::clearOverride();
        QVERIFY(!SerialPortList::availablePortNames().contains(pty.slaveName));
    }

    void errorCodesAreReportedAsDecimalText()
    {
        CommunicationSerialPort transport(PortType::serial, nullptr);
        QSignalSpy errors(&transport, &CommunicationSerialPort::sigCommunicationError);
        // The slot is called directly, without an open port. NoError is not filtered out, hence
        // two signals, with "0" and "9".
        transport.SerialError(QSerialPort::NoError);
        transport.SerialError(QSerialPort::ResourceError);
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("0"));
        QCOMPARE(errors.at(1).at(1).toString(), QString::number(int(QSerialPort::ResourceError)));
    }

    void closeDeletesThePortAndIsHarmlessWithoutOne()
    {
        CommunicationSerialPort never(PortType::serial, nullptr);
        never.close();
        QVERIFY(!never.port());

        LinkTest::PtyPair pty;
        CommunicationSerialPort transport(PortType::serial, nullptr);
        QVERIFY(transport.init(pty.slaveName, 115200));
        transport.close();
        // Unlike a failed open, close() leaves port() null, so a pointer taken earlier must not be
        // used again.
        QVERIFY(!transport.port());
        QVERIFY(transport.init(pty.slaveName, 115200));  // a new port
        QVERIFY(transport.port()->isOpen());
    }
};

QTEST_GUILESS_MAIN(TestCommunicationSerialPort)
#include "tst_communicationserialport.moc"
