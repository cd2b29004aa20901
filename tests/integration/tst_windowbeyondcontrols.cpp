// A project holding values beyond what the controls offer, as a device may
// hold them, opened in the program's own window while the device simulator
// is connected over loopback UDP. Every field shows one value, the stored
// code held to its control's range, in its fader, its field, its box and
// its curve alike; showing the pages and the dialog sends nothing and
// changes nothing, so that Save writes the file back byte for byte, and so
// does passing through each field, spin box and list box without an edit,
// by Tab or by the mouse; the first step of a control starts where it
// stands, and goes out byte for byte.

#include "core/alldata.h"
#include "dialogs/signalgenview.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/dynamicspagesupport.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/matrix/matrix_view.h"
#include "support/windowtestcase.h"
#include "widgets/chartview.h"
#include "widgets/dfirdrawview.h"
#include "widgets/dpeqdrawview.h"
#include "widgets/dslider.h"
#include "widgets/gx_slider.h"
#include "widgets/switchbutton.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Bounds the waits for the connection and for the end of an open. QTRY returns as soon as its
// condition holds, so a long limit costs time in a failing run only.
constexpr int connectLimitMs = 60000;  // a loaded machine under the sanitizers

// fromHex reads two digits per byte, so "0100005b" gives the four bytes 01 00 00 5b. Long
// telegrams can be split into adjacent literals, which the language joins before the call.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// The default format keeps six significant digits without trailing zeros, so a slider's 92 gives
// "92", a curve's 20.0 gives "20" and a Q of 0.3 gives "0.3". Integers and floating values can
// thus be compared with the same short texts.
QString number(double value) { return QString::number(value); }

// The parts that show one field, joined.
QString parts(const QStringList &shown) { return shown.join(QStringLiteral(" | ")); }

// A state beyond the controls on every page: each field at a code its
// control does not offer, below its range or above it, and words such as
// 0xFFFB that read as -5 when signed.
SimState beyondTheControls()
{
    // Fields not set below stay at the factory's values, so a difference found by a test points to
    // one of these assignments. Channels 0 to 3 are inputs A to D and channel 4 is output 1, so
    // output n is at index n + 3: c[9] is output 6.
    SimState s = SimState::factoryDefaults();
    ChannelRecord *c = s.channels;
    c[0].gain = 200;
    // Switch bytes are set to values other than 1 as well: phase 3, delay bypass 2 and crosspoint
    // 5. Their buttons must read as on, and the byte itself must survive a Save.
    c[9].mute = 1;
    c[10].phase = 3;
    // The same word is held to opposite ends depending on the field. As a delay it counts as 65531
    // and shows the longest delay; as an equalizer gain it counts as -5 and shows the lowest gain.
    c[0].delay = qint16(0xFFFB);
    c[4].delay = qint16(0xFFFB);
    c[1].delayBypass = 2;
    // Input A's gate has codes beyond both ends. Input B gets a level of its own, since the gate
    // page draws the points of the four inputs in one picture.
    c[0].gate[GateParam::level] = 200;
    c[0].gate[GateParam::attack] = 0;
    c[0].gate[GateParam::hold] = 255;
    c[0].gate[GateParam::release] = 0;
    c[1].gate[GateParam::level] = 255;
    c[4].comp[CompParam::threshold] = 0;
    c[4].comp[CompParam::ratio] = 180;
    c[4].comp[CompParam::attack] = 0;
    c[4].comp[CompParam::release] = 255;
    c[4].comp[CompParam::gain] = 0;
    c[4].comp[CompParam::mode] = 7;
    // Output 2 has the threshold and the gain above their ranges, where output 1 has them below,
    // so the two records together reach both ends of these sliders.
    c[5].comp[CompParam::threshold] = 200;
    c[5].comp[CompParam::gain] = 255;
    c[2].matrix[3] = 5;
    EqBlock &peq = c[0].peq;
    // Equalizer gains count tenths of a dB from 400, so 700 would be +30 dB. The fader ends at
    // 600, which is (600 - 400) / 10 = +20 dB.
    peq.gain[0] = 700;
    peq.gain[1] = qint16(0xFFFB);
    peq.q[2] = 0;
    peq.q[3] = 200;
    peq.freq[4] = 0;
    peq.freq[5] = 65535;
    peq.type[6] = 9;
    peq.hpType = 23;
    peq.hpFreq = 0;
    peq.lpFreq = 65535;
    EqBlock &geq = c[1].geq;
    // 150 lies inside the parametric fader's range of 0 to 600 but below the graphic fader's,
    // which starts at 200. The three gains cover a small positive code, a negative one and one
    // above the top.
    geq.gain[0] = 150;
    geq.gain[1] = qint16(0xFFFB);
    geq.gain[2] = 700;
    // The dynamics of a band are plain bytes indexed by DeqParam, while its gain, Q, frequency and
    // type lie in the EqBlock set further down. Both must be set for the same band to show on one
    // page.
    quint8 *band0 = c[2].deqDynamics[0];
    band0[DeqParam::threshold] = 99;
    band0[DeqParam::mode] = 0;
    band0[DeqParam::ratio] = 13;
    band0[DeqParam::attack] = 0;
    band0[DeqParam::release] = 255;
    quint8 *band1 = c[2].deqDynamics[1];
    band1[DeqParam::threshold] = 200;
    band1[DeqParam::mode] = 9;
    band1[DeqParam::ratio] = 0;
    EqBlock &deq = c[2].deq;
    deq.gain[0] = 650;
    deq.q[0] = 0;
    deq.freq[0] = 0;
    deq.type[0] = 5;
    // The maximum effect starts at 400, or +0 dB, so -5 must show as 400 here and not as 0, as it
    // does on the parametric fader.
    deq.gain[1] = qint16(0xFFFB);
    c[4].fir.mode = 128;  // a file holds the table of mode 5 only
    FirBlock &bandPass = c[5].fir;
    // Mode 3 is the band pass, which uses both frequencies. Window 7 and attenuation 0 are held to
    // 6 and 21 on the page, while the 320 taps go out unchanged in the Write expected further
    // down.
    bandPass.mode = 3;
    bandPass.lowFreq = 0;
    bandPass.highFreq = 65535;
    bandPass.window = 7;
    bandPass.attenuation = 0;
    bandPass.taps = 320;
    // Output 3 is never on the page when output 2's filter is written, so its attenuation of 255
    // shows whether a Write sends other outputs as held or as the page would show them.
    FirBlock &lowPass = c[6].fir;
    lowPass.mode = 1;
    lowPass.attenuation = 255;
    lowPass.window = 6;
    lowPass.taps = 256;
    // The level slider ends at 86. Routing index 2 belongs to output 3, whose box must be checked
    // for the nonzero byte 5.
    s.generatorLevel = 88;
    s.generatorRouting[2] = 5;
    return s;
}

