// The gain page with its twelve strips: edits through synthetic input, the
// records and the messages they give, reloads, meters and link buttons.

#include "core/codecfixture.h"
#include "core/commandids.h"
#include "pages/gain/gain_view.h"
#include "pages/gain/slider_gain_input.h"
#include "pages/linkgroupfixture.h"
#include "pages/pagemessages.h"
#include "pages/scrollbarstyle.h"
#include "pages/striplinks.h"
#include "pages/striptestsupport.h"
#include "widgets/dslider.h"
#include "widgets/slider_gain.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using PageMessages::expected;

namespace {
// The index is the channel number used throughout the tests: 0 to 3 are inputs A to D, 4 to 11 are
// outputs 1 to 8. Output n is therefore channel n + 3, for example output 3 is channel 6.
const char *const stripNames[12] = {"widget_InA", "widget_InB", "widget_InC", "widget_InD",
                                    "widget_Out_1", "widget_Out_2", "widget_Out_3", "widget_Out_4",
                                    "widget_Out_5", "widget_Out_6", "widget_Out_7", "widget_Out_8"};
const char *const inputLinks[4] = {"toolButton_A", "toolButton_B", "toolButton_C", "toolButton_D"};
// The button index counts from 0 in both lists, so index 7 is the button of output 8. A test that
// reorders either list checks the wrong partner.
const char *const outputLinks[8] = {"toolButton_1", "toolButton_2", "toolButton_3", "toolButton_4",
                                    "toolButton_5", "toolButton_6", "toolButton_7", "toolButton_8"};

// Reads the stored gain, not what a widget shows. The guard lives until the function returns, so
// the value is taken while it is held. The unit is fader steps: 0 is -80 dB, 80 is 0 dB and 92 is
// 12 dB.
quint8 gainOf(int ch)
{
    AllData::Guard guard;
    return AllData::channels[ch].gain;
}
} // namespace

// Each test works on three sides of one page: it edits a widget or a record, then compares the
// stored channel, the widgets and the messages caught by the spy. Records are changed inside a
// block of their own, so that the guard is gone before the page is called. A changed record shows
// only after a refresh or a handled message, which is why tests that prepare records call one of
// these before they look at the widgets.
class TestGainView : public QObject
{
    Q_OBJECT

    std::unique_ptr<Gain_View> page;
    // Watches the current page and has to be replaced together with it, since a spy stays tied to
    // the object it was made for.
    std::unique_ptr<QSignalSpy> sent;

    // The strips share the same inner object names, so a control is looked up below its own strip.
    // A search from the page would find the first strip's control for every channel.
    QWidget *strip(int ch) { return page->findChild<QWidget *>(QLatin1String(stripNames[ch])); }
    DSlider *fader(int ch) { return strip(ch)->findChild<DSlider *>(QStringLiteral("verticalSlider_gain")); }
    QLineEdit *field(int ch) { return strip(ch)->findChild<QLineEdit *>(QStringLiteral("lineEdit_gain")); }
    QToolButton *button(int ch, const char *name) { return strip(ch)->findChild<QToolButton *>(QLatin1String(name)); }
    // An input strip takes j from 0 to 3 only, an output strip from 0 to 7. linkButton(4, 7) is
    // button 8 on the strip of output 1.
    QToolButton *linkButton(int ch, int j) { return button(ch, ch < 4 ? inputLinks[j] : outputLinks[j]); }
    slider_gain *meter(int ch) { return strip(ch)->findChild<slider_gain *>(QStringLiteral("widget_level")); }
    // Gives everything caught since the spy was made or last cleared; reading does not empty it. A
    // test that checks a second step alone calls sent->clear() first.
    QStringList messages() const { return PageMessages::all(*sent); }

    // Types into a strip's field and commits it with Return.
    void commit(int ch, const QString &text)
    {
        StripTest::typeInto(field(ch), text);
        QTest::keyClick(field(ch), Qt::Key_Return);
    }

