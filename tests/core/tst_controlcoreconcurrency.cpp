// The controller's edit and reply roads and a GUI-style writer use the shared
// state at once. Run under ThreadSanitizer this checks the controller's
// locking; in every build it checks that each edit still gives one frame.
//
// The roads are called directly from a std::thread standing in for the
// controller's thread, so that the accesses under test are the roads' own,
// not Qt's queued deliveries (see core/threadhandover.h).

#include "core/alldata.h"
#include "core/controlcore.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};

// Fills in the fields the edits here use and leaves the others at their defaults.
MessageCtl message(int command, TypeNumCH channel, int value = -1)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    return msg;
}
}

class TestControlCoreConcurrency : public QObject
{
    Q_OBJECT

private slots:
    // The message types must be registered with Qt before signals carrying them can be queued or
    // recorded.
    void initTestCase() { registerMessageTypes(); }

    void rolesAgainstPageWrites()
    {
        // Built before either thread starts, so the replies replayed later have fixed bytes while
        // the records behind them keep changing. The section appended at the end describes a link
        // group of inputs 0 and 2.
        QByteArray dump;
        {
            AllData::Guard guard;
            for (int i = 0; i < 12; ++i) {
                AllData::channels[i].peq.bandCount = 15;
                AllData::channels[i].geq.bandCount = 31;
            }
            AllData::connection = device;
            dump = QByteArray::fromHex("f200") + AllData::fullStateDump()
                 + QByteArray::fromHex("f0f1f2f9000200000002");
        }
        ControlCore core;
        std::atomic<int> editFrames{0};
        std::atomic<int> otherFrames{0};
        // The direct connection runs this in the thread that emits, hence the atomic counters.
        // Byte 6 is the first payload byte, behind three head bytes, the sequence number and a
        // two-byte length. FF there marks a read request, which a reply may cause, so it is kept
        // out of the edit count.
        connect(&core, &ControlCore::sigDisposeData, &core, [&](const SendType &, const SendPack &pack) {
            const bool read = pack.frame.size() > 6 && quint8(pack.frame[6]) == 0xFF;
            (read ? otherFrames : editFrames)++;
        }, Qt::DirectConnection);

        std::atomic<bool> done{false};
        std::thread pages([&] {
            int round = 0;
            while (!done) {
                ++round;
                {
                    AllData::Guard guard;
                    ChannelRecord &r = AllData::channels[round % 12];
                    r.gain = quint8(round);
                    r.delay = qint16(round & 0x7FF);
                    r.peq.freq[round % 15] = round;
                    r.name = QString::number(round);
                }
                // The group of inputs 0 and 2 is dissolved every 50 rounds and set up again on
                // every second of these. Lists and linkGroup fields change under one lock, so no
                // reader meets one without the other.
                if (round % 50 == 0) {
                    AllData::Guard guard;
                    AllData::linkGroups[0].clear();
                    for (int i = 0; i < 4; ++i)
                        AllData::channels[i].linkGroup = 0;
                    if (round % 100 == 0) {
                        AllData::linkGroups[0] = {TypeNumCH{0, 0}, TypeNumCH{0, 2}};
                        AllData::channels[0].linkGroup = AllData::channels[2].linkGroup = 1;
                    }
                }
                // The connection is away for ten rounds out of 300, so edits are also handled with
                // no device to address.
                if (round % 300 == 0)
                    AllData::clearConnection();
                else if (round % 300 == 10)
                    AllData::setConnection(device);
                std::this_thread::yield();
            }
        });

        constexpr int edits = 2000;
        std::thread controller([&] {
            const QByteArray meters = QByteArray::fromHex("f2f5") + QByteArray(64, 3);
            const QByteArray sections = QByteArray::fromHex("f2fbf0f1f20100000301020304");
            const QByteArray status = QByteArray::fromHex("f1007f");
            for (int k = 0; k < edits; ++k) {
                // Odd steps edit the four inputs in turn, even steps the eight outputs.
                const TypeNumCH channel = k % 2 ? TypeNumCH{0, quint8(k / 2 % 4)} : TypeNumCH{1, quint8(k / 2 % 8)};
                // Each of these five edits must give exactly one frame, whether its channel is
                // linked at that moment or not.
                switch (k % 5) {
                case 0: core.onMessageHandle(QStringLiteral("UI_GAIN"), message(2, channel)); break;
                case 1: core.onMessageHandle(QStringLiteral("UI_DELAY"), message(49, channel)); break;
                case 2: core.onMessageHandle(QStringLiteral("UI_PEQ"), message(31, channel, k % 15)); break;
                case 3: core.onMessageHandle(QStringLiteral("UI_PEQ"), message(36, channel)); break;
                default: core.onMessageHandle(QStringLiteral("UI_LINK"), message(79, TypeNumCH{0xFF, 0})); break;
                }
                // A reply comes in after every tenth edit, going round the four kinds in 40 steps.
                switch (k % 40) {
                case 0: core.onReadyRead(device, dump); break;
                case 10: core.onReadyRead(device, meters); break;
                case 20: core.onReadyRead(device, sections); break;
                case 30: core.onReadyRead(device, status); break;
                default: break;
                }
            }
        });
        // The controller is joined first because the page thread loops until done is set; waiting
        // for the pages first would never end.
        controller.join();
        done = true;
        pages.join();
        // Holds while disconnected too, because such edits still leave the controller as a frame,
        // just with an empty target.
        QCOMPARE(editFrames.load(), edits);
    }
};

QTEST_GUILESS_MAIN(TestControlCoreConcurrency)
#include "tst_controlcoreconcurrency.moc"
