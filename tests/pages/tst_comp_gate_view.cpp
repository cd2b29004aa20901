// The dynamics page driven by synthetic events: what it writes into the
// records, what it reports to the hub, and what its curves and meter show.

#include "core/codecfixture.h"
#include "pages/dynamics/dynamicstexts.h"
#include "pages/dynamicspagesupport.h"
#include "pages/striptestsupport.h"
#include "widgets/pixelprobe.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>
#include <memory>

using namespace DynamicsPage;

namespace {

// Size of a page that a test puts on screen; the reference pictures are drawn at the size the
// page's own widgets then have.
constexpr int pageWidth = 1250;
constexpr int pageHeight = 300;

// Both helpers hand out references into the shared records, so a write through them changes what
// the page reads next. Inputs come first in the array and outputs start at firstOutput.
ChannelRecord &input(int k) { return AllData::channels[k]; }
ChannelRecord &output(int k) { return AllData::channels[ChannelIndex::firstOutput + k]; }

// A gate and a compressor that differ between channels and lie inside every range.
void seedRecords()
{
    // The guard is held for the whole seeding, so no reader that takes it sees half of the values.
    AllData::Guard guard;
    for (int k = 0; k < 4; ++k) {
        quint8 *g = input(k).gate;
        // Levels 10, 30, 50 and 70 lie within the slider's 0 to 96 and are far enough apart to
        // tell the four points in the gate picture from one another.
        g[GateParam::level] = quint8(10 + 20 * k);
        g[GateParam::attack] = quint8(5 + k);
        g[GateParam::hold] = quint8(50 + k);
        g[GateParam::release] = quint8(100 + k);
        // The page has no control for this byte. A value other than zero lets the snapshot
        // comparisons catch an edit that clears it or writes over it; the compressor's sub1 below
        // serves the same purpose.
        g[GateParam::sub1] = 0x5A;
    }
    for (int k = 0; k < 8; ++k) {
        quint8 *c = output(k).comp;
        // Thresholds run from 90 to 125 and gains from 70 to 77, inside the sliders' 85 to 155 and
        // 68 to 92, so loading a seeded channel never has to hold a value to a slider's end.
        c[CompParam::threshold] = quint8(90 + 5 * k);
        c[CompParam::ratio] = quint8(10 * k);
        c[CompParam::attack] = quint8(20 + k);
        c[CompParam::release] = quint8(30 + k);
        c[CompParam::sub1] = 0xA5;
        c[CompParam::gain] = quint8(70 + k);
        // Modes repeat as 0, 1, 2: output index 0 is hard, index 4 is medium and index 2 is soft.
        // Tests that click mode buttons rely on this to know which button is lit.
        c[CompParam::mode] = quint8(k % 3);
    }
}

// A copy of every gate and compressor byte, unused ones included. A test takes one before acting,
// enters the change it expects and compares it with a second one, which also proves that no other
// channel or parameter moved.
struct Snapshot
{
    quint8 gate[4][5];
    quint8 comp[8][7];
    // Enters one expected edit. `field` is the byte's position in the block, not the parameter
    // number of a message; paramFor gives the one for the other.
    void set(bool isGate, int channel, int field, int code)
    {
        if (isGate)
            gate[channel][field] = quint8(code);
        else
            comp[channel][field] = quint8(code);
    }
    // Compares raw bytes, so both sides have to be filled completely; snapshot() does that, while
    // a default-made Snapshot holds indeterminate bytes.
    bool operator==(const Snapshot &o) const
    {
        return std::memcmp(gate, o.gate, sizeof gate) == 0 && std::memcmp(comp, o.comp, sizeof comp) == 0;
    }
};

// Copies under the guard and returns by value, so the result stays as it was while the page goes
// on to change the records.
Snapshot snapshot()
{
    AllData::Guard guard;
    Snapshot s;
    for (int k = 0; k < 4; ++k)
        std::memcpy(s.gate[k], input(k).gate, 5);
    for (int k = 0; k < 8; ++k)
        std::memcpy(s.comp[k], output(k).comp, 7);
    return s;
}

// The stored level codes as they are, not held to the slider's range. Where a record may lie
// outside 0 to 96, the caller has to bound them before comparing with the picture, as
// selectionSendsNothing does.
QList<int> gateLevels()
{
    AllData::Guard guard;
    QList<int> out;
    for (int k = 0; k < 4; ++k)
        out << input(k).gate[GateParam::level];
    return out;
}

// The page's parameter of a command's parameter number.
DynamicsParam paramFor(bool gate, int parameter)
{
    // The number alone is not enough to find an entry, as gate and compressor both use 2 to 5:
    // parameter 4 is the hold of a gate but the attack of a compressor. Number and byte position
    // differ too: compressor attack is parameter 4 in byte 2, output gain is parameter 6 in byte
    // 5, because sub1 lies between them.
    const DynamicsParam params[] = {DynamicsParams::gateLevel,     DynamicsParams::gateAttack,
                                    DynamicsParams::gateHold,      DynamicsParams::gateRelease,
                                    DynamicsParams::compThreshold, DynamicsParams::compRatio,
                                    DynamicsParams::compAttack,    DynamicsParams::compRelease,
                                    DynamicsParams::compGain,      DynamicsParams::compMode};
    for (const DynamicsParam &p : params)
        if (p.gate == gate && p.parameter == parameter)
            return p;
    // Reached for a number outside the table; the result is then a default descriptor that stands
    // for no parameter, so callers pass numbers from the table only.
    return DynamicsParam{};
}

// Returns a reference so that a test can plant a code in a record by parameter number. Hold the
// guard for as long as the reference is written through.
quint8 &byteOf(bool gate, int channel, int parameter)
{
    const DynamicsParam p = paramFor(gate, parameter);
    return gate ? input(channel).gate[p.field] : output(channel).comp[p.field];
}

// Draws the curve from the stored codes without bounding them, at the size of the page's own
// curve. It therefore fits only outputs whose codes lie inside the sliders; for others the tests
// pass bounded values to referenceCurve themselves.
QImage expectedCurve(Comp_Gate_View &page, int output)
{
    const quint8 *c = AllData::channels[ChannelIndex::firstOutput + output].comp;
    return referenceCurve(curveOf(page)->size(), c[CompParam::threshold], c[CompParam::ratio],
                          DynamicsParams::kneeRadius(c[CompParam::mode]), c[CompParam::gain]);
}

// An event filter that counts the layout requests arriving at the object it is installed on.
class PaintWatch : public QObject
{
public:
    int layoutRequests = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a layout request and 0 for any other event.
        layoutRequests += event->type() == QEvent::LayoutRequest;
        // False passes the event on, so the watched widget still does its layout and the test does
        // not change what it observes.
        return false;
    }
};

} // namespace

