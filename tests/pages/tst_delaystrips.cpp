// The delay strips on their own: fader, the three fields, bypass and link
// buttons, driven with synthetic mouse, key and wheel events.

#include "core/codecfixture.h"
#include "pages/delay/slider_delay_input.h"
#include "pages/delay/slider_delay_output.h"
#include "pages/striptestsupport.h"
#include "widgets/dslider.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs the same checks on the input and the output delay strip through templates that take the
// strip type as a parameter. The private slots supply what differs: the fader's maximum, the names
// of the link buttons and the signal they send. A check builds its own strip, finds the child
// widgets by object name, sends them events and reads the strip's answers from signal spies. The
// channel count comes from a shared model, so init resets that state first, and a test sets the
// model before it calls applyChannelCount.
template <typename Strip>
DSlider *fader(Strip &s) { return s.template findChild<DSlider *>(QStringLiteral("verticalSlider_delay")); }
template <typename Strip>
QLineEdit *field(Strip &s, const char *unit)
{
    // The word template is required because the type of s depends on Strip; without it the
    // compiler would read the angle bracket as a comparison.
    return s.template findChild<QLineEdit *>(QStringLiteral("lineEdit_delay_") + QLatin1String(unit));
}
template <typename Strip>
QToolButton *button(Strip &s, const QString &name) { return s.template findChild<QToolButton *>(name); }

// A name's position is the link index that setLinkState takes and the click signal reports, so
// index 3 is toolButton_D here and toolButton_4 below.
const QStringList inputLinks = {"toolButton_A", "toolButton_B", "toolButton_C", "toolButton_D"};
const QStringList outputLinks = {"toolButton_1", "toolButton_2", "toolButton_3", "toolButton_4",
                                 "toolButton_5", "toolButton_6", "toolButton_7", "toolButton_8"};

template <typename Strip>
void faderMoves(int maximum)
{
    Strip s;
    QVERIFY(PixelProbe::showAt(s, 114, 324));
    DSlider *f = fader(s);
    QCOMPARE(f->minimum(), 0);
    QCOMPARE(f->maximum(), maximum);
    QSignalSpy moved(&s, &Strip::sigSliderChange);
    // Setting the same value twice must give a single report, which keeps a repeated update from
    // echoing.
    s.setDelay(1000);
    s.setDelay(1000);
    QCOMPARE(moved.count(), 1);
    // The turn of 720 moves the fader by one unit, from 1000 to 1001, and not in proportion to its
    // size.
    PixelProbe::wheel(f, QPoint(0, 720));
    QCOMPARE(moved.last().at(0).toInt(), 1001);
    // The click lands near the top of the fader, yet the value becomes the fixed 120: a double
    // click sets a preset and ignores the position.
    QTest::mouseDClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(f->width() / 2, 10));
    QCOMPARE(f->value(), 120);  // 12.0 ms on both variants
    QCOMPARE(moved.last().at(0).toInt(), 120);
    // 6000 lies above both maxima, 2500 and 5000, so the strip must clamp it and report the
    // clamped value.
    s.setDelay(6000);
    QCOMPARE(moved.last().at(0).toInt(), maximum);
    // The four reports are 1000, 1001, 120 and the maximum; an extra one from the presses inside
    // the double click would show up here.
    QCOMPARE(moved.count(), 4);
}

template <typename Strip>
void bypass()
{
    Strip s;
    QVERIFY(PixelProbe::showAt(s, 114, 324));
    QSignalSpy state(&s, &Strip::sigBypassState);
    QToolButton *b = button(s, QStringLiteral("toolButton_bypass"));
    QCOMPARE(b->text(), QStringLiteral("BYPASS"));
    // Blue while the delay works, grey while it is bypassed.
    const QPoint probe(3, b->height() - 4);
    QVERIFY(PixelProbe::picture(*b).pixelColor(probe).blue() > 200);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->isChecked());
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.last().at(0).toBool(), true);
    const QColor grey = PixelProbe::picture(*b).pixelColor(probe);
    // Grey means dark and nearly neutral: blue below 90 and within 10 of red. A pixel with red 70
    // and blue 75 passes; the blue state, above 200, cannot.
    QVERIFY2(grey.blue() < 90 && qAbs(grey.red() - grey.blue()) < 10, PixelProbe::describe(grey).constData());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(state.last().at(0).toBool(), false);
    s.setBypass(true);
    QVERIFY(b->isChecked());
    // Still two, from the two clicks: setBypass moves the button without sending the signal, so
    // applying a stored state does not look like a user action.
    QCOMPARE(state.count(), 2);
}

