// The gain and delay pages against the device simulator: the pages' messages
// go straight to the controller (as the hub forwards "UI_GAIN" and
// "UI_DELAY"), the controller's "LINK_" follow-ups come back to the pages,
// and the controller talks to the simulator over loopback UDP through the
// real send stage and communication worker.

#include "pages/delay/delay_view.h"
#include "pages/gain/gain_view.h"
#include "pages/linkgroupfixture.h"
#include "pages/striplinks.h"
#include "pages/striptestsupport.h"
#include "support/devicetestcase.h"
#include "widgets/dslider.h"
#include "widgets/slider_gain.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// The index is the flat channel number used throughout these tests: 0 to 3 are inputs A to D, and
// output n sits at 3 + n, so output 8 is index 11. Both pages are searched with the same names.
const char *const stripNames[12] = {"widget_InA", "widget_InB", "widget_InC", "widget_InD",
                                    "widget_Out_1", "widget_Out_2", "widget_Out_3", "widget_Out_4",
                                    "widget_Out_5", "widget_Out_6", "widget_Out_7", "widget_Out_8"};

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
// Builds a payload whose bytes depend on the test row, where a fixed hex string will not do. The
// cast to char keeps only the low byte, so 0xD3 arrives as that byte even where char is signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}
} // namespace

// Each test begins a session, connects the controller to the simulator, then builds both pages and
// edits them through simulated mouse, wheel and key events. Results are read in three places: the
// simulator's state, the payloads collected in "taken", and the widgets themselves. Delivery is
// asynchronous, so device-side values are polled with QTRY macros. To show that nothing was sent,
// a test sends a marker frame and checks that nothing else arrived with it.
class TestPagesDevice : public DeviceTestCase
{
    Q_OBJECT

    std::unique_ptr<Gain_View> gain;
    // The relay lambdas in makePages dereference both page pointers, yet their context object is
    // the gain page. The gain page therefore has to be destroyed first, which cuts those
    // connections while this page still exists.
    std::unique_ptr<Delay_View> delay;

    // The same child names recur in the strips, so a search has to start from one strip and not
    // from the page. findChild returns null for a name that does not exist, and the helpers below
    // dereference the result directly.
    QWidget *strip(QWidget *page, int ch) { return page->findChild<QWidget *>(QLatin1String(stripNames[ch])); }
    DSlider *gainFader(int ch) { return strip(gain.get(), ch)->findChild<DSlider *>(QStringLiteral("verticalSlider_gain")); }
    QLineEdit *gainField(int ch) { return strip(gain.get(), ch)->findChild<QLineEdit *>(QStringLiteral("lineEdit_gain")); }
    DSlider *delayFader(int ch) { return strip(delay.get(), ch)->findChild<DSlider *>(QStringLiteral("verticalSlider_delay")); }
    QLineEdit *delayField(int ch, const char *unit)
    {
        return strip(delay.get(), ch)->findChild<QLineEdit *>(QStringLiteral("lineEdit_delay_") + QLatin1String(unit));
    }
    QToolButton *button(QWidget *page, int ch, const QString &name)
    {
        return strip(page, ch)->findChild<QToolButton *>(name);
    }
    // Link buttons carry letters in an input strip and numbers in an output strip. For example,
    // channel 0 with j = 1 is toolButton_B, while channel 6 with j = 0 is toolButton_1 in output
    // 3's strip.
    QToolButton *linkButton(QWidget *page, int ch, int j)
    {
        return button(page, ch, ch < 4 ? QStringLiteral("toolButton_") + QChar('A' + j) : QStringLiteral("toolButton_%1").arg(j + 1));
    }

