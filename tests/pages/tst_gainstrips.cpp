// The gain strips on their own: fader, field, buttons, meter and link
// buttons, driven with synthetic mouse, key and wheel events.

#include "core/codecfixture.h"
#include "pages/gain/slider_gain_input.h"
#include "pages/gain/slider_gain_output.h"
#include "pages/striptestsupport.h"
#include "widgets/dslider.h"
#include "widgets/slider_gain.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

template <typename Strip>
DSlider *fader(Strip &s) { return s.template findChild<DSlider *>(QStringLiteral("verticalSlider_gain")); }
template <typename Strip>
QLineEdit *field(Strip &s) { return s.template findChild<QLineEdit *>(QStringLiteral("lineEdit_gain")); }
template <typename Strip>
QToolButton *button(Strip &s, const QString &name) { return s.template findChild<QToolButton *>(name); }

const QStringList inputLinks = {"toolButton_A", "toolButton_B", "toolButton_C", "toolButton_D"};
const QStringList outputLinks = {"toolButton_1", "toolButton_2", "toolButton_3", "toolButton_4",
                                 "toolButton_5", "toolButton_6", "toolButton_7", "toolButton_8"};

// Fader moves of every kind, each reported once with the new position.
template <typename Strip>
void faderMoves(int initial)
{
    Strip s;
    QVERIFY(PixelProbe::showAt(s, 217, 365));
    DSlider *f = fader(s);
    QCOMPARE(f->minimum(), 0);
    QCOMPARE(f->maximum(), 92);
    QCOMPARE(f->value(), initial);
    QSignalSpy moved(&s, &Strip::sigSliderChange);

    s.setGain(40);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.takeFirst().at(0).toInt(), 40);
    s.setGain(40);
    QCOMPARE(moved.count(), 0);

    PixelProbe::wheel(f, QPoint(0, 1200));  // however far the turn, one step
    PixelProbe::wheel(f, QPoint(0, 15));
    PixelProbe::wheel(f, QPoint(0, -120));
    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.at(0).at(0).toInt(), 41);
    QCOMPARE(moved.at(1).at(0).toInt(), 42);
    QCOMPARE(moved.at(2).at(0).toInt(), 41);
    moved.clear();

    f->setFocus();
    QTest::keyClick(f, Qt::Key_Up);
    QTest::keyClick(f, Qt::Key_PageUp);
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(1).at(0).toInt(), 52);
    moved.clear();

    QTest::mouseDClick(f, Qt::LeftButton, Qt::NoModifier, QPoint(f->width() / 2, 10));
    QCOMPARE(f->value(), 92);  // 120 cut to the top
    QCOMPARE(moved.last().at(0).toInt(), 92);
    moved.clear();

    s.setGain(10);
    s.setGain(100);
    QCOMPARE(moved.last().at(0).toInt(), 92);
}

template <typename Strip>
void muteAndPolarity()
{
    Strip s;
    QVERIFY(PixelProbe::showAt(s, 217, 365));
    QSignalSpy mute(&s, &Strip::sigMuteState);
    QSignalSpy phase(&s, &Strip::sigPhaserState);
    QToolButton *m = button(s, QStringLiteral("toolButton_mute"));
    QToolButton *p = button(s, QStringLiteral("toolButton_phaser"));

    QTest::mouseClick(m, Qt::LeftButton);
    QVERIFY(m->isChecked());
    QCOMPARE(mute.count(), 1);
    QCOMPARE(mute.last().at(0).toBool(), true);
    // The dark red of a checked button, beside its picture.
    QVERIFY_PIXEL(PixelProbe::picture(*m), 2, m->height() / 2, QColor(160, 12, 2), 3);
    QTest::mouseClick(m, Qt::LeftButton);
    QCOMPARE(mute.last().at(0).toBool(), false);
    s.setMute(true);
    QVERIFY(m->isChecked());
    QCOMPARE(mute.count(), 2);

    QTest::mouseClick(p, Qt::LeftButton);
    QCOMPARE(phase.count(), 1);
    QCOMPARE(phase.last().at(0).toBool(), true);
    s.setPhase(false);
    QVERIFY(!p->isChecked());
    QCOMPARE(phase.count(), 1);
}

