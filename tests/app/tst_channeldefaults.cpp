/*
 * Checks what ChannelDefaults writes into the global state and what it leaves untouched. The tests
 * share AllData and the matrixRouteDrawn flags, which init() refills before each test function, so
 * they do not depend on their order. Tests of written values call apply() and compare with
 * literals; tests of untouched ones copy the thirteen records first and compare with the copy.
 * Records 0 to 3 are the inputs, 4 to 11 the outputs, and 12 is one that neither function may
 * change. The last test follows the defaults on into the saved project bytes.
 */
#include "app/channeldefaults.h"
#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QtTest>

namespace {

// Gathers the first `count` band frequencies so that a whole table is compared in one step;
// `count` must not exceed the bands the block has room for.
QVector<int> frequencies(const EqBlock &block, int count)
{
    QVector<int> out;
    for (int b = 0; b < count; ++b)
        out << block.freq[b];
    return out;
}

} // namespace

class TestChannelDefaults : public QObject
{
    Q_OBJECT

private slots:
    // Every field starts distinct and non-zero, so an unwritten field shows.
    void init()
    {
        CodecFixture::resetState();
        CodecFixture::fillDistinct();
        // These flags are set outside AllData, and start true so that namesAndGlobals() can tell a
        // cleared flag from one never touched.
        for (bool &drawn : matrixRouteDrawn)
            drawn = true;
    }

    void namesAndGlobals()
    {
        // apply() runs before the guard is taken; the guard covers the comparisons only.
        ChannelDefaults::apply();
        AllData::Guard guard;
        // Both ends of each range are checked: letters run over indexes 0 to 3, and output numbers
        // are the index less 3, so index 11 is "OUTPUT 8".
        QCOMPARE(AllData::channels[0].name, QStringLiteral("INPUT A"));
        QCOMPARE(AllData::channels[3].name, QStringLiteral("INPUT D"));
        QCOMPARE(AllData::channels[4].name, QStringLiteral("OUTPUT 1"));
        QCOMPARE(AllData::channels[11].name, QStringLiteral("OUTPUT 8"));
        // QCOMPARE wants the same type on both sides, hence the casts of the literals here and
        // below.
        QCOMPARE(AllData::generatorLevel, quint8(20));
        QCOMPARE(AllData::deviceId, quint8(0));
        for (const QString &name : AllData::presetNames)
            QCOMPARE(name, QStringLiteral("UserPreset"));
        // apply() resets the drawn flags although it keeps the matrix bytes themselves, as
        // leavesTheRestAlone() checks.
        for (bool drawn : matrixRouteDrawn)
            QVERIFY(!drawn);
    }