// Every field of every page and of the generator at a code past one end of
// its control's range, on every channel: below each range where a code can
// lie below it, above each range otherwise.
SimState pastEveryEnd(bool above)
{
    SimState s = SimState::factoryDefaults();
    // The loop stops before the generator's index; the generator's own fields are set after it, on
    // the SimState itself.
    for (int i = 0; i < ChannelIndex::generator; ++i) {
        ChannelRecord &c = s.channels[i];
        // With above false, gain and delay are not touched and keep the factory's values.
        if (above) {
            c.gain = 200;
            c.delay = qint16(0xFFFB);
        }
        for (int k = 0; k < 4; ++k)
            c.gate[k] = above ? (k == GateParam::level ? 200 : 255) : 0;
        c.comp[CompParam::threshold] = above ? 200 : 0;
        c.comp[CompParam::ratio] = above ? 180 : 0;
        c.comp[CompParam::attack] = above ? 255 : 0;
        c.comp[CompParam::release] = above ? 255 : 0;
        c.comp[CompParam::gain] = above ? 255 : 0;
        c.comp[CompParam::mode] = above ? 7 : 0;
        for (EqBlock *block : {&c.peq, &c.geq, &c.deq}) {
            for (int b = 0; b < ModelLimits::bandsPerBlock; ++b) {
                // One low code cannot serve the three blocks. The graphic faders start at 200, so
                // 150 is below them, but 150 is a valid parametric gain; the parametric and
                // dynamic blocks therefore take -5. At the upper end 700 is past 600 for each
                // block.
                block->gain[b] = qint16(above ? 700 : (block == &c.geq ? 150 : -5));
                block->q[b] = above ? 200 : 0;
                block->freq[b] = above ? 65535 : 0;
                block->type[b] = above ? 9 : 0;
            }
        }
        c.peq.hpType = c.peq.lpType = above ? 23 : 0;
        c.peq.hpFreq = c.peq.lpFreq = above ? 65535 : 0;
        for (quint8 *band : c.deqDynamics) {
            // The dynamic threshold slider starts at 100, so 99 is the nearest code below it. The
            // compressor's threshold above starts at 85 and takes 0 for the same purpose.
            band[DeqParam::threshold] = above ? 200 : 99;
            band[DeqParam::mode] = above ? 9 : 0;
            // The dynamic ratio ends at 10, so 13 is already beyond it, while the compressor's
            // ratio slider goes on to 100 and needs the 180 set above.
            band[DeqParam::ratio] = above ? 13 : 0;
            band[DeqParam::attack] = above ? 255 : 0;
            band[DeqParam::release] = above ? 255 : 0;
        }
        FirBlock &fir = c.fir;
        fir.mode = 3;  // band pass: every field of the page in use
        fir.lowFreq = fir.highFreq = above ? 65535 : 0;
        fir.window = above ? 7 : 0;
        fir.attenuation = above ? 255 : 0;
        fir.taps = above ? 1000 : 100;
    }
    // The generator is held once per state and not per channel. A level of 88 is two steps past
    // the slider's end at 86.
    s.generatorType = above ? 9 : 0;
    s.generatorLevel = above ? 88 : 10;
    s.generatorFrequency = above ? 30000 : 10;
    s.sweepTime = above ? 40 : 0;
    return s;
}

// A control that takes a value: a field (a spin box's own is the box's), a
// spin box, a list box.
bool isValueControl(const QWidget *w)
{
    // The editor inside a spin box or an editable list box is left out, because its parent is
    // visited in its own right and would otherwise be counted twice. A field with no focus policy
    // is left out too: neither Tab nor a click can enter it.
    if (auto *field = qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()) && !qobject_cast<const QComboBox *>(w->parentWidget())
            && w->focusPolicy() != Qt::NoFocus;
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w);
}

} // namespace

// Each test opens a project with out-of-range codes, takes the writes of the open, works the real
// widgets, and then compares three things: the writes sent since, the program's state dump and, in
// two of the tests, the simulator's dump. The helpers look widgets up by name at the moment of
// use, so the page of interest must have been brought up by its buttons first. A missing widget
// ends the run through qFatal rather than returning null.
class TestWindowBeyondControls : public WindowTestCase
{
    Q_OBJECT

