#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/replystructure.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace CodecFixture;

namespace {

constexpr int datagram = 1000;  // the most a device puts in one datagram

// `outputs` outputs from output 1 on in coefficient mode, each with a full
// table of 513 coefficients, the rest as the controls leave them.
void withCoefficientOutputs(int outputs)
{
    fillWithinControls();
    AllData::Guard guard;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        FirBlock &fir = AllData::channels[i].fir;
        const int k = i - ChannelIndex::firstOutput;
        fir.mode = k < outputs ? 5 : 1;
        fir.coefCount = 513;
        for (int c = 0; c < 513; ++c)
            fir.coefficients[c] = float((c * 7 + k) % 101) / 256.0f - 0.2f;
    }
}

// The device's answer to the whole-state read, as its frame carries it: F2
// 00, the dump, then its link lists and preset names.
QByteArray dumpPayload()
{
    QByteArray out = bytes({0xF2, 0x00}) + AllData::fullStateDump();
    for (int list = 0; list < 12; ++list)
        out += bytes({0xF0, 0xF1, 0xF2, 0xF9, list, 0});
    for (int slot = 0; slot < 32; ++slot)
        out += bytes({0xF0, 0xF1, 0xF2}) + AllData::encodeCommand(CMD_SAVE_PRESET, slot);
    return out;
}

QByteArray replyFrame(quint8 seq, const QByteArray &payload)
{
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return bytes({0xFD, 0x32, 0xE2, seq}) + be16(payload.size() + 1) + payload + char(sum);
}

// The payload the frame's bytes give once datagrams i and j changed places,
// and whether its sum still holds.
QByteArray swapped(const QByteArray &frame, int i, int j, bool *sumHolds)
{
    QByteArray out = frame;
    memcpy(out.data() + i * datagram, frame.constData() + j * datagram, datagram);
    memcpy(out.data() + j * datagram, frame.constData() + i * datagram, datagram);
    const QByteArray payload = out.mid(6, out.size() - 7);
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    *sumHolds = sum == quint8(out.at(out.size() - 1));
    return payload;
}

// A coefficient table F2 D4 01 02 of `count` values 0.25, the middle one
// `middle`, each high byte first.
QByteArray table(int count, float middle, int missing = 0)
{
    QByteArray out = bytes({0xF2, 0xD4, 0x01, 0x02}) + be16(count);
    for (int k = 0; k < count - missing; ++k) {
        quint32 bits;
        const float v = k == count / 2 ? middle : 0.25f;
        memcpy(&bits, &v, sizeof bits);
        out += bytes({int(bits >> 24), int(bits >> 16) & 0xFF, int(bits >> 8) & 0xFF, int(bits) & 0xFF});
    }
    return out;
}

// What the controller makes of a dump: the state it leaves, every FIR
// coefficient aside.
QByteArray stateWithoutCoefficients(const QByteArray &payload)
{
    resetState();
    QByteArray sections = payload.mid(2);
    QByteArray state;
    AllData::Guard guard;
    AllData::parseDump(sections);
    for (ChannelRecord &r : AllData::channels)
        memset(r.fir.coefficients, 0, sizeof r.fir.coefficients);
    state = AllData::fullStateDump();
    for (const QString &name : AllData::presetNames)
        state += name.toUtf8() + '|';
    for (const QList<TypeNumCH> &list : AllData::linkGroups)
        for (const TypeNumCH &member : list)
            state += bytes({member.type, member.number});
    return state;
}

} // namespace

