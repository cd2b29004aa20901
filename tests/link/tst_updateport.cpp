/*
 * Checks which port name UpdatePort::choose picks from a list of serial ports, and how an override
 * replaces the list that SerialPortList hands out. The table rows pass a port list and an earlier
 * name through choose(), which needs no hardware because port() builds the entries. The override
 * test sets and reads state held behind static functions, so it has to clear that state itself.
 */
#include "link/updateport.h"

#include <QtTest>

namespace {
// Leaving out both ids describes a port without USB ids, since hasUsbIds is set as soon as either
// one is non-zero.
SerialPortEntry port(const char *name, const char *description, quint16 vendor = 0,
                     quint16 product = 0)
{
    SerialPortEntry entry;
    entry.portName = QString::fromLatin1(name);
    entry.description = QString::fromLatin1(description);
    entry.hasUsbIds = vendor != 0 || product != 0;
    entry.vendorId = vendor;
    entry.productId = product;
    return entry;
}
}

// QTest keeps table cells as QVariant, so addColumn and QFETCH need the list declared as a
// metatype.
Q_DECLARE_METATYPE(QList<SerialPortEntry>)

class TestUpdatePort : public QObject
{
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<QList<SerialPortEntry>>("ports");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("no ports keeps the empty name") << QList<SerialPortEntry>{} << "" << "";
        // The modem has USB ids, but neither they nor its description match, so the earlier name
        // comes back.
        QTest::newRow("no adapter keeps the earlier name")
            << QList<SerialPortEntry>{port("ttyS0", "16550A"), port("ttyACM0", "Modem", 0x2341, 1)}
            << "ttyUSB3" << "ttyUSB3";
        QTest::newRow("Windows description")
            << QList<SerialPortEntry>{port("COM1", "Communications Port"),
                                      port("COM4", "USB-SERIAL CH340")}
            << "" << "COM4";
        QTest::newRow("the last adapter wins")
            << QList<SerialPortEntry>{port("COM3", "USB-SERIAL CH340"), port("COM1", "Port"),
                                      port("COM5", "USB-SERIAL CH340")}
            << "" << "COM5";
        QTest::newRow("description is case-sensitive")
            << QList<SerialPortEntry>{port("COM3", "usb-serial ch340")} << "" << "";
#ifndef Q_OS_WIN
        QTest::newRow("Linux: USB ids, product string as description")
            << QList<SerialPortEntry>{port("ttyS0", ""),
                                      port("ttyUSB0", "USB Serial", 0x1A86, 0x7523)}
            << "" << "ttyUSB0";
        // The vendor alone is not enough: 0x1A86 with product 0x5523 is passed over and "old"
        // stays.
        QTest::newRow("Linux: another product of the same maker")
            << QList<SerialPortEntry>{port("ttyUSB0", "USB2.0-Serial", 0x1A86, 0x5523)}
            << "old" << "old";
        // ttyUSB1 matches by ids and ttyUSB2 by description; neither way ranks higher, so list
        // order decides.
        QTest::newRow("Linux: description and ids mixed, last wins")
            << QList<SerialPortEntry>{port("ttyUSB1", "USB Serial", 0x1A86, 0x7523),
                                      port("ttyUSB2", "CH340 serial converter")}
            << "" << "ttyUSB2";
#endif
    }
    void choose()
    {
        QFETCH(QList<SerialPortEntry>, ports);
        QFETCH(QString, previous);
        QFETCH(QString, chosen);
        QCOMPARE(UpdatePort::choose(ports, previous), chosen);
    }

    // Both kinds of override feed both views of the list.
    void overrideSeam()
    {
        SerialPortList::setOverride(QList<SerialPortEntry>{port("/dev/pts/7", "USB-SERIAL CH340")});
        QCOMPARE(SerialPortList::availablePortNames(), QStringList{QStringLiteral("/dev/pts/7")});
        QCOMPARE(SerialPortList::availablePorts().first().description,
                 QStringLiteral("USB-SERIAL CH340"));
        // An override by names alone still yields whole entries, with the name filled in and no
        // USB ids.
        SerialPortList::setOverride(QStringList{QStringLiteral("/dev/pts/8")});
        QCOMPARE(SerialPortList::availablePorts().size(), 1);
        QCOMPARE(SerialPortList::availablePorts().first().portName, QStringLiteral("/dev/pts/8"));
        QVERIFY(!SerialPortList::availablePorts().first().hasUsbIds);
        SerialPortList::clearOverride();
    }
};

QTEST_APPLESS_MAIN(TestUpdatePort)
#include "tst_updateport.moc"