    template <class T>
    T *inside(const char *page, const char *name)
    {
        // The search starts at the page, not at the window, so that a name used on several pages
        // finds the widget meant. As qFatal does not return, callers use the result without a
        // check.
        T *found = child<QWidget>(QLatin1String(page))->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s in %s", name, page);
        return found;
    }
    template <class T>
    T *onStrip(const char *page, const char *strip, const char *name)
    {
        // Strips of one page repeat the same child names: lineEdit_delay_ms exists under
        // widget_InA and under widget_Out_1. The strip's name is what tells them apart.
        T *found = inside<QWidget>(page, strip)->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s on %s", name, strip);
        return found;
    }
    template <class T>
    T *ofDeq(const char *name)
    {
        T *found = deq()->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no %s on the DEQ page", name);
        return found;
    }
    Comp_Gate_View *dynamics() { return child<Comp_Gate_View>(QStringLiteral("page_Gate_View")); }
    // Reads the band from the drawn curve's own data, not from AllData, so a test can see whether
    // the curve was given the held value or the raw code. Bands count from 0 here, while the
    // widget names count from 1: band 0 goes with lineEdit_Gain_1.
    const PeqBand &peqBand(int n) { return inputCurve()->parametricCurve()->curveSet(0)->bands[n]; }
    const PeqBand &deqBand(int n) { return inputCurve()->dynamicCurve()->curveSet(0)->bands[n]; }
    const FirResponseModel &firModel()
    {
        // The reference points into the view's live model, so each call after a change of output
        // reads what is drawn then.
        return child<QWidget>(QStringLiteral("widget_Fir_View"))->findChild<DFirDrawView *>()->model();
    }
    int firFloor()
    {
        // The lower edge of the plot as drawn, to be compared with the text of the box that
        // selects it.
        return child<QWidget>(QStringLiteral("widget_Fir_View"))->findChild<DFirDrawView *>()->plotGeometry().minDb;
    }
    QString checked(const char *page, const char *button)
    {
        return inside<QAbstractButton>(page, button)->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    }
    QString fieldRow(const char *row)
    {
        // The slider and the field are read separately, so a field written from the raw code
        // beside a held slider shows up: gate level 200 must give "96 | -39 dB" in both parts.
        return parts({number(DynamicsPage::slider(*dynamics(), row)->value()),
                      DynamicsPage::field(*dynamics(), row)->text()});
    }
    QString litMode()
    {
        // The knee buttons are told apart by the colour in their style sheets, so this depends on
        // the exact text of that colour. The first lit button wins, and "none" means that no
        // button took the mode.
        for (int k = 0; k < 3; ++k) {
            if (DynamicsPage::modeButton(*dynamics(), k)->styleSheet().contains(QLatin1String("rgb(20, 20, 230)")))
                return DynamicsPage::modeButton(*dynamics(), k)->objectName();
        }
        return QStringLiteral("none");
    }
    SignalGenView *generator()
    {
        // The dialog is a window of its own and is looked for among the top-level widgets instead
        // of under a page. It has to have been created by a click on ToolBtn_Signal before this is
        // called.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<SignalGenView *>(top))
                return dialog;
        }
        qFatal("no generator dialog");
        // Not reached, as qFatal ends the program; it gives the function a return value on this
        // path.
        return nullptr;
    }

    // The program connected to the simulator, the project of `body`
    // opened and the writes of the open taken.
    void openBeyondTheControls(QByteArray &body)
    {
        // A failed QVERIFY or QTRY returns from this function only, not from the test that called
        // it. Callers therefore have to look at QTest::currentTestFailed() before they go on, and
        // the project comes back through the reference because these macros need a void function.
        startProgram(60 * 60 * 1000);
        w->resize(1500, 900);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().count(updated()) == 1, connectLimitMs);
        SimState project = beyondTheControls();
        // The dump is taken from the project before it is opened, so it is an independent
        // reference for the file, for the program's state and for the device.
        body = dumpOf(project);
        QVERIFY(openProjectHolding(body));
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(shown("数据打开完成！")), connectLimitMs);
        // Taking these writes empties the record, so that a later writesBeforeMarker() lists just
        // what the test itself caused. Without this, the tests that expect an empty list would see
        // the open's own telegrams.
        writesBeforeMarker();  // the state the open sends
        // The plot floors, which the page keeps in the model (in no file and
        // never sent): 5 dB and -128 dB.
        AllData::Guard guard;
        // Set after the open has finished and under the lock, which is held to the end of the
        // function. Channel 5 is output 2, whose box must show -32 for the 5; channel 6 is output
        // 3, whose byte 0x80 reads as -128 and must show -96.
        AllData::channels[5].fir.attenuationIndex = 5;
        AllData::channels[6].fir.attenuationIndex = 0x80;
    }

