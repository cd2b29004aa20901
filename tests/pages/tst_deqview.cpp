// The dynamic equalizer page standalone: each edit of the selected band as
// its message and record write, band selection, following the curve panel,
// link buttons.

#include "pages/eqpagefixture.h"
#include "pages/eq/eqchannelstyle.h"

#include "pages/eq/deqview.h"
#include "widgets/switchbutton.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

using namespace EqPageTest;

// Tests go through showPage, or build the page by hand where its first signals matter. They then
// set a control or deliver a message and compare the controls, the record and what a Recorder on
// the page has caught. The Recorder is attached after loading when only the edit should count, and
// before it when loading itself must stay silent. Bands count from 0 here, while the form's object
// names count from 1.
class TestDeqView : public QObject
{
    Q_OBJECT

    std::unique_ptr<DeqView> page;

    // Replaces the page, so references from an earlier call become invalid. The channel is set
    // before the band, and the attribute before show(), because it has no effect on a window
    // already shown. Processing events lets the layout finish before a test reads it.
    DeqView &showPage(TypeNumCH channel, int band = 0)
    {
        page.reset(new DeqView);
        page->setChannel(channel);
        page->onDeq_ButtonObj(band);
        page->setAttribute(Qt::WA_DontShowOnScreen);
        page->resize(1400, 380);
        page->show();
        QCoreApplication::processEvents();
        return *page;
    }

    // Matches both the type and the object name. The assert stops a debug build at a misspelt name
    // instead of at a later null access.
    template <typename T>
    T *get(const char *name)
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        Q_ASSERT(w);
        return w;
    }