// Each field reports the end of an edit once, with its whole text, and lets
// the focus go; a field left without typing reports nothing.
template <typename Strip>
void fields()
{
    Strip s;
    // The window has to be active, since hasFocus and the focus changes below depend on it.
    QVERIFY(StripTest::showActive(s, 114, 324));
    QSignalSpy ms(&s, &Strip::sigTextChange_ms);
    QSignalSpy m(&s, &Strip::sigTextChange_m);
    QSignalSpy ft(&s, &Strip::sigTextChange_ft);

    StripTest::typeInto(field(s, "m"), QStringLiteral("5 m"));
    QTest::keyClick(field(s, "m"), Qt::Key_Return);
    // QLineEdit can signal the end of an edit on Return and again when the focus goes, so a count
    // of one shows that the strip merges the two.
    QCOMPARE(m.count(), 1);
    QCOMPARE(m.last().at(0).toString(), QStringLiteral("5 m"));
    QVERIFY(!field(s, "m")->hasFocus());

    StripTest::typeInto(field(s, "ms"), QStringLiteral("12.57"));
    QTest::keyClick(field(s, "ms"), Qt::Key_Tab);
    QCOMPARE(ms.count(), 1);
    // The text arrives as typed, with both decimals; rounding to the fader's tenths of a
    // millisecond is not the field's work.
    QCOMPARE(ms.last().at(0).toString(), QStringLiteral("12.57"));

    StripTest::typeInto(field(s, "ft"), QStringLiteral("1"));
    QTest::mouseClick(field(s, "ms"), Qt::LeftButton);  // the mouse takes the focus away
    field(s, "ms")->setFocus(Qt::MouseFocusReason);
    QCOMPARE(ft.count(), 1);
    QCOMPARE(ft.last().at(0).toString(), QStringLiteral("1"));

    // Tabbing through, clicking in and out, Return on an untouched field.
    field(s, "ms")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field(s, "ms"), Qt::Key_Tab);
    field(s, "m")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field(s, "m"), Qt::Key_Return);
    // Text set by the program does not count as typing, so Enter on it must stay silent.
    s.setFtText(QStringLiteral("0.89ft"));
    field(s, "ft")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field(s, "ft"), Qt::Key_Enter);
    // The counts are those of the three real edits above; none of the focus moves or keys since
    // then may add to them.
    QCOMPARE(ms.count(), 1);
    QCOMPARE(m.count(), 1);
    QCOMPARE(ft.count(), 1);
}

// The signal is a parameter because the two strips send their link clicks through differently
// named signals.
template <typename Strip, typename Signal>
void linkFlags(const QStringList &names, Signal signal)
{
    Strip s;
    QVERIFY(PixelProbe::showAt(s, 114, 324));
    QSignalSpy clicked(&s, signal);
    QTest::mouseClick(button(s, names.at(3)), Qt::LeftButton);
    // takeFirst empties the spy again, so each comparison sees the latest click alone. The
    // arguments are the zero-based index and the new state.
    QCOMPARE(clicked.takeFirst(), (QList<QVariant>{3, true}));
    s.setLinkState(1, true);
    QTest::mouseClick(button(s, names.at(1)), Qt::LeftButton);
    // The flag was set by setLinkState, so the click turns it off. Had the setter sent a signal
    // itself, {1, true} would be first in the spy.
    QCOMPARE(clicked.takeFirst(), (QList<QVariant>{1, false}));
    QTest::mouseClick(button(s, names.at(1)), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst(), (QList<QVariant>{1, true}));
    s.setLinkEnabled(0, false);
    QTest::mouseClick(button(s, names.at(0)), Qt::LeftButton);
    // A disabled link ignores the click, and disabling it sends nothing either.
    QVERIFY(clicked.isEmpty());
}

template <typename Strip>
QList<bool> visibleLinks(Strip &s, const QStringList &names)
{
    QList<bool> out;
    for (const QString &n : names)
        out << button(s, n)->isVisibleTo(&s);
    return out;
}

} // namespace

class TestDelayStrips : public QObject
{
    Q_OBJECT

private slots:
    // One fixed style keeps the sampled colours independent of the platform's own.
    void initTestCase() { PixelProbe::useFusionStyle(); }
    void init()
    {
        CodecFixture::resetState();
        StripTest::setPlaceholderModel();
    }

    // The fader counts tenths of a millisecond, so 2500 is 250.0 ms, and 5000 for the output is
    // 500.0 ms.
    void inputFader() { faderMoves<Slider_Delay_Input>(2500); }
    void outputFader() { faderMoves<Slider_Delay_Output>(5000); }
    void inputBypass() { bypass<Slider_Delay_Input>(); }
    void outputBypass() { bypass<Slider_Delay_Output>(); }
    void inputFields() { fields<Slider_Delay_Input>(); }
    void outputFields() { fields<Slider_Delay_Output>(); }
    void inputLinkFlags() { linkFlags<Slider_Delay_Input>(inputLinks, &Slider_Delay_Input::sigABCButtonChange); }
    void outputLinkFlags() { linkFlags<Slider_Delay_Output>(outputLinks, &Slider_Delay_Output::sigNumButtonChange); }

