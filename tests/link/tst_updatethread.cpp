#include "core/changeduringread.h"
#include "devicesim/engine/bootloaderport.h"
#include "link/linktestsupport.h"
#include "link/updatethread.h"
#include "link/updatetransfer.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + 7) ^ (i >> 8));
    return bytes;
}

}

// The worker against the simulator's boot loader on a pseudo-terminal: what
// the thread adds to the protocol (which tst_updatesession covers step by
// step): the port, the reads, the resend timer, the erase pause, the errors
// of files and ports, and the thread's life. The worker runs in its own
// thread; its signals are collected here, queued. Tests that do not measure
// the resend interval or the erase pause make them short; one test each
// keeps the real figures.
class TestUpdateThread : public QObject
{
    Q_OBJECT

private:
    static constexpr int fastResendMs = 40;
    static constexpr int fastErasePauseMs = 20;

    QTemporaryDir m_dir;
    std::unique_ptr<UpdateThread> m_worker;
    QList<int> m_progress;
    QList<int> m_errors;

    QString writeImage(const QByteArray &bytes, const QString &name = QStringLiteral("image.bin"))
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        file.write(bytes);
        return path;
    }

    void startUpdate(const QString &path, const QString &port)
    {
        QMetaObject::invokeMethod(m_worker.get(), "init", Qt::QueuedConnection,
                                  Q_ARG(QString, path), Q_ARG(QString, port),
                                  Q_ARG(int, 115200));
    }

    static QList<QByteArray> dataPackets(const BootLoader &loader)
    {
        QList<QByteArray> packets;
        for (const QByteArray &packet : loader.packets()) {
            if (quint8(packet.at(0)) == 0x01)
                packets << packet;
        }
        return packets;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void init()
    {
        m_progress.clear();
        m_errors.clear();
        m_worker = std::make_unique<UpdateThread>();
        m_worker->setResendInterval(fastResendMs);
        m_worker->setErasePause(fastErasePauseMs);
        connect(m_worker.get(), &UpdateThread::progress, this, [this](int p) { m_progress << p; });
        connect(m_worker.get(), &UpdateThread::error, this, [this](int e) { m_errors << e; });
    }

    void cleanup()
    {
        m_worker.reset();
        // Reports still queued from this worker must not reach the next test.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }

    void threeHundredByteImage()
    {
        BootLoader::Script script;
        script.ackExtra = 0x40;
        BootLoaderPort device(script);
        QVERIFY(device.openPty());
        // The packets are counted: with the program's own resend interval, a
        // loaded machine's late answer is not taken for a lost one.
        m_worker->setResendInterval(UpdateSession::resendIntervalMs);
        m_worker->setErasePause(UpdateTransfer::defaultErasePauseMs);
        const QByteArray image = pattern(300);
        startUpdate(writeImage(image), device.portName());

        QTRY_COMPARE_WITH_TIMEOUT(m_progress.size(), 4, 5000);
        QCOMPARE(m_progress, (QList<int>{0, 42, 85, 100}));
        QVERIFY(m_errors.isEmpty());

        const QList<QByteArray> packets = device.engine().packets();
        QCOMPARE(packets.size(), 6);
        QCOMPARE(packets.at(0), hex("99553800047f017fff"));
        QCOMPARE(packets.at(1), hex("99553800047fff7f7d"));
        const QList<int> lengths{128, 128, 44};
        for (int i = 0; i < 3; ++i) {
            const QByteArray &packet = packets.at(2 + i);
            QCOMPARE(packet.size(), 4 + lengths[i] + 1);
            QCOMPARE(packet.left(4), hex("0101") + char(i + 1) + char(lengths[i]));
            QCOMPARE(LinkTest::sumOf(packet), quint8(0));
        }
        const quint8 k3 = BootLoader::checkByte(3, 0x40);
        QCOMPARE(packets.at(5), hex("01010400") + char(quint8(k3 - 1)));
        QCOMPARE(device.engine().image(), image);
        QVERIFY(device.engine().finished());

        // The device erases its flash after the handshake: one second before the data.
        const qint64 pause = device.arrivals().at(2) - device.arrivals().at(1);
        QVERIFY2(pause >= 950 && pause < 1600, QByteArray::number(pause));
    }

    void silentDeviceGetsTenHandshakes()
    {
        BootLoader::Script script;
        script.silent = true;
        BootLoaderPort device(script);
        QVERIFY(device.openPty());
        m_worker->setResendInterval(UpdateSession::resendIntervalMs);
        qint64 errorAt = -1;
        connect(m_worker.get(), &UpdateThread::error, &device,
                [&] { errorAt = device.elapsed(); });
        startUpdate(writeImage(pattern(300)), device.portName());
        QTRY_COMPARE_WITH_TIMEOUT(m_errors.size(), 1, 6000);
        QCOMPARE(m_errors.first(), int(UpdateSession::NoAnswer));

        const QList<QByteArray> packets = device.engine().packets();
        QCOMPARE(packets.size(), 10);
        for (const QByteArray &packet : packets)
            QCOMPARE(packet, hex("99553800047f017fff"));
        // 300 ms apart, nine intervals in all. An arrival is stamped when the
        // simulator reads it, so one read late under load makes its gap long
        // and the next one short (171 ms was seen): each gap only shows that
        // no resend was doubled or skipped; the span shows none came early.
        const QList<qint64> at = device.arrivals();
        for (int i = 1; i < at.size(); ++i) {
            const qint64 gap = at.at(i) - at.at(i - 1);
            QVERIFY2(gap >= 100 && gap < 700, QByteArray::number(gap));
        }
        const qint64 span = at.last() - at.first();
        QVERIFY2(span >= 9 * 300 - 30 && span < 9 * 300 + 500, QByteArray::number(span));
        // The error comes when the time-out after the tenth send runs out.
        const qint64 wait = errorAt - at.last();
        QVERIFY2(wait >= 200 && wait < 700, QByteArray::number(wait));
        // Nothing more is sent after the error.
        QTest::qWait(700);
        QCOMPARE(device.engine().packets().size(), 10);
        QCOMPARE(m_errors.size(), 1);
        QVERIFY(m_progress.isEmpty());
    }

    void badImageStartsNothing_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("empty file") << true;
        QTest::newRow("missing file") << false;
    }
    void badImageStartsNothing()
    {
        QFETCH(bool, exists);
        BootLoaderPort device;
        QVERIFY(device.openPty());
        const QString path = exists ? writeImage(QByteArray(), QStringLiteral("empty.bin"))
                                    : m_dir.filePath(QStringLiteral("absent.bin"));
        startUpdate(path, device.portName());
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(m_errors.first(), int(UpdateSession::BadImage));
        QTest::qWait(400);
        QVERIFY(device.engine().packets().isEmpty());
        QVERIFY(m_progress.isEmpty());
    }

    // An image still being copied when the update starts is not sent cut
    // short: the update ends with the code of an image that cannot be read.
    void imageStillBeingCopiedStartsNothing()
    {
        BootLoaderPort device;
        QVERIFY(device.openPty());
        const QByteArray image = pattern(3000);
        const QString path = writeImage(image.left(1000), QStringLiteral("copying.bin"));
        const ChangeDuringRead during(path, ChangeDuringRead::appending(image.mid(1000)));
        startUpdate(path, device.portName());
        QTRY_COMPARE(m_errors.size(), 1);
        QCOMPARE(m_errors.first(), int(UpdateSession::BadImage));
        QVERIFY(during.changed());
        QTest::qWait(400);
        QVERIFY(device.engine().packets().isEmpty());
        QVERIFY(m_progress.isEmpty());
    }

    // A copy still going on while the image is sent: the file grows, or is
    // rewritten at its size, after it was read (here while the boot loader
    // takes the second packet). The update ends with ImageChanged where the
    // end packet would go, and the boot loader never gets it; once the copy
    // is done, the next update sends the whole image.
    void imageChangedDuringTheUpdateGetsNoEndPacket_data()
    {
        QTest::addColumn<bool>("grows");
        QTest::newRow("appended to") << true;
        QTest::newRow("rewritten at its size") << false;
    }
    void imageChangedDuringTheUpdateGetsNoEndPacket()
    {
        QFETCH(bool, grows);
        m_worker->setResendInterval(UpdateSession::resendIntervalMs);  // the packets are counted
        BootLoaderPort device;
        QVERIFY(device.openPty());
        const QByteArray whole = pattern(500);
        const QString path = writeImage(whole.left(300), QStringLiteral("copying.bin"));
        const QByteArray copied = grows ? whole : whole.right(300);
        bool written = false;
        connect(&device, &BootLoaderPort::packetReceived, this, [&](const QByteArray &packet) {
            if (written || quint8(packet.at(0)) != 0x01 || quint8(packet.at(2)) != 2)
                return;
            written = true;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(grows ? file.seek(300) && file.write(whole.mid(300)) == 200 : file.write(copied) == 300);
            // A time of its own, whatever the file system's resolution.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        });
        startUpdate(path, device.portName());
        QTRY_COMPARE_WITH_TIMEOUT(m_errors.size(), 1, 5000);
        QVERIFY(written);
        QCOMPARE(m_errors.first(), int(UpdateSession::ImageChanged));
        QCOMPARE(m_progress, (QList<int>{0, 42, 85}));
        QTest::qWait(2 * UpdateSession::resendIntervalMs);  // nothing follows
        QCOMPARE(dataPackets(device.engine()).size(), 3);
        QCOMPARE(device.engine().packets().size(), 5);
        QVERIFY(!device.engine().finished());

        m_progress.clear();
        m_errors.clear();
        BootLoaderPort again;
        QVERIFY(again.openPty());
        startUpdate(path, again.portName());
        QTRY_VERIFY_WITH_TIMEOUT(m_progress.contains(100), 5000);
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(again.engine().image(), copied);
        QVERIFY(again.engine().finished());
    }

    // The image is only read: a file that cannot be opened for writing is sent.
    void imageOpenedReadOnly()
    {
        const QString sleeper = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        if (sleeper.isEmpty())
            QSKIP("no sleep program");
        const QString path = m_dir.filePath(QStringLiteral("running.bin"));
        QVERIFY(QFile::copy(sleeper, path));
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
        QProcess running;
        running.start(path, {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        {
            QFile probe(path);
            if (probe.open(QIODevice::ReadWrite))
                QSKIP("this system lets a running program be opened for writing");
        }
        BootLoader::Script script;
        script.silent = true;
        BootLoaderPort device(script);
        QVERIFY(device.openPty());
        startUpdate(path, device.portName());
        QTRY_VERIFY(!device.engine().packets().isEmpty());
        QCOMPARE(device.engine().packets().first(), UpdateSession::firstHandshake());
        QVERIFY(m_errors.isEmpty());
        running.kill();
        running.waitForFinished();
    }

    void portThatCannotOpen()
    {
        startUpdate(writeImage(pattern(300)), m_dir.filePath(QStringLiteral("no-such-port")));
        QTRY_COMPARE(m_errors.size(), 1);
        QTest::qWait(100);
        QCOMPARE(m_errors, QList<int>{UpdateSession::NoAnswer});
    }

    // The device vanishing in the middle of a transfer is a port error.
    void deviceGoneIsPortError()
    {
        BootLoaderPort device;
        QVERIFY(device.openPty());
        connect(&device, &BootLoaderPort::packetReceived, this, [&](const QByteArray &packet) {
            if (quint8(packet.at(0)) == 0x01 && quint8(packet.at(2)) == 2)
                device.hangUp();
        });
        startUpdate(writeImage(pattern(1000)), device.portName());
        QTRY_COMPARE_WITH_TIMEOUT(m_errors.size(), 1, 5000);
        QCOMPARE(m_errors.first(), int(UpdateSession::PortFault));
        QCOMPARE(m_progress, QList<int>{0});
    }

    // The injected interval drives the resends; the session counts them.
    void resendsFollowTheInjectedInterval()
    {
        BootLoader::Script script;
        script.silent = true;
        BootLoaderPort device(script);
        QVERIFY(device.openPty());
        startUpdate(writeImage(pattern(300)), device.portName());
        QTRY_COMPARE_WITH_TIMEOUT(m_errors.size(), 1, 5000);
        QCOMPARE(m_errors.first(), int(UpdateSession::NoAnswer));
        QCOMPARE(device.engine().packets().size(), UpdateSession::maxSends);
        const QList<qint64> at = device.arrivals();
        QVERIFY2(at.last() - at.first() >= 9 * (fastResendMs - 10), QByteArray::number(at.last() - at.first()));
    }

    // The worker object stays with its owner; the owner going ends the
    // thread, even in the middle of a transfer.
    void keepsTheParentItIsGiven()
    {
        BootLoader::Script script;
        script.silent = true;
        BootLoaderPort device(script);
        QVERIFY(device.openPty());
        auto *owner = new QObject;
        auto *worker = new UpdateThread(owner);
        QCOMPARE(worker->parent(), owner);
        QCOMPARE(worker->thread(), QThread::currentThread());
        worker->setResendInterval(fastResendMs);
        QList<int> errors;
        connect(worker, &UpdateThread::error, this, [&errors](int e) { errors << e; });
        QMetaObject::invokeMethod(worker, "init", Qt::QueuedConnection, Q_ARG(QString, writeImage(pattern(300))),
                                  Q_ARG(QString, device.portName()), Q_ARG(int, 115200));
        QTRY_VERIFY(!device.engine().packets().isEmpty());
        delete owner;  // joins the thread; the port is closed there
        QTest::qWait(100);  // what was written before reaches the device
        const int sent = device.engine().packets().size();
        QTest::qWait(5 * fastResendMs);
        QCOMPARE(device.engine().packets().size(), sent);
        QVERIFY(errors.isEmpty());
    }

    void closeSerialLetsTheNextUpdateReopen()
    {
        m_worker->setResendInterval(UpdateSession::resendIntervalMs);  // the packets are counted
        BootLoaderPort first;
        QVERIFY(first.openPty());
        startUpdate(writeImage(pattern(10)), first.portName());
        QTRY_VERIFY_WITH_TIMEOUT(m_progress.contains(100), 5000);
        QMetaObject::invokeMethod(m_worker.get(), "closeSerial", Qt::QueuedConnection);
        m_progress.clear();
        BootLoaderPort second;
        QVERIFY(second.openPty());
        startUpdate(writeImage(pattern(10)), second.portName());
        QTRY_VERIFY_WITH_TIMEOUT(m_progress.contains(100), 5000);
        QCOMPARE(second.engine().packets().size(), 4);
    }
};

QTEST_GUILESS_MAIN(TestUpdateThread)
#include "tst_updatethread.moc"