    // Also called within a test to replace the page under another model. The spy is made last, so
    // whatever the page emits while it is built and shown is not counted.
    void makePage()
    {
        page.reset(new Gain_View);
        QVERIFY(StripTest::showActive(*page, 1250, 300));
        sent.reset(new QSignalSpy(page.get(), &Gain_View::sigDataChange));
    }

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // Qt Test runs this before each test function and again for each data row, so no row sees the
    // edits of the one before.
    void init()
    {
        CodecFixture::resetState();
        // The model is set before the page is built, so the page starts with all eight outputs
        // known.
        StripTest::setModel(8);
        makePage();
    }

    void cleanup()
    {
        // The spy goes before the page it watches, and the model is put back last, when no page is
        // left to see it.
        sent.reset();
        page.reset();
        StripTest::setPlaceholderModel();
    }

    void form()
    {
        QCOMPARE(page->objectName(), QStringLiteral("Gain_View"));
        auto *area = page->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(area->horizontalScrollBar()->styleSheet(), QString::fromLatin1(ScrollBarStyle::sheet()));
        QCOMPARE(area->verticalScrollBar()->styleSheet(), QString::fromLatin1(ScrollBarStyle::sheet()));
        QCOMPARE(area->horizontalScrollBar()->contextMenuPolicy(), Qt::NoContextMenu);
        // Pins the number of rule blocks by their opening braces, so a rule dropped from the
        // shared sheet is noticed here.
        QCOMPARE(QString::fromLatin1(ScrollBarStyle::sheet()).count(QLatin1Char('{')), 15);
        for (int ch = 0; ch < 12; ++ch) {
            QVERIFY(strip(ch));
            // Channel 0 gives "A" and 3 gives "D"; the outputs start again at 1, so channel 4
            // gives "1" and 11 gives "8".
            QCOMPARE(strip(ch)->findChild<QLabel *>(QStringLiteral("label_num"))->text(),
                     ch < 4 ? QString(QChar('A' + ch)) : QString::number(ch - 3));
            // A channel is never linked with itself.
            for (int j = 0; j < StripLinks::buttonCount(ch); ++j)
                QCOMPARE(linkButton(ch, j)->isEnabled(), j != StripLinks::ownButton(ch));
        }
        QVERIFY(messages().isEmpty());
    }

