// The pages of the program's own window, started as main starts it, without
// a device and against the device simulator over loopback UDP: with no
// device ever identified every page shows and edits the channel the window
// selected, from the records, and shows a project opened then; a model that
// lacks the selected channels selects the first of their kind on every
// page; and every meter is empty once the device goes.

#include "app/connectiontiming.h"
#include "app/shelltestsupport.h"
#include "core/alldata.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/dynamicspagesupport.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/matrix/matrix_view.h"
#include "support/windowtestcase.h"
#include "widgets/chartview.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/dslider.h"
#include "widgets/gx_slider.h"
#include "widgets/slider_gain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers

constexpr TypeNumCH in(int n) { return TypeNumCH{0, quint8(n)}; }
constexpr TypeNumCH out(int n) { return TypeNumCH{1, quint8(n)}; }

ChannelRecord record(int index)
{
    AllData::Guard guard;
    return AllData::channels[index];
}

} // namespace

class TestWindowPages : public WindowTestCase
{
    Q_OBJECT

    Comp_Gate_View *dynamics() { return child<Comp_Gate_View>("page_Gate_View"); }
    slider_gain *stripMeter(int ch)
    {
        static const char *const strips[12] = {"widget_InA",   "widget_InB",   "widget_InC",   "widget_InD",
                                               "widget_Out_1", "widget_Out_2", "widget_Out_3", "widget_Out_4",
                                               "widget_Out_5", "widget_Out_6", "widget_Out_7", "widget_Out_8"};
        return onStrip<slider_gain>("page_Gain", strips[ch], "widget_level");
    }