private slots:
    void initTestCase() { QVERIFY(startWindowTests()); }
    // Qt Test calls this before each test function and again for each data row, so a row starts
    // with a session of its own and no edit of one row reaches the next. If it fails, the test
    // function is not run and cleanup follows.
    void init() { QVERIFY(beginWindowSession(connectLimitMs)); }
    void cleanup() { endWindowSession(); }
    void cleanupTestCase() { endWindowTests(); }

    void everyFieldShowsOneValue()
    {
        QByteArray body;
        openBeyondTheControls(body);
        // A failure inside the helper is already recorded. Going on would only add misleading
        // failures from pages without the project.
        if (QTest::currentTestFailed())
            return;
        // The open itself must not hold the codes to the ranges; if it did, the rows below would
        // pass for the wrong reason. Hex text makes a mismatch readable in the log.
        QCOMPARE(AllData::fullStateDump().toHex(), body.toHex());

        // One line of the table. Rows run in order in one session, and a row without buttons reads
        // the page its predecessor left, so rows cannot be moved or dropped singly without
        // checking what follows them.
        struct Row
        {
            // Names the row in the failure message and takes no part in the comparison.
            const char *field;
            QStringList buttons;           // clicked in turn
            // Called after the clicks, so it reads the widgets as they are then. Some of these
            // functions click a button themselves to reach a second output or band.
            std::function<QString()> shown;
            QString expected;
        };
        const QList<Row> rows = {
            // Gain strips: fader | field.
            {"gain 200", {"ToolButton_Gain", "ToolBtn_In1"},
             [this] {
                 // The strip's fader ends at 92, and its text follows from that reading, not from
                 // the stored 200.
                 return parts({number(onStrip<DSlider>("page_Gain", "widget_InA", "verticalSlider_gain")->value()),
                               onStrip<QLineEdit>("page_Gain", "widget_InA", "lineEdit_gain")->text()});
             },
             "92 | 12dB"},
            {"mute byte 1", {},
             [this] { return onStrip<QAbstractButton>("page_Gain", "widget_Out_6", "toolButton_mute")->isChecked() ? "on" : "off"; },
             "on"},
            {"phase byte 3", {},
             [this] { return onStrip<QAbstractButton>("page_Gain", "widget_Out_7", "toolButton_phaser")->isChecked() ? "on" : "off"; },
             "on"},
            // Delay strips: fader | ms | m | ft.
            {"input delay 0xFFFB", {"ToolButton_Delay"},
             [this] {
                 // The word is read unsigned as 65531 and held to 2500 tenths of a millisecond, or
                 // 250.0 ms. At 0.34 m per ms that is 85.00 m, and 85 / 0.3048 gives 278.87 ft, so
                 // all four parts must derive from the one held value.
                 return parts({number(onStrip<DSlider>("page_Delay", "widget_InA", "verticalSlider_delay")->value()),
                               onStrip<QLineEdit>("page_Delay", "widget_InA", "lineEdit_delay_ms")->text(),
                               onStrip<QLineEdit>("page_Delay", "widget_InA", "lineEdit_delay_m")->text(),
                               onStrip<QLineEdit>("page_Delay", "widget_InA", "lineEdit_delay_ft")->text()});
             },
             "2500 | 250.0 ms | 85.00m | 278.87ft"},
            {"output delay 0xFFFB", {},
             [this] {
                 // Outputs allow twice the delay of inputs: the same word is held to 5000 here, or
                 // 500.0 ms, 170.00 m and 557.74 ft. A limit shared by both kinds of strip would
                 // fail one of the two rows.
                 return parts({number(onStrip<DSlider>("page_Delay", "widget_Out_1", "verticalSlider_delay")->value()),
                               onStrip<QLineEdit>("page_Delay", "widget_Out_1", "lineEdit_delay_ms")->text(),
                               onStrip<QLineEdit>("page_Delay", "widget_Out_1", "lineEdit_delay_m")->text(),
                               onStrip<QLineEdit>("page_Delay", "widget_Out_1", "lineEdit_delay_ft")->text()});
             },
             "5000 | 500.0 ms | 170.00m | 557.74ft"},
            {"delay bypass byte 2", {},
             [this] { return onStrip<QAbstractButton>("page_Delay", "widget_InB", "toolButton_bypass")->isChecked() ? "on" : "off"; },
             "on"},
            // Dynamics: slider | field; the points and the curve at the sliders.
            {"gate level 200", {"ToolButton_Comp", "ToolBtn_In1"}, [this] { return fieldRow("gate_level"); }, "96 | -39 dB"},
            {"gate attack 0", {}, [this] { return fieldRow("gate_attck"); }, "1 | 2 ms"},
            {"gate hold 255", {}, [this] { return fieldRow("gate_hold"); }, "250 | 500 ms"},
            {"gate release 0", {}, [this] { return fieldRow("gate_release"); }, "1 | 8 ms"},
            {"gate points, input B's level 255", {},
             [this] {
                 // Inputs C and D at the factory's levels, within the sliders.
                 const SimState project = beyondTheControls();
                 // Inputs A and B hold 200 and 255, and both are held to 96, so their points
                 // belong at the same level. The reference is built from slider readings, so a
                 // point drawn from a raw code gives another picture.
                 const QList<int> levels{96, 96, project.channels[2].gate[GateParam::level],
                                         project.channels[3].gate[GateParam::level]};
                 // The reference is drawn at the widget's present size, since the two pictures are
                 // compared as a whole and a different size alone would make them unequal.
                 QWidget *gate = DynamicsPage::gateOf(*dynamics());
                 return DynamicsPage::picture(gate) == DynamicsPage::referenceGate(gate->size(), levels)
                     ? QStringLiteral("at the sliders' readings") : QStringLiteral("elsewhere");
             },
             "at the sliders' readings"},
            {"compressor threshold 0", {}, [this] { return fieldRow("comp_level"); }, "85 | -50 dB"},
            {"compressor ratio 180", {}, [this] { return fieldRow("comp_ratio"); }, "100 | INF : 1"},
            {"compressor attack 0", {}, [this] { return fieldRow("comp_attck"); }, "1 | 2 ms"},
            {"compressor release 255", {}, [this] { return fieldRow("comp_release"); }, "250 | 2000 ms"},
            {"compressor gain 0", {}, [this] { return fieldRow("comp_threshold"); }, "68 | -12 dB"},
            {"knee mode 7", {}, [this] { return litMode(); }, "toolButton_soft"},
            {"compressor curve", {},
             [this] {
                 // 85, 100 and 68 are the readings of the threshold, ratio and gain rows above, so
                 // the curve has to agree with the sliders and not with the stored 0, 180 and 0.
                 QWidget *curve = DynamicsPage::curveOf(*dynamics());
                 return DynamicsPage::picture(curve) == DynamicsPage::referenceCurve(curve->size(), 85, 100, 50, 68)
                     ? QStringLiteral("at the sliders' readings") : QStringLiteral("elsewhere");
             },
             "at the sliders' readings"},
            {"output 2: threshold 200, gain 255", {},
             [this] {
                 // The compressor rows so far show output 1; this click moves the page to output
                 // 2. Its threshold 200 is held to 155, which reads 155 - 135 = 20 dB, and its
                 // gain 255 to 92, which reads 92 - 80 = 12 dB.
                 DynamicsPage::click(DynamicsPage::outputButton(*dynamics(), 1));
                 return parts({fieldRow("comp_level"), fieldRow("comp_threshold")});
             },
             "155 | 20 dB | 92 | 12 dB"},
            {"crosspoint byte 5", {"ToolButton_Matrix"},
             [this] { return child<Matrix_View>(QStringLiteral("page_Matrix"))->isCellOn(2 * 8 + 3) ? "on" : "off"; },
             "on"},
            // Input A's parametric page: fader | field | curve.
            {"PEQ gain 700", {"ToolBtn_PEQ", "ToolBtn_In1"},
             [this] { return parts({number(inputPeq()->fader(0)->value()), inputPeq()->gainEdit(0)->text(), number(peqBand(0).gain)}); },
             "600 | +20dB | 20"},
            {"PEQ gain 0xFFFB", {},
             [this] { return parts({number(inputPeq()->fader(1)->value()), inputPeq()->gainEdit(1)->text(), number(peqBand(1).gain)}); },
             "0 | -40dB | -40"},
            {"PEQ Q 0", {}, [this] { return parts({inputPeq()->qEdit(2)->text(), number(peqBand(2).q)}); }, "0.3 | 0.3"},
            {"PEQ Q 200", {}, [this] { return parts({inputPeq()->qEdit(3)->text(), number(peqBand(3).q)}); }, "15.0 | 15"},
            {"PEQ frequency 0", {}, [this] { return parts({inputPeq()->freqEdit(4)->text(), number(peqBand(4).freq)}); }, "20 | 20"},
            {"PEQ frequency 65535", {},
             [this] { return parts({inputPeq()->freqEdit(5)->text(), number(peqBand(5).freq)}); }, "20000 | 20000"},
            {"PEQ type 9", {},
             [this] {
                 // Type 9 is held to 4, and the box, the fader's enabled state and the curve must
                 // agree on that. The fader is off because the held type takes no gain, which
                 // would not follow from a box updated alone.
                 return parts({inputPeq()->typeBox(6)->currentText(), inputPeq()->fader(6)->isEnabled() ? "gain on" : "gain off",
                               number(peqBand(6).type)});
             },
             "AP2 | gain off | 4"},
            {"crossover type 23", {},
             [this] {
                 // One stored byte stands for both the family and the slope. 23 is held to the
                 // box's Linkwitz-48dB entry, and the curve must have it split into family 3 and
                 // slope 48.
                 const PeqCut &cut = inputCurve()->parametricCurve()->curveSet(0)->lowCut;
                 return parts({inputCurve()->findChild<QComboBox *>(QStringLiteral("comboBox_HP"))->currentText(),
                               number(cut.family), number(cut.slope)});
             },
             "Linkwitz-48dB | 3 | 48"},
            {"crossover frequencies 0 and 65535", {},
             [this] {
                 // The names run crosswise: lineEdit_HF shows the high pass, which the curve holds
                 // as lowCut, and lineEdit_LF shows the low pass, held as highCut. The stored 0
                 // and 65535 come out as 20 Hz and 20000 Hz.
                 const PeqCurveSet *set = inputCurve()->parametricCurve()->curveSet(0);
                 return parts({inputCurve()->findChild<QLineEdit *>(QStringLiteral("lineEdit_HF"))->text(), number(set->lowCut.freq),
                               inputCurve()->findChild<QLineEdit *>(QStringLiteral("lineEdit_LF"))->text(), number(set->highCut.freq)});
             },
             "20Hz | 20 | 20000Hz | 20000"},
            // Input B's graphic page: fader | field | chart.
            {"GEQ gain 150", {"ToolBtn_GEQ", "ToolBtn_In2"},
             [this] {
                 // The field of band 0 is named lineEdit without a number. 150 is held to 200,
                 // which is (200 - 400) / 10 = -20 dB, and the chart must draw that instead of the
                 // -25 dB of the stored code.
                 return parts({number(geq()->fader(0)->value()), geq()->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(),
                               number(inputCurve()->graphicChart()->params().gain[0])});
             },
             "200 | -20dB | -20"},
            {"GEQ gain 0xFFFB", {},
             [this] { return parts({number(geq()->fader(1)->value()), number(inputCurve()->graphicChart()->params().gain[1])}); },
             "200 | -20"},
            {"GEQ gain 700", {},
             [this] { return parts({number(geq()->fader(2)->value()), number(inputCurve()->graphicChart()->params().gain[2])}); },
             "600 | 20"},
            // Input C's dynamic page, band 1: control | text | curve.
            {"DEQ threshold 99", {"ToolBtn_DEQ", "ToolBtn_In3"},
             [this] { return parts({number(ofDeq<QSlider>("Thresh_Slider")->value()), ofDeq<QLabel>("label_Thresh")->text()}); },
             "100 | -35 dB"},
            {"DEQ ratio 13", {},
             [this] { return parts({number(ofDeq<QSlider>("spinBox_ratio")->value()), ofDeq<QLineEdit>("lineEdit_Ratio")->text()}); },
             "10 | 10:1"},
            {"DEQ attack 0", {},
             [this] { return parts({number(ofDeq<QSlider>("Attack_Slider")->value()), ofDeq<QLineEdit>("lineEdit_Attack")->text()}); },
             "1 | 2 ms"},
            {"DEQ release 255", {},
             [this] { return parts({number(ofDeq<QSlider>("Release_Slider")->value()), ofDeq<QLineEdit>("lineEdit_Release")->text()}); },
             "250 | 2000 ms"},
            {"DEQ mode 0", {},
             [this] {
                 // Mode 0 is held to Cut Above, and the limits of the drawn band tell a cut from a
                 // boost: from 0 down to -20 dB. Box and curve could otherwise disagree on the
                 // direction.
                 return parts({ofDeq<QComboBox>("comboBox_Mode")->currentText(),
                               number(inputCurve()->dynamicCurve()->bandGainMax(0)), number(inputCurve()->dynamicCurve()->bandGainMin(0))});
             },
             "Cut Above | 0 | -20"},
            {"DEQ maximum effect 650, cut", {},
             [this] {
                 // The slider and the field give the size of the effect, +20 dB, without its
                 // direction. As the mode is a cut, the curve draws the same amount as -20 dB, so
                 // the last part differs in sign from the text on purpose.
                 return parts({number(ofDeq<QSlider>("MaxEffect_Slider")->value()), ofDeq<QLineEdit>("lineEdit_Max")->text(),
                               number(deqBand(0).gain)});
             },
             "600 | +20dB | -20"},
            {"DEQ Q 0", {},
             [this] { return parts({ofDeq<QDoubleSpinBox>("doubleSpinBox_Q")->text(), number(deqBand(0).q)}); }, "0.3 | 0.3"},
            {"DEQ frequency 0", {},
             [this] { return parts({ofDeq<QLineEdit>("lineEdit_Freq")->text(), number(deqBand(0).freq)}); }, "20 | 20"},
            {"DEQ type 5", {},
             [this] { return parts({ofDeq<QComboBox>("comboBox_Type")->currentText(), number(deqBand(0).type)}); }, "HSEQ | 2"},
            {"DEQ band 2: mode 9, maximum effect 0xFFFB, ratio 0, threshold 200", {},
             [this] {
                 // The page shows one band at a time, so the click comes first and the same
                 // controls then show band 2. Mode 9 is held to Boost Below, -5 to 400 or +0 dB,
                 // ratio 0 to 1:1, and threshold 200 to 155, or 155 - 135 = 20 dB.
                 QTest::mouseClick(deq()->bandButton(1), Qt::LeftButton);
                 return parts({ofDeq<QComboBox>("comboBox_Mode")->currentText(),
                               number(inputCurve()->dynamicCurve()->bandGainMax(1)),
                               number(ofDeq<QSlider>("MaxEffect_Slider")->value()), ofDeq<QLineEdit>("lineEdit_Max")->text(),
                               number(deqBand(1).gain), ofDeq<QLineEdit>("lineEdit_Ratio")->text(),
                               ofDeq<QLabel>("label_Thresh")->text()});
             },
             "Boost Below | 20 | 400 | +0dB | 0 | 1:1 | 20 dB"},
            // The FIR page and its response: buttons, page, sliders, fields, boxes | the plot.
            {"FIR mode 128", {"toolButton_FIR", "ToolBtn_Out1"},
             [this] {
                 // Mode 128 must light the external filter's button and bring up page 1 of the
                 // stack. With no taps at hand the model is in bypass, so the plot is flat instead
                 // of showing a response worked out from the other parameters.
                 return parts({checked("widget_Fir", "toolButton_EX_FIR"),
                               number(inside<QStackedWidget>("widget_Fir", "stackedWidget")->currentIndex()),
                               inside<QLabel>("widget_Fir", "label_tap")->text(),
                               firModel().bypass() ? "flat" : "a response"});
             },
             "on | 1 | Taps = 0 | flat"},
            {"FIR mode 128, Import", {"toolButton_Import"},
             [this] { return chooserFilters.value(chooserFilters.size() - 1); }, "Ember Files(*.txt *.csv)"},
            {"FIR band pass at 0 and 65535 Hz", {"ToolBtn_Out2"},
             [this] {
                 // Both frequencies are read in three places: slider, field and the parameters the
                 // response is computed from. Each must give 20 and 20000.
                 return parts({checked("widget_Fir", "toolButton_Pass"),
                               number(inside<QSlider>("widget_Fir", "horizontalSlider_start")->value()),
                               inside<QLineEdit>("widget_Fir", "lineEdit_FLR_Freq_L")->text(),
                               number(inside<QSlider>("widget_Fir", "horizontalSlider_cutoff")->value()),
                               inside<QLineEdit>("widget_Fir", "lineEdit_FLR_Freq_R")->text(),
                               number(firModel().params().f1Hz), number(firModel().params().f2Hz)});
             },
             "on | 20 | 20 | 20000 | 20000 | 20 | 20000"},
            {"FIR window 7, attenuation 0, floor 5", {},
             [this] {
                 // Window 7 is held to 6, kaiser, and attenuation 0 to 21. The floor of 5 set
                 // after the open is held to -32, and the plot's lower edge must follow the box.
                 return parts({inside<QComboBox>("widget_Fir", "comboBox_Window_Type")->currentText(),
                               number(firModel().params().window),
                               inside<QLineEdit>("widget_Fir", "lineEdit_Atten")->text(), number(firModel().params().attenuationDb),
                               inside<QComboBox>("widget_Fir", "comboBox_Att")->currentText(), number(firFloor())});
             },
             "kaiser | 6 | 21 | 21 | -32 | -32"},
            {"FIR attenuation 255, floor -128", {"ToolBtn_Out3"},
             [this] {
                 // The upper end of the attenuation is 100, and the floor of -128 is held to -96.
                 // With the row before, both ends of both ranges are covered.
                 return parts({inside<QLineEdit>("widget_Fir", "lineEdit_Atten")->text(), number(firModel().params().attenuationDb),
                               inside<QComboBox>("widget_Fir", "comboBox_Att")->currentText(), number(firFloor())});
             },
             "100 | 100 | -96 | -96"},
            // The signal generator: slider | field; the box of output 3.
            {"generator level 88, routing byte 5 to output 3", {"ToolBtn_Signal"},
             [this] {
                 // The pointer is fetched once and used for the three controls. Level 88 is held
                 // to 86, which reads 86 - 80 = 6 dB.
                 SignalGenView *g = generator();
                 const QString shown = parts({number(g->findChild<QSlider *>(QStringLiteral("horizontalSlider_level"))->value()),
                                              g->findChild<QLineEdit *>(QStringLiteral("lineEdit_level"))->text(),
                                              g->findChild<QCheckBox *>(QStringLiteral("checkBox_Out_3"))->isChecked() ? "on" : "off"});
                 // The text is built before the dialog closes, so no widget is read afterwards.
                 // Opening, reading and closing the dialog must itself send nothing, which the
                 // check after the loop covers.
                 g->close();
                 return shown;
             },
             "86 | 6dB | on"},
        };
        for (const Row &row : rows) {
            for (const QString &button : row.buttons)
                click(button);
            // Kept in a variable because the function may click: a second call for the message
            // would act on the page again. The name hides the shown() helper inside this loop
            // only, and the helper is used again further down.
            const QString shown = row.shown();
            // The first mismatch ends the test, as later rows build on the state of earlier ones.
            QVERIFY2(shown == row.expected,
                     qPrintable(QStringLiteral("%1: %2, not %3").arg(QLatin1String(row.field), shown, row.expected)));
        }

        // Nothing went out, nothing changed: Save writes the file as it came.
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
        // The pages hold values within the ranges, so this catches a page that writes its held
        // value back to the record, even if it sends nothing.
        QCOMPARE(AllData::fullStateDump().toHex(), body.toHex());
        // The directory and the file in it are removed when this object goes out of scope at the
        // end of the test.
        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("again.em"));
        saveProject(saved);
        // The last box must be the one that reports the save as done; otherwise the file read
        // below might be missing or incomplete.
        QCOMPARE(boxes.last().text, shown("数据保存完成！"));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is read back from disk and compared with the dump taken before the open, which
        // covers the whole path from file to record to file.
        QCOMPARE(file.readAll().toHex(), body.toHex());
    }

    void leavingAFieldUneditedSendsNothing_data()
    {
        // The two rows use separate sessions, since one field cannot be below and above its range
        // at once.
        QTest::addColumn<bool>("above");
        QTest::newRow("below every range") << false;
        QTest::newRow("above every range") << true;
    }
    // Every field, spin box and list box of every page and of the generator,
    // each holding a code past an end of its range: Tab passes through it,
    // and a click into it then onto a caption beside it (which commits an
    // edit at once), without an edit. Nothing goes out, and every stored
    // code stays as the device holds it.
    void leavingAFieldUneditedSendsNothing()
    {
        // The start follows openBeyondTheControls(), with another state and without the plot
        // floors.
        QFETCH(bool, above);
        startProgram(60 * 60 * 1000);
        w->resize(1500, 900);
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().count(updated()) == 1, connectLimitMs);
        SimState project = pastEveryEnd(above);
        const QByteArray body = dumpOf(project);
        QVERIFY(openProjectHolding(body));
        QTRY_VERIFY_WITH_TIMEOUT(boxTexts().contains(shown("数据打开完成！")), connectLimitMs);
        // The open's telegrams are taken here, so the first view's list starts empty.
        writesBeforeMarker();
        // Keyboard focus belongs to the active window. Without activation the Tab keys and the
        // focus check below would not act as they do for a user.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));

        // The pages in view at the start first: the DEQ page, the output
        // PEQ page and the gain page.
        const QList<QStringList> views{{"ToolBtn_DEQ", "ToolButton_Gain"},
                                       {"ToolButton_Delay"},
                                       {"ToolButton_Comp"},
                                       {"ToolBtn_PEQ", "ToolBtn_In1"},
                                       {"ToolBtn_GEQ"},
                                       {"toolButton_FIR", "ToolBtn_Out1"},
                                       {"ToolBtn_Signal"}};
        // Controls already visited. Some stay in view from one page to the next, and this keeps
        // them from being passed twice and from raising the count checked at the end.
        QSet<QWidget *> passed;
        for (const QStringList &view : views) {
            for (const QString &button : view)
                click(button);
            // The generator is a window of its own, so its controls, its caption and its events go
            // through the dialog and not through the main window.
            QWidget *top = view.first() == QLatin1String("ToolBtn_Signal") ? static_cast<QWidget *>(generator()) : w;
            if (top != w) {
                QApplication::setActiveWindow(top);
                QVERIFY(QTest::qWaitForWindowActive(top));
            }
            QLabel *caption = nullptr;  // takes no focus and no click (none of a button's)
            for (QLabel *label : top->findChildren<QLabel *>()) {
                // A label inside a button would press that button when clicked, so the parents are
                // followed up to the top. A label transparent to the mouse hands its click to the
                // widget behind it and is ruled out as well.
                bool ofAButton = label->testAttribute(Qt::WA_TransparentForMouseEvents);
                for (QWidget *p = label->parentWidget(); p; p = p->parentWidget())
                    ofAButton = ofAButton || qobject_cast<QAbstractButton *>(p);
                // Comparing the meta-object accepts a plain QLabel and rejects subclasses, which
                // may handle clicks in their own way. The first label that passes is kept.
                if (!caption && !ofAButton && label->metaObject() == &QLabel::staticMetaObject && label->isVisible()
                    && !label->size().isEmpty() && label->focusPolicy() == Qt::NoFocus)
                    caption = label;
            }
            QVERIFY(caption);
            int count = 0;
            for (QWidget *control : top->findChildren<QWidget *>()) {
                // Controls of pages not in view are skipped now and met when their own view comes.
                // Disabled ones cannot take the focus, and an edit cannot begin in them.
                if (!isValueControl(control) || !control->isVisible() || !control->isEnabled() || passed.contains(control))
                    continue;
                passed.insert(control);
                ++count;
                // The focus is set as Tab would set it, and the key then goes to the window, so Qt
                // moves the focus on by its normal route and the control gets the focus-out on
                // which an edit would be committed.
                control->setFocus(Qt::TabFocusReason);
                QTest::keyClick(top->windowHandle(), Qt::Key_Tab);
                if (qobject_cast<QComboBox *>(control))
                    continue;  // a click opens its list
                // The walk goes on to the top, so a control inside nested scroll areas is brought
                // into view in each of them.
                for (QWidget *p = control->parentWidget(); p; p = p->parentWidget()) {
                    if (auto *area = qobject_cast<QScrollArea *>(p))
                        area->ensureWidgetVisible(control);
                }
                // A scroll area shows a field's cursor, not always its left
                // end (the Tab before may have scrolled the body to the next
                // field): the click goes into the part in view.
                const QRect inView = control->visibleRegion().boundingRect();
                QVERIFY2(!inView.isEmpty(), qPrintable(control->objectName()));
                // The click is sent to the window, and Qt finds the widget under the point. It
                // lands 4 pixels inside the visible part, in the coordinates of the top window.
                QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                                  control->mapTo(top, QPoint(inView.left() + 4, control->height() / 2)));
                QWidget *focus = QApplication::focusWidget();
                // Confirms that the click hit the control meant. A click that missed would send
                // nothing and let the test pass without having entered the field. A child holding
                // the focus, such as an inner editor, counts as well.
                QVERIFY2(focus == control || control->isAncestorOf(focus),
                         qPrintable(control->parentWidget()->objectName() + "/" + control->objectName() + " gave "
                                    + (focus ? focus->objectName() : QStringLiteral("nothing")) + " the focus"));
                QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, caption->mapTo(top, caption->rect().center()));
            }
            // A view without any control would pass the check for writes trivially, for instance
            // if its buttons no longer bring up the page.
            QVERIFY2(count > 0, qPrintable(view.join(QLatin1Char(' '))));
            // Taken once per view, so a failure names the view whose control sent something.
            const QStringList sent = hexList(writesBeforeMarker());
            QVERIFY2(sent.isEmpty(), qPrintable(view.join(QLatin1Char(' ')) + QStringLiteral(" sent ") + sent.join(", ")));
            if (top != w)
                top->close();
        }
        // A lower limit for the whole walk: if the search or its filters lost a large share of the
        // controls, the test would otherwise still pass.
        QVERIFY(passed.size() > 150);
        QCOMPARE(AllData::fullStateDump().toHex(), body.toHex());
        // The device's state is checked beside the program's, so a change on either side alone is
        // found.
        QCOMPARE(deviceDump().toHex(), body.toHex());
    }

    // Typing into a field the value it shows, as the page's text or as a
    // bare number, is no edit: nothing goes out, and the record keeps the
    // code beyond the control.
    void typingTheShownValueSendsNothing_data()
    {
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // An empty page stands for the input curve's widget and "generator" for the dialog. A
        // slash in the field separates a parent's name from the child's, as with the strips.
        const auto row = [](const char *name, const QStringList &buttons, const char *page, const char *field, const char *text) {
            QTest::newRow(name) << buttons << QString::fromLatin1(page) << QString::fromLatin1(field) << QString::fromLatin1(text);
        };
        // The text is the bare number of what the field shows: gain 200 shows "12dB", so 12 is
        // typed. A comparison of the typed value with the stored 200 instead of the shown 92 would
        // count as an edit.
        row("gain 200", {"ToolButton_Gain"}, "page_Gain", "widget_InA/lineEdit_gain", "12");
        row("input delay 0xFFFB, ms", {"ToolButton_Delay"}, "page_Delay", "widget_InA/lineEdit_delay_ms", "250");
        // Typing metres goes through a conversion: 170 m must come back to 5000 steps exactly, or
        // a rounding difference would be sent as an edit.
        row("output delay 0xFFFB, m", {"ToolButton_Delay"}, "page_Delay", "widget_Out_1/lineEdit_delay_m", "170");
        row("PEQ gain 700", {"ToolBtn_PEQ", "ToolBtn_In1"}, "page_Peq", "lineEdit_Gain_1", "20");
        row("PEQ gain 0xFFFB", {"ToolBtn_PEQ", "ToolBtn_In1"}, "page_Peq", "lineEdit_Gain_2", "-40");
        row("PEQ Q 200", {"ToolBtn_PEQ", "ToolBtn_In1"}, "page_Peq", "lineEdit_Q_4", "15");
        row("PEQ frequency 65535", {"ToolBtn_PEQ", "ToolBtn_In1"}, "page_Peq", "lineEdit_Freq_6", "20000");
        row("crossover frequency 0", {"ToolBtn_PEQ", "ToolBtn_In1"}, "", "lineEdit_HF", "20");
        row("crossover frequency 65535", {"ToolBtn_PEQ", "ToolBtn_In1"}, "", "lineEdit_LF", "20000");
        row("GEQ gain 150", {"ToolBtn_GEQ", "ToolBtn_In2"}, "page_Geq", "lineEdit", "-20");
        // qt_spinbox_lineedit is the name Qt gives to the editor inside a spin box, so the keys go
        // to that editor as they would from a user.
        row("DEQ Q 0", {"ToolBtn_DEQ", "ToolBtn_In3"}, "page_Deq", "doubleSpinBox_Q/qt_spinbox_lineedit", "0.3");
        row("DEQ maximum effect 650", {"ToolBtn_DEQ", "ToolBtn_In3"}, "page_Deq", "lineEdit_Max", "20");
        row("DEQ frequency 0", {"ToolBtn_DEQ", "ToolBtn_In3"}, "page_Deq", "lineEdit_Freq", "20");
        row("FIR frequency 0", {"toolButton_FIR", "ToolBtn_Out2"}, "widget_Fir", "lineEdit_FLR_Freq_L", "20");
        row("FIR frequency 65535", {"toolButton_FIR", "ToolBtn_Out2"}, "widget_Fir", "lineEdit_FLR_Freq_R", "20000");
        row("FIR attenuation 0", {"toolButton_FIR", "ToolBtn_Out2"}, "widget_Fir", "lineEdit_Atten", "21");
        row("generator level 88", {"ToolBtn_Signal"}, "generator", "lineEdit_level", "6");
    }
    void typingTheShownValueSendsNothing()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QByteArray body;
        openBeyondTheControls(body);
        if (QTest::currentTestFailed())
            return;
        for (const QString &button : buttons)
            click(button);
        QWidget *within = page == QLatin1String("generator") ? static_cast<QWidget *>(generator())
            : page.isEmpty()                                 ? static_cast<QWidget *>(inputCurve())
                                                             : child<QWidget>(page);
        // The leading names lead down to the widget that holds the field, and the last one is
        // looked up as a QLineEdit.
        const QStringList path = field.split(QLatin1Char('/'));
        for (const QString &name : path.mid(0, path.size() - 1))
            within = within->findChild<QWidget *>(name);
        QVERIFY(within);
        auto *edit = within->findChild<QLineEdit *>(path.last());
        QVERIFY(edit);
        const QString before = edit->text();
        // The page's own text comes first, with its unit where it has one, then the bare number.
        // Both passes run on one session, so the second also starts from an unchanged record.
        for (const QString &typed : {before, text}) {
            edit->setFocus(Qt::MouseFocusReason);
            // With the whole text selected, the typed keys replace it instead of being added to
            // it.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
            // After Return the field has to show the page's form again: 12 becomes "12dB". This
            // also shows that the text was accepted as the same value.
            QCOMPARE(edit->text(), before);
        }
        QCOMPARE(hexList(writesBeforeMarker()), QStringList());
        // The codes beyond the controls are still in the record, so the edit was not stored
        // silently either.
        QCOMPARE(AllData::fullStateDump().toHex(), body.toHex());
    }

    // The first step of a control beyond its range starts where it stands:
    // one write, byte for byte, into the device's state; so does a Write of
    // the FIR filter shown.
    void theFirstStepStartsAtTheShownValue_data()
    {
        // A key of 0 asks for a mouse click instead, for the button that writes the filter. The
        // last column is the one telegram expected.
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<QByteArray>("write");
        // 0x5b is 91, one below the fader's 92. A step from the stored 200 would have been held to
        // 92 or sent as 199.
        QTest::newRow("gain 200 down") << QStringList{"ToolButton_Gain"} << "page_Gain" << "widget_InA/verticalSlider_gain"
                                       << int(Qt::Key_Down) << hex("0100005b");
        // 0x1387 is 4999, one step below the output's 5000.
        QTest::newRow("output delay 0xFFFB down") << QStringList{"ToolButton_Delay"} << "page_Delay"
                                                  << "widget_Out_1/verticalSlider_delay" << int(Qt::Key_Down) << hex("0701001387");
        // 0x56 is 86, one step above the 85 at which the slider stands for the stored 0.
        QTest::newRow("compressor threshold 0 up") << QStringList{"ToolButton_Comp"} << "page_Gate_View"
                                                   << "horizontalSlider_comp_level" << int(Qt::Key_Up) << hex("0502010056");
        // The word 0x0257 is 599, one below the fader's 600. The telegram carries more of the band
        // than its gain, so it also shows that the rest of the band was sent as expected.
        QTest::newRow("PEQ gain 700 down") << QStringList{"ToolBtn_PEQ", "ToolBtn_In1"} << "page_Peq"
                                           << "VSlider_Gain_1" << int(Qt::Key_Down) << hex("040700000002570a0028");
        // The word 0x00c9 is 201, one above the graphic fader's lower end of 200, though the
        // stored code is 150.
        QTest::newRow("GEQ gain 150 up") << QStringList{"ToolBtn_GEQ", "ToolBtn_In2"} << "page_Geq"
                                         << "verticalSlider_1" << int(Qt::Key_Up) << hex("d00200010000c92b0014");
        // The last byte is 9, one below the slider's 10, though the stored code is 13.
        QTest::newRow("DEQ ratio 13 down") << QStringList{"ToolBtn_DEQ", "ToolBtn_In3"} << "page_Deq" << "spinBox_ratio"
                                           << int(Qt::Key_Down) << hex("d10600020009");
        // Output 2 is the second group: mode 03, taps 0140 = 320, window 06 for the stored 7, 0014
        // = 20 Hz, 4e20 = 20000 Hz and attenuation 15 = 21 for the stored 0. Output 3 after it
        // keeps its ff, or 255, where its own page would show 100.
        QTest::newRow("FIR Write of window 7, attenuation 0, 0 and 65535 Hz")
            << QStringList{"toolButton_FIR", "ToolBtn_Out2"} << "widget_Fir" << "toolButton_write" << 0
            // Every output's parameters; output 2's as its page shows them, the
            // others' as they are held.
            << hex("f200e1f0f1f2d40100"
                   "07"
                   "800100000014" "4e2015"
                   "030140060014" "4e2015"
                   "010100060014" "4e20ff"
                   "000100000014" "4e2015"
                   "000100000014" "4e2015"
                   "000100000014" "4e2015"
                   "000100000014" "4e2015"
                   "000100000014" "4e2015");
        // 0x55 is 85, one below the slider's 86. The empty page selects the generator dialog in
        // this test.
        QTest::newRow("generator level 88 down") << QStringList{"ToolBtn_Signal"} << "" << "horizontalSlider_level"
                                                 << int(Qt::Key_Down) << hex("01fd0055");
    }
    void theFirstStepStartsAtTheShownValue()
    {
        QFETCH(QStringList, buttons);
        QFETCH(QString, page);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(QByteArray, write);
        QByteArray body;
        openBeyondTheControls(body);
        if (QTest::currentTestFailed())
            return;
        for (const QString &button : buttons)
            click(button);
        QWidget *within = page.isEmpty() ? static_cast<QWidget *>(generator()) : child<QWidget>(page);
        // Each name, the last included, is looked up as a plain QWidget, because the control may
        // be a slider or a button.
        for (const QString &name : control.split(QLatin1Char('/')))
            within = within->findChild<QWidget *>(name);
        QVERIFY(within);
        // A key sent to a slider moves it by a single step from where it stands; the button has no
        // key in the table and is clicked.
        if (key)
            QTest::keyClick(within, Qt::Key(key));
        else
            QTest::mouseClick(within, Qt::LeftButton);
        // Comparing the whole list demands exactly one telegram, so a second write from another
        // control that follows the step would fail here.
        QCOMPARE(hexList(writesBeforeMarker()), hexList({write}));
        // The device holds what the program holds: the step, and nothing else.
        QCOMPARE(deviceDump().toHex(), AllData::fullStateDump().toHex());
        // The two dumps would also be equal if the step had been lost on both sides; a difference
        // from the opened project rules that out.
        QVERIFY(AllData::fullStateDump() != body);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestWindowBeyondControls)

#include "tst_windowbeyondcontrols.moc"