    void faderMoveOfOutput3()
    {
        {
            AllData::Guard guard;
            AllData::channels[6].gain = 59;
        }
        page->refreshAll();
        QCOMPARE(fader(6)->value(), 59);
        // One wheel step adds one: 59 becomes 60, shown as 60 - 80 = -20 dB. The message names the
        // channel as type and number, {1, 2} being the third output.
        PixelProbe::wheel(fader(6), QPoint(0, 120));
        QCOMPARE(gainOf(6), quint8(60));
        QCOMPARE(field(6)->text(), QStringLiteral("-20dB"));
        QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_GAIN, {1, 2})});
    }

    // A typed gain is sent once, whether the fader moves with it or already
    // shows it; the field gives the focus up, as on the output strips.
    void typedGainOnInputA()
    {
        // -3.5 + 80 is 76.5, which is stored as 77 and shown as -3dB. The field thus shows the
        // gain that was kept, not the text that was typed.
        commit(0, QStringLiteral("-3.5"));
        QCOMPARE(gainOf(0), quint8(77));
        QCOMPARE(field(0)->text(), QStringLiteral("-3dB"));
        QCOMPARE(fader(0)->value(), 77);
        QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_GAIN, {0, 0})});
        QVERIFY(!field(0)->hasFocus());
        sent->clear();
        // The gain it holds already: shown again, sent nowhere.
        commit(0, QStringLiteral("-3"));
        QCOMPARE(field(0)->text(), QStringLiteral("-3dB"));
        QVERIFY(messages().isEmpty());
    }

    // Typed into one input field and left for another: the typed gain is
    // committed, shown and sent once; the field left untouched sends nothing.
    void leavingAnInputFieldCommitsIt()
    {
        StripTest::typeInto(field(0), QStringLiteral("-20"));
        QTest::mouseClick(field(1), Qt::LeftButton);
        // Makes sure the focus has moved, whatever the synthetic click did with it. The commit
        // hangs on field 0 losing the focus.
        field(1)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(gainOf(0), quint8(60));
        QCOMPARE(field(0)->text(), QStringLiteral("-20dB"));
        QCOMPARE(fader(0)->value(), 60);
        QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_GAIN, {0, 0})});
        sent->clear();
        field(2)->setFocus(Qt::MouseFocusReason);
        // Field 1 had the focus but no typing, so channel 1 keeps the 0 it had after the reset.
        QCOMPARE(gainOf(1), quint8(0));
        QVERIFY(messages().isEmpty());
    }

    // "stored" is the gain in fader steps and "shown" the same gain in dB, 80 lower. "20" would be
    // step 100 and is cut to 92, shown as 12dB; "1,5" gives 81.5, stored as 82 and shown as 2dB.
    void typedGains_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the top") << 1 << "20" << 92 << "12dB";
        QTest::newRow("below the bottom") << 9 << "-100" << 0 << "-80dB";
        QTest::newRow("a comma is a point") << 2 << "1,5" << 82 << "2dB";
        QTest::newRow("a unit") << 5 << "-6 dB" << 74 << "-6dB";
        QTest::newRow("an exponent") << 6 << "1e1" << 90 << "10dB";
        QTest::newRow("an exponent and a unit") << 0 << "-2.5E1dB" << 55 << "-25dB";
        // No number: the channel keeps its gain, the field shows it again.
        for (const char *bad : {"", "abc", "1.2.3", "inf", "nan", "2k", "5 ms"}) {
            // 70 is the gain each row starts from, so these rows expect no change. "2k" and "5 ms"
            // begin with a number but carry a unit other than dB, and are refused as a whole.
            QTest::addRow("input, '%s'", bad) << 3 << QString::fromLatin1(bad) << 70 << "-10dB";
            QTest::addRow("output, '%s'", bad) << 11 << QString::fromLatin1(bad) << 70 << "-10dB";
        }
    }
    void typedGains()
    {
        QFETCH(int, channel);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        {
            AllData::Guard guard;
            // The start value must differ from the result of each valid row, because the check
            // below tells the refused texts by a stored value of 70.
            AllData::channels[channel].gain = 70;
        }
        // Brings fader and field to 70 first. Without it the commit would start from the old
        // position.
        page->refreshAll();
        commit(channel, text);
        QCOMPARE(int(gainOf(channel)), stored);
        QCOMPARE(field(channel)->text(), shown);
        QCOMPARE(fader(channel)->value(), stored);
        if (stored == 70)
            QVERIFY(messages().isEmpty());
        else
            QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_GAIN, channelToTypeNum(channel))});
    }

    // Return in an output field ends the edit twice in Qt (the focus goes);
    // the gain is committed and sent once.
    void oneReturnCommitsOnce()
    {
        {
            AllData::Guard guard;
            // 80 is 0 dB, so typing 3 is a real change, to 83. Channel 8 is output 5, hence {1, 4}
            // in the message.
            AllData::channels[8].gain = 80;
        }
        page->refreshAll();
        commit(8, QStringLiteral("3"));
        QCOMPARE(field(8)->text(), QStringLiteral("3dB"));
        QVERIFY(!field(8)->hasFocus());
        QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_GAIN, {1, 4})});
        // Leaving it again without typing commits nothing.
        field(8)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field(8), Qt::Key_Tab);
        // Still the one message from the Return above.
        QCOMPARE(messages().size(), 1);
    }

    void muteAndPolarity()
    {
        // The record holds 127 for on and 0 for off, both for mute and for polarity. The state is
        // read between the two clicks, as the second one puts it back to 0.
        QTest::mouseClick(button(11, "toolButton_mute"), Qt::LeftButton);
        {
            AllData::Guard guard;
            QCOMPARE(AllData::channels[11].mute, quint8(127));
        }
        QTest::mouseClick(button(11, "toolButton_mute"), Qt::LeftButton);
        QTest::mouseClick(button(2, "toolButton_phaser"), Qt::LeftButton);
        {
            AllData::Guard guard;
            QCOMPARE(AllData::channels[11].mute, quint8(0));
            QCOMPARE(AllData::channels[2].phase, quint8(127));
        }
        // The two mute messages read the same although one click switches on and the other off:
        // the text names the channel, and the new state is found in the record.
        QCOMPARE(messages(), (QStringList{expected("UI_GAIN", CMD_MUTE, {1, 7}), expected("UI_GAIN", CMD_MUTE, {1, 7}),
                                          expected("UI_GAIN", CMD_PHASE, {0, 2})}));
    }

    void meters()
    {
        // A meter shows the level less 75, cut to the range 0 to 75. Level 100 gives 25, 149 gives
        // 74 and 150 gives the full 75; -5 and 1000 go far past both ends.
        const int levels[12] = {75, 76, 100, 200, 0, -5, 150, 149, 80, 90, 1000, 75};
        {
            AllData::Guard guard;
            for (int ch = 0; ch < 12; ++ch)
                AllData::channels[ch].level = levels[ch];
        }
        page->onLevelChange();
        const int shown[12] = {0, 1, 25, 75, 0, 0, 75, 74, 5, 15, 75, 0};
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(meter(ch)->value(), shown[ch]);
        // A meter that was never set up has a maximum of 100, so 75 shows that the page has given
        // it its range.
        QCOMPARE(meter(5)->maximum(), 75);
        QVERIFY(messages().isEmpty());
    }

    void refreshLoadsEveryControlAndSendsNothing()
    {
        {
            AllData::Guard guard;
            for (int ch = 0; ch < 12; ++ch) {
                // Gives each channel a gain of its own, from 10 for channel 0 to 87 for channel
                // 11, all within the fader's 92. A strip loaded from the wrong record would show
                // it.
                AllData::channels[ch].gain = quint8(10 + ch * 7);
                // Mute changes every second channel and polarity every third, so channels 0 to 3
                // already cover all four combinations and a mix-up of the two buttons is caught.
                AllData::channels[ch].mute = ch % 2 ? 127 : 0;
                AllData::channels[ch].phase = ch % 3 ? 0 : 127;
            }
        }
        page->refreshAll();
        for (int ch = 0; ch < 12; ++ch) {
            QCOMPARE(fader(ch)->value(), 10 + ch * 7);
            QCOMPARE(field(ch)->text(), QStringLiteral("%1dB").arg(10 + ch * 7 - 80));
            QCOMPARE(button(ch, "toolButton_mute")->isChecked(), ch % 2 == 1);
            QCOMPARE(button(ch, "toolButton_phaser")->isChecked(), ch % 3 == 0);
        }
        QVERIFY(messages().isEmpty());
    }

    // Before any device has identified itself the page shows every strip
    // with its record and takes every edit; a model then hides what it lacks.
    void beforeIdentification()
    {
        StripTest::setPlaceholderModel();
        {
            AllData::Guard guard;
            AllData::channels[0].gain = 30;
            AllData::channels[11].gain = 70;
        }
        // The page from init() was built for eight outputs; this one has to be built while no
        // model is known.
        makePage();
        page->refreshAll();
        QVERIFY(messages().isEmpty());
        QCOMPARE(fader(0)->value(), 30);
        QCOMPARE(field(0)->text(), QStringLiteral("-50dB"));
        QCOMPARE(fader(11)->value(), 70);
        for (int ch = 0; ch < 12; ++ch)
            QVERIFY(strip(ch)->isVisible());
        QVERIFY(linkButton(0, 3)->isVisible() && linkButton(4, 7)->isVisible());
        PixelProbe::wheel(fader(0), QPoint(0, 120));
        QCOMPARE(gainOf(0), quint8(31));
        commit(5, QStringLiteral("-3"));
        QCOMPARE(gainOf(5), quint8(77));
        QTest::mouseClick(button(1, "toolButton_mute"), Qt::LeftButton);
        // The messages come in the order of the edits. Channel 5 is output 2, hence {1, 1}, and
        // channel 1 is input B, hence {0, 1}.
        QCOMPARE(messages(), (QStringList{expected("UI_GAIN", CMD_GAIN, {0, 0}),
                                          expected("UI_GAIN", CMD_GAIN, {1, 1}),
                                          expected("UI_GAIN", CMD_MUTE, {0, 1})}));

        // With four outputs, inputs C and D and outputs 5 to 8 go. The gains edited before, 31 and
        // 77, must survive the reload.
        StripTest::setModel(4);
        sent->clear();
        page->refreshAll();
        QVERIFY(messages().isEmpty());
        QVERIFY(!strip(2)->isVisible() && !strip(8)->isVisible());
        QCOMPARE(fader(0)->value(), 31);
        QCOMPARE(fader(5)->value(), 77);
    }

    // The strips of the model close up: a hidden one leaves no gap, and the
    // page scrolls sideways only when the strips do not fit.
    void modelHidesStripsTheOthersCloseUp_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("scrollBar");
        // The page is 1250 wide. All twelve strips need the scroll bar; with four outputs only six
        // strips are left, and these fit without it.
        QTest::newRow("8") << 8 << QList<int>{} << "needed 1, shown 1";
        QTest::newRow("6") << 6 << QList<int>{3, 10, 11} << QString();
        QTest::newRow("4") << 4 << QList<int>{2, 3, 8, 9, 10, 11} << "needed 0, shown 0";
    }
    void modelHidesStripsTheOthersCloseUp()
    {
        QFETCH(int, outputs);
        QFETCH(QList<int>, hidden);
        QFETCH(QString, scrollBar);
        // Lays the page out with all strips first, so the change of model has to close gaps in an
        // existing row.
        page->refreshAll();
        QCoreApplication::processEvents();
        StripTest::setModel(outputs);
        page->refreshAll();
        QCoreApplication::processEvents();
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(strip(ch)->isHidden(), hidden.contains(ch));
        // An empty text means that no gap was found; otherwise the comparison prints what was.
        QCOMPARE(StripTest::rowGap(*page), QString());
        // The bar follows once the area has taken the new layout.
        QString bar;
        // Tries again until the bar fits or the time is up, then prints the last state kept in
        // bar.
        QTRY_VERIFY2(StripTest::scrollBarAsNeeded(*page, scrollBar, bar), qPrintable(bar));
        // The shown strips' link buttons follow the model.
        QCOMPARE(linkButton(0, 3)->isVisibleTo(strip(0)), outputs == 8);
        // Index 6 is button 7, there with eight outputs only. Index 4 below is button 5, which six
        // outputs have too.
        QCOMPARE(linkButton(4, 6)->isVisibleTo(strip(4)), outputs == 8);
        QCOMPARE(linkButton(4, 4)->isVisibleTo(strip(4)), outputs >= 6);
        // Going back must show the hidden strips again, not only hide more of them.
        StripTest::setModel(8);
        page->refreshAll();
        for (int ch = 0; ch < 12; ++ch)
            QVERIFY(!strip(ch)->isHidden());
        QVERIFY(messages().isEmpty());
    }

    void linkFollowUpRedrawsWithoutSending()
    {
        {
            AllData::Guard guard;
            for (int ch = 0; ch < 12; ++ch) {
                AllData::channels[ch].gain = 44;
                AllData::channels[ch].mute = 127;
                AllData::channels[ch].phase = 127;
            }
        }
        // The message names channel {0, 0}, yet the mutes of all twelve strips are reloaded.
        // Polarity and gain have changed in the records too, but wait for their own command.
        page->onMessageHandle(QStringLiteral("LINK_GAIN"), MessageCtl{CMD_MUTE, {0, 0}, -1, {}, {}});
        for (int ch = 0; ch < 12; ++ch) {
            QVERIFY(button(ch, "toolButton_mute")->isChecked());
            QVERIFY(!button(ch, "toolButton_phaser")->isChecked());
            QCOMPARE(fader(ch)->value(), 0);  // the gains are not reloaded for a mute
        }
        page->onMessageHandle(QStringLiteral("UI_GAIN"), MessageCtl{CMD_PHASE, {0, 0}, -1, {}, {}});
        // A gain message from another sender reloads faders and fields alike: 44 - 80 gives -36dB.
        page->onMessageHandle(QStringLiteral("RECV_DATA"), MessageCtl{CMD_GAIN, {0, 0}, -1, {}, {}});
        for (int ch = 0; ch < 12; ++ch) {
            QVERIFY(button(ch, "toolButton_phaser")->isChecked());
            QCOMPARE(fader(ch)->value(), 44);
            QCOMPARE(field(ch)->text(), QStringLiteral("-36dB"));
        }
        {
            AllData::Guard guard;
            // Makes the record differ from the shown 44, so a message that was wrongly handled
            // would move the fader to 1.
            AllData::channels[0].gain = 1;
            AllData::channels[0].level = 100;
        }
        // Only the four exact keys count.
        page->onMessageHandle(QStringLiteral("UI_GAIN2"), MessageCtl{CMD_GAIN, {0, 0}, -1, {}, {}});
        page->onMessageHandle(QStringLiteral("LINK_DELAY"), MessageCtl{CMD_GAIN, {0, 0}, -1, {}, {}});
        // The key is right here but the command is not one that reloads the gains; both have to
        // fit.
        page->onMessageHandle(QStringLiteral("UI_GAIN"), MessageCtl{CMD_DELAY, {0, 0}, -1, {}, {}});
        QCOMPARE(fader(0)->value(), 44);
        page->onMessageHandle(QStringLiteral("UI_LINK"), MessageCtl{CMD_METER, {0, 0}, -1, {}, {}});
        // Level 100 less 75 gives 25. The meter command is taken under the link key as well.
        QCOMPARE(meter(0)->value(), 25);
        QVERIFY(messages().isEmpty());
        // The fader binding works again afterwards.
        PixelProbe::wheel(fader(0), QPoint(0, -120));
        // The step starts from the shown 44, not from the 1 in the record, and the result replaces
        // that record.
        QCOMPARE(gainOf(0), quint8(43));
    }

    void linkButtons()
    {
        QTest::mouseClick(linkButton(0, 1), Qt::LeftButton);  // strip A lights B
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("A B"));
        // Unlike the gain messages, a link message carries the channel index of the clicked strip
        // and a 0. Output 1 is therefore {4, 0} further down, not {1, 0}.
        QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_LINK, {0, 0})});
        for (int ch : {0, 1})
            for (int j = 0; j < 4; ++j)
                QCOMPARE(linkButton(ch, j)->styleSheet(), j < 2 ? StripLinks::litStyle() : QString());
        QCOMPARE(linkButton(2, 0)->styleSheet(), QString());
        QCOMPARE(linkButton(2, 2)->styleSheet(), StripLinks::litStyle());  // its own button

        QTest::mouseClick(linkButton(1, 0), Qt::LeftButton);  // strip B clears A
        // Without A, B would be alone, and a single channel is no group, so the whole group goes.
        QCOMPARE(LinkGroupFixture::groups(), QString());
        QCOMPARE(messages().last(), expected("UI_GAIN", CMD_LINK, {1, 0}));
        QCOMPARE(linkButton(0, 1)->styleSheet(), QString());

        QTest::mouseClick(linkButton(6, 0), Qt::LeftButton);  // output 3 lights 1
        QTest::mouseClick(linkButton(4, 7), Qt::LeftButton);  // output 1 lights 8
        // Output 1 already shares a group with 3, so lighting 8 extends that group to three
        // members instead of starting a second one. All three strips then show the same lit
        // buttons.
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("1 3 8"));
        QCOMPARE(messages().last(), expected("UI_GAIN", CMD_LINK, {4, 0}));
        for (int ch : {4, 6, 11})
            for (int j : {0, 2, 7})
                QCOMPARE(linkButton(ch, j)->styleSheet(), StripLinks::litStyle());
    }

    // The groups changed behind the page's back (a dump, the link dialog):
    // a click whose flag no longer fits changes nothing, sends nothing and
    // shows the groups as they are.
    void staleLinkButtonOnlyRedraws()
    {
        // Changes the groups without telling the page, so the flag of button B on strip A still
        // says "not linked" and the click asks to join.
        LinkGroupFixture::setGroups(QStringLiteral("A B"));
        QTest::mouseClick(linkButton(0, 1), Qt::LeftButton);  // asks to join B, already a member
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("A B"));
        QVERIFY(messages().isEmpty());
        QCOMPARE(linkButton(0, 1)->styleSheet(), StripLinks::litStyle());
        // Now the flags fit: the next click takes B out.
        QTest::mouseClick(linkButton(0, 1), Qt::LeftButton);
        QCOMPARE(LinkGroupFixture::groups(), QString());
        QCOMPARE(messages().size(), 1);

        page->refreshAll();
        LinkGroupFixture::setGroups(QStringLiteral("C D"));
        // A joins the group C and D already have, although the page was never told of it: the
        // request fits because A is not yet a member.
        QTest::mouseClick(linkButton(2, 0), Qt::LeftButton);  // C lights A: fits, A joins
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("A C D"));
        LinkGroupFixture::setGroups(QString());
        QTest::mouseClick(linkButton(2, 0), Qt::LeftButton);  // clears A of a group that is gone
        QCOMPARE(LinkGroupFixture::groups(), QString());
        // One message for taking B out and one for A joining; the two stale clicks added none.
        QCOMPARE(messages().size(), 2);
    }

    void refreshLinkButtonsShowsChangesMadeElsewhere()
    {
        // The bar separates two groups, inputs B and D and outputs 2, 5 and 6. Channel 9 is output
        // 6, so its button 2 must be lit.
        LinkGroupFixture::setGroups(QStringLiteral("B D | 2 5 6"));
        // Sets the flags as well as the look. Without this the click on strip D below would ask to
        // join B and change nothing.
        page->refreshLinkButtons();
        QCOMPARE(linkButton(1, 3)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(3, 1)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(9, 1)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(0, 1)->styleSheet(), QString());
        // A following click on strip D clears B: the group goes.
        QTest::mouseClick(linkButton(3, 1), Qt::LeftButton);
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("2 5 6"));
        // The page handles the link message by redrawing; only the click before it has been sent.
        page->onMessageHandle(QStringLiteral("UI_LINK"), MessageCtl{CMD_LINK, {0xFF, 0}, -1, {}, {}});
        QCOMPARE(messages(), QStringList{expected("UI_GAIN", CMD_LINK, {3, 0})});
    }

    void changeEventsReachQWidget()
    {
        QVERIFY(StripTest::repaintsAfterPaletteChange(*page));
        // A language change reaches the strips' titles.
        QEvent change(QEvent::LanguageChange);
        for (int ch = 0; ch < 12; ++ch)
            QCoreApplication::sendEvent(strip(ch), &change);
        // A strip starts with the title "GAIN." from its form and takes "Gain" on a language
        // change, so the text shows that the event arrived.
        QCOMPARE(strip(7)->findChild<QLabel *>(QStringLiteral("label_title"))->text(), QStringLiteral("Gain"));
    }
};

QTEST_MAIN(TestGainView)
#include "tst_gainview.moc"