// Drives the page without a controller: messages end in the spy, and nothing copies values to
// linked channels or sends them on. What changes in the records is therefore the page's own work.
class TestCompGateView : public QObject
{
    Q_OBJECT

    std::unique_ptr<Comp_Gate_View> page;
    // Records the messages of `page`. Being declared after it, the spy is also destroyed before
    // it.
    std::unique_ptr<QSignalSpy> spy;

    // A page shown at the size of the main window's function area, with the
    // model identified and the records loaded, nothing sent yet.
    void showLoaded(int outputs = 8)
    {
        // Model and records are set before the page is built, because the constructor already
        // loads its controls from the records.
        setModel(outputs);
        seedRecords();
        page.reset(new Comp_Gate_View);
        // The spy is attached before the page is shown and refreshed, so a message sent by either
        // would be caught by the last check here.
        spy.reset(new QSignalSpy(page.get(), &Comp_Gate_View::sigDataChange));
        QVERIFY(PixelProbe::showAt(*page, pageWidth, pageHeight));
        page->refreshAll();
        QVERIFY(spy->isEmpty());
    }

    // Keyboard focus is only real in an active window. Tests that check hasFocus or depend on a
    // field losing focus call this first; without it setFocus merely notes which widget would get
    // the focus later.
    void activate()
    {
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, which for a custom type such as
        // MessageCtl needs the type registered before the spy is made.
        qRegisterMetaType<MessageCtl>();
        // The tests compare pictures, so all of them draw with the same widget style whatever the
        // desktop's own style is.
        PixelProbe::useFusionStyle();
    }

    void init()
    {
        // The records, link lists, model and language are global and outlive a page. Each test
        // starts by putting them back, so the order of the tests does not matter.
        CodecFixture::resetState();
        // Back to the state before a device has identified itself. Tests that need a known model
        // call setModel afterwards.
        AllData::setModelCode(AllData::initialModelCode);
        AllData::languageIndex = 1;
    }

    // The spy goes before the page it listens to. Both resets do nothing in tests that made only
    // local pages.
    void cleanup()
    {
        spy.reset();
        page.reset();
    }

    // The form's controls, loaded from the records at construction, before
    // any device has identified itself: input A and output 1.
    void constructedFromTheRecords()
    {
        // No model is set and neither show nor refreshAll is called, so every value checked below
        // must have come from the constructor.
        seedRecords();
        Comp_Gate_View fresh;
        QCOMPARE(fresh.objectName(), QStringLiteral("Comp_Gate_View"));
        // Row, code and text, with the code as seeded for the first channel. Levels and thresholds
        // read code - 135 in dB (10 gives -125), gain code - 80 (70 gives -10), attack and hold 2
        // ms a step, releases 8 ms a step (100 gives 800). Mind the row names: "comp_level" holds
        // the threshold and "comp_threshold" the output gain.
        const struct
        {
            const char *row;
            int code;
            const char *text;
        } rows[] = {{"gate_level", 10, "-125 dB"},  {"gate_attck", 5, "10 ms"},     {"gate_hold", 50, "100 ms"},
                    {"gate_release", 100, "800 ms"}, {"comp_level", 90, "-45 dB"},   {"comp_ratio", 0, "1.00 : 1"},
                    {"comp_attck", 20, "40 ms"},    {"comp_release", 30, "240 ms"}, {"comp_threshold", 70, "-10 dB"}};
        // Field and slider are checked as a pair, since both have to show the same code.
        for (const auto &row : rows) {
            QLineEdit *edit = field(fresh, QLatin1String(row.row));
            QVERIFY2(edit && edit->isReadOnly(), row.row);
            QCOMPARE(edit->contextMenuPolicy(), Qt::NoContextMenu);
            QCOMPARE(edit->text(), QLatin1String(row.text));
            QSlider *s = slider(fresh, QLatin1String(row.row));
            QCOMPARE(s->orientation(), Qt::Horizontal);
            QCOMPARE(s->value(), row.code);
        }
        // The ends in dB: the gate level stops at 96 - 135 = -39, the threshold runs from -50 to
        // +20 and the output gain from -12 to +12.
        QCOMPARE(slider(fresh, "gate_level")->maximum(), 96);
        QCOMPARE(slider(fresh, "comp_level")->minimum(), 85);
        QCOMPARE(slider(fresh, "comp_level")->maximum(), 155);
        QCOMPARE(slider(fresh, "comp_threshold")->minimum(), 68);
        QCOMPARE(slider(fresh, "comp_threshold")->maximum(), 92);
        QCOMPARE(fresh.findChild<QLabel *>("label")->text(), QStringLiteral("Gain Reduction (db)"));
        // The first output is seeded with mode 0, so the first button carries the blue that marks
        // the lit mode.
        QCOMPARE(modeButton(fresh, 0)->styleSheet(),
                 QStringLiteral("border:1px solid black;background-color:rgb(20, 20, 230);"));
    }

