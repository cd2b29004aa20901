// Every page offers the control table of core: each slider's and box's range
// and each list's entries are those of the table, which also bounds what a
// typed value is clamped to.

#include "pages/eqpagefixture.h"

#include "core/controlranges.h"
#include "core/firlimits.h"
#include "pages/delay/slider_delay_input.h"
#include "pages/delay/slider_delay_output.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firview.h"
#include "pages/gain/slider_gain_input.h"
#include "pages/gain/slider_gain_output.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QtTest>

#include <memory>

using namespace EqPageTest;
using ControlRanges::Range;

namespace {

// Compares the limits and entry counts of the controls on freshly built pages with the constants
// in ControlRanges and FirLimits. The data functions pair a page and a control's object name with
// the expected numbers; the matching test then builds that page through makePage, finds the
// control by name and compares. The last two tests need no rows: they read the texts of two combo
// boxes on the FIR page and compare them, in order, with lists computed from FirLimits.
enum class Page { Graphic, Parametric, Dynamic, Dynamics, Fir, GainIn, GainOut, DelayIn, DelayOut, Curves };

// The caller owns the returned page, which has no parent, so it goes away with the unique_ptr at
// the end of the test.
std::unique_ptr<QWidget> makePage(Page page)
{
    switch (page) {
    case Page::Graphic: return std::make_unique<GeqView>();
    case Page::Parametric: return std::make_unique<PeqView>();
    case Page::Dynamic: return std::make_unique<DeqView>();
    case Page::Dynamics: return std::make_unique<Comp_Gate_View>();
    case Page::Fir: return std::make_unique<FirView>();
    case Page::GainIn: return std::make_unique<Slider_Gain_Input>();
    case Page::GainOut: return std::make_unique<Slider_Gain_Output>();
    case Page::DelayIn: return std::make_unique<Slider_Delay_Input>();
    case Page::DelayOut: return std::make_unique<Slider_Delay_Output>();
    // Curves leaves the switch for the return below it, which gives the function a result on every
    // path.
    case Page::Curves: break;
    }
    return std::make_unique<EqualizerView>();
}

} // namespace

// The macro has to stand at global scope, outside the unnamed namespace, and ahead of the class,
// because addColumn and QFETCH need Page as a metatype.
Q_DECLARE_METATYPE(Page)