class TestReplyStructure : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetState(); }

    // The dumps of two and of eight outputs in coefficient mode, 6.8 KB and
    // 19 KB: every swap of two full datagrams behind the first (which holds
    // the frame's head) keeps the sum. Each is refused, but for some whose
    // two datagrams both lie inside the coefficient tables and carry only
    // values there: they keep every structure, and what they change is only
    // coefficients, which the FIR reads after the dump ask the device for
    // again.
    void aSwapOfTwoFullDatagramsIsRefused_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<int>("datagrams");
        QTest::newRow("6.8 KB") << 2 << 8;
        QTest::newRow("19 KB") << 8 << 20;
    }
    void aSwapOfTwoFullDatagramsIsRefused()
    {
        QFETCH(int, outputs);
        QFETCH(int, datagrams);
        withCoefficientOutputs(outputs);
        const QByteArray payload = dumpPayload();
        QVERIFY(ReplyStructure::whole(payload));
        const QByteArray frame = replyFrame(9, payload);
        QCOMPARE((frame.size() + datagram - 1) / datagram, datagrams);
        const QByteArray state = stateWithoutCoefficients(payload);
        // Where the coefficient tables lie in the frame.
        const int tablesFrom = 6 + payload.indexOf(bytes({0xF0, 0xF1, 0xF2, 0xD5})) + 4;
        const int tablesTo = 6 + payload.indexOf(bytes({0xF0, 0xF1, 0xF2}), tablesFrom - 6);
        const auto inTables = [&](int d) { return d * datagram >= tablesFrom && (d + 1) * datagram <= tablesTo; };
        const int full = frame.size() / datagram;
        QStringList taken;
        int swaps = 0;
        for (int i = 1; i < full; ++i) {
            for (int j = i + 1; j < full; ++j) {
                bool sumHolds = false;
                const QByteArray changed = swapped(frame, i, j, &sumHolds);
                QVERIFY(changed != payload);
                QVERIFY(sumHolds);
                ++swaps;
                if (!ReplyStructure::whole(changed))
                    continue;
                taken << QStringLiteral("%1-%2").arg(i + 1).arg(j + 1);
                QVERIFY2(inTables(i) && inTables(j), qPrintable(taken.last()));
                QVERIFY2(stateWithoutCoefficients(changed) == state, qPrintable(taken.last()));
            }
        }
        QCOMPARE(swaps, (full - 1) * (full - 2) / 2);
        qInfo("%d of %d swaps refused; taken, inside the tables: %s", swaps - int(taken.size()), swaps,
              qPrintable(taken.join(' ')));
    }

    // Whole however its values lie beyond the controls, whatever sections it
    // leaves out, whatever number its coefficients hold; refused when a
    // section is cut short or holds bytes beyond its layout.
    void sections_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("whole");
        resetState();
        {
            AllData::Guard guard;
            AllData::channels[0].gain = 255;  // beyond the gain fader
            AllData::channels[5].fir.mode = 5;
            AllData::channels[5].fir.coefCount = 3;
        }
        const QByteArray dump = bytes({0xF2, 0x00}) + AllData::fullStateDump();
        const QByteArray gains = bytes({0xF0, 0xF1, 0xF2, 0x01, 0x00, 0x00, 0x03, 10, 20, 30, 40});
        const int d5 = dump.indexOf(bytes({0xF0, 0xF1, 0xF2, 0xD5}));
        const int names = dump.indexOf(bytes({0xF0, 0xF1, 0xF2, 0xD2}));
        QByteArray infinite = dump;
        infinite.replace(d5 + 4 + 2 + 4, 4, bytes({0x00, 0x00, 0x80, 0x7F}));  // output 2's second value
        QTest::newRow("dump") << dump << true;
        QTest::newRow("dump without sections") << bytes({0xF2, 0x00, 0xE1}) << true;
        QTest::newRow("dump without its names") << dump.left(names) << true;
        QTest::newRow("dump cut inside a section") << dump.left(names + 9) << false;
        QTest::newRow("a byte beyond a section") << dump.left(names) + char(0) + dump.mid(names) << false;
        QTest::newRow("a byte missing from a section") << dump.left(names - 1) + dump.mid(names) << false;
        QTest::newRow("an infinite coefficient") << infinite << true;
        QTest::newRow("an infinite coefficient, then a section cut short") << infinite.left(names + 9) << false;
        QTest::newRow("equalizer block") << bytes({0xF2, 0x04}) + gains << true;
        QTest::newRow("equalizer block cut short") << bytes({0xF2, 0x04}) + gains.left(10) << false;
        QTest::newRow("pushed sections") << bytes({0xF2, 0xFB, 0xE1}) + gains + gains << true;
        QTest::newRow("pushed sections, one cut short") << bytes({0xF2, 0xFB}) + gains.left(9) + gains << false;
        QTest::newRow("meters") << bytes({0xF2, 0xF5}) + QByteArray(64, char(0xF0)) << true;
        QTest::newRow("identify") << bytes({0xF7, 0xA4, 0x08}) << true;
    }
    void sections()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, whole);
        QCOMPARE(ReplyStructure::whole(payload), whole);
    }

    // A table is taken as it comes, whatever its values and its count: the
    // controller keeps what it can of it.
    void coefficientTables_data()
    {
        QTest::addColumn<QByteArray>("payload");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        QTest::newRow("513 values") << table(513, -0.5f);
        QTest::newRow("257 values, one not a number") << table(257, nan);
        QTest::newRow("513 values, one infinite") << table(513, -inf);
        QTest::newRow("514 values") << table(514, 0);
        QTest::newRow("513 announced, fewer there") << table(513, nan, 1);
        QTest::newRow("cut before its count") << bytes({0xF2, 0xD4, 0x01});
    }
    void coefficientTables()
    {
        QFETCH(QByteArray, payload);
        QVERIFY(ReplyStructure::whole(payload));
    }
};

QTEST_GUILESS_MAIN(TestReplyStructure)
#include "tst_replystructure.moc"
