// The equalizer pages in the program's own window, started as main starts
// it and connected to the device simulator over loopback UDP: switching
// channels and pages sends nothing, an edit on each page reaches the device
// as one write, a linked edit reaches every member of the group, and a drag
// on a curve leaves the device at the value the pages show.

#include "core/alldata.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/eqvaluecodes.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/eqpagefixture.h"
#include "support/windowtestcase.h"
#include "widgets/curvetestsupport.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/dslider.h"
#include "widgets/gx_slider.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace EqPageTest;

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers

QByteArray be16(int value)
{
    QByteArray out;
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
    return out;
}

// A band write of the parametric, graphic or dynamic block: wire type, sub
// command, address, band, gain, Q, frequency.
QByteArray bandWrite(const char *head, int type, int number, int band, int gain, int q, int freq)
{
    QByteArray out = hex(head);
    out += char(type);
    out += char(number);
    out += char(band);
    out += be16(gain);
    out += char(q);
    out += be16(freq);
    return out;
}

// A device that does not hold what it left the factory with: every channel
// has bands, crossovers and dynamics of its own, and outputs 1 and 2 are a
// group with different crossover types. A page that sends while it loads a
// channel shows up as a write and as a device that no longer matches.
void varySettings(SimState &s)
{
    for (int i = 0; i < 12; ++i) {
        ChannelRecord &r = s.channels[i];
        for (int b = 0; b < 15; ++b) {
            r.peq.gain[b] = qint16(330 + 9 * i + 4 * b);
            r.peq.q[b] = quint8(5 + i + 2 * b);
            r.peq.type[b] = quint8((i + b) % 3);
        }
        r.peq.hpFreq = 20 + 10 * i;
        r.peq.lpFreq = 20000 - 500 * i;
        r.peq.hpType = quint8((3 + 2 * i) % 23);
        r.peq.lpType = quint8((7 + 3 * i) % 23);
        if (i >= ChannelIndex::firstOutput)
            continue;
        for (int b = 0; b < 31; ++b)
            r.geq.gain[b] = qint16(250 + (13 * i + 7 * b) % 300);
        for (int b = 0; b < 5; ++b) {
            r.deq.gain[b] = qint16(410 + 10 * i + 7 * b);
            r.deqDynamics[b][DeqParam::threshold] = quint8(100 + i + 3 * b);
            r.deqDynamics[b][DeqParam::mode] = quint8(1 + (i + b) % 4);
            r.deqDynamics[b][DeqParam::ratio] = quint8(1 + (i + 2 * b) % 5);
            r.deqDynamics[b][DeqParam::attack] = quint8(2 + i + b);
            r.deqDynamics[b][DeqParam::release] = quint8(3 + 2 * b);
        }
    }
    const QList<TypeNumCH> outputs12 = {out(0), out(1)};
    s.linkGroups[ChannelIndex::firstOutput] = outputs12;
    s.channels[ChannelIndex::firstOutput].linkGroup = quint8(ChannelIndex::firstOutput + 1);
    s.channels[ChannelIndex::firstOutput + 1].linkGroup = quint8(ChannelIndex::firstOutput + 1);
}

// One drag step of a curve: the move, then the step its timer would run.
void dragStep(DPeqDrawView *view, QPoint to)
{
    CurveTest::move(view, to, Qt::LeftButton);
    if (QTimer *timer = view->findChild<QTimer *>())
        timer->stop();
    QMetaObject::invokeMethod(view, "onTimeMove");
}

} // namespace