// Every end of an edit commits once, Return included (Qt ends the edit a
// second time when the focus goes), leaving the field included, and the focus
// goes. Leaving without typing and a text set by the page commit nothing.
template <typename Strip>
void fieldCommitsOncePerEdit(int width, int height)
{
    Strip s;
    QVERIFY(StripTest::showActive(s, width, height));
    QSignalSpy typed(&s, &Strip::sigTextChange);
    StripTest::typeInto(field(s), QStringLiteral("-3"));
    QTest::keyClick(field(s), Qt::Key_Return);
    QCOMPARE(typed.count(), 1);
    QCOMPARE(typed.last().at(0).toString(), QStringLiteral("-3"));
    QVERIFY(!field(s)->hasFocus());

    StripTest::typeInto(field(s), QStringLiteral("4"));
    QTest::keyClick(field(s), Qt::Key_Tab);
    QCOMPARE(typed.count(), 2);
    QCOMPARE(typed.last().at(0).toString(), QStringLiteral("4"));

    // In and out without typing: nothing.
    QTest::mouseClick(field(s), Qt::LeftButton);
    field(s)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field(s), Qt::Key_Return);
    field(s)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field(s), Qt::Key_Tab);
    QCOMPARE(typed.count(), 2);

    // A text set by the page is no typing either.
    field(s)->setFocus(Qt::MouseFocusReason);
    s.setGainText(QStringLiteral("7dB"));
    QTest::keyClick(field(s), Qt::Key_Return);
    QCOMPARE(typed.count(), 2);
}

