// The parametric equalizer page standalone: band edits as messages and
// record writes, typed values, loading sends nothing, link buttons by model
// and the link-group cases.

#include "pages/eqpagefixture.h"
#include "pages/eq/eqchannelstyle.h"

#include "pages/eq/peqview.h"
#include "widgets/dslider.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace EqPageTest;

// Most tests write channel records directly, build a page for one channel, attach a Recorder and
// then act on the page's widgets. An edit is judged by its two effects: the value stored in the
// channel's record and the message the Recorder caught. The message names the command, the channel
// and the band, while the new value is read from the record. No controller or device takes part,
// so the results are there as soon as the call returns.
class TestPeqView : public QObject
{
    Q_OBJECT

    std::unique_ptr<PeqView> page;

    PeqView &showPage(TypeNumCH channel)
    {
        // Replacing the pointer destroys any earlier page. The attribute lets the page count as
        // shown without a window appearing on screen, and the isVisible checks on the link buttons
        // depend on that.
        page.reset(new PeqView);
        page->setChannel(channel);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1400, 380);
        page->show();
        QCoreApplication::processEvents();
        return *page;
    }

    static int flat(TypeNumCH ch) { return typeNumToChannel(ch); }

private slots:
    void initTestCase() { registerMessageTypes(); }
    // The records and link groups are global, so the model is prepared again before each test;
    // otherwise one test's edits would be the next one's starting values.
    void init() { prepareModel(8); }
    void cleanup() { page.reset(); }

    void bandsLoadFromTheRecord()
    {
        {
            AllData::Guard guard;
            EqBlock &peq = AllData::channels[6].peq;
            // Gain is stored in tenths of a dB with 400 as 0 dB, so 395 reads -0.5 dB. The fader
            // runs from 0 to 600, so the stored 700 and -100 are shown as its ends, +20 dB and -40
            // dB.
            peq.gain[0] = 395;
            peq.gain[1] = 700;
            peq.gain[2] = -100;
            peq.q[3] = 3;
            peq.freq[4] = 1234;
            peq.type[5] = 4;
            peq.type[6] = 9;  // no such type: the box's last, an all-pass
        }
        PeqView &p = showPage(out(2));
        QCOMPARE(p.gainEdit(0)->text(), QStringLiteral("-0.5dB"));
        QCOMPARE(p.fader(0)->value(), 395);
        QCOMPARE(p.gainEdit(1)->text(), QStringLiteral("+20dB"));
        QCOMPARE(p.fader(1)->value(), 600);
        QCOMPARE(p.gainEdit(2)->text(), QStringLiteral("-40dB"));
        QCOMPARE(p.fader(2)->value(), 0);
        QCOMPARE(p.qEdit(3)->text(), QStringLiteral("0.3"));
        // An untouched band holds a Q of 10, shown as 1.0, since Q is stored in tenths as well.
        QCOMPARE(p.qEdit(0)->text(), QStringLiteral("1.0"));
        QCOMPARE(p.freqEdit(4)->text(), QStringLiteral("1234"));
        QCOMPARE(p.freqEdit(14)->text(), QStringLiteral("16000"));
        QCOMPARE(p.typeBox(5)->currentText(), QStringLiteral("AP2"));
        // An all-pass band has no gain to set, so its fader and gain field are disabled while the
        // type box stays available.
        QVERIFY(!p.fader(5)->isEnabled() && !p.gainEdit(5)->isEnabled());
        QCOMPARE(p.typeBox(6)->currentText(), QStringLiteral("AP2"));
        QVERIFY(!p.fader(6)->isEnabled() && !p.gainEdit(6)->isEnabled());
        QVERIFY(p.isReady());

        // Another channel: its own all-pass bands are the disabled ones.
        {
            AllData::Guard guard;
            AllData::channels[7].peq.type[2] = 3;
        }
        p.setChannel(out(3));
        // Band 5 was disabled for the previous channel and has to come back. Loading must
        // therefore enable bands as well as disable them, or the state would carry over between
        // channels.
        QVERIFY(p.fader(5)->isEnabled());
        QVERIFY(!p.fader(2)->isEnabled() && !p.gainEdit(2)->isEnabled());
    }

    void faderEdit()
    {
        PeqView &p = showPage(in(1));
        // The Recorder is attached after the page has loaded its channel, so the counts below hold
        // edits only.
        Recorder spy(&p);
        p.fader(4)->setValue(415);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_PEQ"));
        QCOMPARE(spy.last().command, int(CMD_PEQ_GAIN));
        QCOMPARE(spy.last().channel, in(1));
        // The message's value is the band index, 4, not the gain. A receiver has to read the gain
        // from the record, which must therefore be written before the message goes out.
        QCOMPARE(spy.last().value, 4);
        QCOMPARE(record(1).peq.gain[4], qint16(415));
        QCOMPARE(p.gainEdit(4)->text(), QStringLiteral("+1.5dB"));
        // A wheel step moves by 0.1 dB, a double-click to 120 (-28 dB).
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(p.fader(4), &wheel);
        QCOMPARE(record(1).peq.gain[4], qint16(416));
        const QPoint centre = p.fader(4)->rect().center();
        QMouseEvent dclick(QEvent::MouseButtonDblClick, centre, p.fader(4)->mapToGlobal(centre), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(p.fader(4), &dclick);
        QCOMPARE(record(1).peq.gain[4], qint16(120));
        QCOMPARE(p.gainEdit(4)->text(), QStringLiteral("-28dB"));
        // Three gestures give three messages: the set value, the wheel notch and the double-click
        // each send once.
        QCOMPARE(spy.count(), 3);
    }

    void typedEdits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("command");  // 0: nothing sent
        QTest::newRow("gain +30 stops at the top") << "gain" << "+30" << 600 << "+20dB" << 31;
        QTest::newRow("gain -50 stops at the bottom") << "gain" << "-50" << 0 << "-40dB" << 31;
        QTest::newRow("gain -3.5") << "gain" << "-3.5dB" << 365 << "-3.5dB" << 31;
        // The digits beyond a tenth are cut off, not rounded: 2.57 dB becomes 425 and is shown as
        // +2.5dB, where rounding would give 426.
        QTest::newRow("gain in 0.1 dB") << "gain" << "2.57" << 425 << "+2.5dB" << 31;
        QTest::newRow("gain, not a number") << "gain" << "loud" << 400 << "+0dB" << 0;
        QTest::newRow("q 0.9") << "q" << "0.9" << 9 << "0.9" << 33;
        // Q is limited to 0.3 to 15.0, stored as 3 to 150. A number outside is moved to the nearer
        // end and still sent, unlike a text that is no number.
        QTest::newRow("q 0.2") << "q" << "0.2" << 3 << "0.3" << 33;
        QTest::newRow("q 20") << "q" << "20" << 150 << "15.0" << 33;
        // A comma is taken as the decimal sign, and the field is rewritten with a point.
        QTest::newRow("q comma") << "q" << "2,5" << 25 << "2.5" << 33;
        QTest::newRow("q empty") << "q" << "" << 10 << "1.0" << 0;
        QTest::newRow("freq 25000") << "freq" << "25000" << 20000 << "20000" << 32;
        QTest::newRow("freq 10") << "freq" << "10" << 20 << "20" << 32;
        QTest::newRow("freq 1000.5") << "freq" << "1000.5" << 1000 << "1000" << 32;
        // Text that cannot be read leaves the record alone, and the field returns to the stored
        // frequency, here the 250 Hz that band 4 starts with.
        QTest::newRow("freq without digits") << "freq" << "Hz" << 250 << "250" << 0;
        // One reading for every typed number: exponent and unit, nothing cut away.
        QTest::newRow("freq 1e3") << "freq" << "1e3" << 1000 << "1000" << 32;
        QTest::newRow("freq 2.5e3Hz") << "freq" << "2.5e3Hz" << 2500 << "2500" << 32;
        // A suffix that is not the field's unit makes the whole text invalid. Reading only the
        // leading digits would have set 2 Hz, raised to the 20 Hz limit.
        QTest::newRow("freq 2k") << "freq" << "2k" << 250 << "250" << 0;
        QTest::newRow("gain 1e1") << "gain" << "1e1" << 500 << "+10dB" << 31;
        QTest::newRow("gain 5 ms") << "gain" << "5 ms" << 400 << "+0dB" << 0;
        QTest::newRow("q 2e0") << "q" << "2e0" << 20 << "2.0" << 33;
        // The value the band holds already, typed again, is no edit: sent, the
        // controller would copy the whole band onto a linked channel's group.
        QTest::newRow("gain, the stored 0 dB") << "gain" << "0" << 400 << "+0dB" << 0;
        QTest::newRow("q, the stored 1.0") << "q" << "1" << 10 << "1.0" << 0;
        // The comparison is made on the parsed number, so a different spelling of the stored
        // value, here with its unit, still counts as no change.
        QTest::newRow("freq, the stored 250 Hz") << "freq" << "250Hz" << 250 << "250" << 0;
    }
    void typedEdits()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, command);
        PeqView &p = showPage(out(0));
        Recorder spy(&p);
        const int band = 4;
        QLineEdit *e = field == "gain" ? p.gainEdit(band) : field == "q" ? p.qEdit(band) : p.freqEdit(band);
        typeInto(e, text);
        emit e->editingFinished();  // the focus leaves after Return: no second commit
        // Output 1 is flat channel 4 because the four inputs come first. It happens to equal the
        // band number, but the two are unrelated.
        const EqBlock peq = record(4).peq;
        const int now = field == "gain" ? peq.gain[band] : field == "q" ? peq.q[band] : peq.freq[band];
        QCOMPARE(now, stored);
        // The field is checked for rejected texts too: whatever was typed, it must end up showing
        // the stored value in the page's own format.
        QCOMPARE(e->text(), shown);
        if (field == "gain")
            QCOMPARE(p.fader(band)->value(), stored);
        if (command == 0) {
            QVERIFY(spy.isEmpty());
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().command, command);
        QCOMPARE(spy.last().value, band);
        QCOMPARE(spy.last().channel, out(0));
    }

    // A band at +1.5 dB set with the fader keeps 415 when its gain edit is
    // left without typing, and nothing is sent.
    void leavingWithoutTypingCommitsNothing()
    {
        PeqView &p = showPage(in(0));
        // The fader is moved before the Recorder exists, so its own message is not mistaken for
        // one caused by leaving the fields.
        p.fader(2)->setValue(415);
        Recorder spy(&p);
        for (QLineEdit *e : {p.gainEdit(2), p.qEdit(2), p.freqEdit(2)})
            leaveUntouched(e);
        QVERIFY(spy.isEmpty());
        QCOMPARE(record(0).peq.gain[2], qint16(415));
        QCOMPARE(p.gainEdit(2)->text(), QStringLiteral("+1.5dB"));
    }

    void allPassTypeHoldsZeroDb()
    {
        PeqView &p = showPage(in(2));
        p.fader(7)->setValue(460);  // +6 dB
        Recorder spy(&p);
        p.typeBox(7)->setCurrentIndex(3);  // AP1
        // The gain message comes before the type message: the band is brought to 0 dB first, then
        // becomes an all-pass. Because the gain is at 460 beforehand, this step really changes it.
        QCOMPARE(spy.commands(), (QList<int>{CMD_PEQ_GAIN, CMD_PEQ_TYPE}));
        QCOMPARE(spy.last().value, 7);
        ChannelRecord r = record(2);
        QCOMPARE(r.peq.gain[7], qint16(400));
        QCOMPARE(r.peq.type[7], quint8(3));
        QVERIFY(!p.fader(7)->isEnabled() && !p.gainEdit(7)->isEnabled());
        QCOMPARE(p.gainEdit(7)->text(), QStringLiteral("+0dB"));

        spy.clear();
        p.typeBox(7)->setCurrentIndex(4);  // AP2: the fader is already at 0 dB
        QCOMPARE(spy.commands(), (QList<int>{CMD_PEQ_TYPE}));
        p.typeBox(7)->setCurrentIndex(0);  // PEQ again
        QVERIFY(p.fader(7)->isEnabled() && p.gainEdit(7)->isEnabled());
        // Returning to PEQ enables the controls but does not bring back the earlier +6 dB; the
        // gain stays at 400.
        QCOMPARE(record(2).peq.gain[7], qint16(400));
        QCOMPARE(record(2).peq.type[7], quint8(0));
        // The Recorder was not cleared after the AP2 step, so the list holds that type message and
        // the one for PEQ, and still no gain message.
        QCOMPARE(spy.commands(), (QList<int>{CMD_PEQ_TYPE, CMD_PEQ_TYPE}));
    }

    void loadingSendsNothing()
    {
        {
            AllData::Guard guard;
            AllData::channels[0].peq.type[3] = 3;
            AllData::channels[4].peq.gain[3] = 123;
            AllData::channels[5].peq.type[1] = 2;
        }
        linkChannels({4, 6});
        // showPage is not used here because it loads a channel before a Recorder could be
        // attached. Built by hand, the page is watched from its very first load.
        page.reset(new PeqView);
        Recorder spy(page.get());
        // The list moves between inputs and outputs, and between bands with and without an
        // all-pass type, so the controls change range, text and enabled state repeatedly. It ends
        // on output 1, the channel that the messages below name.
        for (TypeNumCH ch : {in(0), out(0), out(1), in(3), out(0)})
            page->setChannel(ch);
        for (int command : {30, 36, 31, 41, 39, 79}) {
            MessageCtl msg;
            msg.command = quint16(command);
            msg.channel = out(0);
            // Command 30 names band 3, command 39 carries 100, which lies above the band count,
            // and the others carry -1, which names no band.
            msg.value = command == 30 ? 3 : command == 39 ? 100 : -1;
            page->onMessageHandle(QStringLiteral("UI_EQ_PEQ_AUX"), msg);
        }
        page->updateLinkButtons();
        sendLanguageChange(page.get());
        QVERIFY(spy.isEmpty());
        QVERIFY(page->isReady());
    }

    void followsTheCurve()
    {
        PeqView &p = showPage(out(1));
        {
            // The record changes behind the page's back, as when the curve is dragged. The page
            // goes on showing the old values until a message for its own channel and a valid band
            // arrives.
            AllData::Guard guard;
            AllData::channels[5].peq.gain[9] = 520;
            AllData::channels[5].peq.freq[9] = 3000;
        }
        MessageCtl msg;
        msg.command = CMD_PEQ;
        msg.channel = out(2);  // another channel: ignored
        msg.value = 9;
        p.onMessageHandle(QStringLiteral("UI_EQ_PEQ_AUX"), msg);
        QCOMPARE(p.gainEdit(9)->text(), QStringLiteral("+0dB"));
        msg.channel = out(1);
        msg.command = CMD_HP_FREQ;  // value 100, above the band count: ignored
        msg.value = 100;
        p.onMessageHandle(QStringLiteral("UI_EQ_PEQ_AUX"), msg);
        QCOMPARE(p.gainEdit(9)->text(), QStringLiteral("+0dB"));
        msg.command = CMD_PEQ;
        msg.value = 9;
        p.onMessageHandle(QStringLiteral("UI_EQ_PEQ_AUX"), msg);
        // 520 is 120 tenths above 400, hence +12 dB. The frequency field is redrawn by the same
        // message, since one curve drag can change both.
        QCOMPARE(p.gainEdit(9)->text(), QStringLiteral("+12dB"));
        QCOMPARE(p.freqEdit(9)->text(), QStringLiteral("3000"));
        {
            AllData::Guard guard;
            AllData::channels[5].peq.gain[9] = 400;
        }
        msg.command = CMD_WRITE_PEQ;
        // With this command no band is named, and band 9 must still be redrawn from the record.
        msg.value = -1;
        p.onMessageHandle(QStringLiteral("UI_EQ_PEQ_AUX"), msg);
        QCOMPARE(p.fader(9)->value(), 400);
    }

    // Before any device has identified itself the page shows and edits the
    // channel it is given; every link button of its side shows, as on the
    // largest model.
    void beforeIdentification()
    {
        // This replaces the 8-output model set by init, and it has to happen before the page is
        // built so that the page never sees an identified device.
        AllData::setModelCode(AllData::initialModelCode);
        PeqView &p = showPage(out(0));
        Recorder spy(&p);
        QVERIFY(p.isReady());
        QCOMPARE(p.linkButton(0)->text(), QStringLiteral("1"));
        for (int k = 0; k < PeqView::linkButtonCount; ++k)
            QVERIFY(p.linkButton(k)->isVisible());
        QCOMPARE(p.gainEdit(0)->text(), QStringLiteral("+0dB"));
        QCOMPARE(p.freqEdit(0)->text(), QStringLiteral("40"));
        p.fader(0)->setValue(300);
        typeInto(p.freqEdit(1), QStringLiteral("500"));
        QCOMPARE(record(4).peq.gain[0], qint16(300));
        QCOMPARE(record(4).peq.freq[1], 500);
        QCOMPARE(spy.commands(), (QList<int>{CMD_PEQ_GAIN, CMD_PEQ_FREQ}));
        QCOMPARE(spy.last().channel, out(0));
        spy.clear();
        p.linkButton(2)->click();
        // Both members store the same group number, which is the flat index of the group's first
        // channel plus one. Output 1 is channel 4, so the number is 5; zero means no group.
        QCOMPARE(record(4).linkGroup, quint8(5));
        QCOMPARE(record(6).linkGroup, quint8(5));
        QCOMPARE(spy.commands(), QList<int>{CMD_LINK});
        p.setChannel(in(0));
        QCOMPARE(p.linkButton(0)->text(), QStringLiteral("A"));
        // An input page has four link buttons at most, so button 3 is D and button 4 is hidden,
        // even though the page was showing all of its output buttons a moment before.
        QVERIFY(!p.linkButton(4)->isVisible());
        QVERIFY(p.linkButton(3)->isVisible());
    }

    void linkButtonsByModel_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<bool>("input");
        QTest::addColumn<int>("visible");
        for (int outputs : {8, 6, 4}) {
            // The last column is the number of visible buttons, counted from button 0: a 6-output
            // model shows 3 on an input page and 6 on an output page.
            QTest::addRow("%d outputs, input page", outputs) << outputs << true << outputs / 2;
            QTest::addRow("%d outputs, output page", outputs) << outputs << false << outputs;
        }
    }
    void linkButtonsByModel()
    {
        QFETCH(int, outputs);
        QFETCH(bool, input);
        QFETCH(int, visible);
        prepareModel(outputs);
        PeqView &p = showPage(input ? in(1) : out(1));
        for (int k = 0; k < PeqView::linkButtonCount; ++k)
            QCOMPARE(p.linkButton(k)->isVisible(), k < visible);
        // The caption depends on the side alone. With 4 outputs, button 3 of an input page is
        // hidden and still reads D.
        QCOMPARE(p.linkButton(3)->text(), input ? QStringLiteral("D") : QStringLiteral("4"));
        // The shown channel's own button is checked and cannot be clicked.
        QVERIFY(p.linkButton(1)->isChecked() && !p.linkButton(1)->isEnabled());
        QVERIFY(!p.linkButton(0)->isChecked() && p.linkButton(0)->isEnabled());
    }

    // Output 1 shown and in no group.
    void linkGroupCases()
    {
        PeqView &p = showPage(out(0));
        Recorder spy(&p);
        p.linkButton(2)->click();  // output 3 joins: group 5 (list 4) with outputs 1 and 3
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{out(0), out(2)}));
        QCOMPARE(record(4).linkGroup, quint8(5));
        QCOMPARE(record(6).linkGroup, quint8(5));
        p.linkButton(4)->click();  // output 5 joins the group
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{out(0), out(2), out(4)}));
        // Only the clicked channel leaves. The list keeps its place because output 1, which the
        // index comes from, is still a member.
        p.linkButton(2)->click();  // output 3 leaves; outputs 1 and 5 stay
        QCOMPARE(AllData::linkGroups[4], (QList<TypeNumCH>{out(0), out(4)}));
        QCOMPARE(record(6).linkGroup, quint8(0));
        QCOMPARE(spy.count(), 3);
        for (const Sent &s : spy.sent()) {
            QCOMPARE(s.key, QStringLiteral("UI_PEQ"));
            QCOMPARE(s.command, int(CMD_LINK));
            // A link message is sent to the common link address and not to the shown channel,
            // since a change of group concerns several channels.
            QCOMPARE(s.channel, linkAddress);
            QCOMPARE(s.value, -1);
        }
        QVERIFY(p.linkButton(4)->isChecked() && !p.linkButton(2)->isChecked());

        // Input C shown, B joins: the group is led by B.
        p.setChannel(in(2));
        p.linkButton(1)->click();
        // B has the lower index, 1, so the group is kept in list 1 and numbered 2, although the
        // click was made on C's page.
        QCOMPARE(AllData::linkGroups[1], (QList<TypeNumCH>{in(1), in(2)}));
        QCOMPARE(record(2).linkGroup, quint8(2));
    }

    // A leave click while the shown channel is in no group changes no group,
    // sends nothing and shows the groups as they are.
    void leaveWithoutAGroup()
    {
        PeqView &p = showPage(out(0));
        linkChannels({5, 6});  // changed elsewhere after the page drew its buttons
        // setChecked does not emit the clicked signal, so this only sets up the stale picture; the
        // click on the same button below is what the page reacts to.
        p.linkButton(1)->setChecked(true);  // the buttons disagree with the groups
        Recorder spy(&p);
        p.linkButton(1)->click();  // now unchecked: a leave
        QVERIFY(spy.isEmpty());
        QCOMPARE(record(4).linkGroup, quint8(0));
        QCOMPARE(record(5).linkGroup, quint8(6));
        QCOMPARE(AllData::linkGroups[5].size(), 2);
        // The page redraws its buttons from the groups even though nothing changed. Output 2 is
        // linked with output 3, not with the shown output 1, so its button must be off.
        QVERIFY(!p.linkButton(1)->isChecked());
        QVERIFY(p.linkButton(0)->isChecked());
    }

    void linkButtonsFollowTheGroups()
    {
        PeqView &p = showPage(out(4));
        linkChannels({4, 8, 11});
        p.updateLinkButtons();
        QList<bool> checked;
        for (int k = 0; k < 8; ++k)
            checked << p.linkButton(k)->isChecked();
        // Buttons count from the side's first channel, so flat channels 4, 8 and 11 are buttons 0,
        // 4 and 7.
        QCOMPARE(checked, (QList<bool>{true, false, false, false, true, false, false, true}));
        // Being linked does not unlock the shown channel's own button: it stays disabled, so a
        // channel cannot be removed from its own page.
        QVERIFY(!p.linkButton(4)->isEnabled());
    }

    void captionsFollowTheLanguage()
    {
        PeqView &p = showPage(in(0));
        auto *freq = p.findChild<QLabel *>(QStringLiteral("label_Freq"));
        auto *q = p.findChild<QLabel *>(QStringLiteral("label_Q"));
        QCOMPARE(q->text(), QStringLiteral("Q"));
        // The caption is emptied first, so that finding "Freq" again proves the language event set
        // it, not that it was left over from construction.
        freq->clear();
        sendLanguageChange(&p);
        QCOMPARE(freq->text(), QStringLiteral("Freq"));
        QCOMPARE(p.findChild<QLabel *>(QStringLiteral("label_Type"))->text(), QStringLiteral("Type"));
    }

    void channelPicture()
    {
        PeqView &p = showPage(out(5));
        QWidget *panel = p.findChild<QWidget *>(QStringLiteral("PeqWidget"));
        // The picture's corner triangle, in the channel's colour, shows.
        QCOMPARE(EqChannelStyle::shownPicture(panel), QStringLiteral(":/img/image/back_6.png"));
        // The style names the picture even if the image fails to load or is painted over. A pixel
        // taken from the rendered panel shows that it was really drawn.
        QCOMPARE(panel->grab().toImage().pixelColor(8, 8), QColor(124, 91, 62));
        p.setChannel(in(3));
        QCOMPARE(EqChannelStyle::shownPicture(panel), QStringLiteral(":/img/image/back_D.png"));
        QCOMPARE(panel->grab().toImage().pixelColor(8, 8), QColor(171, 50, 189));
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it;
// without that, the link would fail for lack of the class's meta-object.
QTEST_MAIN(TestPeqView)
#include "tst_peqview.moc"
