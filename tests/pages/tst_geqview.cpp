// The graphic equalizer page standalone: faders and the gain entry as
// messages and record writes, band selection, loading sends nothing, link
// buttons.

#include "pages/eqpagefixture.h"
#include "pages/eq/eqchannelstyle.h"

#include "pages/eq/geqview.h"
#include "widgets/gx_slider.h"
#include "widgets/pd_label.h"

#include <QLabel>
#include <QPushButton>

using namespace EqPageTest;

// Drives a GeqView with fader moves, clicks, typed text and hub messages, then compares what it
// displays, what the shared AllData records hold and what a Recorder caught. The state under test
// is global, so init() prepares an 8-output model before each test and cleanup() destroys the page
// after it. A typical test writes records under a guard, builds the page with showPage(), and only
// then attaches the Recorder, so that just the messages of the edit are counted. Gains are stored
// in tenths of a dB around 400: 200 is -20 dB, 400 is 0 dB and 600 is +20 dB.
class TestGeqView : public QObject
{
    Q_OBJECT

    std::unique_ptr<GeqView> page;

    // Replaces the page of an earlier call, so the returned reference holds only until the next
    // call or cleanup(). WA_DontShowOnScreen lets show() run layout and visibility without a
    // window on the screen, which the isVisible() checks depend on.
    GeqView &showPage(TypeNumCH channel)
    {
        page.reset(new GeqView);
        page->setChannel(channel);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1400, 380);
        page->show();
        QCoreApplication::processEvents();
        return *page;
    }

    // Finds the entry by its object name in the form; a page must exist, and a renamed widget
    // would give a null pointer here.
    QLineEdit *gainEntry() { return page->findChild<QLineEdit *>(QStringLiteral("lineEdit")); }
    QLabel *label(const char *name) { return page->findChild<QLabel *>(QLatin1String(name)); }

