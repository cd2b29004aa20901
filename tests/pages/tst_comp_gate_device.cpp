// The dynamics page against the device simulator: the page's messages go to
// the controller as the hub forwards them, through the real send stage and
// communication worker, over loopback UDP to the simulated device; the
// controller's device news come back to the page as the hub routes them.

#include "pages/dynamicspagesupport.h"
#include "support/devicetestcase.h"
#include "widgets/levelbartestsupport.h"
#include "widgets/pixelprobe.h"

#include <QApplication>

#include <cstring>
#include <memory>

using namespace DynamicsPage;

namespace {

// The hub's part for this page: page messages go on to the controller;
// meter data reaches the meter while the page is shown, other device news
// refresh the shown page.
class HubStandIn : public QObject
{
public:
    HubStandIn(Comp_Gate_View &page, ControllerHarness &h)
    {
        connect(&page, &Comp_Gate_View::sigDataChange, h.core.get(), &ControlCore::onMessageHandle);
        connect(&h.relay, &ControlRelay::dataChange, this, [&page](const QString &key, const MessageCtl &msg) {
            if (key.contains(QLatin1String("UI_")) || key.contains(QLatin1String("LINK_")) || !page.isVisible())
                return;
            if (msg.command == CMD_METER)
                page.updateGainReduction();
            else
                page.refreshAll();
        });
    }
};

// The pixels down the middle of a gain-reduction strip.
QVector<QRgb> stripOf(DLevelBar *bar)
{
    const QImage image = picture(bar);
    const int x = stripColumn(image).x;
    QVector<QRgb> column;
    for (int y = 0; x >= 0 && y < image.height(); ++y)
        column << image.pixel(x, y);
    return column;
}

// A meter set up as the page sets up its own, of the same size, showing `value`.
QVector<QRgb> referenceStrip(QSize size, int value)
{
    DLevelBar bar;
    QFont font = bar.font();
    font.setPointSize(8);
    bar.setFont(font);
    LevelBarTest::pageMeter(bar);
    bar.resize(size);
    bar.setAttribute(Qt::WA_DontShowOnScreen);
    bar.show();
    bar.setLevels(value, 0);
    return stripOf(&bar);
}

int compMeterOf(int output)
{
    AllData::Guard guard;
    return AllData::channels[ChannelIndex::firstOutput + output].compMeter;
}

} // namespace

class TestCompGateDevice : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<Comp_Gate_View> page;
    std::unique_ptr<HubStandIn> hub;

    // The page shown, the device of the model identified and its dump loaded.
    void connectShown(int outputs)
    {
        device->setOutputCount(outputs);
        page.reset(new Comp_Gate_View);
        hub.reset(new HubStandIn(*page, *h));
        QVERIFY(PixelProbe::showAt(*page, 1250, 300));
        h->sendIdentify(simulator);
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_DATA_RECEIVED) == 1, 5000);
        QCOMPARE(AllData::modelOutputCount(), outputs);
        QCoreApplication::processEvents();  // the hub's refresh after the dump
        clearTaken();
    }

    // Frames of the page since the last clear, heart-beats aside.
    QList<QByteArray> pageFrames() const
    {
        QList<QByteArray> out;
        for (const QByteArray &payload : taken)
            if (payload != QByteArray::fromHex("fa"))
                out << payload;
        return out;
    }

    // Waits until everything sent so far has reached the device: a gain
    // write posted behind it arrives last. Returns the frames before it.
    QList<QByteArray> framesUpToAMarker()
    {
        h->post(QStringLiteral("UI_GAIN"), message(CMD_GAIN, TypeNumCH{1, 7}));
        const QByteArray marker = AllData::encodeCommand(CMD_GAIN, 1, 7);
        if (!QTest::qWaitFor([&] { return pageFrames().contains(marker); }, 5000))
            return {QByteArray("no marker")};
        QList<QByteArray> frames = pageFrames();
        frames.removeAll(marker);
        return frames;
    }

    bool deviceHoldsTheHostsGate(int input)
    {
        AllData::Guard guard;
        return std::memcmp(device->state().channels[input].gate, AllData::channels[input].gate, 5) == 0;
    }

    static QByteArray compressorOf(int channel)
    {
        AllData::Guard guard;
        return QByteArray(reinterpret_cast<const char *>(AllData::channels[channel].comp), 7);
    }

    bool deviceHoldsTheHostsCompressor(int output)
    {
        const int i = ChannelIndex::firstOutput + output;
        AllData::Guard guard;
        return std::memcmp(device->state().channels[i].comp, AllData::channels[i].comp, 7) == 0;
    }

    // Presses the key on a row's slider `times` times after End.
    void setFromTheTop(const QString &row, int below)
    {
        QSlider *s = slider(*page, row);
        QTest::keyClick(s, Qt::Key_End);
        for (int k = 0; k < below; ++k)
            QTest::keyClick(s, Qt::Key_Left);
    }

    // Once the edits before have reached the device: outputs 1 and 2, whose
    // compressors differ, become one link group.
    void linkOutputsOneAndTwo()
    {
        QVERIFY(!framesUpToAMarker().isEmpty());
        clearTaken();
        QVERIFY(deviceHoldsTheHostsCompressor(0) && deviceHoldsTheHostsCompressor(1));
        AllData::Guard guard;
        QVERIFY(std::memcmp(AllData::channels[4].comp, AllData::channels[5].comp, 7) != 0);
        for (int k : {4, 5}) {  // outputs 1 and 2
            AllData::channels[k].linkGroup = 5;
            AllData::linkGroups[4].append(channelToTypeNum(k));
        }
    }