    // Before any device has identified itself a refresh and a channel click
    // load the records, send nothing, and every channel stays on the page.
    void loadsBeforeIdentification()
    {
        // setModel is left out on purpose: the model code is still the initial one from init().
        seedRecords();
        Comp_Gate_View fresh;
        QSignalSpy sent(&fresh, &Comp_Gate_View::sigDataChange);
        QVERIFY(PixelProbe::showAt(fresh, pageWidth, pageHeight));
        fresh.refreshAll();
        // The last output and the last input are chosen because a page that assumed a smaller
        // model would lack them.
        click(outputButton(fresh, 7));
        click(inputButton(fresh, 3));
        QCOMPARE(slider(fresh, "gate_level")->value(), 70);
        QCOMPARE(field(fresh, "gate_level")->text(), QStringLiteral("-65 dB"));
        // Output index 7 is seeded with threshold 90 + 5 * 7 = 125 and release 30 + 7 = 37, which
        // reads 37 * 8 = 296 ms.
        QCOMPARE(slider(fresh, "comp_level")->value(), 125);
        QCOMPARE(field(fresh, "comp_release")->text(), QStringLiteral("296 ms"));
        QCOMPARE(picture(curveOf(fresh)), expectedCurve(fresh, 7));
        QCOMPARE(picture(gateOf(fresh)), referenceGate(gateOf(fresh)->size(), gateLevels()));
        QVERIFY(sent.isEmpty());
        // isHidden tells whether the button itself was hidden, whatever the state of the widgets
        // around it.
        for (int k = 0; k < 8; ++k)
            QVERIFY(!outputButton(fresh, k)->isHidden());
        for (int k = 0; k < 4; ++k)
            QVERIFY(!inputButton(fresh, k)->isHidden());
    }