private slots:
    void initTestCase() { registerMessageTypes(); }
    // Eight outputs, the model with all four input link buttons; linkButtonsByModel prepares its
    // own afterwards.
    void init() { prepareModel(8); }
    void cleanup() { page.reset(); }

    void showsTheSelectedBand()
    {
        {
            AllData::Guard guard;
            ChannelRecord &r = AllData::channels[1];
            quint8 *d = r.deqDynamics[3];
            d[DeqParam::threshold] = 90;  // below the slider's range
            d[DeqParam::mode] = 7;        // no such mode
            d[DeqParam::ratio] = 4;
            // The record holds raw steps, not milliseconds: 100 for attack is shown as 200 ms, 250
            // for release as 2000 ms.
            d[DeqParam::attack] = 100;
            d[DeqParam::release] = 250;
            // Gain is kept in tenths of a dB with 400 as zero, so 525 is +12.5dB. Q is kept in
            // tenths, so 25 is 2.5.
            r.deq.gain[3] = 525;
            r.deq.q[3] = 25;
            r.deq.freq[3] = 3000;
            r.deq.type[3] = 2;
            r.deq.bandBypass[3] = 1;
        }
        DeqView &d = showPage(in(1), 3);
        // 90 is shown as the slider's lower end, 100, and the label follows the slider rather than
        // the record.
        QCOMPARE(get<QSlider>("Thresh_Slider")->value(), 100);
        QCOMPARE(get<QLabel>("label_Thresh")->text(), QStringLiteral("-35 dB"));  // the slider's end
        QCOMPARE(get<QLineEdit>("lineEdit_Ratio")->text(), QStringLiteral("4:1"));
        QCOMPARE(get<QLineEdit>("lineEdit_Attack")->text(), QStringLiteral("200 ms"));
        QCOMPARE(get<QLineEdit>("lineEdit_Release")->text(), QStringLiteral("2000 ms"));
        QCOMPARE(get<QDoubleSpinBox>("doubleSpinBox_Q")->value(), 2.5);
        QCOMPARE(get<QDoubleSpinBox>("doubleSpinBox_Q")->text(), QStringLiteral("2.5"));
        QCOMPARE(get<QLineEdit>("lineEdit_Freq")->text(), QStringLiteral("3000"));
        QCOMPARE(get<QLineEdit>("lineEdit_Max")->text(), QStringLiteral("+12.5dB"));
        QCOMPARE(get<QSlider>("MaxEffect_Slider")->value(), 525);
        QCOMPARE(get<QComboBox>("comboBox_Mode")->currentIndex(), 3);  // the box's last, "Boost Below"
        QCOMPARE(get<QComboBox>("comboBox_Type")->currentText(), QStringLiteral("HSEQ"));
        // Polled, so the switch may reach its position some time after the page has been loaded.
        QTRY_VERIFY(get<SwitchButton>("widget_sw")->isChecked());
        // Band 3 is framed through Widget_DEQ4, as the object names start at 1.
        QVERIFY(get<QWidget>("Widget_DEQ4")->styleSheet().contains(QStringLiteral("2px solid")));
        QCOMPARE(EqChannelStyle::shownPicture(get<QWidget>("widget_deq")), QStringLiteral(":/img/image/back_B.png"));
        // Checks a painted pixel besides the style sheet, since a picture that is named but fails
        // to load would pass the line before.
        QCOMPARE(get<QWidget>("widget_deq")->grab().toImage().pixelColor(8, 8), QColor(214, 48, 49));
        QCOMPARE(d.selectedBand(), 3);
    }

    // The command numbers are written out instead of using named constants, so a change to a
    // constant's value makes a row fail. What "value" means depends on the control: a slider
    // position or a list index. The Q and bypass rows do not use it.
    void edits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("command");
        QTest::newRow("threshold") << "Thresh_Slider" << 120 << 8;
        // Despite its name this control has to be a QSlider: a plain QSpinBox would match none of
        // the casts in the test and end in the switch branch.
        QTest::newRow("ratio") << "spinBox_ratio" << 6 << 26;
        QTest::newRow("attack") << "Attack_Slider" << 100 << 27;
        QTest::newRow("release") << "Release_Slider" << 30 << 28;
        QTest::newRow("maximum effect slider") << "MaxEffect_Slider" << 480 << 20;
        // The list index starts at 0 but the record counts modes from 1, so index 3 is stored as
        // 4.
        QTest::newRow("mode") << "comboBox_Mode" << 3 << 25;
        QTest::newRow("type") << "comboBox_Type" << 1 << 23;
        QTest::newRow("q step") << "doubleSpinBox_Q" << 1 << 21;
        QTest::newRow("bypass") << "widget_sw" << 1 << 24;
    }
    void edits()
    {
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(int, command);
        DeqView &d = showPage(in(2), 4);
        // Attached after the page is loaded, so the one message expected below can come only from
        // the edit.
        Recorder spy(&d);
        const QByteArray name = control.toLatin1();
        // The kind of widget decides how it is operated: sliders and lists get the value, the Q
        // box makes one step up, and what matches no cast is taken to be the bypass switch.
        if (auto *slider = qobject_cast<QSlider *>(d.findChild<QWidget *>(control)))
            slider->setValue(value);
        else if (auto *box = qobject_cast<QComboBox *>(d.findChild<QWidget *>(control)))
            box->setCurrentIndex(value);
        else if (auto *spin = qobject_cast<QDoubleSpinBox *>(d.findChild<QWidget *>(control)))
            spin->stepUp();
        else
            QTest::mousePress(get<SwitchButton>("widget_sw"), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_DEQ"));
        QCOMPARE(spy.last().command, command);
        QCOMPARE(spy.last().channel, in(2));
        // The message's value is the band number, not the new setting, which has to be read from
        // the record.
        QCOMPARE(spy.last().value, 4);
        const ChannelRecord r = record(2);
        switch (command) {
        case 8: QCOMPARE(int(r.deqDynamics[4][DeqParam::threshold]), value); break;
        case 26: QCOMPARE(int(r.deqDynamics[4][DeqParam::ratio]), value); break;
        case 27:
            QCOMPARE(int(r.deqDynamics[4][DeqParam::attack]), value);
            // Attack and release sit side by side in the band's array, so this checks that moving
            // one leaves the other at its starting 1.
            QCOMPARE(int(r.deqDynamics[4][DeqParam::release]), 1);
            QCOMPARE(get<QLineEdit>("lineEdit_Attack")->text(), QStringLiteral("200 ms"));
            break;
        case 28: QCOMPARE(int(r.deqDynamics[4][DeqParam::release]), value); break;
        case 20:
            QCOMPARE(int(r.deq.gain[4]), value);
            // 480 lies 80 tenths above the zero at 400, hence +8dB; a whole number is shown
            // without a decimal.
            QCOMPARE(get<QLineEdit>("lineEdit_Max")->text(), QStringLiteral("+8dB"));
            break;
        case 25: QCOMPARE(int(r.deqDynamics[4][DeqParam::mode]), value + 1); break;
        case 23: QCOMPARE(int(r.deq.type[4]), value); break;
        case 21: QCOMPARE(int(r.deq.q[4]), 7); break;  // 0.6 + 0.1
        case 24: QCOMPARE(int(r.deq.bandBypass[4]), 1); break;
        }
        // Nothing else of the band or of the other bands changed.
        QCOMPARE(int(r.deq.freq[4]), 7508);
        // Band 0 keeps its starting threshold, which shows that the edit went to the selected
        // band.
        QCOMPARE(int(r.deqDynamics[0][DeqParam::threshold]), 100);
    }

    // Band 1 starts at 155 Hz, +0dB (400) and Q 0.6 (6). Rows that end on these values expect no
    // message, whether the text was refused, clamped back or simply the same.
    void typedValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("sent");
        QTest::newRow("freq abc") << "freq" << "abc" << 155 << "155" << false;
        // The frequency is stored in whole hertz and the fraction is cut off, not rounded.
        QTest::newRow("freq 1000.5") << "freq" << "1000.5" << 1000 << "1000" << true;
        QTest::newRow("freq 25000") << "freq" << "25000" << 20000 << "20000" << true;
        // 12.7 dB is 127 tenths above the zero at 400, so 527 is stored.
        QTest::newRow("max 12.7") << "max" << "12.7" << 527 << "+12.7dB" << true;
        QTest::newRow("max -3 stops at the +0dB held already") << "max" << "-3" << 400 << "+0dB" << false;
        // 35 dB is above the upper end of 600, which is +20dB. Unlike the -3 before it, the
        // clamped value differs from the stored one and is sent.
        QTest::newRow("max 35") << "max" << "35" << 600 << "+20dB" << true;
        QTest::newRow("max none") << "max" << "x" << 400 << "+0dB" << false;
        // Below the smallest Q of 0.3, so it is raised to 3 tenths; the next row is lowered to
        // 15.0, the largest.
        QTest::newRow("q 0.1") << "q" << "0.1" << 3 << "0.3" << true;
        QTest::newRow("q 40") << "q" << "40" << 150 << "15.0" << true;
        QTest::newRow("q 1,5") << "q" << "1,5" << 15 << "1.5" << true;
        // One reading for every typed number: exponent and unit, nothing cut away.
        QTest::newRow("freq 1e3") << "freq" << "1e3" << 1000 << "1000" << true;
        QTest::newRow("freq 1000Hz") << "freq" << "1000Hz" << 1000 << "1000" << true;
        QTest::newRow("freq 2k") << "freq" << "2k" << 155 << "155" << false;
        QTest::newRow("max 1e1") << "max" << "1e1" << 500 << "+10dB" << true;
        QTest::newRow("max 2k") << "max" << "2k" << 400 << "+0dB" << false;
        QTest::newRow("q 1e1") << "q" << "1e1" << 100 << "10.0" << true;
        // Truncated to 15 tenths where rounding could give 16.
        QTest::newRow("q 1.55 is cut") << "q" << "1.55" << 15 << "1.5" << true;
        QTest::newRow("q 2k") << "q" << "2k" << 6 << "0.6" << false;
        QTest::newRow("q 0,05") << "q" << "0,05" << 3 << "0.3" << true;
        // The value the band holds already, typed again, is no edit: sent, the
        // controller would copy the whole band onto a linked channel's group.
        QTest::newRow("freq, the stored 155 Hz") << "freq" << "155" << 155 << "155" << false;
        QTest::newRow("max, the stored +0dB") << "max" << "0" << 400 << "+0dB" << false;
        QTest::newRow("q, the stored 0.6") << "q" << "0.6" << 6 << "0.6" << false;
    }
    void typedValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(bool, sent);
        DeqView &d = showPage(in(0), 1);
        Recorder spy(&d);
        if (field == "q") {
            auto *spin = get<QDoubleSpinBox>("doubleSpinBox_Q");
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, text);
            QTest::keyClick(spin, Qt::Key_Return);
            // Return has already finished this edit. The second signal stands for a later end of
            // editing on the same text and must not send another message.
            emit spin->editingFinished();
            QCOMPARE(int(record(0).deq.q[1]), stored);
            QCOMPARE(spin->text(), shown);
        } else {
            QLineEdit *e = get<QLineEdit>(field == "freq" ? "lineEdit_Freq" : "lineEdit_Max");
            typeInto(e, text);
            emit e->editingFinished();
            // Frequency and gain are separate arrays of the record, so the row's field name picks
            // the one to compare.
            const int now = field == "freq" ? record(0).deq.freq[1] : record(0).deq.gain[1];
            QCOMPARE(now, stored);
            // The field shows the stored value in its standard form afterwards, so a refused text
            // is replaced as well.
            QCOMPARE(e->text(), shown);
            // Slider and field are two views of one gain, so a typed value must move the slider
            // too, without a second message.
            if (field == "max")
                QCOMPARE(get<QSlider>("MaxEffect_Slider")->value(), stored);
        }
        QCOMPARE(spy.count(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(spy.last().command, field == "freq" ? 22 : field == "max" ? 20 : 21);
            QCOMPARE(spy.last().value, 1);
        }
    }

    void qStepsStopAtFifteen()
    {
        {
            AllData::Guard guard;
            AllData::channels[0].deq.q[0] = 150;
        }
        DeqView &d = showPage(in(0));
        Recorder spy(&d);
        auto *spin = get<QDoubleSpinBox>("doubleSpinBox_Q");
        // At 15.0 a further step up changes neither the record nor the box and so sends nothing.
        // The step down that follows must still work and store 149.
        spin->stepUp();
        QCOMPARE(int(record(0).deq.q[0]), 150);
        QCOMPARE(spin->value(), 15.0);
        QVERIFY(spy.isEmpty());
        spin->stepDown();
        QCOMPARE(int(record(0).deq.q[0]), 149);
        QCOMPARE(spy.count(), 1);
    }

    // Leaving the maximum-effect field without typing commits nothing.
    void leavingWithoutTypingCommitsNothing()
    {
        DeqView &d = showPage(in(3), 2);
        // Stored as 415, which is +1.5 dB. This is an edit with its own message, so it comes
        // before the Recorder is attached.
        get<QSlider>("MaxEffect_Slider")->setValue(415);
        Recorder spy(&d);
        leaveUntouched(get<QLineEdit>("lineEdit_Max"));
        leaveUntouched(get<QLineEdit>("lineEdit_Freq"));
        // Emitting the signal directly ends editing on an unchanged box, which must be recognised
        // as no edit.
        emit get<QDoubleSpinBox>("doubleSpinBox_Q")->editingFinished();
        QVERIFY(spy.isEmpty());
        QCOMPARE(record(3).deq.gain[2], qint16(415));
    }

    void selectingAndShowingSendNothing()
    {
        page.reset(new DeqView);
        // Attached before the first setChannel, unlike in the edit tests, so that anything sent
        // while loading would be caught.
        Recorder spy(page.get());
        QSignalSpy dots(page.get(), &DeqView::sigSelectDot);
        page->setChannel(in(0));
        QVERIFY(dots.isEmpty());  // the first channel shown reports no band
        page->setChannel(in(1));
        // Changing to another channel does report the band, which is still 0; this signal is
        // separate from the data messages.
        QCOMPARE(dots.count(), 1);
        QCOMPARE(dots.last().first().toInt(), 0);
        page->onDeq_ButtonObj(3);
        QCOMPARE(dots.last().first().toInt(), 3);
        // Band numbers outside the range are dropped and the selection stays at 3.
        page->onDeq_ButtonObj(-1);  // no band
        page->onDeq_ButtonObj(7);
        QCOMPARE(page->selectedBand(), 3);
        page->bandButton(1)->click();
        QCOMPARE(page->selectedBand(), 1);
        // The frame moves with the selection: the new band gets it and the style of the old one is
        // emptied.
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("Widget_DEQ2"))->styleSheet().contains(QStringLiteral("2px")));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("Widget_DEQ4"))->styleSheet().isEmpty());
        page->setChannel(in(2));
        QCOMPARE(page->selectedBand(), 1);  // the band carries over
        sendLanguageChange(page.get());
        page->updateLinkButtons();
        QVERIFY(spy.isEmpty());
    }

    void followsTheCurve()
    {
        DeqView &d = showPage(in(1), 0);
        {
            // Changed behind the page while band 0 is shown, so the new figures can appear only if
            // selecting band 2 reads the record again.
            AllData::Guard guard;
            AllData::channels[1].deq.freq[2] = 900;
            AllData::channels[1].deq.gain[2] = 480;
        }
        Recorder spy(&d);
        MessageCtl msg;
        // With this command the message's value names the band to select. A foreign channel and a
        // band number that is too high are tried first, and both must leave band 0 selected.
        msg.command = 19;
        msg.channel = in(0);  // another input: ignored
        msg.value = 2;
        d.onMessageHandle(QStringLiteral("UI_EQ_DEQ"), msg);
        QCOMPARE(d.selectedBand(), 0);
        msg.channel = in(1);
        msg.value = 6;  // above the band count: ignored
        d.onMessageHandle(QStringLiteral("UI_EQ_DEQ"), msg);
        QCOMPARE(d.selectedBand(), 0);
        msg.value = 2;
        d.onMessageHandle(QStringLiteral("UI_EQ_DEQ"), msg);
        QCOMPARE(d.selectedBand(), 2);
        QCOMPARE(get<QLineEdit>("lineEdit_Freq")->text(), QStringLiteral("900"));
        QCOMPARE(get<QSlider>("MaxEffect_Slider")->value(), 480);
        {
            AllData::Guard guard;
            AllData::channels[1].deq.freq[2] = 1200;
        }
        // The write command carries no band, hence the -1: the page keeps its selection and
        // reloads it, so band 2 shows 1200.
        msg.command = CMD_WRITE_DEQ;
        msg.value = -1;
        d.onMessageHandle(QStringLiteral("UI_EQ_DEQ"), msg);
        QCOMPARE(get<QLineEdit>("lineEdit_Freq")->text(), QStringLiteral("1200"));
        // Following the curve panel sends nothing back; otherwise the two could keep answering
        // each other.
        QVERIFY(spy.isEmpty());
        QVERIFY(d.isReady());
    }

    // Before any device has identified itself the page shows and edits the
    // input it is given, from its record.
    void beforeIdentification()
    {
        // Undoes the model that init prepared, and must come before the page is built.
        AllData::setModelCode(AllData::initialModelCode);
        {
            AllData::Guard guard;
            AllData::channels[3].deq.freq[0] = 1234;
        }
        page.reset(new DeqView);
        QSignalSpy dots(page.get(), &DeqView::sigSelectDot);
        Recorder sent(page.get());
        page->setChannel(in(3));
        QCOMPARE(page->shownChannel(), in(3));
        QCOMPARE(get<QLineEdit>("lineEdit_Freq")->text(), QStringLiteral("1234"));
        QVERIFY(dots.isEmpty());  // the first channel shown
        QVERIFY(sent.isEmpty());
        // The page was never shown here, but setting the slider still counts as an edit: it writes
        // the record and sends one message for input 3.
        get<QSlider>("Attack_Slider")->setValue(37);
        QCOMPARE(record(3).deqDynamics[0][DeqParam::attack], quint8(37));
        QCOMPARE(sent.count(), 1);
        QCOMPARE(sent.last().channel, in(3));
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
        // Replaces the eight-output model from init before the page is built. A and B exist in
        // each model tried, C from six outputs on and D with eight.
        prepareModel(outputs);
        DeqView &p = showPage(in(1));
        QVERIFY(p.linkButton(0)->isVisible() && p.linkButton(1)->isVisible());
        QCOMPARE(p.linkButton(2)->isVisible(), c);
        QCOMPARE(p.linkButton(3)->isVisible(), d);
        // The shown channel's own button is permanently checked and disabled, since a channel
        // always belongs to its own group.
        QVERIFY(p.linkButton(1)->isChecked() && !p.linkButton(1)->isEnabled());
    }

    void linkGroupCases()
    {
        DeqView &d = showPage(in(0));
        Recorder spy(&d);
        d.linkButton(2)->click();  // A shown, C joins: group 1 led by A
        QCOMPARE(AllData::linkGroups[0], (QList<TypeNumCH>{in(0), in(2)}));
        // The record stores the group as list position plus one, so linkGroups[0] is group 1, and
        // 0 means no group.
        QCOMPARE(record(2).linkGroup, quint8(1));
        // Clears the first link so that the second case starts without groups. The page and its
        // Recorder are kept, which is why two messages are expected at the end.
        CodecFixture::resetState();
        prepareModel(8);
        d.setChannel(in(2));
        d.linkButton(1)->click();  // C shown, B joins: group 2 led by B
        // The channel with the lower number leads and stands first, even though C is shown and B
        // was clicked: the group is filed under B's position, not C's.
        QCOMPARE(AllData::linkGroups[1], (QList<TypeNumCH>{in(1), in(2)}));
        QCOMPARE(record(2).linkGroup, quint8(2));
        QVERIFY(d.linkButton(1)->isChecked());
        QCOMPARE(spy.count(), 2);
        for (const Sent &s : spy.sent()) {
            QCOMPARE(s.command, int(CMD_LINK));
            // A link message concerns no single band, so it carries the shared link address and -1
            // as its value.
            QCOMPARE(s.channel, linkAddress);
            QCOMPARE(s.value, -1);
        }
    }

    void leaveWithoutAGroup()
    {
        DeqView &d = showPage(in(0));
        // Makes the button claim a link that the record does not have. setChecked does not count
        // as a click, so no group is formed here.
        d.linkButton(1)->setChecked(true);
        Recorder spy(&d);
        // The click unchecks the button, which asks to leave a group. As there is none, the record
        // stays at 0 and nothing is sent.
        d.linkButton(1)->click();
        QVERIFY(spy.isEmpty());
        QVERIFY(!d.linkButton(1)->isChecked());
        QCOMPARE(record(0).linkGroup, quint8(0));
    }

    void captionsFollowTheLanguage()
    {
        DeqView &d = showPage(in(0));
        sendLanguageChange(&d);
        QCOMPARE(get<QLabel>("label_TH")->text(), QStringLiteral("Threshold"));
        QCOMPARE(get<QComboBox>("comboBox_Mode")->itemText(2), QStringLiteral("Boost Above"));
        QCOMPARE(get<QLabel>("label_sw")->text(), QStringLiteral("Bypass"));
        // Still three entries after the language change: the list must be relabelled, as adding
        // the texts again would lengthen it.
        QCOMPARE(get<QComboBox>("comboBox_Type")->count(), 3);
    }
};

QTEST_MAIN(TestDeqView)
#include "tst_deqview.moc"