private slots:
    void initTestCase()
    {
        PixelProbe::useFusionStyle();
        QVERIFY(startSimulator());
    }

    void init()
    {
        beginSession(8);  // each test connects the model it shows
        AllData::languageIndex = 1;
    }

    void cleanup()
    {
        device->setMeterInterval(0);
        hub.reset();
        page.reset();
        endSession();
    }

    // Every gate parameter of every input and every compressor parameter of
    // every output of the model reaches the device, and nothing else changes there.
    void editsReachTheDevice_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::newRow("8 outputs") << 8;
        QTest::newRow("6 outputs") << 6;
        QTest::newRow("4 outputs") << 4;
    }
    void editsReachTheDevice()
    {
        QFETCH(int, outputs);
        connectShown(outputs);
        const int inputs = outputs / 2;
        for (int k = 0; k < 4; ++k)
            QCOMPARE(inputButton(*page, k)->isVisible(), k < inputs);
        for (int k = 0; k < 8; ++k)
            QCOMPARE(outputButton(*page, k)->isVisible(), k < outputs);

        // The simulator answers in this thread: each channel's edits are let
        // through before the next, as a user's would be.
        const QStringList gateRows = {"gate_level", "gate_attck", "gate_hold", "gate_release"};
        for (int in = 0; in < inputs; ++in) {
            click(inputButton(*page, in));
            for (int row = 0; row < gateRows.size(); ++row)
                setFromTheTop(gateRows[row], (3 * in + row) % 7);
            QTRY_VERIFY_WITH_TIMEOUT(deviceHoldsTheHostsGate(in), 10000);
        }
        const QStringList compRows = {"comp_level", "comp_ratio", "comp_attck", "comp_release", "comp_threshold"};
        for (int out = 0; out < outputs; ++out) {
            click(outputButton(*page, out));
            for (int row = 0; row < compRows.size(); ++row)
                setFromTheTop(compRows[row], (2 * out + row) % 9);
            click(modeButton(*page, 1 + out % 2));
            QTRY_VERIFY_WITH_TIMEOUT(deviceHoldsTheHostsCompressor(out), 10000);
        }
        QVERIFY(framesUpToAMarker() != QList<QByteArray>{QByteArray("no marker")});

        const SimState &sim = device->state();
        for (int in = 0; in < inputs; ++in) {
            const quint8 *g = sim.channels[in].gate;
            const QByteArray where = "input " + QByteArray::number(in);
            QVERIFY2(g[GateParam::level] == 96 - (3 * in) % 7, where);
            QVERIFY2(g[GateParam::attack] == 250 - (3 * in + 1) % 7, where);
            QVERIFY2(g[GateParam::hold] == 250 - (3 * in + 2) % 7, where);
            QVERIFY2(g[GateParam::release] == 250 - (3 * in + 3) % 7, where);
            QVERIFY2(g[GateParam::sub1] == 0, where);
        }
        for (int in = inputs; in < 4; ++in)
            QCOMPARE(int(sim.channels[in].gate[GateParam::level]), 0);
        for (int out = 0; out < outputs; ++out) {
            const quint8 *c = sim.channels[ChannelIndex::firstOutput + out].comp;
            const QByteArray where = "output " + QByteArray::number(out + 1);
            QVERIFY2(c[CompParam::threshold] == 155 - (2 * out) % 9, where);
            QVERIFY2(c[CompParam::ratio] == 100 - (2 * out + 1) % 9, where);
            QVERIFY2(c[CompParam::attack] == 250 - (2 * out + 2) % 9, where);
            QVERIFY2(c[CompParam::release] == 250 - (2 * out + 3) % 9, where);
            QVERIFY2(c[CompParam::gain] == 92 - (2 * out + 4) % 9, where);
            QVERIFY2(c[CompParam::mode] == 1 + out % 2, where);
            QVERIFY2(c[CompParam::sub1] == 0, where);
        }
        for (int out = outputs; out < 8; ++out)
            QCOMPARE(int(sim.channels[ChannelIndex::firstOutput + out].comp[CompParam::threshold]), 85);
        // The host's records say the same.
        AllData::Guard guard;
        for (int i = 0; i < ChannelIndex::firstOutput; ++i)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::channels[i].gate), 5),
                     QByteArray(reinterpret_cast<const char *>(sim.channels[i].gate), 5));
        for (int i = ChannelIndex::firstOutput; i < ChannelIndex::firstOutput + outputs; ++i)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(AllData::channels[i].comp), 7),
                     QByteArray(reinterpret_cast<const char *>(sim.channels[i].comp), 7));
    }

    // An edit of a linked channel reaches every member on the device.
    void linkedEditsReachEveryMember()
    {
        connectShown(8);
        {
            AllData::Guard guard;
            for (int k : {0, 2}) {
                AllData::channels[k].linkGroup = 1;
                AllData::linkGroups[0].append(channelToTypeNum(k));
            }
            for (int k : {5, 7}) {  // outputs 2 and 4
                AllData::channels[k].linkGroup = 6;
                AllData::linkGroups[5].append(channelToTypeNum(k));
            }
        }
        click(inputButton(*page, 0));
        QTest::keyClick(slider(*page, "gate_level"), Qt::Key_End);
        click(outputButton(*page, 1));
        QTest::keyClick(slider(*page, "comp_level"), Qt::Key_PageUp);
        click(modeButton(*page, 2));
        const QList<QByteArray> frames = framesUpToAMarker();
        QVERIFY(!frames.isEmpty());  // a block write still queued takes the next one's place
        for (const QByteArray &frame : frames)
            QCOMPARE(frame.left(3), QByteArray::fromHex("f200e1"));  // whole-direction block writes

        const SimState &sim = device->state();
        QCOMPARE(int(sim.channels[0].gate[GateParam::level]), 96);
        QCOMPARE(int(sim.channels[2].gate[GateParam::level]), 96);
        QCOMPARE(int(sim.channels[1].gate[GateParam::level]), 0);
        QCOMPARE(int(AllData::channels[2].gate[GateParam::level]), 96);
        for (int k : {5, 7}) {
            QCOMPARE(int(sim.channels[k].comp[CompParam::threshold]), 95);
            QCOMPARE(int(sim.channels[k].comp[CompParam::mode]), 2);
        }
        QCOMPARE(int(sim.channels[6].comp[CompParam::threshold]), 85);
        QCOMPARE(int(sim.channels[6].comp[CompParam::mode]), 0);
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), {96, 0, 96, 0}));
    }

    // Showing, refreshing after the dump and browsing every channel leave the
    // device alone, also where the dump holds codes outside the sliders
    // (the factory's attack and hold codes are 0) and for linked channels.
    void browsingSendsNothing_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::newRow("8 outputs") << 8;
        QTest::newRow("6 outputs") << 6;
        QTest::newRow("4 outputs") << 4;
    }
    void browsingSendsNothing()
    {
        QFETCH(int, outputs);
        SimState &sim = device->state();
        for (int k = 0; k < 8; ++k) {
            ChannelRecord &r = sim.channels[ChannelIndex::firstOutput + k];
            r.comp[CompParam::threshold] = quint8(90 + 7 * k);
            r.comp[CompParam::ratio] = quint8(11 * k);
            r.comp[CompParam::mode] = quint8(k % 3);
        }
        for (int k = 0; k < 4; ++k)
            sim.channels[k].gate[GateParam::level] = quint8(12 * k);
        connectShown(outputs);
        {
            AllData::Guard guard;
            for (int k : {0, 1}) {
                AllData::channels[k].linkGroup = 1;
                AllData::linkGroups[0].append(channelToTypeNum(k));
            }
        }
        page->refreshAll();
        page->hide();
        page->show();
        for (int round = 0; round < 2; ++round) {
            for (int k = outputs / 2 - 1; k >= 0; --k)
                click(inputButton(*page, k));
            for (int k = 0; k < outputs; ++k)
                click(outputButton(*page, (k * 3) % outputs));
        }
        page->refreshAll();
        QCOMPARE(framesUpToAMarker(), QList<QByteArray>());
        // The curve shows the last output selected, as the device holds it.
        const quint8 *c = sim.channels[ChannelIndex::firstOutput + (outputs - 1) * 3 % outputs].comp;
        QCOMPARE(picture(curveOf(*page)), referenceCurve(curveOf(*page)->size(), c[CompParam::threshold],
                                                         c[CompParam::ratio], DynamicsParams::kneeRadius(c[CompParam::mode]),
                                                         c[CompParam::gain]));
    }

    // Clicking into value fields and away, or pressing Return in one, sends
    // nothing: with outputs 1 and 2 linked and their compressors different,
    // output 2 keeps its own compressor on the host and on the device.
    void leavingFieldsOfALinkedOutputSendsNothing()
    {
        connectShown(8);
        QTest::keyClick(slider(*page, "comp_attck"), Qt::Key_End);  // output 1's attack
        click(outputButton(*page, 1));
        QTest::keyClick(slider(*page, "comp_level"), Qt::Key_PageUp);  // output 2's threshold
        QTest::keyClick(slider(*page, "comp_release"), Qt::Key_PageUp);
        linkOutputsOneAndTwo();
        if (QTest::currentTestFailed())
            return;
        const QByteArray secondBefore = compressorOf(5);
        click(outputButton(*page, 0));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));

        QLineEdit *attack = field(*page, "comp_attck");
        QTest::mouseClick(attack, Qt::LeftButton);
        attack->setFocus(Qt::MouseFocusReason);
        QVERIFY(attack->hasFocus());
        slider(*page, "comp_ratio")->setFocus(Qt::MouseFocusReason);
        QVERIFY(!attack->hasFocus());
        QLineEdit *threshold = field(*page, "comp_level");
        threshold->setFocus(Qt::TabFocusReason);
        QTest::keyClick(threshold, Qt::Key_Return);
        for (const char *row : {"comp_ratio", "comp_attck", "comp_release", "comp_threshold"}) {
            field(*page, row)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field(*page, row), Qt::Key_Tab);
        }

        QCOMPARE(framesUpToAMarker(), QList<QByteArray>{});
        QCOMPARE(compressorOf(5), secondBefore);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(device->state().channels[5].comp), 7), secondBefore);
    }

    // Clicking the knee mode that is lit already is no edit: with outputs 1
    // and 2 linked and their compressors different, nothing reaches the
    // device and output 2 keeps its own compressor.
    void theLitKneeModeOfALinkedOutputSendsNothing()
    {
        connectShown(8);
        click(outputButton(*page, 1));
        QTest::keyClick(slider(*page, "comp_level"), Qt::Key_PageUp);  // output 2's threshold
        click(modeButton(*page, 2));
        linkOutputsOneAndTwo();
        if (QTest::currentTestFailed())
            return;
        const QByteArray firstBefore = compressorOf(4);
        const QByteArray secondBefore = compressorOf(5);
        click(outputButton(*page, 0));
        const int lit = firstBefore.at(CompParam::mode);
        QVERIFY(lit >= 0 && lit < 3);
        click(modeButton(*page, lit));
        click(modeButton(*page, lit));

        QCOMPARE(framesUpToAMarker(), QList<QByteArray>{});
        QCOMPARE(compressorOf(4), firstBefore);
        QCOMPARE(compressorOf(5), secondBefore);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(device->state().channels[5].comp), 7), secondBefore);
    }

    // The gain-reduction bar follows the meter frames of the device, for the
    // selected output.
    void gainReductionFollowsTheMeterFrames()
    {
        connectShown(8);
        click(outputButton(*page, 2));
        DLevelBar *bar = meterOf(*page);
        QCOMPARE(stripOf(bar), referenceStrip(bar->size(), -100));
        device->setMeterInterval(20);
        QSet<int> seen;  // meter values the bar has been seen to show
        auto showsTheRecord = [&] {
            const int value = compMeterOf(2);
            if (stripOf(bar) != referenceStrip(bar->size(), value))
                return false;
            seen.insert(value);
            return true;
        };
        QVERIFY(QTest::qWaitFor([&] { return showsTheRecord() && seen.size() >= 3; }, 15000));
        device->setMeterInterval(0);
        QTRY_VERIFY_WITH_TIMEOUT(showsTheRecord(), 5000);
        // Another output shows its own value at the next meter frame.
        click(outputButton(*page, 6));
        device->setMeterInterval(20);
        const int meters = dataChanges(CMD_METER);
        QTRY_VERIFY(dataChanges(CMD_METER) > meters + 1);
        device->setMeterInterval(0);
        QTRY_VERIFY_WITH_TIMEOUT(stripOf(bar) == referenceStrip(bar->size(), compMeterOf(6)), 5000);
    }
};

QTEST_MAIN(TestCompGateDevice)
#include "tst_comp_gate_device.moc"
