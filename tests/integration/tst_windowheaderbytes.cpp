// The program's window against the device simulator when the bytes of a
// frame header turn up inside the data: a dump or a coefficient table that
// holds FD 32 E2 (the start of a reply) arrives whole, is asked for once and
// the device stays connected; a coefficient write that holds AD 21 56 (the
// start of a host frame) reaches the device whole.

#include "core/alldata.h"
#include "core/controlcore.h"
#include "support/markerframe.h"
#include "support/windowtestcase.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
constexpr int output1 = ChannelIndex::firstOutput;

float fromBits(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

quint32 bitsOf(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// A coefficient table of `count` values, `special` at `at`.
void fillTable(FirBlock &fir, int count, int at, quint32 special)
{
    fir.mode = 5;
    fir.coefCount = quint16(count);
    for (int k = 0; k < count; ++k)
        fir.coefficients[k] = float(k % 17) / 64.0f - 0.1f;
    fir.coefficients[at] = fromBits(special);
}
}

class TestWindowHeaderBytes : public WindowTestCase
{
    Q_OBJECT

    void verifyStillConnected()
    {
        QVERIFY2(!boxTexts().contains(networkError()), qPrintable(boxTexts().join(" | ")));
        QCOMPARE(AllData::connectionCopy(), simulatorUdp);
        verifyConnectedLook();
    }

    // Every frame the simulator took before a marker sent behind the frames
    // under test, resends and heart-beats too.
    QList<QByteArray> framesBeforeMarker()
    {
        const int at = MarkerFrame::sendAndAwait([this] { sendMarker(); }, [this] { return udpDevice->payloads(); });
        return MarkerFrame::before(udpDevice->payloads(), at);
    }

    static int startingWith(const QList<QByteArray> &payloads, const QByteArray &prefix)
    {
        int n = 0;
        for (const QByteArray &p : payloads)
            n += p.startsWith(prefix);
        return n;
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init() { QVERIFY(beginWindowSession()); }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    // Input A's high pass at 509 Hz and low pass at 13026 Hz: 01 FD 32 E2 in
    // the dump's first kilobyte. The dump is asked for once and loaded.
    void aDumpHoldingAReplyHeaderConnects()
    {
        EqBlock &peq = udpDevice->device->state().channels[0].peq;
        peq.hpFreq = 509;
        peq.lpFreq = 13026;
        const QByteArray dump = udpDevice->device->dumpReply();
        QVERIFY(dump.indexOf(hex("01fd32e2")) >= 0 && dump.indexOf(hex("01fd32e2")) < 1024);
        QVERIFY(dump.size() > 1024);

        startProgram();
        waitConnected();
        verifyStillConnected();
        QCOMPARE(udpDevice->framesWith(hex("fff200")).size(), 1);
        QCOMPARE(AllData::fullStateDump().toHex(), deviceDump().toHex());
        AllData::Guard guard;
        QCOMPARE(AllData::channels[0].peq.hpFreq, 509);
        QCOMPARE(AllData::channels[0].peq.lpFreq, 13026);
    }

    // An output in coefficient mode whose table holds 3D FD 32 E2 (about
    // 0.1236) in its first kilobyte: the table is read once, arrives whole,
    // and the device stays connected.
    void aCoefficientTableHoldingAReplyHeaderIsReadOnce()
    {
        fillTable(udpDevice->device->state().channels[output1].fir, 400, 20, 0x3DFD32E2);
        startProgram();
        bridge->controlCore->setFirReadDelay(20);
        waitConnected();
        QTRY_VERIFY_WITH_TIMEOUT(
            [] {
                AllData::Guard guard;
                return AllData::channels[output1].fir.coefCount == 400;
            }(),
            5000);
        QCOMPARE(framesBeforeMarker().count(hex("ffd40100")), 1);  // no resend either
        {
            AllData::Guard guard;
            const FirBlock &device = udpDevice->device->state().channels[output1].fir;
            const FirBlock &program = AllData::channels[output1].fir;
            QCOMPARE(bitsOf(program.coefficients[20]), 0x3DFD32E2u);
            QVERIFY(std::memcmp(program.coefficients, device.coefficients, 400 * sizeof(float)) == 0);
        }
        verifyStillConnected();
    }

    // A coefficient table holding 3D AD 21 56 goes to the device with a
    // project: the device takes the write whole and holds the table.
    void aCoefficientWriteHoldingAFrameHeaderReachesTheDevice()
    {
        startProgram();
        waitConnected();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("table.em"));
        {
            AllData::Guard guard;
            fillTable(AllData::channels[output1].fir, 400, 7, 0x3DAD2156);
        }
        saveProject(file);
        QCOMPARE(boxes.last().text, shown("数据保存完成！"));
        udpDevice->clearTaken();

        openProject(file);
        QCOMPARE(boxes.last().text, shown("数据打开完成！"));
        QTRY_VERIFY_WITH_TIMEOUT(udpDevice->takenStartingWith(hex("f2d40100")).size() == 1, 5000);
        QCOMPARE(udpDevice->takenStartingWith(hex("f2d40100")).first().mid(6 + 7 * 4, 4), hex("3dad2156"));
        const FirBlock &device = udpDevice->device->state().channels[output1].fir;
        QCOMPARE(int(device.mode), 5);
        QCOMPARE(int(device.coefCount), 400);
        {
            AllData::Guard guard;
            QVERIFY(std::memcmp(device.coefficients, AllData::channels[output1].fir.coefficients,
                                400 * sizeof(float)) == 0);
        }
        QCOMPARE(startingWith(framesBeforeMarker(), hex("f2d40100")), 1);  // no resend either
        verifyStillConnected();
    }
};

QTEST_MAIN(TestWindowHeaderBytes)
#include "tst_windowheaderbytes.moc"