    // The program started with no device to find: the search gives up.
    void startWithoutADevice()
    {
        udpDevice.reset();
        ConnectionTiming::setWatchdogForTests(300, 0);
        startProgram(60 * 60 * 1000);
        w->resize(1500, 900);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), connectLimitMs);
        QTRY_VERIFY(w->isEnabled());
        QVERIFY(!AllData::deviceIdentified());
    }

    // Lit as drawn: a paint holds each live gain between 0 and its band's gain.
    int deqGainsLit()
    {
        DPeqDrawView *curve = inputCurve()->dynamicCurve();
        curve->grab();
        int lit = 0;
        for (int band = 0; band < ModelLimits::deqBands; ++band)
            lit += curve->deqGain(band) != 0.0f;
        return lit;
    }
    int stripsLit()
    {
        int lit = 0;
        for (int ch = 0; ch < 12; ++ch)
            lit += stripMeter(ch)->value() > 0;
        return lit;
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }

    void init()
    {
        AllData::setModelCode(AllData::initialModelCode);  // no device has named itself yet
        QVERIFY(beginWindowSession(connectLimitMs));
    }

    void cleanup()
    {
        endWindowSession();
        AllData::setModelCode(AllData::initialModelCode);
    }

    void cleanupTestCase() { endWindowTests(); }

    // No device ever identified: input C chosen, the GEQ page shows its
    // faders from the record, and a fader moved edits input C, whose edit
    // goes on towards the device; the curve follows it.
    void offlineEditGoesToTheSelectedInput()
    {
        startWithoutADevice();
        {
            AllData::Guard guard;
            AllData::channels[2].geq.gain[4] = 350;
        }
        click("ToolBtn_In3");
        click("ToolBtn_GEQ");
        QCOMPARE(geq()->shownChannel(), in(2));
        QCOMPARE(inputCurve()->shownChannel(), in(2));
        QCOMPARE(geq()->fader(4)->value(), 350);
        QCOMPARE(geq()->fader(5)->value(), 400);

        QSignalSpy forwarded(w, &MainWindow::sigDataChange);
        geq()->fader(4)->setValue(520);
        QCOMPARE(record(2).geq.gain[4], qint16(520));
        QCOMPARE(record(0).geq.gain[4], qint16(400));
        QCOMPARE(forwarded.count(), 1);
        const MessageCtl msg = forwarded.first().at(1).value<MessageCtl>();
        QCOMPARE(forwarded.first().at(0).toString(), QStringLiteral("UI_GEQ"));
        QCOMPARE(msg.channel, in(2));
        QCOMPARE(msg.value, 4);
        QCOMPARE(inputCurve()->graphicChart()->params().gain[4], 12.0f);
    }

    // A project opened with no device: every page shows the file's values,
    // for the channel the window selected.
    void offlineProjectShowsOnEveryPage()
    {
        startWithoutADevice();
        SimState project = SimState::factoryDefaults();
        ChannelRecord *c = project.channels;
        c[2].geq.gain[7] = 333;
        c[1].deq.freq[0] = 1234;
        c[3].peq.gain[3] = 455;
        c[9].peq.gain[2] = 250;
        c[10].fir.attenuation = 47;
        c[1].gain = 61;
        c[6].delay = 1234;
        c[0].gate[GateParam::level] = 40;
        c[4].comp[CompParam::threshold] = 100;
        c[2].matrix[4] = 1;
        c[0].matrix[0] = 0;
        QVERIFY(openProjectHolding(dumpOf(project)));
        QVERIFY(boxTexts().contains(shown("数据打开完成！")));

        struct Row
        {
            const char *page;
            QStringList buttons;                  // clicked in turn
            std::function<QString()> shownValue;  // what the page shows
            QString expected;
        };
        const QList<Row> rows = {
            {"GEQ, input C", {"ToolBtn_GEQ", "ToolBtn_In3"}, [this] { return QString::number(geq()->fader(7)->value()); }, "333"},
            {"GEQ curve, input C", {}, [this] { return QString::number(inputCurve()->graphicChart()->params().gain[7]); }, "-6.7"},
            {"DEQ, input B", {"ToolBtn_DEQ", "ToolBtn_In2"},
             [this] { return deq()->findChild<QLineEdit *>(QStringLiteral("lineEdit_Freq"))->text(); }, "1234"},
            {"PEQ, input D", {"ToolBtn_PEQ", "ToolBtn_In4"}, [this] { return inputPeq()->gainEdit(3)->text(); }, "+5.5dB"},
            {"output PEQ, output 6", {"ToolBtn_Out6"}, [this] { return QString::number(outputPeq()->fader(2)->value()); }, "250"},
            {"output curve, output 6", {}, [this] { return QString::number(outputCurve()->parametricCurve()->curveSet(0)->bands[2].gain); }, "-15"},
            {"FIR, output 7", {"toolButton_FIR", "ToolBtn_Out7"}, [this] { return inside<QLineEdit>("widget_Fir", "lineEdit_Atten")->text(); }, "47"},
            {"gain, input B", {"ToolButton_Gain"}, [this] { return onStrip<QLineEdit>("page_Gain", "widget_InB", "lineEdit_gain")->text(); }, "-19dB"},
            {"delay, output 3", {"ToolButton_Delay"},
             [this] { return QString::number(onStrip<DSlider>("page_Delay", "widget_Out_3", "verticalSlider_delay")->value()); }, "1234"},
            {"gate, input A", {"ToolButton_Comp"}, [this] { return QString::number(DynamicsPage::slider(*dynamics(), "gate_level")->value()); }, "40"},
            {"compressor, output 1", {}, [this] { return DynamicsPage::field(*dynamics(), "comp_level")->text(); }, "-35 dB"},
            {"matrix", {"ToolButton_Matrix"},
             [this] {
                 auto *m = child<Matrix_View>("page_Matrix");
                 return QStringLiteral("C5 %1, A1 %2").arg(m->isCellOn(2 * 8 + 4)).arg(m->isCellOn(0));
             },
             "C5 1, A1 0"},
        };
        for (const Row &row : rows) {
            for (const QString &button : row.buttons)
                click(button);
            QVERIFY2(row.shownValue() == row.expected,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(row.page), row.shownValue())));
        }
    }

    // Input D and output 8 chosen on an eight-output device, in the window
    // and on the dynamics page; then a four-output device: input A and
    // output 1 are lit and shown on every page, and edits go to them.
    void smallerModelSelectsItsFirstChannels()
    {
        QVERIFY(startConnected(connectLimitMs));
        click("ToolButton_Comp");
        DynamicsPage::click(DynamicsPage::inputButton(*dynamics(), 3));
        DynamicsPage::click(DynamicsPage::outputButton(*dynamics(), 7));
        click("ToolBtn_In4");
        click("ToolBtn_Out8");
        click("toolButton_FIR");
        click("ToolBtn_GEQ");
        QCOMPARE(geq()->shownChannel(), in(3));

        click("ToolBtn_connect");  // disconnect
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), connectLimitMs);
        udpDevice->device->setOutputCount(4);
        click("ToolBtn_connect");
        waitConnected(2, connectLimitMs);
        QCOMPARE(AllData::modelCodeCopy(), QByteArray::fromHex("a404"));

        QCOMPARE(w->currentInputChannel(), in(0));
        QCOMPARE(w->currentOutputChannel(), out(0));
        for (const char *lit : {"ToolBtn_In1", "ToolBtn_Out1"})
            QVERIFY2(child<QToolButton>(lit)->isChecked() && child<QToolButton>(lit)->isVisible(), lit);
        for (const char *gone : {"ToolBtn_In4", "ToolBtn_Out8"})
            QVERIFY2(!child<QToolButton>(gone)->isChecked() && child<QToolButton>(gone)->isHidden(), gone);
        QCOMPARE(geq()->shownChannel(), in(0));
        QCOMPARE(inputCurve()->shownChannel(), in(0));
        QCOMPARE(outputCurve()->shownChannel(), out(0));
        QCOMPARE(outputPeq()->shownChannel(), out(0));
        QCOMPARE(child<FirView>("widget_Fir")->shownChannel(), out(0));
        QCOMPARE(child<FirGraphView>("widget_Fir_View")->shownChannel(), out(0));
        click("ToolBtn_DEQ");
        QCOMPARE(deq()->shownChannel(), in(0));
        click("ToolBtn_PEQ");
        QCOMPARE(inputPeq()->shownChannel(), in(0));
        QCOMPARE(DynamicsPage::litInput(*dynamics()), 0);
        QCOMPARE(DynamicsPage::litOutput(*dynamics()), 0);
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());  // the switch sent nothing

        // Band 5 of input A's graphic equalizer, then output 1's compressor attack.
        click("ToolBtn_GEQ");
        geq()->fader(4)->setValue(520);
        DynamicsPage::slider(*dynamics(), "comp_attck")->setValue(77);
        QCOMPARE(hexList(writesBeforeMarker()),
                 (QStringList{QStringLiteral("d0 02 00 00 04 02 08 2b 00 32"),
                              QString::fromLatin1(AllData::encodeCommand(CMD_COMP, 4, 1, 0).toHex(' '))}));
        const SimState &sim = udpDevice->device->state();
        QCOMPARE(sim.channels[0].geq.gain[4], qint16(520));
        QCOMPARE(sim.channels[3].geq.gain[4], qint16(400));
        QCOMPARE(sim.channels[4].comp[CompParam::attack], quint8(77));
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
    }

    void metersEmptyWithoutTheDevice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("disconnect") << "disconnect";
        QTest::newRow("lock") << "lock";
        QTest::newRow("give-up") << "give-up";
    }
    // Meters lit by the simulator: the gain strips, the gain reduction and
    // the dynamic-EQ gains on the input curve. Once the device goes every
    // one is empty, and meters still on their way light none again.
    void metersEmptyWithoutTheDevice()
    {
        QFETCH(QString, how);
        // Input A's first dynamic band boosts: its live gain shows on the curve.
        SimState &state = udpDevice->device->state();
        state.channels[0].deq.gain[0] = 550;
        state.channels[0].deqDynamics[0][DeqParam::mode] = 3;
        udpDevice->device->setMeterInterval(20);
        startProgram(how == QLatin1String("give-up") ? 200 : 60 * 60 * 1000);
        w->resize(1500, 900);
        waitConnected(1, connectLimitMs);
        // The strips show while their page does, the gain reduction while its does.
        click("ToolButton_Gain");
        QTRY_VERIFY_WITH_TIMEOUT(stripsLit() > 0, connectLimitMs);
        click("ToolButton_Comp");
        DLevelBar *reduction = DynamicsPage::meterOf(*dynamics());
        QTRY_VERIFY_WITH_TIMEOUT(DynamicsPage::meterFill(reduction) > 0, connectLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(deqGainsLit() > 0, connectLimitMs);
        QVERIFY(stripsLit() > 0);

        QSignalSpy closes(w, &MainWindow::sigClose);
        if (how == QLatin1String("disconnect")) {
            click("ToolBtn_connect");
        } else if (how == QLatin1String("lock")) {
            w->setKeyState(true);
        } else {
            SimFaults silent;
            silent.dropHostFrames = 1.0;
            udpDevice->device->setFaults(silent);  // it still sends its meters
            QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(networkError()), connectLimitMs);
        }
        QVERIFY(AllData::connectionCopy().isEmpty());
        // Once the link is closed, what was on its way has come in.
        QTRY_VERIFY_WITH_TIMEOUT(!closes.isEmpty(), connectLimitMs);
        QTRY_VERIFY_WITH_TIMEOUT(w->isEnabled(), connectLimitMs);
        QCoreApplication::processEvents();

        // Every meter at once, so that a failure names all that stay lit.
        QCOMPARE(QStringLiteral("strips lit %1, reduction %2, dynamic-EQ gains lit %3")
                     .arg(stripsLit())
                     .arg(DynamicsPage::meterFill(reduction))
                     .arg(deqGainsLit()),
                 QStringLiteral("strips lit 0, reduction 0, dynamic-EQ gains lit 0"));
        for (int ch = 0; ch < 12; ++ch) {
            const ChannelRecord r = record(ch);
            QCOMPARE(r.level, 0);
            QCOMPARE(r.compMeter, 0);
        }
    }
};

QTEST_MAIN(TestWindowPages)
#include "tst_windowpages.moc"