    void refreshLoadsTheSelectedChannels()
    {
        // Nothing has been clicked yet, so the selection is the first input and the first output,
        // and the values are those seeded for index 0.
        showLoaded();
        QCOMPARE(slider(*page, "gate_level")->value(), 10);
        QCOMPARE(field(*page, "gate_level")->text(), QStringLiteral("-125 dB"));
        QCOMPARE(field(*page, "gate_attck")->text(), QStringLiteral("10 ms"));
        QCOMPARE(field(*page, "gate_hold")->text(), QStringLiteral("100 ms"));
        QCOMPARE(field(*page, "gate_release")->text(), QStringLiteral("800 ms"));
        QCOMPARE(field(*page, "comp_level")->text(), QStringLiteral("-45 dB"));
        QCOMPARE(field(*page, "comp_ratio")->text(), QStringLiteral("1.00 : 1"));
        QCOMPARE(field(*page, "comp_attck")->text(), QStringLiteral("40 ms"));
        QCOMPARE(field(*page, "comp_release")->text(), QStringLiteral("240 ms"));
        QCOMPARE(field(*page, "comp_threshold")->text(), QStringLiteral("-10 dB"));
        QCOMPARE(picture(curveOf(*page)), expectedCurve(*page, 0));
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), gateLevels()));
    }

    // Values at the sliders' starting positions move no slider; the curve
    // shows them all the same (an output gain of -12 dB, not the 0 dB the
    // curve starts with).
    void curveFollowsValuesAtTheSlidersStart()
    {
        {
            // 85 and 68 are the lower ends of the threshold and gain sliders. A slider that
            // already stands at a value emits no valueChanged when it is set again, so a curve fed
            // by that signal alone would miss these codes.
            AllData::Guard guard;
            for (int k = 0; k < 8; ++k) {
                quint8 *c = output(k).comp;
                c[CompParam::threshold] = 85;
                c[CompParam::gain] = 68;
                c[CompParam::mode] = 0;
            }
        }
        setModel(8);
        Comp_Gate_View fresh;
        QVERIFY(PixelProbe::showAt(fresh, pageWidth, pageHeight));
        fresh.refreshAll();
        QCOMPARE(field(fresh, "comp_threshold")->text(), QStringLiteral("-12 dB"));
        // The arguments are threshold 85, ratio 0, knee radius 0 for hard, and gain 68. The ratio
        // is not written above; it is what the reset in init() leaves.
        QCOMPARE(picture(curveOf(fresh)), referenceCurve(curveOf(fresh)->size(), 85, 0, 0, 68));
    }

    // A slider move: the curve, the field, the record byte, one message.
    void sliderMoves_data()
    {
        // `code` is the value after the key press. Home and End go to the slider's ends; Left and
        // Right move one step from the value seeded for index 2, so hold goes from 52 to 53 (106
        // ms) and compressor attack from 22 to 21 (42 ms). Commands are 48 for the gate and 46 for
        // the compressor, followed by the parameter number.
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("parameter");
        QTest::newRow("gate level") << "gate_level" << int(Qt::Key_End) << 96 << "-39 dB" << 48 << 2;
        QTest::newRow("gate attack") << "gate_attck" << int(Qt::Key_Home) << 1 << "2 ms" << 48 << 3;
        QTest::newRow("gate hold") << "gate_hold" << int(Qt::Key_Right) << 53 << "106 ms" << 48 << 4;
        QTest::newRow("gate release") << "gate_release" << int(Qt::Key_End) << 250 << "2000 ms" << 48 << 5;
        QTest::newRow("threshold") << "comp_level" << int(Qt::Key_End) << 155 << "20 dB" << 46 << 2;
        QTest::newRow("ratio") << "comp_ratio" << int(Qt::Key_End) << 100 << "INF : 1" << 46 << 3;
        QTest::newRow("compressor attack") << "comp_attck" << int(Qt::Key_Left) << 21 << "42 ms" << 46 << 4;
        QTest::newRow("compressor release") << "comp_release" << int(Qt::Key_Home) << 1 << "8 ms" << 46 << 5;
        QTest::newRow("output gain") << "comp_threshold" << int(Qt::Key_Home) << 68 << "-12 dB" << 46 << 6;
    }
    void sliderMoves()
    {
        QFETCH(QString, row);
        QFETCH(int, key);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, command);
        QFETCH(int, parameter);
        showLoaded();
        // A channel other than the first is edited, so an edit that ignored the selection and went
        // to index 0 would show up in the snapshot and in the message.
        click(inputButton(*page, 2));
        click(outputButton(*page, 2));
        QVERIFY(spy->isEmpty());
        // Taken before the key press, then changed in the one byte the edit should touch.
        Snapshot expected = snapshot();
        const bool gate = row.startsWith(QLatin1String("gate"));
        const DynamicsParam param = paramFor(gate, parameter);
        expected.set(gate, 2, param.field, code);

        QTest::keyClick(slider(*page, row), Qt::Key(key));

        QCOMPARE(slider(*page, row)->value(), code);
        QCOMPARE(field(*page, row)->text(), text);
        // Equality over all twelve blocks proves both that the byte was stored and that nothing
        // else was, the sub1 bytes included.
        QVERIFY(snapshot() == expected);
        // Exactly one message, addressed by type (0 for an input, 1 for an output) and channel
        // index. It names the parameter but the comparison holds no value; the new value is in the
        // record.
        QCOMPARE(sentBy(*spy), (QList<Sent>{Sent{command, TypeNumCH{quint8(gate ? 0 : 1), 2}, parameter}}));
        // Both pictures are compared for each row, so an edit in one half of the page that
        // disturbs the other half's drawing fails as well.
        QCOMPARE(picture(curveOf(*page)), expectedCurve(*page, 2));
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), gateLevels()));
    }

    // Leaving a value field without typing, by the focus or by Return,
    // commits nothing: the record, the slider, the field and the curve stay
    // as they were, also for codes outside the slider's range (the field
    // shows the slider's end, the record keeps the code), and nothing is
    // sent.
    void leavingAFieldCommitsNothing_data()
    {
        // The rows mix codes inside the range with codes beyond an end. Threshold 200 is shown as
        // 155, thus 20 dB; attack 0 is shown as 1, thus 2 ms; gain 10 is shown as 68, thus -12 dB.
        // The ratio reads 100 / (100 - code), so 77 gives 4.35 and 100 gives INF.
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<int>("stored");    // the record code
        QTest::addColumn<QString>("shown"); // the field
        QTest::addColumn<int>("parameter");
        QTest::newRow("threshold at +20 dB, focus") << "comp_level" << false << 155 << "20 dB" << 2;
        QTest::newRow("threshold at +20 dB, Return") << "comp_level" << true << 155 << "20 dB" << 2;
        QTest::newRow("threshold above the range") << "comp_level" << false << 200 << "20 dB" << 2;
        QTest::newRow("gate level, Return") << "gate_level" << true << 40 << "-95 dB" << 2;
        QTest::newRow("gate attack 0") << "gate_attck" << false << 0 << "2 ms" << 3;
        QTest::newRow("gate hold, Return") << "gate_hold" << true << 250 << "500 ms" << 4;
        QTest::newRow("gate release above") << "gate_release" << false << 251 << "2000 ms" << 5;
        QTest::newRow("compressor attack 0, Return") << "comp_attck" << true << 0 << "2 ms" << 4;
        QTest::newRow("compressor release") << "comp_release" << false << 9 << "72 ms" << 5;
        QTest::newRow("output gain below") << "comp_threshold" << true << 10 << "-12 dB" << 6;
        QTest::newRow("ratio, focus") << "comp_ratio" << false << 77 << "4.35 : 1" << 3;
        QTest::newRow("ratio, Return") << "comp_ratio" << true << 100 << "INF : 1" << 3;
    }
    void leavingAFieldCommitsNothing()
    {
        QFETCH(QString, row);
        QFETCH(bool, byReturn);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, parameter);
        const bool gate = row.startsWith(QLatin1String("gate"));
        seedRecords();
        {
            AllData::Guard guard;
            // Planted before the page exists, so the page never sees an earlier, ordinary value
            // for this parameter.
            byteOf(gate, 1, parameter) = quint8(stored);
        }
        setModel(8);
        page.reset(new Comp_Gate_View);
        // This spy is not cleared before the final check, which therefore also covers showing,
        // activating and selecting the channel.
        spy.reset(new QSignalSpy(page.get(), &Comp_Gate_View::sigDataChange));
        QVERIFY(PixelProbe::showAt(*page, pageWidth, pageHeight));
        activate();
        // Index 1 holds the planted code and is not selected at the start; the click loads it.
        click(gate ? inputButton(*page, 1) : outputButton(*page, 1));
        QLineEdit *edit = field(*page, row);
        QCOMPARE(edit->text(), shown);
        // State before the field is touched. For a code outside the range the slider and the
        // record differ here, and both must stay as they are.
        const int sliderBefore = slider(*page, row)->value();
        const Snapshot before = snapshot();
        const QImage curveBefore = picture(curveOf(*page));

        edit->setFocus(Qt::MouseFocusReason);
        QVERIFY(edit->hasFocus());
        // Two ways to finish editing: Return in the field, or the focus moving to another widget.
        // The check that follows holds for both, so Return has to give up the focus too.
        if (byReturn)
            QTest::keyClick(edit, Qt::Key_Return);
        else
            slider(*page, "gate_level")->setFocus(Qt::TabFocusReason);
        QVERIFY(!edit->hasFocus());

        QCOMPARE(edit->text(), shown);
        QCOMPARE(slider(*page, row)->value(), sliderBefore);
        // The decisive check for codes outside the range: writing back what the field shows would
        // turn a stored 200 into 155.
        QVERIFY(snapshot() == before);
        QVERIFY(spy->isEmpty());
        QCOMPARE(picture(curveOf(*page)), curveBefore);
    }

    // Tabbing through every field sends nothing, whatever the fields show.
    void tabbingThroughTheFieldsSendsNothing()
    {
        showLoaded();
        activate();
        const Snapshot before = snapshot();
        QLineEdit *first = field(*page, "gate_level");
        // Input A holds code 10, shown as -125 dB. Were this text read when the field is left, it
        // would store -60 + 135 = 75 and send a message. setText clears the line edit's modified
        // flag, which typing sets.
        first->setText(QStringLiteral("-60 dB"));  // a text set by the page is no typing
        first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(first, Qt::Key_Return);
        for (const char *row : {"gate_level", "gate_attck", "gate_hold", "gate_release", "comp_level",
                                "comp_ratio", "comp_attck", "comp_release", "comp_threshold"}) {
            // Each field gets the focus directly and then loses it through Tab, so every row is
            // left once whatever the tab order is.
            field(*page, row)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field(*page, row), Qt::Key_Tab);
        }
        QVERIFY(snapshot() == before);
        QVERIFY(spy->isEmpty());
    }

    // Were a field to take typing, its value would be read as every typed
    // number is, held to the slider's range and sent once, and a value the
    // record holds already, or a text that is no number, would send nothing.
    void typedValueCommitsOnce()
    {
        showLoaded();
        activate();
        QLineEdit *edit = field(*page, "gate_level");
        // The page's fields are read-only; this opens one so that the commit path can be driven by
        // key events.
        edit->setReadOnly(false);
        // An exponent and a unit without a space: the text means -60, which is code -60 + 135 =
        // 75. After the commit the field shows the value in its usual form.
        StripTest::typeInto(edit, QStringLiteral("-6e1dB"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(int(input(0).gate[GateParam::level]), 75);
        QCOMPARE(slider(*page, "gate_level")->value(), 75);
        QCOMPARE(edit->text(), QStringLiteral("-60 dB"));
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), gateLevels()));
        // One message although Return may be followed by the loss of focus, which also ends
        // editing.
        QCOMPARE(sentBy(*spy), (QList<Sent>{Sent{48, {0, 0}, 2}}));
        spy->clear();
        // None of these may move the record off 75, and the usual text has to come back each time.
        // Rounding -60.7 to -61 would store 74, and reading "2k" as 2000 would be held to the top
        // and store 96.
        for (const char *same : {"-60", "-60.7 dB", "2k", "-60 ms"}) {
            StripTest::typeInto(edit, QString::fromLatin1(same));
            QTest::keyClick(edit, Qt::Key_Return);
            QCOMPARE(edit->text(), QStringLiteral("-60 dB"));
        }
        QCOMPARE(int(input(0).gate[GateParam::level]), 75);
        QVERIFY(spy->isEmpty());

        // A level beyond the slider's top shows its top: typing that is no
        // edit either, and the record keeps the device's code.
        {
            AllData::Guard guard;
            input(0).gate[GateParam::level] = 200;
        }
        // Writing to the record tells the page nothing; going to another input and back loads the
        // new code.
        click(inputButton(*page, 1));
        click(inputButton(*page, 0));
        QCOMPARE(edit->text(), QStringLiteral("-39 dB"));
        // -39 dB is code 96, the slider's top, while the record holds 200. The typed value must be
        // compared with what the slider shows: compared with the record it would look like a
        // change and write 96.
        StripTest::typeInto(edit, QStringLiteral("-39"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("-39 dB"));
        QCOMPARE(int(input(0).gate[GateParam::level]), 200);
        QVERIFY(spy->isEmpty());
    }

    // The other mode is stored and sent once; the lit one is no edit, and
    // sent it would copy the whole compressor onto a linked output's group.
    void kneeModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<Sent>>("sent");
        // One message with command 46 for output index 4 and parameter 7, the knee mode. Index 4
        // is seeded with mode 4 % 3 = 1, so only clicks on 0 and 2 count as edits.
        const QList<Sent> once{Sent{46, {1, 4}, 7}};
        QTest::newRow("hard") << 0 << once;
        QTest::newRow("medium, lit already") << 1 << QList<Sent>{};
        QTest::newRow("soft") << 2 << once;
    }
    void kneeModes()
    {
        QFETCH(int, mode);
        QFETCH(QList<Sent>, sent);
        showLoaded();
        click(outputButton(*page, 4));  // mode 1 stored
        QVERIFY(spy->isEmpty());
        Snapshot expected = snapshot();
        // In the row for mode 1 this writes the value that is there already, so the same
        // comparison then demands unchanged records.
        expected.comp[4][CompParam::mode] = quint8(mode);
        click(modeButton(*page, mode));
        QVERIFY(snapshot() == expected);
        QCOMPARE(sentBy(*spy), sent);
        // Once stored, the mode is lit: a second click sends nothing more.
        click(modeButton(*page, mode));
        // The spy has not been cleared, so the list still equals `sent` only if the second click
        // added nothing.
        QCOMPARE(sentBy(*spy), sent);
        QVERIFY(snapshot() == expected);
        // Exactly the clicked button carries the lit colour, and the two others have lost it.
        for (int k = 0; k < 3; ++k)
            QCOMPARE(modeButton(*page, k)->styleSheet().contains(QLatin1String("rgb(20, 20, 230)")), k == mode);
        QCOMPARE(picture(curveOf(*page)), expectedCurve(*page, 4));
    }

    // A knee byte beyond the modes shows the last, soft, in its button and
    // the curve alike, whatever the output shown before showed; the lit
    // button is no edit, the other modes are.
    void kneeModeBeyondTheButtons()
    {
        showLoaded();
        {
            AllData::Guard guard;
            output(2).comp[CompParam::mode] = 0;  // hard
            // Copies the whole record so that the two outputs differ in the mode byte only. If the
            // knee of the output shown before were kept, it would be the single difference in the
            // curve.
            output(3) = output(2);
            output(3).comp[CompParam::mode] = 7;
        }
        // The hard output is shown first, which leaves a different mode in the buttons and the
        // curve for the next selection to replace.
        click(outputButton(*page, 2));
        click(outputButton(*page, 3));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(modeButton(*page, k)->styleSheet().contains(QLatin1String("rgb(20, 20, 230)")), k == 2);
        // Bytes 0, 1 and 5 are threshold, ratio and gain; 50 is the knee radius expected for soft.
        QCOMPARE(picture(curveOf(*page)), referenceCurve(curveOf(*page)->size(), output(3).comp[0],
                                                         output(3).comp[1], 50, output(3).comp[5]));
        // The button for mode 2 is lit, though the record says 7. Clicking it must keep the 7,
        // since the output already shows this mode.
        click(modeButton(*page, 2));
        QVERIFY(spy->isEmpty());
        QCOMPARE(int(output(3).comp[CompParam::mode]), 7);
        // Another mode is a real edit: it replaces the 7 and sends one message.
        click(modeButton(*page, 1));
        QCOMPARE(sentBy(*spy), (QList<Sent>{Sent{46, {1, 3}, 7}}));
        QCOMPARE(int(output(3).comp[CompParam::mode]), 1);
    }

    // Selecting a channel shows it and sends nothing, whatever its records hold.
    void selectionSendsNothing_data()
    {
        // The two flags are crossed because each is a separate temptation to send: a slider that
        // stops at its end reports a value unlike the record's, and for a linked channel a message
        // would reach the whole group.
        QTest::addColumn<bool>("linked");
        QTest::addColumn<bool>("outOfRange");
        QTest::newRow("plain") << false << false;
        QTest::newRow("codes outside the sliders") << false << true;
        QTest::newRow("linked") << true << false;
        QTest::newRow("linked, codes outside") << true << true;
    }
    void selectionSendsNothing()
    {
        QFETCH(bool, linked);
        QFETCH(bool, outOfRange);
        showLoaded();
        {
            AllData::Guard guard;
            if (outOfRange) {
                // Codes on both sides of the ranges: level 200 and hold 255 above, attack and
                // release 0 below. The compressor codes further down do the same for output index
                // 6.
                quint8 *g = input(3).gate;
                g[GateParam::level] = 200;
                g[GateParam::attack] = 0;
                g[GateParam::hold] = 255;
                g[GateParam::release] = 0;
                quint8 *c = output(6).comp;
                c[CompParam::threshold] = 20;
                c[CompParam::ratio] = 180;
                c[CompParam::attack] = 0;
                c[CompParam::release] = 251;
                c[CompParam::gain] = 99;
            }
            if (linked) {
                for (int k : {1, 3}) {
                    // Group numbers start at 1 and the lists at 0, so group 2 has its members in
                    // linkGroups[1], and group 9 in linkGroups[8].
                    input(k).linkGroup = 2;
                    AllData::linkGroups[1].append(channelToTypeNum(k));
                }
                for (int k : {4, 6}) {
                    output(k).linkGroup = 9;
                    // channelToTypeNum counts over all channels, inputs first, hence the + 4 for
                    // an output.
                    AllData::linkGroups[8].append(channelToTypeNum(k + 4));
                }
            }
        }
        const Snapshot before = snapshot();
        // The order covers a first selection, a move to the other member of the link group and
        // back, a second click on the selected input, and finally the first input.
        for (int k : {3, 1, 3, 3, 0}) {
            click(inputButton(*page, k));
            if (k == 3) {
                // Field and slider show one value: the code held to the slider's range.
                const quint8 *g = input(3).gate;
                // With the out-of-range row, level 200 is held to 96 and reads -39 dB. With
                // ordinary codes qBound changes nothing, so the same checks serve all four rows.
                QCOMPARE(field(*page, "gate_level")->text(), DynamicsTexts::thresholdText(qBound(0, int(g[0]), 96)));
                QCOMPARE(field(*page, "gate_attck")->text(), DynamicsTexts::attackText(qBound(1, int(g[1]), 250)));
                QCOMPARE(field(*page, "gate_hold")->text(), DynamicsTexts::attackText(qBound(1, int(g[2]), 250)));
                QCOMPARE(field(*page, "gate_release")->text(), DynamicsTexts::releaseText(qBound(1, int(g[3]), 250)));
                QCOMPARE(slider(*page, "gate_level")->value(), qBound(0, int(g[0]), 96));
            }
        }
        // Every input's point, the selected one's and the others', at its slider's reading.
        QList<int> heldLevels;
        // The picture draws all inputs, so each stored level has to be bounded, not only that of
        // the selected one.
        for (int level : gateLevels())
            heldLevels << qBound(0, level, 96);
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), heldLevels));
        // The same pattern for outputs, ending on index 6 so that the output with the special
        // codes is the one left selected.
        for (int k : {6, 4, 6, 6}) {
            click(outputButton(*page, k));
            if (k == 6) {
                const quint8 *c = output(6).comp;
                // In the out-of-range rows threshold 20 is held to 85 and reads -50 dB, ratio 180
                // to 100, attack 0 to 1, release 251 to 250 and gain 99 to 92, which reads 12 dB.
                QCOMPARE(field(*page, "comp_level")->text(), DynamicsTexts::thresholdText(qBound(85, int(c[0]), 155)));
                QCOMPARE(field(*page, "comp_ratio")->text(), AllData::ratioText(qBound(0, int(c[1]), 100)));
                QCOMPARE(field(*page, "comp_attck")->text(), DynamicsTexts::attackText(qBound(1, int(c[2]), 250)));
                QCOMPARE(field(*page, "comp_release")->text(), DynamicsTexts::releaseText(qBound(1, int(c[3]), 250)));
                QCOMPARE(field(*page, "comp_threshold")->text(), DynamicsTexts::gainText(qBound(68, int(c[5]), 92)));
                // The curve takes the slider positions: codes outside stop at the nearer end.
                QCOMPARE(picture(curveOf(*page)),
                         referenceCurve(curveOf(*page)->size(), qBound(85, int(c[0]), 155), qBound(0, int(c[1]), 100),
                                        DynamicsParams::kneeRadius(c[6]), qBound(68, int(c[5]), 92)));
            }
        }
        QVERIFY(spy->isEmpty());
        // The records keep the codes as stored; holding them to a range is a matter of display
        // only.
        QVERIFY(snapshot() == before);
        // The last selections are lit.
        QVERIFY(page->findChild<QWidget *>("widget_InCH_1")->styleSheet().contains("2px solid"));
        // Widget names count from 1, so this is input index 3, which was selected before and must
        // have lost its frame. Output index 4 below is checked for the same reason.
        QVERIFY(page->findChild<QWidget *>("widget_InCH_4")->styleSheet().isEmpty());
        QVERIFY(inputButton(*page, 0)->styleSheet().contains("rgba(0, 0, 254, 255)"));
        QVERIFY(page->findChild<QWidget *>("widget_OutCH_7")->styleSheet().contains("#widget_OutCH_7"));
        QVERIFY(outputButton(*page, 6)->styleSheet().contains("rgba(2, 80, 149, 255)"));
        QVERIFY(outputButton(*page, 4)->styleSheet().contains("rgba(63,63,63, 255)"));
    }

    // The level of a linked input moves the points of the whole group; the
    // page writes only the edited input, the controller copies the rest.
    void linkedGateLevelMovesTheGroupsPoints()
    {
        showLoaded();
        {
            AllData::Guard guard;
            // Input indexes 0 and 2 form group 1; index 0 is the one selected after showLoaded.
            for (int k : {0, 2}) {
                input(k).linkGroup = 1;
                AllData::linkGroups[0].append(channelToTypeNum(k));
            }
        }
        QTest::keyClick(slider(*page, "gate_level"), Qt::Key_End);
        QCOMPARE(sentBy(*spy), (QList<Sent>{Sent{48, {0, 0}, 2}}));
        QCOMPARE(int(input(0).gate[GateParam::level]), 96);
        // Still the seeded 10 + 20 * 2 = 50, as no controller is connected here to copy the edit
        // to the group.
        QCOMPARE(int(input(2).gate[GateParam::level]), 50);
        // The point of index 2 nevertheless stands at 96: the page moves it from the link list,
        // ahead of the record.
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), {96, 30, 96, 70}));
    }

    // A group byte beyond the link lists (a device can report any byte) names no group.
    void groupByteWithoutAList()
    {
        showLoaded();
        {
            AllData::Guard guard;
            // Group 200 would be list 199. The lookup has to be bounded, or this edit would read
            // past the lists.
            input(0).linkGroup = 200;
        }
        QTest::keyClick(slider(*page, "gate_level"), Qt::Key_End);
        QCOMPARE(sentBy(*spy), (QList<Sent>{Sent{48, {0, 0}, 2}}));
        // Only the edited input's point moves; index 2 keeps its seeded 50.
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), {96, 30, 50, 70}));
    }

    void modelShowsItsChannels_data()
    {
        // `first` is the output count before the change and `then` the byte set afterwards. A
        // model has half as many inputs as outputs. The last two rows pass bytes 5 and 0, which
        // leave the earlier model in force.
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("then");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::newRow("8") << 4 << 8 << 4 << 8;
        QTest::newRow("6") << 8 << 6 << 3 << 6;
        QTest::newRow("4") << 8 << 4 << 2 << 4;
        QTest::newRow("6 after 4") << 4 << 6 << 3 << 6;
        QTest::newRow("another byte keeps 4") << 4 << 5 << 2 << 4;
        QTest::newRow("another byte keeps 8") << 8 << 0 << 4 << 8;
    }
    // The model shows its channels, its inputs' gate points only, and a
    // selected channel it lacks gives way to the first: lit and loaded,
    // nothing sent.
    void modelShowsItsChannels()
    {
        QFETCH(int, first);
        QFETCH(int, then);
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        showLoaded(first);
        const int firstInputs = first == 8 ? 4 : 2;
        // The last channels of the first model are selected. Going from 8 to 6 removes both, so
        // the selection falls back to index 0; going from 4 to 6 keeps input index 1 and output
        // index 3.
        click(inputButton(*page, firstInputs - 1));
        click(outputButton(*page, first - 1));
        // The model changes while the page is shown; the refresh that follows has to bring
        // buttons, selection and pictures into line.
        setModel(then);
        page->refreshAll();
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(inputButton(*page, k)->isVisible(), k < inputs);
            // The frame around an input button stays visible even when its button is hidden.
            QVERIFY(page->findChild<QWidget *>(QStringLiteral("widget_InCH_%1").arg(k + 1))->isVisible());
        }
        for (int k = 0; k < 8; ++k)
            QCOMPARE(outputButton(*page, k)->isVisible(), k < outputs);
        // The selection expected after the change: kept if the new model still has the channel,
        // otherwise the first one.
        const int shownInput = firstInputs - 1 < inputs ? firstInputs - 1 : 0;
        const int shownOutput = first - 1 < outputs ? first - 1 : 0;
        QCOMPARE(litInput(*page), shownInput);
        QCOMPARE(litOutput(*page), shownOutput);
        QCOMPARE(field(*page, "gate_level")->text(), DynamicsTexts::thresholdText(input(shownInput).gate[0]));
        QCOMPARE(field(*page, "comp_level")->text(), DynamicsTexts::thresholdText(output(shownOutput).comp[0]));
        QCOMPARE(picture(curveOf(*page)), expectedCurve(*page, shownOutput));
        // The gate picture takes as many levels as the model has inputs, so points of missing
        // inputs are not drawn.
        QCOMPARE(picture(gateOf(*page)), referenceGate(gateOf(*page)->size(), gateLevels().mid(0, inputs)));
        QVERIFY(spy->isEmpty());

        // The edits of the page go to the channels it shows.
        slider(*page, "comp_attck")->setValue(40);
        // The seeded holds are 50 to 53 and the compressor attacks 20 to 27, so 60 and 40 differ
        // from whichever channel is selected, and each setValue emits a change that the page
        // treats as an edit.
        slider(*page, "gate_hold")->setValue(60);
        // Both messages carry parameter 4, attack for the compressor and hold for the gate; the
        // command tells them apart. The channels are those that were just selected in place of
        // missing ones.
        QCOMPARE(sentBy(*spy), (QList<Sent>{{CMD_COMP, channelToTypeNum(ChannelIndex::firstOutput + shownOutput), 4},
                                            {CMD_GATE, channelToTypeNum(shownInput), 4}}));
    }

    void captions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<QString>("gain");
        QTest::newRow("Chinese") << 0 << QStringLiteral("阈值") << QStringLiteral("增益");
        QTest::newRow("English") << 1 << "Threshold" << "Level";
    }
    void captions()
    {
        QFETCH(int, language);
        QFETCH(QString, threshold);
        QFETCH(QString, gain);
        Comp_Gate_View fresh;
        // Read before the language changes, for the comparison at the end.
        const QString release = field(fresh, "comp_release")->text();
        // The caption as built, before any LanguageChange. Titles are matched letter for letter,
        // and this one is replaced when the event arrives.
        QCOMPARE(fresh.findChild<QLabel *>("label_comp_title")->text(), QStringLiteral("Comperssor"));
        // Setting the index alone changes no caption; the page reads it when it handles the event.
        // sendEvent delivers at once, so no event loop has to run before the checks.
        AllData::languageIndex = language;
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(&fresh, &change);
        QCOMPARE(fresh.findChild<QLabel *>("label_comp_level")->text(), threshold);
        QCOMPARE(fresh.findChild<QLabel *>("label_comp_threshold")->text(), gain);
        QCOMPARE(fresh.findChild<QLabel *>("label_comp_title")->text(), QStringLiteral("Compressor/Limiter"));
        QCOMPARE(fresh.findChild<QGroupBox *>("groupBox_comp")->title(), QStringLiteral("Compressor/Limiter"));
        QCOMPARE(fresh.findChild<QLabel *>("label_comp_mode")->text(), QStringLiteral("Compressor/Limiter mode"));
        QCOMPARE(fresh.findChild<QLabel *>("label_gate_title")->text(), QStringLiteral("Nosie Gate"));
        QCOMPARE(fresh.findChild<QLabel *>("label_OutCH")->text(), QStringLiteral("CH:"));
        // A language change leaves the values alone.
        QCOMPARE(field(fresh, "comp_release")->text(), release);
    }

    // Events other than a language change still reach QWidget: a font change
    // makes the page ask its parent's layout again.
    void otherChangeEventsReachQWidget()
    {
        // The page has to sit in a layout here, since the request for a new layout goes to its
        // parent.
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        auto *hosted = new Comp_Gate_View;
        layout->addWidget(hosted);
        QVERIFY(PixelProbe::showAt(host, pageWidth, pageHeight));
        // Showing the window posts layout requests of its own. They are worked off before the
        // filter is installed, so the count starts with the font change.
        QCoreApplication::processEvents();
        PaintWatch watch;
        host.installEventFilter(&watch);
        QEvent change(QEvent::FontChange);
        QApplication::sendEvent(hosted, &change);
        // QWidget answers a font change by updating its geometry, which posts the request rather
        // than sending it; hence the wait. A page that kept the event to itself would leave the
        // count at 0.
        QTRY_VERIFY(watch.layoutRequests > 0);
    }

    void gainReductionMeter()
    {
        showLoaded();
        DLevelBar *meter = meterOf(*page);
        QCOMPARE(meterFill(meter), 0.0);  // empty from the start
        {
            AllData::Guard guard;
            // The bar is full at 70, so 35 fills half of it. The second value belongs to another
            // output and must not show until that one is selected.
            output(0).compMeter = 35;
            output(5).compMeter = 70;
        }
        page->updateGainReduction();
        // The fill is measured from pixels, so a small tolerance is allowed instead of an exact
        // half.
        QVERIFY2(qAbs(meterFill(meter) - 0.5) < 0.03, QByteArray::number(meterFill(meter)));
        click(outputButton(*page, 5));
        page->updateGainReduction();
        QVERIFY2(meterFill(meter) > 0.98, QByteArray::number(meterFill(meter)));
        {
            AllData::Guard guard;
            // Below zero the bar is empty, and far above 70 it is full: a value outside the scale
            // stops at the nearer end.
            output(5).compMeter = -4;
        }
        page->updateGainReduction();
        QCOMPARE(meterFill(meter), 0.0);
        {
            AllData::Guard guard;
            output(5).compMeter = 1000;
        }
        page->updateGainReduction();
        QVERIFY(meterFill(meter) > 0.98);
        QVERIFY(spy->isEmpty());
    }

    // A focused field of a page that goes away must not commit into it.
    void destroyedWithAFocusedField()
    {
        // First the page as a window of its own: the focused field is destroyed together with it.
        // Losing the focus during destruction must not start a commit on a page that is partly
        // gone.
        showLoaded();
        activate();
        field(*page, "comp_level")->setFocus(Qt::MouseFocusReason);
        QVERIFY(field(*page, "comp_level")->hasFocus());
        spy.reset();
        page.reset();

        // Inside a window, as in the main window.
        auto host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        auto *hosted = new Comp_Gate_View;
        layout->addWidget(hosted);
        // The second case puts the page in a host, where the focus belongs to the host's window
        // and the page is destroyed as its child.
        QVERIFY(PixelProbe::showAt(*host, pageWidth, pageHeight));
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        // Listens while the host is destroyed; the connection ends by itself when the page is
        // gone, so the spy may outlive it.
        QSignalSpy sent(hosted, &Comp_Gate_View::sigDataChange);
        field(*hosted, "gate_hold")->setFocus(Qt::MouseFocusReason);
        QVERIFY(field(*hosted, "gate_hold")->hasFocus());
        // Deletes the page and its focused field through the host. Reaching the end of the test
        // without a crash is the result looked for.
        host.reset();
    }
};

// Supplies a main() with a QApplication, which widgets need, and runs the private slots as tests.
// The moc output is included below because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestCompGateView)
#include "tst_comp_gate_view.moc"
