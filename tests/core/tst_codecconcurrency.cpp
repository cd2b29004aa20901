#include "core/alldata.h"

#include <QtTest>

#include <atomic>
#include <set>
#include <thread>

// The codec used from the controller's thread while the GUI thread edits the
// records under the lock. Under ThreadSanitizer this proves that the codec
// takes the lock itself; in every build it checks that no section carries a
// half-written record and that sequence numbers stay unique.
class TestCodecConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void encodeAndParseWhileEditing()
    {
        constexpr int rounds = 3000;
        std::atomic<bool> torn{false};

        // GUI thread: edits whole compressor blocks under the lock, loads
        // project data and presses link buttons.
        std::thread gui([&] {
            for (int i = 0; i < rounds; ++i) {
                {
                    AllData::Guard guard;
                    for (quint8 &byte : AllData::channels[4 + i % 8].comp)
                        byte = quint8(i);
                }
                QByteArray dump = QByteArray::fromHex("e1f0f1f20100000301020304f0f1f2f904020100010102");
                dump[9] = char(i);
                AllData::parseDump(dump);
                AllData::addToLinkGroup(5 + i % 3, 4);
            }
        });
        // Controller thread: encodes sections and commands from the same records.
        std::thread controller([&] {
            for (int i = 0; i < rounds; ++i) {
                const QByteArray section = AllData::sectionData(0x05, 1);
                for (int k = 0; k < 8; ++k) {
                    const QByteArray block = section.mid(3 + 7 * k, 7);
                    if (block.count(block.at(0)) != 7)
                        torn = true;
                }
                SendPack pack;
                AllData::buildCommandFrame(pack, CMD_GAIN, 0, i % 4);
                AllData::buildCommandFrame(pack, CMD_BULK, CMD_LINK);
                if (i % 50 == 0)
                    AllData::fullStateDump();
            }
        });
        gui.join();
        controller.join();
        QVERIFY(!torn);
    }

    void sequenceNumbersUniqueAcrossThreads()
    {
        AllData::frameSequence = 0;
        std::vector<int> a, b;
        auto build = [](std::vector<int> &seen) {
            for (int i = 0; i < 100; ++i) {
                SendPack pack;
                AllData::buildCommandFrame(pack, CMD_HEARTBEAT);
                seen.push_back(quint8(pack.frame.at(3)));
            }
        };
        std::thread first(build, std::ref(a));
        std::thread second(build, std::ref(b));
        first.join();
        second.join();
        std::set<int> all(a.begin(), a.end());
        all.insert(b.begin(), b.end());
        QCOMPARE(int(all.size()), 200);  // 200 frames, within one cycle of 201
        QVERIFY(!all.count(0));
    }
};

QTEST_GUILESS_MAIN(TestCodecConcurrency)
#include "tst_codecconcurrency.moc"
