#include "core/alldata.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

// GUI-style writers and a controller-style thread work on the shared state at
// once. Run under ThreadSanitizer this proves the locking discipline; in every
// build it checks that nothing is torn and that sequence numbers stay unique.
class TestAllDataConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void recordsConnectionAndModelCode()
    {
        constexpr int rounds = 20000;
        std::atomic<bool> torn{false};

        // "GUI thread": writes a record's gain and delay together, swaps the
        // connection and the model code.
        std::thread gui([&] {
            for (int i = 0; i < rounds; ++i) {
                {
                    AllData::Guard guard;
                    ChannelRecord &r = AllData::channels[i % 12];
                    r.gain = quint8(i);
                    r.delay = qint16(quint8(i));
                    r.name = QString::number(quint8(i));
                }
                AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.%1").arg(i % 200 + 1)});
                AllData::setModelCode(i % 2 ? QByteArray::fromHex("a408") : QByteArray::fromHex("a404"));
            }
        });
        // "Controller thread": reads whole records, writes meters, copies out.
        std::thread controller([&] {
            for (int i = 0; i < rounds; ++i) {
                {
                    AllData::Guard guard;
                    ChannelRecord copy = AllData::channels[i % 12];
                    if (qint16(copy.gain) != copy.delay
                        || (!copy.name.isEmpty() && copy.name.toInt() != copy.gain))
                        torn = true;
                    AllData::channels[i % 12].level = i;
                }
                const SendType endpoint = AllData::connectionCopy();
                if (!endpoint.isEmpty() && !endpoint.ip.startsWith(QLatin1String("127.0.0.")))
                    torn = true;
                const int outputs = AllData::modelOutputCount();
                if (outputs != 0 && outputs != 4 && outputs != 8)
                    torn = true;
            }
        });
        gui.join();
        controller.join();
        QVERIFY(!torn);
        AllData::clearConnection();
        AllData::setModelCode(AllData::initialModelCode);
    }

    void sequenceNumbersFromTwoThreads()
    {
        constexpr int perThread = 5000;
        AllData::frameSequence = 0;
        std::vector<quint8> taken[2];
        // How many numbers each thread has taken, and for each number the
        // other thread's count before and after it was taken.
        std::atomic<int> done[2] = {};
        std::vector<std::pair<int, int>> otherDone[2];
        auto take = [&](int who) {
            taken[who].reserve(perThread);
            otherDone[who].reserve(perThread);
            for (int i = 0; i < perThread; ++i) {
                const int before = done[1 - who].load();
                taken[who].push_back(AllData::nextFrameSequence());
                otherDone[who].emplace_back(before, done[1 - who].load());
                done[who].fetch_add(1);
            }
        };
        std::thread a(take, 0);
        std::thread b(take, 1);
        a.join();
        b.join();

        // 10,000 numbers from one counter cycling 1..201 are the first 10,000
        // terms of 1, 2, ..., 201, 1, ...: values 1..151 appear 50 times and
        // 152..201 49 times. Any repeat within a cycle breaks these counts.
        int counts[256] = {};
        for (const auto &list : taken)
            for (quint8 s : list)
                ++counts[s];
        QCOMPARE(counts[0], 0);
        int total = 0;
        for (int v = 1; v <= 201; ++v) {
            total += counts[v];
            QVERIFY2(counts[v] == (v <= 151 ? 50 : 49), qPrintable(QString::number(v)));
        }
        QCOMPARE(total, 2 * perThread);
        for (int v = 202; v < 256; ++v)
            QCOMPARE(counts[v], 0);
        // Each thread's own numbers advance: a thread takes the number it
        // took last only when the other thread took the 200 between them
        // meanwhile (a thread that waits for the processor while the other
        // runs on). The other's count, raised after each number it takes,
        // may lag one behind.
        for (int who = 0; who < 2; ++who) {
            const std::vector<quint8> &list = taken[who];
            for (size_t i = 1; i < list.size(); ++i) {
                const int between = otherDone[who][i].second - otherDone[who][i - 1].first;
                QVERIFY2(list[i] != list[i - 1] || between >= 199,
                         qPrintable(QStringLiteral("%1 twice, %2 taken between").arg(list[i]).arg(between)));
            }
        }
        AllData::frameSequence = 0;
    }
};

QTEST_GUILESS_MAIN(TestAllDataConcurrency)
#include "tst_alldataconcurrency.moc"