class TestWindowEq : public WindowTestCase
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    // The program starts, finds the simulator over UDP and loads its dump.
    void init()
    {
        // The search waits as long as the test does.
        QVERIFY(beginWindowSession(connectLimitMs));
        varySettings(udpDevice->device->state());
        QVERIFY(startConnected(connectLimitMs));
        QCOMPARE(AllData::modelCodeCopy(), hex("a408"));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
        udpDevice->clearTaken();
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());  // the connection is quiet now
    }

    void cleanup() { endWindowSession(); }

    void cleanupTestCase() { endWindowTests(); }

    // Channel and page buttons in many orders, with dumps arriving between
    // them: the window hands nothing to the controller, the device takes
    // nothing, and device and window still hold the same settings.
    void switchingSendsNothing()
    {
        const QByteArray before = AllData::fullStateDump();
        QSignalSpy forwarded(w, &MainWindow::sigDataChange);
        QSignalSpy ownFrames(w, &MainWindow::sigSendPayload);
        const QList<const char *> buttons = {
            "ToolBtn_DEQ", "ToolBtn_GEQ",  "ToolBtn_PEQ",  "ToolBtn_In1",  "ToolBtn_In2",  "ToolBtn_In3",
            "ToolBtn_In4", "ToolBtn_Out1", "ToolBtn_Out2", "ToolBtn_Out3", "ToolBtn_Out4", "ToolBtn_Out5",
            "ToolBtn_Out6", "ToolBtn_Out7", "ToolBtn_Out8", "toolButton_FIR", "toolButton_PEQ_AUX"};
        // Every page with every channel of its side, in both directions...
        for (const char *page : {"ToolBtn_PEQ", "ToolBtn_GEQ", "ToolBtn_DEQ", "ToolBtn_PEQ"}) {
            click(page);
            for (const char *input : {"ToolBtn_In1", "ToolBtn_In2", "ToolBtn_In3", "ToolBtn_In4", "ToolBtn_In1"})
                click(input);
        }
        for (const char *output : {"ToolBtn_Out1", "ToolBtn_Out2", "ToolBtn_Out8", "ToolBtn_Out2", "ToolBtn_Out1"})
            click(output);
        // ...then a walk at random through all of them (the same walk on
        // every run), a dump arriving now and then.
        QRandomGenerator walk(18);
        for (int step = 0; step < 150; ++step) {
            click(buttons.at(int(walk.bounded(buttons.size()))));
            if (step % 37 == 36) {
                MessageCtl dumped;
                dumped.command = CMD_DATA_RECEIVED;
                w->onMessageHandle(QStringLiteral("RECV_DATA"), dumped);
            }
        }
        QCOMPARE(forwarded.count(), 0);
        QCOMPARE(ownFrames.count(), 0);
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());
        QCOMPARE(AllData::fullStateDump().toHex(), before.toHex());
        QCOMPARE(deviceDump().toHex(), before.toHex());

        // The way to the device is open: the next edit is the next write.
        click("ToolBtn_Out5");
        outputPeq()->fader(2)->setValue(520);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList{QString::fromLatin1(
            bandWrite("0407", 1, 4, 2, 520, 5 + 8 + 4, udpDevice->device->state().channels[8].peq.freq[2]).toHex(' '))});
        QCOMPARE(udpDevice->device->state().channels[8].peq.gain[2], qint16(520));
    }

    // One edit on each page, typed or moved as a user would: one write,
    // byte for byte, and the device then holds what the page shows.
    void oneEditPerPageReachesTheDevice()
    {
        const SimState &sim = udpDevice->device->state();

        // Input A, parametric band 5 by its typed gain.
        click("ToolBtn_PEQ");
        click("ToolBtn_In1");
        typeInto(inputPeq()->gainEdit(4), QStringLiteral("-3,5"));
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1(
                     bandWrite("0407", 0, 0, 4, 365, 5 + 0 + 8, sim.channels[0].peq.freq[4]).toHex(' '))});
        QCOMPARE(sim.channels[0].peq.gain[4], qint16(365));
        QCOMPARE(inputPeq()->gainEdit(4)->text(), QStringLiteral("-3.5dB"));
        QCOMPARE(inputPeq()->fader(4)->value(), 365);
        QCOMPARE(inputCurve()->parametricCurve()->curveSet(0)->bands[4].gain, -3.5f);

        // Input B, graphic band 11 chosen on its fader, its gain typed.
        click("ToolBtn_GEQ");
        click("ToolBtn_In2");
        emit geq()->fader(10)->sliderPressed();
        QCOMPARE(geq()->selectedBand(), 10);
        typeInto(geq()->findChild<QLineEdit *>(QStringLiteral("lineEdit")), QStringLiteral("-4.5"));
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1(
                     bandWrite("d002", 0, 1, 10, 355, 0x2B, sim.channels[1].geq.freq[10]).toHex(' '))});
        QCOMPARE(sim.channels[1].geq.gain[10], qint16(355));
        QCOMPARE(geq()->fader(10)->value(), 355);
        QCOMPARE(geq()->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("-4.5dB"));

        // Input C, the attack of dynamic band 3.
        click("ToolBtn_DEQ");
        click("ToolBtn_In3");
        deq()->bandButton(2)->click();
        QCOMPARE(deq()->selectedBand(), 2);
        deq()->findChild<QSlider *>(QStringLiteral("Attack_Slider"))->setValue(37);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList{QStringLiteral("d1 07 00 02 02 25")});
        QCOMPARE(sim.channels[2].deqDynamics[2][DeqParam::attack], quint8(37));
        QCOMPARE(deq()->findChild<QLineEdit *>(QStringLiteral("lineEdit_Attack"))->text(), QStringLiteral("74 ms"));

        // Output 3, parametric band 8 by its typed frequency, cut to hertz.
        click("ToolBtn_Out3");
        typeInto(outputPeq()->freqEdit(7), QStringLiteral("2500.7"));
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1(bandWrite("0407", 1, 2, 7, 330 + 54 + 28, 5 + 6 + 14, 2500).toHex(' '))});
        QCOMPARE(sim.channels[6].peq.freq[7], 2500);
        QCOMPARE(outputPeq()->freqEdit(7)->text(), QStringLiteral("2500"));
        QCOMPARE(outputCurve()->parametricCurve()->curveSet(0)->bands[7].freq, 2500.0f);

        // Nothing else changed on either side.
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    // Input C joins A's group on A's parametric page; an edit of A then goes
    // out as the inputs' whole parametric block, and C follows on the
    // device, in the window's model and on its page.
    void linkedEditReachesTheGroup()
    {
        click("ToolBtn_PEQ");
        click("ToolBtn_In1");
        inputPeq()->linkButton(2)->click();
        const QList<QByteArray> linkWrites = writesBeforeMarker();
        QCOMPARE(linkWrites.size(), 1);
        QVERIFY(linkWrites.first().startsWith(hex("f200e1")));
        QCOMPARE(udpDevice->device->state().linkGroups[0], (QList<TypeNumCH>{in(0), in(2)}));
        QCOMPARE(udpDevice->device->state().channels[2].linkGroup, quint8(1));

        const ChannelRecord cBefore = record(2);
        typeInto(inputPeq()->gainEdit(6), QStringLiteral("+4.5"));
        const QList<QByteArray> writes = writesBeforeMarker();
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes.first().toHex(' '), AllData::encodeCommand(CMD_BULK, CMD_PEQ, 0, 0).toHex(' '));
        QVERIFY(writes.first().startsWith(hex("f200e1")));

        const SimState &sim = udpDevice->device->state();
        for (const ChannelRecord &c : {record(2), sim.channels[2]}) {
            QCOMPARE(c.peq.gain[6], qint16(445));
            QCOMPARE(c.peq.q[6], record(0).peq.q[6]);
            QCOMPARE(c.peq.freq[6], record(0).peq.freq[6]);
            // Only the edited band follows the group; C keeps its own others.
            QCOMPARE(c.peq.gain[5], cBefore.peq.gain[5]);
            QCOMPARE(c.peq.q[5], cBefore.peq.q[5]);
        }
        QCOMPARE(sim.channels[0].peq.gain[6], qint16(445));
        QCOMPARE(sim.channels[1].peq.gain[6], qint16(330 + 9 + 24));  // B and D are not in it
        QCOMPARE(sim.channels[3].peq.gain[6], qint16(330 + 27 + 24));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());

        click("ToolBtn_In3");
        QCOMPARE(inputPeq()->shownChannel(), in(2));
        QCOMPARE(inputPeq()->gainEdit(6)->text(), QStringLiteral("+4.5dB"));
        QCOMPARE(inputPeq()->fader(6)->value(), 445);
        QCOMPARE(inputCurve()->parametricCurve()->curveSet(0)->bands[6].gain, 4.5f);
        QVERIFY(inputPeq()->linkButton(0)->isChecked());
        QCOMPARE(hexList(requestsBeforeMarker()), QStringList());  // showing C sent nothing
    }

    // Text typed into A's gain without confirming it, then input B chosen:
    // the press on B's button ends the edit there and then, so the typed
    // gain is A's, written once before B is shown; B's values replace the
    // text, and the field left afterwards sends nothing more.
    void unconfirmedTextStaysWithItsChannel()
    {
        QApplication::setActiveWindow(w);
        click("ToolBtn_PEQ");
        click("ToolBtn_In1");
        QLineEdit *gain = inputPeq()->gainEdit(3);
        gain->setFocus();
        gain->selectAll();
        QTest::keyClicks(gain, QStringLiteral("-9"));
        QSignalSpy forwarded(w, &MainWindow::sigDataChange);
        click("ToolBtn_In2");
        QCOMPARE(forwarded.count(), 1);
        QCOMPARE(inputPeq()->shownChannel(), in(1));
        QCOMPARE(gain->text(), EqValueCodes::peqGainText(330 + 9 + 12));
        QVERIFY(!gain->hasFocus());
        inputPeq()->freqEdit(3)->setFocus();  // another field
        QCOMPARE(forwarded.count(), 1);
        const SimState &sim = udpDevice->device->state();
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1(
                     bandWrite("0407", 0, 0, 3, 310, 5 + 0 + 6, sim.channels[0].peq.freq[3]).toHex(' '))});
        QCOMPARE(record(1).peq.gain[3], qint16(330 + 9 + 12));
        QCOMPARE(record(0).peq.gain[3], qint16(310));  // -9 dB
        QCOMPARE(sim.channels[0].peq.gain[3], qint16(310));
    }

    // Output 4, parametric band 6: 777 typed, Escape, Tab. Escape gives the
    // field back the frequency it showed, and the Tab sends nothing.
    void escapeGivesATypedFrequencyBack()
    {
        QApplication::setActiveWindow(w);
        click("ToolBtn_PEQ");
        click("ToolBtn_Out4");
        const int index = ChannelIndex::firstOutput + 3;
        const ChannelRecord before = record(index);
        QLineEdit *frequency = outputPeq()->freqEdit(5);
        const QString shown = frequency->text();
        QTest::mouseClick(frequency, Qt::LeftButton);
        QTest::keyClick(frequency, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("777"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(frequency->text(), shown);
        QVERIFY(frequency->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!frequency->hasFocus());
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
        QCOMPARE(record(index).peq.freq[5], before.peq.freq[5]);
        QCOMPARE(udpDevice->device->state().channels[index].peq.freq[5], before.peq.freq[5]);
        QCOMPARE(frequency->text(), shown);
    }

    // 777 typed into the same field, then a press on the output curve,
    // which takes no focus: 777 Hz is written at once, once, byte for byte;
    // a click into another field later sends nothing more.
    void aPressOnTheCurveCommitsATypedFrequency()
    {
        QApplication::setActiveWindow(w);
        click("ToolBtn_PEQ");
        click("ToolBtn_Out4");
        const int index = ChannelIndex::firstOutput + 3;
        const ChannelRecord before = record(index);
        QLineEdit *frequency = outputPeq()->freqEdit(5);
        QTest::mouseClick(frequency, Qt::LeftButton);
        QTest::keyClick(frequency, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("777"));
        QSignalSpy forwarded(w, &MainWindow::sigDataChange);
        DPeqDrawView *curve = outputCurve()->parametricCurve();
        QCOMPARE(curve->focusPolicy(), Qt::NoFocus);
        QTest::mousePress(curve, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(forwarded.count(), 1);  // at the press, not later
        QCOMPARE(record(index).peq.freq[5], 777);
        QVERIFY(!frequency->hasFocus());
        QTest::mouseRelease(curve, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseClick(outputPeq()->gainEdit(2), Qt::LeftButton);
        QCOMPARE(forwarded.count(), 1);
        QCOMPARE(hexList(writesBeforeMarker()),
                 QStringList{QString::fromLatin1(
                     bandWrite("0407", 1, 3, 5, before.peq.gain[5], before.peq.q[5], 777).toHex(' '))});
        QCOMPARE(udpDevice->device->state().channels[index].peq.freq[5], 777);
        QCOMPARE(frequency->text(), QStringLiteral("777"));
        QCOMPARE(outputCurve()->parametricCurve()->curveSet(0)->bands[5].freq, 777.0f);
    }

    void curveDragEndsWhereThePagesShow_data()
    {
        QTest::addColumn<bool>("inputSide");
        QTest::addColumn<int>("band");
        QTest::newRow("input B, band 7") << true << 6;
        QTest::newRow("output 4, band 9") << false << 8;
    }
    // A band point dragged on the parametric curve in steps: the writes
    // are that band's, and the last leaves the device at what the
    // parametric page and the curve show.
    void curveDragEndsWhereThePagesShow()
    {
        QFETCH(bool, inputSide);
        QFETCH(int, band);
        const TypeNumCH channel = inputSide ? in(1) : out(3);
        const int index = inputSide ? 1 : ChannelIndex::firstOutput + 3;
        click("ToolBtn_PEQ");
        click(inputSide ? "ToolBtn_In2" : "ToolBtn_Out4");
        EqualizerView *curvePage = inputSide ? inputCurve() : outputCurve();
        PeqView *page = inputSide ? inputPeq() : outputPeq();
        QCOMPARE(curvePage->shownChannel(), channel);
        QCOMPARE(page->shownChannel(), channel);
        const EqBlock start = record(index).peq;

        DPeqDrawView *curve = curvePage->parametricCurve();
        QVERIFY(curve->isVisible());
        const QPoint at = curve->bandHitRect(band).center().toPoint();
        CurveTest::press(curve, at);
        for (int step = 1; step <= 5; ++step)
            dragStep(curve, at + QPoint(12 * step, -9 * step));
        CurveTest::release(curve, at + QPoint(60, -45));

        const QList<QByteArray> writes = writesBeforeMarker();
        QVERIFY(!writes.isEmpty());
        QVERIFY2(writes.size() <= 5, qPrintable(hexList(writes).join(" | ")));
        QByteArray head = hex("0407");
        head += char(channel.type);
        head += char(channel.number);
        head += char(band);
        for (const QByteArray &write : writes)
            QVERIFY2(write.startsWith(head) && write.size() == head.size() + 5, qPrintable(hexList(writes).join(" | ")));

        const EqBlock shown = record(index).peq;
        QVERIFY2(shown.freq[band] > start.freq[band], qPrintable(QString::number(shown.freq[band])));
        QVERIFY2(shown.gain[band] > start.gain[band], qPrintable(QString::number(shown.gain[band])));
        QCOMPARE(writes.last().toHex(' '),
                 bandWrite("0407", channel.type, channel.number, band, shown.gain[band], shown.q[band], shown.freq[band])
                     .toHex(' '));
        const EqBlock held = udpDevice->device->state().channels[index].peq;
        QCOMPARE(held.gain[band], shown.gain[band]);
        QCOMPARE(held.freq[band], shown.freq[band]);
        QCOMPARE(held.q[band], shown.q[band]);
        QCOMPARE(page->gainEdit(band)->text(), EqValueCodes::peqGainText(shown.gain[band]));
        QCOMPARE(page->freqEdit(band)->text(), QString::number(shown.freq[band]));
        QCOMPARE(page->fader(band)->value(), int(shown.gain[band]));
        QCOMPARE(int(curve->curveSet(0)->bands[band].freq), int(shown.freq[band]));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    // A dynamic band point dragged on input D's curve: the dynamic page
    // selects the band and shows what the device then holds.
    void dynamicCurveDragSelectsAndReachesTheDevice()
    {
        click("ToolBtn_DEQ");
        click("ToolBtn_In4");
        QCOMPARE(deq()->selectedBand(), 0);
        const int band = 3;
        const EqBlock start = record(3).deq;
        DPeqDrawView *curve = inputCurve()->dynamicCurve();
        QVERIFY(curve->isVisible());
        const QPoint at = curve->bandHitRect(band).center().toPoint();
        CurveTest::press(curve, at);
        for (int step = 1; step <= 4; ++step)
            dragStep(curve, at + QPoint(15 * step, -10 * step));
        CurveTest::release(curve, at + QPoint(60, -40));

        QCOMPARE(deq()->selectedBand(), band);
        const QList<QByteArray> writes = writesBeforeMarker();
        QVERIFY(!writes.isEmpty());
        for (const QByteArray &write : writes)
            QVERIFY2(write.startsWith(hex("d104000303")), qPrintable(hexList(writes).join(" | ")));
        const EqBlock shown = record(3).deq;
        QVERIFY2(shown.freq[band] > start.freq[band], qPrintable(QString::number(shown.freq[band])));
        QCOMPARE(writes.last().toHex(' '),
                 bandWrite("d104", 0, 3, band, shown.gain[band], shown.q[band], shown.freq[band]).toHex(' '));
        const EqBlock held = udpDevice->device->state().channels[3].deq;
        QCOMPARE(held.gain[band], shown.gain[band]);
        QCOMPARE(held.freq[band], shown.freq[band]);
        QCOMPARE(deq()->findChild<QLineEdit *>(QStringLiteral("lineEdit_Freq"))->text(),
                 QString::number(shown.freq[band]));
        QCOMPARE(deq()->findChild<QLineEdit *>(QStringLiteral("lineEdit_Max"))->text(),
                 EqValueCodes::maxEffectText(shown.gain[band]));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }
};

QTEST_MAIN(TestWindowEq)
#include "tst_windoweq.moc"