    void channelCount()
    {
        Slider_Delay_Input in;
        Slider_Delay_Output out;
        QSignalSpy inClicks(&in, &Slider_Delay_Input::sigABCButtonChange);
        in.setLinkState(0, true);
        in.applyChannelCount();  // before identification: nothing
        QTest::mouseClick(button(in, inputLinks.at(0)), Qt::LeftButton);
        // The click reports false, so the flag set above was still on: with the placeholder model
        // applyChannelCount leaves it alone.
        QCOMPARE(inClicks.takeFirst().at(1).toBool(), false);

        StripTest::setModel(6);
        in.setLinkState(0, true);
        in.applyChannelCount();
        out.applyChannelCount();
        // Model 6 shows three inputs and six outputs; model 4 below shows two and four.
        QCOMPARE(visibleLinks(in, inputLinks), (QList<bool>{true, true, true, false}));
        QCOMPARE(visibleLinks(out, outputLinks), (QList<bool>{true, true, true, true, true, true, false, false}));
        QTest::mouseClick(button(in, inputLinks.at(0)), Qt::LeftButton);
        QCOMPARE(inClicks.takeFirst().at(1).toBool(), true);  // flags cleared

        StripTest::setModel(4);
        in.applyChannelCount();
        out.applyChannelCount();
        QCOMPARE(visibleLinks(in, inputLinks), (QList<bool>{true, true, false, false}));
        QCOMPARE(visibleLinks(out, outputLinks), (QList<bool>{true, true, true, true, false, false, false, false}));

        // Going up from 4 to 8 checks that buttons hidden for a smaller model come back.
        StripTest::setModel(8);
        in.applyChannelCount();
        out.applyChannelCount();
        QCOMPARE(visibleLinks(in, inputLinks), QVector<bool>(4, true).toList());
        QCOMPARE(visibleLinks(out, outputLinks), QVector<bool>(8, true).toList());
    }

    void titles()
    {
        Slider_Delay_Input in;
        Slider_Delay_Output out;
        QCOMPARE(in.findChild<QLabel *>(QStringLiteral("label_num"))->text(), QStringLiteral("A"));
        QCOMPARE(out.findChild<QLabel *>(QStringLiteral("label_num"))->text(), QStringLiteral("1"));
        QCOMPARE(in.findChild<QLabel *>(QStringLiteral("label_title"))->text(), QStringLiteral("DELAY."));
        StripTest::ChineseTitles chinese;
        QCoreApplication::installTranslator(&chinese);
        // The language change reaches the widgets through the event loop, so it has to run before
        // the titles are read.
        QCoreApplication::processEvents();
        QCOMPARE(in.findChild<QLabel *>(QStringLiteral("label_title"))->text(), QString::fromUtf8("延时"));
        QCOMPARE(out.findChild<QLabel *>(QStringLiteral("label_title"))->text(), QString::fromUtf8("延时"));
        // The bypass and number captions stay as they are under the translator; just the title
        // changes.
        QCOMPARE(button(in, QStringLiteral("toolButton_bypass"))->text(), QStringLiteral("BYPASS"));
        QCOMPARE(button(out, QStringLiteral("toolButton_8"))->text(), QStringLiteral("8"));
        QCoreApplication::removeTranslator(&chinese);
        QCoreApplication::processEvents();
        // Without a translator the title falls back to its source text "Delay", which differs from
        // the "DELAY." a new strip starts with.
        QCOMPARE(in.findChild<QLabel *>(QStringLiteral("label_title"))->text(), QStringLiteral("Delay"));
    }

    void changeEventsReachQWidget()
    {
        Slider_Delay_Input in;
        Slider_Delay_Output out;
        QVERIFY(PixelProbe::showAt(in, 108, 262));
        QVERIFY(PixelProbe::showAt(out, 114, 324));
        // Both strips must pass change events they do not handle on to QWidget, or a new palette
        // would not repaint them.
        QVERIFY(StripTest::repaintsAfterPaletteChange(in));
        QVERIFY(StripTest::repaintsAfterPaletteChange(out));
    }

    // Each field is as wide as the longest text it can show.
    void fieldsFitTheirWidestTexts()
    {
        Slider_Delay_Output s;
        // These are the texts at the output's maximum: 0.5 s at 340 m/s is 170.00 m, and 170 /
        // 0.3048 is 557.74 ft.
        for (const auto &[unit, widest] : {std::pair<const char *, const char *>{"ms", "500.0 ms"}, {"m", "170.00m"}, {"ft", "557.74ft"}}) {
            QLineEdit *f = field(s, unit);
            // The 6 pixels are room beyond the bare text width, measured in the field's own font.
            QVERIFY2(f->minimumWidth() >= f->fontMetrics().horizontalAdvance(QLatin1String(widest)) + 6, unit);
        }
    }
};

QTEST_MAIN(TestDelayStrips)
#include "tst_delaystrips.moc"