private slots:
    void initTestCase() { registerMessageTypes(); }
    void init() { prepareModel(8); }
    // Qt Test runs this after a failed test too, so no page outlives its test and meets the
    // records that init() prepares next.
    void cleanup() { page.reset(); }

    void showsTheChannel()
    {
        {
            // The inner block ends the guard's lifetime before the page is built and reads these
            // records.
            AllData::Guard guard;
            AllData::channels[2].geq.gain[0] = 273;
            // 100 and 650 lie outside the fader range of 200 to 600, so the page must show them at
            // its ends, 200 and 600.
            AllData::channels[2].geq.gain[5] = 100;
            AllData::channels[2].geq.gain[6] = 650;
        }
        GeqView &g = showPage(in(2));
        QCOMPARE(g.fader(0)->value(), 273);
        QCOMPARE(g.fader(5)->value(), 200);
        QCOMPARE(g.fader(6)->value(), 600);
        // Band 30 was not written above and stands at the flat value, 400 for 0 dB.
        QCOMPARE(g.fader(30)->value(), 400);
        // A new page has band 0 selected, so the entry shows that band: (273 - 400) / 10 = -12.7.
        QCOMPARE(gainEntry()->text(), QStringLiteral("-12.7dB"));
        QCOMPARE(label("label_F")->text(), QStringLiteral("20Hz"));
        QVERIFY(!label("label_G")->isVisible());
        QWidget *panel = g.findChild<QWidget *>(QStringLiteral("GeqWidget"));
        QCOMPARE(EqChannelStyle::shownPicture(panel), QStringLiteral(":/img/image/back_C.png"));
        // Checks a painted pixel as well, since the style sheet could name a picture that never
        // gets drawn.
        QCOMPARE(panel->grab().toImage().pixelColor(8, 8), QColor(68, 189, 50));
        QCOMPARE(g.fader(0)->minimum(), 200);
        QCOMPARE(g.fader(0)->maximum(), 600);
    }

    void faderEdit()
    {
        GeqView &g = showPage(in(1));
        Recorder spy(&g);
        // Setting the value from code takes the same path as a drag: record, selection, entry and
        // message all follow. 525 reads as (525 - 400) / 10 = +12.5 dB.
        g.fader(12)->setValue(525);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_GEQ"));
        QCOMPARE(spy.last().command, int(CMD_GEQ_BAND));
        QCOMPARE(spy.last().channel, in(1));
        // The message carries the band index, not the gain; the new gain is found in the record.
        QCOMPARE(spy.last().value, 12);
        QCOMPARE(record(1).geq.gain[12], qint16(525));
        QCOMPARE(g.selectedBand(), 12);  // a moved fader becomes the selected band
        QCOMPARE(gainEntry()->text(), QStringLiteral("+12.5dB"));
        QCOMPARE(label("label_F")->text(), QStringLiteral("315Hz"));
        // An arrow key is one step of 0.1 dB and one message.
        g.fader(12)->setFocus();
        QTest::keyClick(g.fader(12), Qt::Key_Up);
        QCOMPARE(record(1).geq.gain[12], qint16(526));
        QCOMPARE(spy.count(), 2);
    }

    void pressSelectsWithoutAMessage()
    {
        GeqView &g = showPage(in(0));
        Recorder spy(&g);
        QCOMPARE(g.selectedBand(), 0);
        // The selected band is recognised by this colour in its fader's own style sheet, and the
        // previous band has to lose it again.
        QVERIFY(g.fader(0)->styleSheet().contains(QStringLiteral("rgba(0, 199, 254, 200)")));
        // The faders stand at 400, the middle of 200 to 600, so a press at the centre meets the
        // handle and does not move it.
        QTest::mousePress(g.fader(17), Qt::LeftButton, Qt::NoModifier, g.fader(17)->rect().center());
        QTest::mouseRelease(g.fader(17), Qt::LeftButton, Qt::NoModifier, g.fader(17)->rect().center());
        QCOMPARE(g.selectedBand(), 17);
        QCOMPARE(label("label_F")->text(), QStringLiteral("1000Hz"));
        QVERIFY(g.fader(17)->styleSheet().contains(QStringLiteral("rgba(0, 199, 254, 200)")));
        QVERIFY(!g.fader(0)->styleSheet().contains(QStringLiteral("rgba(0, 199, 254, 200)")));
        QVERIFY(spy.isEmpty());
        // The selection stays across channels.
        g.setChannel(in(3));
        QCOMPARE(g.selectedBand(), 17);
        QVERIFY(spy.isEmpty());
    }

    void typedGain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        // 25 dB would be 400 + 250 = 650, which is held at 600; the next row does the same at the
        // lower end.
        QTest::newRow("25 stops at the top") << "25" << 600 << "+20dB" << true;
        QTest::newRow("-25 stops at the bottom") << "-25" << 200 << "-20dB" << true;
        // Digits beyond a tenth are cut off, not rounded: 34.9 tenths become 34, giving 434 where
        // rounding would give 435.
        QTest::newRow("3.49") << "3.49" << 434 << "+3.4dB" << true;
        // The float nearest to 12.7 lies slightly below it. Multiplied by ten in double precision
        // and then cut off, it would give 126 and store 526 instead of 527.
        QTest::newRow("+12.7dB in single precision") << "+12.7dB" << 527 << "+12.7dB" << true;
        QTest::newRow("-0.1dB") << "-0.1dB" << 399 << "-0.1dB" << true;
        // A comma counts as the decimal separator: -6,5 is -65 tenths, so 400 - 65 = 335.
        QTest::newRow("comma") << "-6,5" << 335 << "-6.5dB" << true;
        // Rejected text leaves the record alone, and the entry goes back to showing the stored
        // gain.
        QTest::newRow("not a number") << "flat" << 400 << "+0dB" << false;
        QTest::newRow("exponent") << "1e1dB" << 500 << "+10dB" << true;
        // The text is refused as a whole; reading only its leading digit would store 420.
        QTest::newRow("a letter after the digits") << "2k" << 400 << "+0dB" << false;
        // The gain the band holds already, typed again, is no edit: sent, the
        // controller would copy the whole band onto a linked channel's group.
        QTest::newRow("the stored +0dB") << "0dB" << 400 << "+0dB" << false;
    }
    void typedGain()
    {
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        GeqView &g = showPage(in(0));
        // A typed gain goes to the selected band, so band 9 is selected first, before the Recorder
        // is attached.
        QTest::mousePress(g.fader(9), Qt::LeftButton, Qt::NoModifier, g.fader(9)->rect().center());
        QTest::mouseRelease(g.fader(9), Qt::LeftButton, Qt::NoModifier, g.fader(9)->rect().center());
        QCOMPARE(g.selectedBand(), 9);
        Recorder spy(&g);
        typeInto(gainEntry(), text);
        // Emitted by hand, so the commit does not depend on the Return key or on the entry losing
        // focus.
        emit gainEntry()->editingFinished();
        QCOMPARE(int(record(0).geq.gain[9]), stored);
        QCOMPARE(g.fader(9)->value(), stored);
        QCOMPARE(gainEntry()->text(), shown);
        if (!sent) {
            QVERIFY(spy.isEmpty());
            // The rows without a message end here, after the checks that the record, fader and
            // entry are right.
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().command, int(CMD_GEQ_BAND));
        QCOMPARE(spy.last().value, 9);
    }

    void leavingTheEntryUntouchedSendsNothing()
    {
        {
            AllData::Guard guard;
            // 527 is the value that a careless conversion of "+12.7dB" turns into 526, which would
            // make merely leaving the entry count as an edit.
            AllData::channels[0].geq.gain[0] = 527;
        }
        GeqView &g = showPage(in(0));
        Recorder spy(&g);
        QCOMPARE(gainEntry()->text(), QStringLiteral("+12.7dB"));
        leaveUntouched(gainEntry());
        QVERIFY(spy.isEmpty());
        QCOMPARE(record(0).geq.gain[0], qint16(527));
    }

    void loadingSendsNothing()
    {
        linkChannels({0, 1});
        // Built without showPage(), so that the Recorder is already listening when the first
        // channel is loaded.
        page.reset(new GeqView);
        Recorder spy(page.get());
        for (TypeNumCH ch : {in(0), in(1), in(3), in(0)})
            page->setChannel(ch);
        for (int command : {17, 38, 13}) {
            MessageCtl msg;
            msg.command = quint16(command);
            // The messages name the channel shown last in the loop above, so they are not ignored
            // as another input's.
            msg.channel = in(0);
            page->onMessageHandle(QStringLiteral("UI_EQ_GEQ"), msg);
        }
        page->updateLinkButtons();
        sendLanguageChange(page.get());
        QVERIFY(spy.isEmpty());
    }

    void resetOnTheCurveReloads()
    {
        GeqView &g = showPage(in(1));
        {
            AllData::Guard guard;
            // The records change without the page being told, so its fader stays at 400 until a
            // message for its own channel arrives. Channel 2 gets the same 250, so a page that
            // wrongly followed the first message would show it.
            AllData::channels[1].geq.gain[3] = 250;
            AllData::channels[2].geq.gain[3] = 250;
        }
        MessageCtl msg;
        msg.command = CMD_WRITE_GEQ;
        msg.channel = in(2);  // another input: ignored
        g.onMessageHandle(QStringLiteral("UI_EQ_GEQ"), msg);
        QCOMPARE(g.fader(3)->value(), 400);
        msg.channel = in(1);
        g.onMessageHandle(QStringLiteral("UI_EQ_GEQ"), msg);
        QCOMPARE(g.fader(3)->value(), 250);
        QCOMPARE(g.shownChannel(), in(1));
    }

    // Before any device has identified itself the page shows and edits the
    // channel it is given, from its record; the link buttons stay as the
    // form has them.
    void beforeIdentification()
    {
        // Takes back the model that init() has set.
        AllData::setModelCode(AllData::initialModelCode);
        {
            AllData::Guard guard;
            AllData::channels[2].geq.gain[5] = 333;
        }
        GeqView &g = showPage(in(2));
        QCOMPARE(g.shownChannel(), in(2));
        QCOMPARE(g.fader(5)->value(), 333);
        QCOMPARE(g.fader(4)->value(), 400);
        for (int k = 0; k < GeqView::linkButtonCount; ++k)
            QVERIFY(g.linkButton(k)->isVisible());
        // The button of the shown channel itself, here the third input, is checked and cannot be
        // clicked.
        QVERIFY(g.linkButton(2)->isChecked() && !g.linkButton(2)->isEnabled());
        Recorder spy(&g);
        g.fader(5)->setValue(250);
        QCOMPARE(record(2).geq.gain[5], qint16(250));
        // The edit must not fall back to the first channel while the model is unknown.
        QCOMPARE(record(0).geq.gain[5], qint16(400));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().value, 5);
        QCOMPARE(spy.last().channel, in(2));
    }

    void linkButtonsByModel_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<bool>("c");
        QTest::addColumn<bool>("d");
        QTest::newRow("8") << 8 << true << true;
        QTest::newRow("6") << 6 << true << false;
        QTest::newRow("4") << 4 << false << false;
    }
    void linkButtonsByModel()
    {
        QFETCH(int, outputs);
        QFETCH(bool, c);
        QFETCH(bool, d);
        prepareModel(outputs);
        GeqView &g = showPage(in(0));
        QVERIFY(g.linkButton(0)->isVisible() && g.linkButton(1)->isVisible());
        QCOMPARE(g.linkButton(2)->isVisible(), c);
        QCOMPARE(g.linkButton(3)->isVisible(), d);
        QVERIFY(g.linkButton(0)->isChecked() && !g.linkButton(0)->isEnabled());
    }

    // Input A shown: B joins (group 1 led by A), then leaves, which dissolves it.
    void linkGroupCases()
    {
        GeqView &g = showPage(in(0));
        Recorder spy(&g);
        g.linkButton(1)->click();
        // The list at index 0 is group 1 in the records, where 0 means no group; the leader comes
        // first in the list.
        QCOMPARE(AllData::linkGroups[0], (QList<TypeNumCH>{in(0), in(1)}));
        QCOMPARE(record(1).linkGroup, quint8(1));
        // With B gone only A would remain, so the group is dissolved and A's record returns to 0
        // too.
        g.linkButton(1)->click();
        QVERIFY(AllData::linkGroups[0].isEmpty());
        QCOMPARE(record(0).linkGroup, quint8(0));
        QCOMPARE(record(1).linkGroup, quint8(0));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.last().command, int(CMD_LINK));
        QCOMPARE(spy.last().channel, linkAddress);
        QCOMPARE(spy.last().value, -1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_GEQ"));
    }

    void leaveWithoutAGroup()
    {
        GeqView &g = showPage(in(0));
        // Checked by force while no group exists, so the click unchecks the button and asks to
        // leave a group that is not there.
        g.linkButton(3)->setChecked(true);
        Recorder spy(&g);
        g.linkButton(3)->click();
        QVERIFY(spy.isEmpty());
        QVERIFY(!g.linkButton(3)->isChecked());
        for (const QList<TypeNumCH> &list : AllData::linkGroups)
            QVERIFY(list.isEmpty());
    }

    void captions()
    {
        GeqView &g = showPage(in(0));
        QCOMPARE(label("label_SelectCH")->text(), QStringLiteral("Select Freq："));
        QCOMPARE(label("label_Gain")->text(), QStringLiteral("Gain："));
        QCOMPARE(label("Btn_CH")->text(), QStringLiteral("Groups："));
        QCOMPARE(GeqView::bandCaptions.size(), 31);
        QCOMPARE(GeqView::bandCaptions.at(18), QStringLiteral("1.25k"));
        // Emptied first, so the caption can only come back through the language change.
        label("label_Gain")->clear();
        sendLanguageChange(&g);
        QCOMPARE(label("label_Gain")->text(), QStringLiteral("Gain："));
    }
};

// Supplies main() with an application object. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGeqView)
#include "tst_geqview.moc"