// What a click asks follows the flag the page set last, not the look.
template <typename Strip>
void linkFlags(const QStringList &names)
{
    Strip s;
    QVERIFY(PixelProbe::showAt(s, 217, 365));
    QSignalSpy clicked(&s, &Strip::sigButtonChange);
    QTest::mouseClick(button(s, names.at(2)), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst(), (QList<QVariant>{2, true}));
    s.setLinkState(1, true);
    QTest::mouseClick(button(s, names.at(1)), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst(), (QList<QVariant>{1, false}));
    QTest::mouseClick(button(s, names.at(1)), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst(), (QList<QVariant>{1, true}));

    // Style and enabled state change only through the setters.
    s.setLinkStyle(1, QStringLiteral("background: red;"));
    QCOMPARE(button(s, names.at(1))->styleSheet(), QStringLiteral("background: red;"));
    s.setLinkEnabled(0, false);
    QTest::mouseClick(button(s, names.at(0)), Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    // Ids outside the strip's buttons are ignored.
    s.setLinkStyle(names.size(), QStringLiteral("x"));
    s.setLinkEnabled(-1, false);
}

template <typename Strip>
QList<bool> visibleLinks(Strip &s, const QStringList &names)
{
    QList<bool> out;
    for (const QString &n : names)
        out << button(s, n)->isVisibleTo(&s);
    return out;
}

template <typename Strip>
void channelCount(const QStringList &names, const QList<QList<bool>> &for864)
{
    CodecFixture::resetState();
    StripTest::setPlaceholderModel();
    Strip s;
    QSignalSpy clicked(&s, &Strip::sigButtonChange);
    s.setLinkState(1, true);
    s.applyChannelCount();  // before identification: nothing, not even the flags
    QCOMPARE(visibleLinks(s, names), QVector<bool>(names.size(), true).toList());
    QTest::mouseClick(button(s, names.at(1)), Qt::LeftButton);
    QCOMPARE(clicked.takeFirst().at(1).toBool(), false);

    const int outputs[] = {8, 6, 4};
    for (int k = 0; k < 3; ++k) {
        StripTest::setModel(outputs[k]);
        s.setLinkState(0, true);
        s.applyChannelCount();
        QCOMPARE(visibleLinks(s, names), for864.at(k));
        QTest::mouseClick(button(s, names.at(0)), Qt::LeftButton);
        QCOMPARE(clicked.takeFirst().at(1).toBool(), true);  // flags cleared
    }
    StripTest::setModel(8);
    s.applyChannelCount();
    QCOMPARE(visibleLinks(s, names), for864.at(0));
    StripTest::setModel(5);  // an unknown model shows and hides nothing
    s.applyChannelCount();
    QCOMPARE(visibleLinks(s, names), for864.at(0));
    StripTest::setPlaceholderModel();
}

template <typename Strip>
void meterAndTitles()
{
    Strip s;
    slider_gain *meter = s.template findChild<slider_gain *>(QStringLiteral("widget_level"));
    QCOMPARE(meter->maximum(), 100);  // the meter's own defaults until the page sets it up
    s.initLevelMeter();
    QCOMPARE(meter->minimum(), 0);
    QCOMPARE(meter->maximum(), 75);
    s.setLevel(80);
    QCOMPARE(meter->value(), 75);
    s.setLevel(-3);
    QCOMPARE(meter->value(), 0);
    s.setLevel(25);
    QCOMPARE(meter->value(), 25);

    QLabel *title = s.template findChild<QLabel *>(QStringLiteral("label_title"));
    QLabel *num = s.template findChild<QLabel *>(QStringLiteral("label_num"));
    QCOMPARE(title->text(), QStringLiteral("GAIN."));
    QCOMPARE(num->text(), QStringLiteral("1"));
    QCOMPARE(field(s)->text(), QStringLiteral("0"));
    s.setTitle(QStringLiteral("C"));
    QCOMPARE(num->text(), QStringLiteral("C"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&s, &change);
    QCOMPARE(title->text(), QStringLiteral("Gain"));
    StripTest::ChineseTitles chinese;
    QCoreApplication::installTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(title->text(), QString::fromUtf8("增益"));
    QCoreApplication::removeTranslator(&chinese);
    QCoreApplication::processEvents();
    QCOMPARE(title->text(), QStringLiteral("Gain"));
    QCOMPARE(num->text(), QStringLiteral("C"));
}

} // namespace

class TestGainStrips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }
    void init()
    {
        CodecFixture::resetState();
        StripTest::setPlaceholderModel();
    }

    void inputFader() { faderMoves<Slider_Gain_Input>(50); }
    void outputFader() { faderMoves<Slider_Gain_Output>(0); }
    void inputButtons() { muteAndPolarity<Slider_Gain_Input>(); }
    void outputButtons() { muteAndPolarity<Slider_Gain_Output>(); }
    void inputLinkFlags() { linkFlags<Slider_Gain_Input>(inputLinks); }
    void outputLinkFlags() { linkFlags<Slider_Gain_Output>(outputLinks); }
    void inputMeterAndTitles() { meterAndTitles<Slider_Gain_Input>(); }
    void outputMeterAndTitles() { meterAndTitles<Slider_Gain_Output>(); }

    void inputChannelCount()
    {
        channelCount<Slider_Gain_Input>(inputLinks, {{true, true, true, true}, {true, true, true, false},
                                                     {true, true, false, false}});
        // Buttons 5 to 8 of the form belong to output strips only.
        Slider_Gain_Input s;
        StripTest::setModel(8);
        s.applyChannelCount();
        for (const QString &n : outputLinks.mid(4))
            QVERIFY(!button(s, n)->isVisibleTo(&s));
    }

    void outputChannelCount()
    {
        const QList<bool> all = QVector<bool>(8, true).toList();
        QList<bool> six = all, four = all;
        six[6] = six[7] = false;
        for (int j = 4; j < 8; ++j)
            four[j] = false;
        channelCount<Slider_Gain_Output>(outputLinks, {all, six, four});
    }

    // Every end of an edit commits once, on input and output strips alike.
    void inputFieldCommitsOncePerEdit() { fieldCommitsOncePerEdit<Slider_Gain_Input>(193, 337); }
    void outputFieldCommitsOncePerEdit() { fieldCommitsOncePerEdit<Slider_Gain_Output>(217, 365); }

    void changeEventsReachQWidget()
    {
        Slider_Gain_Input in;
        Slider_Gain_Output out;
        QVERIFY(PixelProbe::showAt(in, 193, 337));
        QVERIFY(PixelProbe::showAt(out, 217, 365));
        QVERIFY(StripTest::repaintsAfterPaletteChange(in));
        QVERIFY(StripTest::repaintsAfterPaletteChange(out));
    }

    // The field is as wide as its widest text, "-80dB", in the strip's font.
    void fieldFitsItsWidestText()
    {
        Slider_Gain_Output s;
        QLineEdit *f = field(s);
        QVERIFY(f->minimumWidth() >= 60);
        QVERIFY(f->minimumWidth() >= f->fontMetrics().horizontalAdvance(QStringLiteral("-80dB")) + 6);
        QFont big = f->font();
        big.setPointSize(20);
        f->setFont(big);
        s.setFont(big);  // a font change of the strip fits the field again
        QVERIFY(f->minimumWidth() >= QFontMetrics(big).horizontalAdvance(QStringLiteral("-80dB")) + 6);
    }
};

QTEST_MAIN(TestGainStrips)
#include "tst_gainstrips.moc"