    // Return ends the edit here. gainTypedAndLeftGoesOutOnce calls typeInto alone instead, so that
    // the change of focus has to commit the text.
    void commit(QLineEdit *field, const QString &text)
    {
        StripTest::typeInto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    void connectToSimulator(int outputs)
    {
        // The output count has to be set before connecting, because the model the controller
        // detects is compared with it straight afterwards. Tests that preset device values also
        // write them before this call, so that the dump carries them.
        device->setOutputCount(outputs);
        connectAndClearTaken();
        QCOMPARE(AllData::modelOutputCount(), outputs);
    }

    // The two pages wired as the hub wires them, shown and refreshed after the dump.
    void makePages()
    {
        gain.reset(new Gain_View);
        delay.reset(new Delay_View);
        // The casts give the braced list one element type; without them the loop could not deduce
        // a type from two different page classes.
        for (QWidget *page : {static_cast<QWidget *>(gain.get()), static_cast<QWidget *>(delay.get())}) {
            QVERIFY(StripTest::showActive(*page, 1250, 300));
        }
        connect(gain.get(), &Gain_View::sigDataChange, h->core.get(), &ControlCore::onMessageHandle);
        connect(delay.get(), &Delay_View::sigDataChange, h->core.get(), &ControlCore::onMessageHandle);
        // With the gain page as context, Qt drops this connection when that page is destroyed. The
        // two tests on the key are independent, so each page receives only follow-ups that bear
        // its own name.
        connect(&h->relay, &ControlRelay::messageData, gain.get(), [this](const QString &key, const MessageCtl &msg) {
            if (key.contains(QLatin1String("LINK_GAIN")))
                gain->onMessageHandle(key, msg);
            if (key.contains(QLatin1String("LINK_DELAY")))
                delay->onMessageHandle(key, msg);
        });
        // Meter changes redraw the levels only while a connection is recorded, so after a
        // disconnect this path stays silent and a test has to call onLevelChange itself.
        connect(&h->relay, &ControlRelay::dataChange, gain.get(), [this](const QString &key, const MessageCtl &msg) {
            if (msg.command == CMD_METER && !key.contains(QLatin1String("UI_")) && !AllData::connectionCopy().isEmpty())
                gain->onLevelChange();
        });
        // Refreshing comes after the connections are made, so a message that a refresh emitted by
        // mistake would reach the controller and turn up in "taken".
        gain->refreshAll();
        delay->refreshAll();
    }

    // A frame sent on purpose after the ones under test (input A's mute
    // switched): once the simulator has it, everything sent before it has
    // arrived. Returns its payload, or nothing when it never arrived.
    QByteArray sendMarker()
    {
        QTest::mouseClick(button(gain.get(), 0, QStringLiteral("toolButton_mute")), Qt::LeftButton);
        QByteArray marker = hex("020000");
        {
            // The click toggles the mute, so the last byte differs from one marker to the next and
            // has to be read from the model after the click. The first marker of a session ends in
            // 0x7F if the mute was off. The guard's block closes before the wait, so the model is
            // not locked while qWaitFor runs the event loop.
            AllData::Guard guard;
            marker += char(AllData::channels[0].mute);
        }
        return QTest::qWaitFor([&] { return taken.contains(marker); }, 5000) ? marker : QByteArray();
    }

    bool metersShowTheLevels()
    {
        // A meter shows the level less 75, held at zero: a level of 100 must read 25, and a level
        // of 60 must read 0. The level is copied under the guard and the widget is read after the
        // guard is released.
        for (int ch = 0; ch < 12; ++ch) {
            qint32 level;
            {
                AllData::Guard guard;
                level = AllData::channels[ch].level;
            }
            if (strip(gain.get(), ch)->findChild<slider_gain *>(QStringLiteral("widget_level"))->value()
                != qMax(0, level - 75))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        // The style is fixed before the first widget is built, so wheel and mouse events meet the
        // same control geometry on different desktops.
        PixelProbe::useFusionStyle();
        QVERIFY(startSimulator());
    }

    void init() { beginSession(8); }

    void cleanup()
    {
        // Meter traffic stops first, then the pages go, the gain page ahead of the delay page, and
        // only then the session they are connected to. Ending the session earlier would leave live
        // pages attached to it.
        device->setMeterInterval(0);
        gain.reset();
        delay.reset();
        endSession();
    }

    // Shared rows for the tests that run once per model size; connectToSimulator turns the number
    // into a simulated device.
    void modelRows()
    {
        QTest::addColumn<int>("outputs");
        QTest::newRow("8 outputs") << 8;
        QTest::newRow("6 outputs") << 6;
        QTest::newRow("4 outputs") << 4;
    }

    // Fader, typed dB, mute and polarity on the gain page; fader, typed ms,
    // m and ft and bypass on the delay page: each reaches the device.
    void editsReachTheDevice_data() { modelRows(); }
    void editsReachTheDevice()
    {
        QFETCH(int, outputs);
        connectToSimulator(outputs);
        makePages();
        QCOMPARE(strip(gain.get(), 11)->isHidden(), outputs != 8);
        // A model has half as many inputs as outputs. With 8 outputs the last input is channel 3
        // and the last output channel 11; with 4 outputs they are channels 1 and 7. Editing the
        // last ones exercises the limits of the model.
        const int lastInput = outputs / 2 - 1;
        const int lastOutput = 3 + outputs;
        // This is a reference, not a copy, so the QTRY checks see the simulator's values change
        // while they poll.
        const SimState &sim = device->state();

        PixelProbe::wheel(gainFader(lastOutput), QPoint(0, 120));
        QTRY_COMPARE(sim.channels[lastOutput].gain, quint8(1));
        // The payload is the command, 0 for an input or 1 for an output, the index within that
        // side, then the value. With 8 outputs the last one is therefore sent as 01 01 07 01.
        QCOMPARE(taken.last(), bytes({0x01, 0x01, outputs - 1, 0x01}));

        commit(gainField(lastInput), QStringLiteral("-3"));
        // Gain is stored in whole dB above -80, so -3 dB becomes 77.
        QTRY_COMPARE(sim.channels[lastInput].gain, quint8(77));
        QCOMPARE(taken.last(), bytes({0x01, 0x00, lastInput, 77}));

        QTest::mouseClick(button(gain.get(), lastOutput, QStringLiteral("toolButton_mute")), Qt::LeftButton);
        QTRY_COMPARE(sim.channels[lastOutput].mute, quint8(127));
        QTest::mouseClick(button(gain.get(), 4, QStringLiteral("toolButton_phaser")), Qt::LeftButton);
        QTRY_COMPARE(sim.channels[4].phase, quint8(127));
        // Each click was waited for separately, so the last two payloads are the mute and then the
        // polarity, in that order.
        QCOMPARE(taken.mid(taken.size() - 2),
                 (QList<QByteArray>{bytes({0x02, 0x01, outputs - 1, 0x7F}), hex("0801007f")}));

        clearTaken();
        commit(delayField(lastOutput, "ms"), QStringLiteral("12.5"));
        QTRY_COMPARE(sim.channels[lastOutput].delay, qint16(125));
        // Delay is held in tenths of a millisecond and sent high byte first: 12.5 ms is 125, or 00
        // 7D.
        QCOMPARE(taken, QList<QByteArray>{bytes({0x07, 0x01, outputs - 1, 0x00, 0x7D})});
        commit(delayField(lastInput, "m"), QStringLiteral("5 m"));
        // At 340 m/s, 5 m takes 14.706 ms, which is stored as 147 tenths.
        QTRY_COMPARE(sim.channels[lastInput].delay, qint16(147));
        commit(delayField(4, "ft"), QStringLiteral("278.87"));
        // The expected value is 2499, not 2500: 278.87 ft is 84.9996 m, or about 2499.99 tenths at
        // 340 m/s, and the fraction is cut off rather than rounded. In the payload below, 2499 is
        // 09 C3.
        QTRY_COMPARE(sim.channels[4].delay, qint16(2499));
        QCOMPARE(taken.last(), hex("07010009c3"));
        PixelProbe::wheel(delayFader(0), QPoint(0, 120));
        QTRY_COMPARE(sim.channels[0].delay, qint16(1));
        QTest::mouseClick(button(delay.get(), lastOutput, QStringLiteral("toolButton_bypass")), Qt::LeftButton);
        QTRY_COMPARE(sim.channels[lastOutput].delayBypass, quint8(127));
        QCOMPARE(taken.last(), bytes({0xD3, 0x01, outputs - 1, 0x7F}));

        // A bad text sends nothing; the marker comes through alone.
        clearTaken();
        commit(delayField(lastInput, "ms"), QStringLiteral("abc"));
        // Qt's own conversion accepts "nan" as a valid double, so this text checks more than a
        // failed parse: a value that is not finite must be turned away too.
        commit(gainField(5), QStringLiteral("nan"));
        const QByteArray marker = sendMarker();
        QVERIFY(!marker.isEmpty());
        QCOMPARE(taken, QList<QByteArray>{marker});
        QCOMPARE(sim.channels[lastInput].delay, qint16(147));
    }

    // A device may report a delay above the fader's top: the strip shows
    // its top in the fader and in all three fields, typing that top sends
    // nothing and keeps the device's delay, and the fader's first step down
    // goes out from the top, byte for byte.
    void delayAboveTheFadersTop()
    {
        device->state().channels[1].delay = 3000;
        connectToSimulator(8);
        makePages();
        // The fader stops at 2500 tenths, while the model still holds 3000. The fields are filled
        // from the clamped value, so they read 250.0 ms and 85.00m.
        QCOMPARE(delayFader(1)->value(), 2500);
        QCOMPARE(delayField(1, "ms")->text(), QStringLiteral("250.0 ms"));
        QCOMPARE(delayField(1, "m")->text(), QStringLiteral("85.00m"));
        QVERIFY(StripTest::showActive(*delay, 1250, 300));
        commit(delayField(1, "ms"), QStringLiteral("250"));
        QCOMPARE(delayField(1, "ms")->text(), QStringLiteral("250.0 ms"));
        QByteArray marker = sendMarker();
        QVERIFY(!marker.isEmpty());
        // The typed 250 ms equals what the strip already shows, so it is no edit. If it were
        // compared with the stored 3000 instead, a frame would go out and shorten the device's
        // delay.
        QCOMPARE(taken, QList<QByteArray>{marker});
        QCOMPARE(device->state().channels[1].delay, qint16(3000));
        {
            AllData::Guard guard;
            QCOMPARE(AllData::channels[1].delay, qint16(3000));
        }

        clearTaken();
        PixelProbe::wheel(delayFader(1), QPoint(0, -120));
        QCOMPARE(delayField(1, "ms")->text(), QStringLiteral("249.9 ms"));
        marker = sendMarker();
        QVERIFY(!marker.isEmpty());
        // One notch down starts from the shown 2500 and gives 2499, sent as 09 C3 for input B.
        // Counting from the stored 3000 would have given 2999.
        QCOMPARE(taken, (QList<QByteArray>{hex("07000109c3"), marker}));
        QCOMPARE(device->state().channels[1].delay, qint16(2499));
    }

    // A gain typed into input A's field and left for input B's goes out
    // once; leaving B's field untouched sends nothing.
    void gainTypedAndLeftGoesOutOnce()
    {
        connectToSimulator(8);
        makePages();
        // makePages activates the delay page last, so the gain page has to become active again
        // before focus can move between its fields.
        QVERIFY(StripTest::showActive(*gain, 1250, 300));
        StripTest::typeInto(gainField(0), QStringLiteral("-20"));
        QTest::mouseClick(gainField(1), Qt::LeftButton);
        gainField(1)->setFocus(Qt::MouseFocusReason);
        // Moving on to input C makes B's field lose focus with its text untouched, which is the
        // second half of the case.
        gainField(2)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(gainField(0)->text(), QStringLiteral("-20dB"));
        const QByteArray marker = sendMarker();
        QVERIFY(!marker.isEmpty());
        // -20 dB is 60 steps above -80, or 3C. A second commit on leaving the field would add
        // another frame before the marker.
        QCOMPARE(taken, (QList<QByteArray>{hex("0100003c"), marker}));
        QCOMPARE(device->state().channels[0].gain, quint8(60));
        QCOMPARE(device->state().channels[1].gain, quint8(0));
    }

    // Linked strips: an edit of one member reaches every member on the
    // device and on both pages.
    void linkedStripsFollow()
    {
        connectToSimulator(8);
        makePages();
        const SimState &sim = device->state();
        QTest::mouseClick(linkButton(gain.get(), 0, 1), Qt::LeftButton);  // A lights B
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("A B"));
        QTRY_VERIFY_WITH_TIMEOUT(!taken.isEmpty(), 5000);
        // Only the start of the frame is compared. Its ninth byte follows the group's size: 02
        // here, and 00 once the link is undone below.
        QCOMPARE(taken.last().left(10), hex("f200e1f0f1f2f9000200"));
        QTRY_COMPARE(sim.linkGroups[0], (QList<TypeNumCH>{{0, 0}, {0, 1}}));

        PixelProbe::wheel(gainFader(1), QPoint(0, 120));
        PixelProbe::wheel(gainFader(1), QPoint(0, 120));
        QTRY_COMPARE(sim.channels[0].gain, quint8(2));
        QCOMPARE(sim.channels[1].gain, quint8(2));
        // Input C is outside the group, so its zero shows that the change stops at the group's
        // members.
        QCOMPARE(sim.channels[2].gain, quint8(0));
        QTRY_COMPARE(gainFader(0)->value(), 2);  // "LINK_GAIN" redraws the member
        QCOMPARE(gainField(0)->text(), QStringLiteral("-78dB"));
        QCOMPARE(gainFader(2)->value(), 0);

        // The earlier edit was made on B and followed by A; this one is made on A, so both
        // directions are covered.
        QTest::mouseClick(button(gain.get(), 0, QStringLiteral("toolButton_mute")), Qt::LeftButton);
        QTRY_COMPARE(sim.channels[1].mute, quint8(127));
        QTRY_VERIFY(button(gain.get(), 1, QStringLiteral("toolButton_mute"))->isChecked());

        delay->refreshAll();  // shown after the link change
        QCOMPARE(linkButton(delay.get(), 1, 0)->styleSheet(), StripLinks::litStyle());
        commit(delayField(1, "ms"), QStringLiteral("20"));
        QTRY_COMPARE(sim.channels[0].delay, qint16(200));
        QCOMPARE(sim.channels[1].delay, qint16(200));
        QTRY_COMPARE(delayField(0, "ms")->text(), QStringLiteral("20.0 ms"));
        QCOMPARE(delayFader(0)->value(), 200);
        QTest::mouseClick(button(delay.get(), 0, QStringLiteral("toolButton_bypass")), Qt::LeftButton);
        QTRY_COMPARE(sim.channels[1].delayBypass, quint8(127));
        QTRY_VERIFY(button(delay.get(), 1, QStringLiteral("toolButton_bypass"))->isChecked());

        // Unlinked again on the delay page: edits stay with their channel.
        clearTaken();
        QTest::mouseClick(linkButton(delay.get(), 0, 1), Qt::LeftButton);
        QCOMPARE(LinkGroupFixture::groups(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!taken.isEmpty(), 5000);
        QCOMPARE(taken.last().left(9), hex("f200e1f0f1f2f90000"));  // list 0 now empty
        PixelProbe::wheel(gainFader(0), QPoint(0, -120));
        QTRY_COMPARE(sim.channels[0].gain, quint8(1));
        // B's value is compared only after the marker has arrived. Checked sooner, a wrongly
        // forwarded change could still be on its way and go unnoticed.
        QVERIFY(!sendMarker().isEmpty());
        QCOMPARE(sim.channels[1].gain, quint8(2));
        QCOMPARE(gainFader(1)->value(), 2);
        QVERIFY(sim.linkGroups[0].isEmpty());
    }

    // The device's state shown on both pages after its dump; showing and
    // refreshing send nothing.
    void pagesShownAfterTheDumpSendNothing_data() { modelRows(); }
    void pagesShownAfterTheDumpSendNothing()
    {
        QFETCH(int, outputs);
        SimState &sim = device->state();
        // Gain and delay differ from channel to channel, and the two switches follow patterns of
        // two and three, so a strip that drew a neighbour's data would be caught. Delays run from
        // 7 to 1107, below the fader's top.
        for (int i = 0; i < 12; ++i) {
            sim.channels[i].gain = quint8(30 + i);
            sim.channels[i].phase = i % 2 ? 127 : 0;
            sim.channels[i].delay = qint16(100 * i + 7);
            sim.channels[i].delayBypass = i % 3 ? 0 : 127;
        }
        connectToSimulator(outputs);
        // The dump carries no link groups; these come as from a project file.
        LinkGroupFixture::setGroups(QStringLiteral("1 3"));
        makePages();
        // The second round repeats the calls on pages that already show the right values, so both
        // a first fill and a redundant one must stay silent.
        for (int k = 0; k < 2; ++k) {
            gain->refreshAll();
            delay->refreshAll();
            gain->refreshLinkButtons();
            delay->refreshLinkButtons();
            gain->onMessageHandle(QStringLiteral("RECV_DATA"), MessageCtl{CMD_DATA_RECEIVED, {}, -1, {}, {}});
            gain->onMessageHandle(QStringLiteral("UI_LINK"), MessageCtl{CMD_LINK, {0xFF, 0}, -1, {}, {}});
            delay->onMessageHandle(QStringLiteral("UI_LINK"), MessageCtl{CMD_LINK, {0xFF, 0}, -1, {}, {}});
        }
        for (int ch = 0; ch < 12; ++ch) {
            QCOMPARE(gainFader(ch)->value(), 30 + ch);
            QCOMPARE(button(gain.get(), ch, QStringLiteral("toolButton_phaser"))->isChecked(), ch % 2 == 1);
            QCOMPARE(delayFader(ch)->value(), 100 * ch + 7);
            QCOMPARE(button(delay.get(), ch, QStringLiteral("toolButton_bypass"))->isChecked(), ch % 3 == 0);
        }
        // Group "1 3" is seen from both ends: output 3's strip lights button 1 on the gain page,
        // and output 1's strip lights button 3 on the delay page.
        QCOMPARE(linkButton(gain.get(), 6, 0)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(delay.get(), 4, 2)->styleSheet(), StripLinks::litStyle());
        const QByteArray marker = sendMarker();
        QVERIFY(!marker.isEmpty());
        QCOMPARE(taken, QList<QByteArray>{marker});
    }

    void metersFollowTheSimulator()
    {
        connectToSimulator(8);
        makePages();
        device->setMeterInterval(20);
        QTRY_VERIFY_WITH_TIMEOUT(dataChanges(CMD_METER) >= 3, 5000);
        bool someShown = false;
        // The flag latches. The condition is evaluated repeatedly, and a meter seen above zero may
        // have dropped back by the next evaluation, so one sighting has to be enough.
        QTRY_VERIFY_WITH_TIMEOUT((someShown = someShown || [this] {
                                      for (int ch = 0; ch < 12; ++ch)
                                          if (strip(gain.get(), ch)->findChild<slider_gain *>(QStringLiteral("widget_level"))->value() > 0)
                                              return true;
                                      return false;
                                  }()),
                                 10000);
        // Levels have to stop changing before model and meters can be compared. The check below
        // still polls, because a meter frame may be under way.
        device->setMeterInterval(0);
        QTRY_VERIFY(metersShowTheLevels());
        // Disconnected: the hub clears the levels and the meters fall.
        AllData::clearConnection();
        {
            AllData::Guard guard;
            for (int ch = 0; ch < 12; ++ch)
                AllData::channels[ch].level = 0;
        }
        // With the connection cleared the relay no longer redraws the meters, so the page is
        // called directly. Every level is now 0, and 0 less 75 is held at 0.
        gain->onLevelChange();
        QVERIFY(metersShowTheLevels());
    }
};

QTEST_MAIN(TestPagesDevice)
#include "tst_pagesdevice.moc"
