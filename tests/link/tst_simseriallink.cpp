#include "core/wireframes.h"
#include "devicesim/engine/simseriallink.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

QByteArray meter(quint8 seq)
{
    return WireFrames::framed("\xAD\x21\x56", seq, hex("f2f5") + QByteArray(64, '\x21'));
}

// A reply of `size` bytes in all, its payload counting up.
QByteArray longReply(int size)
{
    QByteArray payload(size - 7, '\0');
    for (int i = 0; i < payload.size(); ++i)
        payload[i] = char(i * 7);
    return WireFrames::reply(4, payload);
}

// The host's end of the simulator's pseudo-terminal: every byte, and when it
// came on the test's clock.
class HostEnd : public QObject
{
public:
    explicit HostEnd(const QString &name) : m_fd(::open(qPrintable(name), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {
        if (m_fd < 0)
            return;
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &HostEnd::readAll);
    }
    ~HostEnd() override
    {
        delete m_notifier;
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }

    QByteArray bytes;
    QVector<qint64> arrivalMs;  // of each byte
    QElapsedTimer clock;

private:
    void readAll()
    {
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
            if (n > 0) {
                bytes.append(chunk, int(n));
                arrivalMs.insert(arrivalMs.size(), int(n), clock.elapsed());
            } else if (!(n < 0 && errno == EINTR)) {
                return;
            }
        }
    }

    int m_fd;
    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace

// The simulator's serial line on a pseudo-terminal, read from the host's end:
// the faults it was asked for, byte for byte and in time.
class TestSimSerialLink : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimSerialLink> link;
    std::unique_ptr<HostEnd> host;

    void awaitBytes(int count, int timeoutMs = 5000)
    {
        QTRY_COMPARE_WITH_TIMEOUT(int(host->bytes.size()), count, timeoutMs);
    }

private slots:
    void init()
    {
        link = std::make_unique<SimSerialLink>();
        QVERIFY(link->openPty());
        host = std::make_unique<HostEnd>(link->slaveName());
        QVERIFY(host->isOpen());
        host->clock.start();
    }
    void cleanup()
    {
        host.reset();
        link.reset();
    }

    // A bit error, a lost byte and stray bytes, each once where they were
    // asked for, and a signal for each.
    void theFaultsGoOnTheLineByteForByte()
    {
        SimLineFaults faults;
        faults.bitErrorIn = SimFramePick{SimFrameKind::Meter, 2};
        faults.bitErrorByte = 4;
        faults.bitErrorBit = 7;
        faults.strayAfter = SimFramePick{SimFrameKind::Meter, 1};
        faults.strayBytes = hex("ad2156057f00");
        faults.loseByteIn = SimFramePick{SimFrameKind::Ack, 1};
        faults.lostByte = 5;
        link->setLineFaults(faults);
        QSignalSpy damaged(link.get(), &SimSerialLink::sigLineDamaged);
        const QByteArray ack = WireFrames::ack(9);
        for (const QByteArray &write : {meter(1), ack, meter(2), meter(3)})
            link->send(QStringLiteral("serial"), write);
        QByteArray brokenMeter = meter(2);
        QCOMPARE(brokenMeter.mid(3, 3), hex("020043"));
        brokenMeter[4] = '\x80';
        const QByteArray expected = meter(1) + hex("ad2156057f00") + ack.left(5) + brokenMeter + meter(3);
        awaitBytes(int(expected.size()));
        QCOMPARE(host->bytes.toHex(' '), expected.toHex(' '));
        QCOMPARE(damaged.count(), 3);
    }

    // Each pause stops the line for as long as asked, where asked; the
    // line's rate resumes after it without making the pause up.
    void pausesInsideALongWrite_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pauses");
        QTest::addColumn<QVector<int>>("at");
        QTest::newRow("two spread inside") << 3000 << 2 << QVector<int>{1000, 2000};
        QTest::newRow("one") << 2000 << 1 << QVector<int>{1000};
    }
    void pausesInsideALongWrite()
    {
        QFETCH(int, size);
        QFETCH(int, pauses);
        QFETCH(QVector<int>, at);
        constexpr int pauseMs = 150;
        SimLineFaults faults;
        faults.pauseMs = pauseMs;
        faults.pauseCount = pauses;
        faults.pauseAbove = 1000;
        link->setLineFaults(faults);
        const QByteArray write = longReply(size);
        link->send(QStringLiteral("serial"), meter(1));  // too short to pause
        link->send(QStringLiteral("serial"), write);
        awaitBytes(int(meter(1).size() + write.size()));
        QCOMPARE(host->bytes, meter(1) + write);
        const int start = int(meter(1).size());
        for (int offset : at) {
            const qint64 gap = host->arrivalMs.at(start + offset) - host->arrivalMs.at(start + offset - 1);
            QVERIFY2(gap >= pauseMs * 95 / 100, qPrintable(QStringLiteral("%1 ms at %2").arg(gap).arg(offset)));
        }
        // Not made up: the write takes its line time and the pauses.
        const qint64 lineMs = size * 1000LL / (SimSerialLink::ptyBaudRate / 10);
        const qint64 took = host->arrivalMs.last() - host->arrivalMs.at(start);
        QVERIFY2(took >= (lineMs + pauses * pauseMs) * 95 / 100 - 5, qPrintable(QString::number(took)));
    }

    // A device slower than the line: the bytes never come faster than its
    // pace, and its pace holds over the whole write.
    void aPaceBelowTheLineRate()
    {
        constexpr int pace = 4000;
        SimLineFaults faults;
        faults.bytesPerSecond = pace;
        link->setLineFaults(faults);
        const QByteArray write = longReply(1600);
        const qint64 sentAt = host->clock.elapsed();
        link->send(QStringLiteral("serial"), write);
        awaitBytes(int(write.size()));
        QCOMPARE(host->bytes, write);
        // By each arrival at most the first byte and what the pace carried
        // since the write (the line starts no earlier).
        for (int i = 0; i < host->arrivalMs.size(); i += 50) {
            const qint64 allowed = 1 + (host->arrivalMs.at(i) - sentAt + 1) * pace / 1000;
            QVERIFY2(i + 1 <= allowed, qPrintable(QStringLiteral("byte %1 at %2 ms").arg(i).arg(host->arrivalMs.at(i))));
        }
        const qint64 took = host->arrivalMs.last() - host->arrivalMs.first();
        QVERIFY2(took >= (write.size() - 1) * 1000LL / pace * 95 / 100, qPrintable(QString::number(took)));
    }
};

QTEST_GUILESS_MAIN(TestSimSerialLink)
#include "tst_simseriallink.moc"