class TestControlRanges : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before every data row but after the _data function, so pages are built on a
    // prepared model while the tables may use nothing but constants.
    void init() { prepareModel(); }

    void slidersOfferTheTablesRange_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        namespace R = ControlRanges;
        // The values are streamed in the order of the columns above; a change of order or type in
        // one place needs the same change in the other.
        const auto row = [](const char *name, Page page, const char *control, Range range) {
            QTest::newRow(name) << page << QString::fromLatin1(control) << range.min << range.max;
        };
        // The first and last faders stand for the whole bank here, as they do for the parametric
        // page below.
        row("graphic fader 1", Page::Graphic, "verticalSlider_1", R::geqGain);
        row("graphic fader 31", Page::Graphic, "verticalSlider_31", R::geqGain);
        row("parametric fader 1", Page::Parametric, "VSlider_Gain_1", R::peqGain);
        row("parametric fader 15", Page::Parametric, "VSlider_Gain_15", R::peqGain);
        row("dynamic threshold", Page::Dynamic, "Thresh_Slider", R::deqThreshold);
        // Despite its name this control must be a QAbstractSlider, or the typed lookup in the test
        // finds nothing and the row fails.
        row("dynamic ratio", Page::Dynamic, "spinBox_ratio", R::deqRatio);
        row("dynamic attack", Page::Dynamic, "Attack_Slider", R::deqTime);
        row("dynamic release", Page::Dynamic, "Release_Slider", R::deqTime);
        row("dynamic maximum effect", Page::Dynamic, "MaxEffect_Slider", R::deqGain);
        row("gate level", Page::Dynamics, "horizontalSlider_gate_level", R::gateLevel);
        row("gate attack", Page::Dynamics, "horizontalSlider_gate_attck", R::dynamicsTime);
        row("gate hold", Page::Dynamics, "horizontalSlider_gate_hold", R::dynamicsTime);
        row("gate release", Page::Dynamics, "horizontalSlider_gate_release", R::dynamicsTime);
        row("compressor threshold", Page::Dynamics, "horizontalSlider_comp_level", R::compThreshold);
        row("compressor ratio", Page::Dynamics, "horizontalSlider_comp_ratio", R::compRatio);
        row("compressor attack", Page::Dynamics, "horizontalSlider_comp_attck", R::dynamicsTime);
        row("compressor release", Page::Dynamics, "horizontalSlider_comp_release", R::dynamicsTime);
        // The object name says threshold, but this slider carries the gain range; the threshold
        // belongs to horizontalSlider_comp_level above.
        row("compressor gain", Page::Dynamics, "horizontalSlider_comp_threshold", R::compGain);
        // The braces build a Range from the two FIR limits, minimum first.
        row("FIR start frequency", Page::Fir, "horizontalSlider_start",
            {FirLimits::minFrequency, FirLimits::maxFrequency});
        row("FIR cut-off frequency", Page::Fir, "horizontalSlider_cutoff",
            {FirLimits::minFrequency, FirLimits::maxFrequency});
        row("input gain", Page::GainIn, "verticalSlider_gain", R::channelGain);
        row("output gain", Page::GainOut, "verticalSlider_gain", R::channelGain);
        row("input delay", Page::DelayIn, "verticalSlider_delay", R::inputDelay);
        row("output delay", Page::DelayOut, "verticalSlider_delay", R::outputDelay);
    }

    void slidersOfferTheTablesRange()
    {
        QFETCH(Page, page);
        QFETCH(QString, control);
        QFETCH(int, min);
        QFETCH(int, max);
        const std::unique_ptr<QWidget> made = makePage(page);
        // findChild matches both type and object name at any depth, and gives null when either
        // differs.
        auto *slider = made->findChild<QAbstractSlider *>(control);
        // QVERIFY leaves the function on failure, so a null slider is not dereferenced below.
        QVERIFY(slider);
        QCOMPARE(slider->minimum(), min);
        QCOMPARE(slider->maximum(), max);
    }

    // The entries of a list are the codes its field may hold, first to last.
    void listsOfferTheTablesCodes_data()
    {
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("count");
        namespace R = ControlRanges;
        // Codes counted from zero up to max need max + 1 entries.
        QTest::newRow("crossover types") << Page::Curves << "comboBox_HP" << R::crossoverType.max + 1;
        QTest::newRow("parametric band types") << Page::Parametric << "comboBox_Type_15" << R::peqBandType.max + 1;
        QTest::newRow("dynamic band types") << Page::Dynamic << "comboBox_Type" << R::deqBandType.max + 1;
        // This range is counted from its own minimum, so codes 1 to 3, for example, would need 3 -
        // 1 + 1 = 3 entries.
        QTest::newRow("dynamic band modes") << Page::Dynamic << "comboBox_Mode"
                                            << R::deqMode.max - R::deqMode.min + 1;
        QTest::newRow("FIR windows") << Page::Fir << "comboBox_Window_Type" << FirLimits::lastWindow + 1;
    }

    void listsOfferTheTablesCodes()
    {
        QFETCH(Page, page);
        QFETCH(QString, control);
        QFETCH(int, count);
        const std::unique_ptr<QWidget> made = makePage(page);
        auto *box = made->findChild<QComboBox *>(control);
        QVERIFY(box);
        // Just the number of entries is compared; their texts and order are not looked at here.
        QCOMPARE(box->count(), count);
    }

    // The taps box lists exactly the taps the FIR page sets.
    void tapsBoxListsThePagesTaps()
    {
        FirView page;
        auto *box = page.findChild<QComboBox *>(QStringLiteral("comboBox_Taps"));
        QVERIFY(box);
        QStringList listed;
        for (int k = 0; k < box->count(); ++k)
            listed << box->itemText(k);
        QStringList allowed;
        // Asking isTaps about each 16-bit value yields the allowed numbers in ascending order, so
        // the box must list them ascending too. The counter is an int because a 16-bit one would
        // wrap and never pass 0xFFFF.
        for (int taps = 0; taps <= 0xFFFF; ++taps) {
            if (FirLimits::isTaps(taps))
                allowed << QString::number(taps);
        }
        QCOMPARE(listed, allowed);
        // The comparison above would still hold if box and isTaps changed together, so the two
        // ends are pinned to fixed numbers.
        QCOMPARE(listed.first(), QStringLiteral("256"));
        QCOMPARE(listed.last(), QStringLiteral("512"));
    }

    // The plot floor box lists the floors the page reads a stored floor
    // against, in their order: a stored floor shows as one of its items.
    void plotFloorBoxListsTheFloors()
    {
        FirView page;
        auto *box = page.findChild<QComboBox *>(QStringLiteral("comboBox_Att"));
        QVERIFY(box);
        QStringList listed;
        for (int k = 0; k < box->count(); ++k)
            listed << box->itemText(k);
        QStringList floors;
        for (int floorDb : FirLimits::plotFloors)
            floors << QString::number(floorDb);
        // Items must be the bare numbers, as QString::number writes them, without a unit.
        QCOMPARE(listed, floors);
    }
};

QTEST_MAIN(TestControlRanges)
#include "tst_controlranges.moc"