    // The window's start state has no route: the inputs' crosspoints are
    // cleared, every other field keeps its value.
    void clearRoutes()
    {
        // A full copy of the records, taken in its own scope so that the guard is released again
        // before clearRoutes() is called.
        ChannelRecord before[13];
        {
            AllData::Guard guard;
            for (int i = 0; i < 13; ++i)
                before[i] = AllData::channels[i];
        }
        ChannelDefaults::clearRoutes();
        AllData::Guard guard;
        for (int i = 0; i < 13; ++i) {
            const ChannelRecord &r = AllData::channels[i];
            const QByteArray matrix(reinterpret_cast<const char *>(r.matrix), 8);
            const QByteArray matrixBefore(reinterpret_cast<const char *>(before[i].matrix), 8);
            // Without this the test could pass on a matrix that was zero from the start and prove
            // nothing.
            QVERIFY(matrixBefore != QByteArray(8, '\0'));
            // Indexes 0 to 3 must now hold eight zero bytes; 4 to 12 must equal the copy.
            QCOMPARE(matrix, i < 4 ? QByteArray(8, '\0') : matrixBefore);
            QCOMPARE(r.delay, before[i].delay);
            QCOMPARE(r.name, before[i].name);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.gate), 5),
                     QByteArray(reinterpret_cast<const char *>(before[i].gate), 5));
        }
    }

    void allChannels()
    {
        ChannelDefaults::apply();
        AllData::Guard guard;
        // Stops at 12: the thirteenth record gets no defaults.
        for (int i = 0; i < 12; ++i) {
            const ChannelRecord &r = AllData::channels[i];
            QCOMPARE(r.linkGroup, quint8(0));
            QCOMPARE(r.gain, quint8(0));
            QCOMPARE(r.mute, quint8(0));
            QCOMPARE(r.phase, quint8(0));
            // threshold, ratio, attack, release, sub 1, gain, mode
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.comp), 7),
                     CodecFixture::bytes({85, 0, 0, 0, 0, 68, 0}));
            const EqBlock &peq = r.peq;
            QCOMPARE(peq.hpFreq, 20);
            QCOMPARE(peq.lpFreq, 20000);
            QCOMPARE(peq.hpType, quint8(0));
            QCOMPARE(peq.lpType, quint8(0));
            QCOMPARE(peq.bypass, quint8(1));
            QCOMPARE(peq.bandCount, 15);
            QCOMPARE(frequencies(peq, 15), (QVector<int>{40, 63, 100, 160, 250, 400, 620, 1000, 1600, 2500,
                                                          4000, 6300, 10000, 14000, 16000}));
            for (int b = 0; b < 15; ++b) {
                QCOMPARE(peq.gain[b], qint16(400));
                QCOMPARE(peq.q[b], quint8(10));
                QCOMPARE(peq.type[b], quint8(0));
            }
        }
    }

    void inputs()
    {
        ChannelDefaults::apply();
        AllData::Guard guard;
        // Only the inputs get defaults for the deq and geq blocks; for the outputs those blocks
        // must stay as they were.
        for (int i = 0; i < 4; ++i) {
            const ChannelRecord &r = AllData::channels[i];
            QCOMPARE(r.deq.bandCount, 5);
            QCOMPARE(r.deq.bypass, quint8(1));
            QCOMPARE(r.deq.hpFreq, 20);
            QCOMPARE(r.deq.lpFreq, 20000);
            QCOMPARE(frequencies(r.deq, 5), (QVector<int>{50, 155, 512, 2000, 7508}));
            for (int b = 0; b < 5; ++b) {
                QCOMPARE(r.deq.gain[b], qint16(400));
                QCOMPARE(r.deq.q[b], quint8(6));
                QCOMPARE(r.deq.type[b], quint8(0));
                QCOMPARE(r.deq.bandBypass[b], quint8(0));
                // The dynamics are indexed by band, then by parameter: five bands of five bytes,
                // the 25 bytes that leavesTheRestAlone() compares as one block.
                QCOMPARE(r.deqDynamics[b][DeqParam::threshold], quint8(100));
                QCOMPARE(r.deqDynamics[b][DeqParam::mode], quint8(1));
                QCOMPARE(r.deqDynamics[b][DeqParam::ratio], quint8(1));
                QCOMPARE(r.deqDynamics[b][DeqParam::attack], quint8(1));
                QCOMPARE(r.deqDynamics[b][DeqParam::release], quint8(1));
            }
            QCOMPARE(r.geq.bandCount, 31);
            QCOMPARE(r.geq.bypass, quint8(1));
            QCOMPARE(frequencies(r.geq, 31),
                     (QVector<int>{20,   25,   31,   40,   50,   63,   80,   100,   125,   160,   200,
                                   250,  315,  400,  500,  630,  800,  1000, 1250,  1600,  2000,  2500,
                                   3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000}));
            for (int b = 0; b < 31; ++b) {
                QCOMPARE(r.geq.gain[b], qint16(400));
                QCOMPARE(r.geq.q[b], quint8(43));
                QCOMPARE(r.geq.type[b], quint8(0));
            }
        }
    }

    void outputs()
    {
        ChannelDefaults::apply();
        AllData::Guard guard;
        // Only the outputs get defaults for the fir block.
        for (int i = 4; i < 12; ++i) {
            const FirBlock &fir = AllData::channels[i].fir;
            QCOMPARE(fir.lowFreq, 20);
            QCOMPARE(fir.highFreq, 20000);
            QCOMPARE(fir.mode, quint8(0));
            QCOMPARE(fir.attenuationIndex, quint8(0xA0));
            // The same byte read as signed: 0xA0 is 160, and 160 - 256 = -96.
            QCOMPARE(qint8(fir.attenuationIndex), qint8(-96));
            QCOMPARE(fir.window, quint8(0));
            QCOMPARE(fir.attenuation, quint8(21));
            QCOMPARE(fir.taps, quint16(256));
        }
    }

    // Record 12, the blocks a direction does not use and the unnamed fields
    // keep what they held.
    void leavesTheRestAlone()
    {
        // The copy holds the distinct values of init(), so a stray write of a default shows as a
        // difference.
        ChannelRecord before[13];
        {
            AllData::Guard guard;
            for (int i = 0; i < 13; ++i)
                before[i] = AllData::channels[i];
        }
        const quint8 routing0 = AllData::generatorRouting[0];
        ChannelDefaults::apply();
        AllData::Guard guard;

        const ChannelRecord &g = AllData::channels[12];
        const ChannelRecord &g0 = before[12];
        // A sample of fields stands for the record, among them the first peq band and the last
        // ones of peq and geq (14 and 30).
        QCOMPARE(g.name, g0.name);
        QCOMPARE(g.gain, g0.gain);
        QCOMPARE(g.linkGroup, g0.linkGroup);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(g.comp), 7),
                 QByteArray(reinterpret_cast<const char *>(g0.comp), 7));
        QCOMPARE(g.peq.bandCount, g0.peq.bandCount);
        QCOMPARE(g.peq.freq[0], g0.peq.freq[0]);
        QCOMPARE(g.peq.gain[14], g0.peq.gain[14]);
        QCOMPARE(g.fir.taps, g0.fir.taps);
        QCOMPARE(g.fir.attenuationIndex, g0.fir.attenuationIndex);
        QCOMPARE(g.geq.q[30], g0.geq.q[30]);

        for (int i = 0; i < 12; ++i) {
            const ChannelRecord &r = AllData::channels[i];
            const ChannelRecord &r0 = before[i];
            QCOMPARE(r.delay, r0.delay);
            QCOMPARE(r.param09, r0.param09);
            QCOMPARE(r.delayBypass, r0.delayBypass);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.gate), 5),
                     QByteArray(reinterpret_cast<const char *>(r0.gate), 5));
            // Removing routes is left to clearRoutes(); apply() must not touch the matrix of an
            // input either.
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.matrix), 8),
                     QByteArray(reinterpret_cast<const char *>(r0.matrix), 8));
            // The peq's band bypass is kept, unlike that of the deq, which inputs() expects to be
            // 0.
            QCOMPARE(r.peq.bandBypass[0], r0.peq.bandBypass[0]);
            QCOMPARE(r.peq.gain[15], r0.peq.gain[15]);  // beyond the 15 bands
            // The blocks swap roles here: an input keeps its fir, an output its geq and deq.
            if (i < 4) {
                QCOMPARE(r.fir.mode, r0.fir.mode);
                QCOMPARE(r.fir.taps, r0.fir.taps);
                QCOMPARE(r.fir.attenuationIndex, r0.fir.attenuationIndex);
            } else {
                // Even in the fir block of an output, where apply() sets other fields, the
                // coefficient count stays.
                QCOMPARE(r.fir.coefCount, r0.fir.coefCount);
                QCOMPARE(r.geq.bandCount, r0.geq.bandCount);
                QCOMPARE(r.geq.freq[3], r0.geq.freq[3]);
                QCOMPARE(r.deq.bandCount, r0.deq.bandCount);
                QCOMPARE(r.deq.gain[2], r0.deq.gain[2]);
                QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.deqDynamics), 25),
                         QByteArray(reinterpret_cast<const char *>(r0.deqDynamics), 25));
            }
        }
        QCOMPARE(AllData::generatorRouting[0], routing0);
    }

    // What a project saved before any connection holds.
    void projectOfTheDefaults()
    {
        // Drops the distinct values of init(), since fields that apply() skips also go into the
        // dump and would change its bytes.
        CodecFixture::resetState();
        ChannelDefaults::apply();
        const QByteArray dump = AllData::fullStateDump();
        QCOMPARE(dump.size(), 2658);
        // The check takes the body without the leading byte, 0xe1 in the next line.
        QVERIFY(AllData::checkProjectBody(dump.mid(1)).valid());
        QVERIFY(dump.startsWith(QByteArray::fromHex("e1f0f1f20100000300000000f0f1f201010007")));
        QVERIFY(dump.endsWith(QByteArray::fromHex("4f555450555420380000")));  // "OUTPUT 8", two zero bytes
        // With the zeros after it each name fills ten bytes: "OUTPUT 8" is 8 + 2, "INPUT A" is 7 +
        // 3.
        QVERIFY(dump.contains(QByteArray::fromHex("d2000003494e5055542041000000")));  // "INPUT A"
    }
};

// Runs without an application object, so nothing called from these tests may need an event loop or
// a widget.
QTEST_APPLESS_MAIN(TestChannelDefaults)
#include "tst_channeldefaults.moc"
