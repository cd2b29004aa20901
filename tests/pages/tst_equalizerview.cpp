// The equalizer host page standalone: its edits per mode as messages and
// record writes, what showing and following sends (nothing), and drags on
// its curves with synthetic mouse events.

#include "pages/eqpagefixture.h"

#include "pages/eq/equalizerview.h"
#include "pages/eq/eqvaluecodes.h"
#include "pages/fieldwidth.h"
#include "widgets/chartview.h"
#include "widgets/curvetestsupport.h"
#include "widgets/dpeqdrawview.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

using namespace EqPageTest;

namespace {

// One drag step of a curve view: the move, then the step its timer would run.
void dragStep(DPeqDrawView *view, QPoint to)
{
    // The held button goes along with the move, because the view has to see it as part of a drag
    // and not as plain hovering.
    CurveTest::move(view, to, Qt::LeftButton);
    // A timer still pending would run the same step again from the event loop, so it is stopped
    // before the step is called by hand. The tests can then count exactly one message per step.
    if (QTimer *timer = view->findChild<QTimer *>())
        timer->stop();
    // The slot is called by its name, and within one thread the call is direct, so the step is
    // finished when this function returns. If the slot is renamed the code still compiles, but the
    // drags then do nothing and the message counts fail.
    QMetaObject::invokeMethod(view, "onTimeMove");
}

// Looks a widget up by object name and type anywhere below w. The names belong to the page's
// contract with these tests: renaming one stops the run at the assert and not later on a null
// pointer.
template <typename T>
T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

} // namespace

// The tests share one pattern: write records under a guard, build the page with showPage, attach a
// Recorder, act on a widget or call a slot, then compare the messages, the record and the curve.
// Much of what they check is that these three agree, or that nothing was sent.
class TestEqualizerView : public QObject
{
    Q_OBJECT

    std::unique_ptr<EqualizerView> view;

    // Builds a new page in the given mode and channel, lays it out and hands back a reference to
    // it. The previous page is destroyed here, so references and curve pointers from an earlier
    // call are dead afterwards. Records meant to be loaded must be written before this call, or
    // followed by another setChannel.
    EqualizerView &showPage(int mode, TypeNumCH channel, QSize size = QSize(1200, 500))
    {
        view.reset(new EqualizerView);
        // The mode goes first and the channel second, an order the other tests keep whenever they
        // change mode: the channel is then loaded into the curve that belongs to the new mode.
        view->setEqMode(mode);
        view->setChannel(channel);
        // The curves need a real size before their hit rectangles mean anything, so the page is
        // laid out here even for tests that never look at pixels.
        CurveTest::showOffscreen(*view, size);
        return *view;
    }

    // These three look the widget up anew on each call, so they follow the page showPage built
    // last.
    QComboBox *box(const char *name) { return child<QComboBox>(view.get(), name); }
    QLineEdit *edit(const char *name) { return child<QLineEdit>(view.get(), name); }
    QToolButton *button(const char *name) { return child<QToolButton>(view.get(), name); }

private slots:
    // A caption without spaces keeps to one line; one with spaces may still
    // break between its words; neither grows past the form's maximum.
    void captionIsNotBrokenInsideAWord_data()
    {
        // The second column names the longest single word, the narrowest width at which no word
        // has to be split. For the Chinese caption, which has no space, that is the whole text.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("widestWord");
        QTest::newRow("chinese") << QStringLiteral("输入图形均衡器") << QStringLiteral("输入图形均衡器");
        QTest::newRow("english") << QStringLiteral("INPUT Garphics EQ") << QStringLiteral("Garphics");
    }
    void captionIsNotBrokenInsideAWord()
    {
        QFETCH(QString, caption);
        QFETCH(QString, widestWord);
        QLabel label(caption);
        label.setWordWrap(true);
        // The maximum of 150 leaves room for the widest word, so here the word decides the width.
        fitCaptionWidth(&label, 10, 150);
        const QFontMetrics metrics = label.fontMetrics();
        QVERIFY(label.minimumWidth() >= metrics.horizontalAdvance(widestWord));
        // A caption with spaces must come out narrower than its full text, which proves that
        // wrapping is still in use. One without spaces is exempt, since it needs the full width.
        QVERIFY(label.minimumWidth() < metrics.horizontalAdvance(caption) || !caption.contains(' '));
        // One and a half line heights separate one line from two: the height may exceed that just
        // when the caption has a space to break at.
        QCOMPARE(label.heightForWidth(label.minimumWidth()) > metrics.height() * 3 / 2, caption.contains(' '));
        // With a maximum of 20 the limit wins over the word width, and the label gets exactly that
        // limit.
        fitCaptionWidth(&label, 10, 20);
        QCOMPARE(label.minimumWidth(), 20);
    }

    // Runs once, before the first test function.
    void initTestCase() { registerMessageTypes(); }
    // Runs before each test function and again before each data row, so a row starts from fresh
    // records and does not inherit the edits of the row before it.
    void init() { prepareModel(8); }
    // The page goes away before the next init resets the records, so no old page is left listening
    // to a model that changes under it.
    void cleanup() { view.reset(); }

    void crossoverBoxesHoldTheList()
    {
        showPage(2, in(0));
        for (const char *name : {"comboBox_HP", "comboBox_LP"}) {
            QComboBox *b = box(name);
            // The indices run from 0 to 22 and are the very numbers stored as hpType and lpType,
            // so an entry added or removed in the middle would change the meaning of stored
            // records.
            QCOMPARE(b->count(), 23);
            QCOMPARE(b->itemText(4), QStringLiteral("Linkwitz-12dB"));
            for (int k = 0; k < 23; ++k) {
                // Ten entries, 7 and 11 to 19, are not offered to the user. They stay in the list
                // with an empty size hint, because taking them out would shift the indices behind
                // them.
                const bool hidden = k == 7 || (k >= 11 && k <= 19);
                QCOMPARE(b->itemData(k, Qt::SizeHintRole).toSize() == QSize(0, 0), hidden);
            }
        }
        // A hidden entry still has a curve shape: 13 is family 3 at slope 30, needed when a device
        // record holds that type.
        QCOMPARE(EqualizerView::crossoverShape(13).family, 3);
        QCOMPARE(EqualizerView::crossoverShape(13).slope, 30);
    }

    // Filling the crossover boxes is no choice of the user: input A's types stay.
    void constructionWritesNothing()
    {
        {
            // The guard lives only for this block, so it is released before the page and the
            // record() calls below go to the same data.
            AllData::Guard guard;
            // Both types differ from 0, the entry a freshly filled box would stand on. If filling
            // were taken for a choice, these values would be overwritten.
            AllData::channels[0].peq.hpType = 5;
            AllData::channels[0].peq.lpType = 9;
        }
        // Built directly and without a mode or channel, so that nothing but the constructor can
        // have touched the records.
        EqualizerView v;
        QCOMPARE(record(0).peq.hpType, quint8(5));
        QCOMPARE(record(0).peq.lpType, quint8(9));
        // The page must report itself ready even before a mode or channel has been set.
        QVERIFY(v.isReady());
    }

    // A record holding a hidden index shows that entry as the current one.
    void hiddenCrossoverIndexShows()
    {
        {
            AllData::Guard guard;
            // 13 lies in the hidden range 11 to 19, so the user could not pick it, yet it can
            // arrive in a record.
            AllData::channels[5].peq.hpType = 13;
            AllData::channels[5].peq.lpType = 30;  // beyond the list
        }
        EqualizerView &v = showPage(3, out(1));
        // Channel index 5 is out(1): inputs take 0 to 3 and outputs start at 4.
        QCOMPARE(box("comboBox_HP")->currentIndex(), 13);
        QCOMPARE(box("comboBox_LP")->currentIndex(), 22);  // the list's end, on the curve too
        const PeqCurveSet *set = v.parametricCurve()->curveSet(0);
        QCOMPARE(set->lowCut.family, 3);
        QCOMPARE(int(set->lowCut.slope), 30);
        // The low-pass curve follows the limited index as well: 30 becomes 22, which is family 3
        // at slope 48.
        QCOMPARE(set->highCut.family, 3);
        QCOMPARE(int(set->highCut.slope), 48);
        // A type past the end must not be mistaken for bypass, which is index 0.
        QCOMPARE(int(set->highCut.bypass), 0);
        // The limit applies to what is shown. The record keeps 30, because loading a channel is
        // not an edit.
        QCOMPARE(record(5).peq.lpType, quint8(30));
    }

    void crossoverTypeChosen_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TypeNumCH>("channel");
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");
        // The key depends on the side, UI_EQ_PEQ_IN for inputs and UI_EQ_PEQ_AUX for outputs,
        // while the command depends on the box.
        QTest::newRow("input high-pass") << 2 << in(1) << true << 8 << "UI_EQ_PEQ_IN";
        QTest::newRow("output low-pass") << 3 << out(2) << false << 22 << "UI_EQ_PEQ_AUX";
        QTest::newRow("back to bypass") << 3 << out(0) << true << 0 << "UI_EQ_PEQ_AUX";
    }
    void crossoverTypeChosen()
    {
        QFETCH(int, mode);
        QFETCH(TypeNumCH, channel);
        QFETCH(bool, highPass);
        QFETCH(int, index);
        QFETCH(QString, key);
        {
            AllData::Guard guard;
            // The high-pass starts at type 2 so that the row choosing 0 is a real change. A combo
            // box emits no index change when it is set to the index it already has.
            AllData::channels[typeNumToChannel(channel)].peq.hpType = 2;
        }
        EqualizerView &v = showPage(mode, channel);
        Recorder spy(&v);
        box(highPass ? "comboBox_HP" : "comboBox_LP")->setCurrentIndex(index);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, key);
        QCOMPARE(spy.last().command, highPass ? CMD_HP_TYPE : CMD_LP_TYPE);
        QCOMPARE(spy.last().channel, channel);
        // A crossover type belongs to no band, so the message carries -1 where a band edit carries
        // its band number.
        QCOMPARE(spy.last().value, -1);
        const EqBlock peq = record(typeNumToChannel(channel)).peq;
        QCOMPARE(int(highPass ? peq.hpType : peq.lpType), index);
        const PeqCurveSet *set = v.parametricCurve()->curveSet(0);
        const PeqCut &cut = highPass ? set->lowCut : set->highCut;
        // The curve must take its shape from the same table as the boxes, so it is compared with
        // the shared shape function and not with numbers repeated here.
        QCOMPARE(cut.family, CrossoverTypes::shape(index).family);
        // Only index 0 means bypass; any other index puts the filter on the curve.
        QCOMPARE(cut.bypass != 0, index == 0);
    }

    void frequencyTyped_data()
    {
        QTest::addColumn<bool>("highPass");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("sent");
        // The fraction is cut off, not rounded up: 1000.5 is stored as 1000.
        QTest::newRow("decimal cut to whole hertz") << true << "1000.5" << 1000 << true;
        // Out-of-range input is limited to 20 to 20000 and still counts as an edit if the result
        // differs from the held value: 25000 becomes 20000 against a held 20.
        QTest::newRow("above the range") << true << "25000" << 20000 << true;
        QTest::newRow("negative") << false << "-5" << 20 << true;
        // The comparison with the held value comes after limiting: the number is cut to 20000, the
        // low-pass already holds 20000, so nothing is sent.
        QTest::newRow("huge number stops at the 20000 held already") << false << "99999999999" << 20000 << false;
        QTest::newRow("unit typed along") << false << "5000Hz" << 5000 << true;
        // Text that cannot be read as a number leaves the record alone, and the field goes back to
        // the stored frequency.
        QTest::newRow("not a number changes nothing") << true << "abc" << 20 << false;
        QTest::newRow("exponent") << true << "1e3" << 1000 << true;
        QTest::newRow("exponent and unit") << false << "2.5E3 hz" << 2500 << true;
        // Just the Hz unit may follow the number. Reading the leading digit alone would have
        // stored 2, limited to 20, and sent it.
        QTest::newRow("a letter is no number") << false << "2k" << 20000 << false;
        // The frequency held already, typed again, is no edit: sent, the
        // controller would copy it onto a linked channel's group.
        QTest::newRow("the stored 20 Hz") << true << "20Hz" << 20 << false;
        QTest::newRow("the stored 20000 Hz") << false << "20000" << 20000 << false;
    }
    void frequencyTyped()
    {
        QFETCH(bool, highPass);
        QFETCH(QString, text);
        QFETCH(int, stored);
        QFETCH(bool, sent);
        EqualizerView &v = showPage(2, in(2));
        {
            AllData::Guard guard;
            // The expected results depend on the held values being 20 and 20000, so this is
            // checked before typing and a changed default fails here with a clear cause.
            QCOMPARE(AllData::channels[2].peq.hpFreq, 20);  // factory values
            QCOMPARE(AllData::channels[2].peq.lpFreq, 20000);
        }
        const int before = highPass ? 20 : 20000;
        Recorder spy(&v);
        QLineEdit *e = edit(highPass ? "lineEdit_HF" : "lineEdit_LF");
        typeInto(e, text);
        emit e->editingFinished();  // leaving the field after Return commits nothing more
        const EqBlock peq = record(2).peq;
        const int now = highPass ? peq.hpFreq : peq.lpFreq;
        // In the rows that send nothing, the record must still hold the value from before the
        // typing.
        QCOMPARE(now, sent ? stored : before);
        // The field is rewritten from the record after accepted and rejected input alike, so 2.5E3
        // hz ends up as 2500Hz and abc as 20Hz.
        QCOMPARE(e->text(), QStringLiteral("%1Hz").arg(now));
        if (!sent) {
            QVERIFY(spy.isEmpty());
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().command, highPass ? CMD_HP_FREQ : CMD_LP_FREQ);
        // Both frequency commands put a fixed marker in the value, 100 for high-pass and 200 for
        // low-pass, where band commands put the band number.
        QCOMPARE(spy.last().value, highPass ? 100 : 200);
        const PeqCurveSet *set = v.parametricCurve()->curveSet(0);
        QCOMPARE(int((highPass ? set->lowCut : set->highCut).freq), stored);
    }

    void frequencyLeftUntouchedSendsNothing()
    {
        EqualizerView &v = showPage(3, out(3));
        Recorder spy(&v);
        // The fields already show text with a unit, such as 20Hz. Committing that text unchanged
        // must not turn into an edit.
        leaveUntouched(edit("lineEdit_HF"));
        leaveUntouched(edit("lineEdit_LF"));
        QVERIFY(spy.isEmpty());
    }

    // The high-pass handle dragged with the mouse: 41 first, then 39.
    void handleDragSendsTypeThenFrequency()
    {
        EqualizerView &v = showPage(3, out(0));
        {
            AllData::Guard guard;
            // The type must not be 0, which is bypass, and at 100 Hz the handle has room to move
            // to the right.
            AllData::channels[4].peq.hpType = 2;
            AllData::channels[4].peq.hpFreq = 100;
        }
        // The record was changed behind the page's back, so the channel is set again. Setting the
        // channel already shown must still reload it, or the handle would sit at the old
        // frequency.
        v.setChannel(out(0));
        DPeqDrawView *curve = v.parametricCurve();
        Recorder spy(&v);
        // The handle's position is asked from the curve after the reload, since it depends on the
        // frequency and on the size of the plot.
        const QPoint at = curve->lowCutHitRect().center().toPoint();
        CurveTest::press(curve, at);
        QVERIFY(spy.isEmpty());  // a press only selects
        dragStep(curve, at + QPoint(120, 0));
        CurveTest::release(curve, at + QPoint(120, 0));
        // The type command is sent along with the frequency although the drag leaves the type at
        // 2.
        QCOMPARE(spy.commands(), (QList<int>{CMD_HP_TYPE, CMD_HP_FREQ}));
        QCOMPARE(spy.sent().at(0).value, -1);
        QCOMPARE(spy.sent().at(1).value, 100);
        QCOMPARE(spy.last().key, QStringLiteral("UI_EQ_PEQ_AUX"));
        const int stored = record(4).peq.hpFreq;
        // The limits are wide on purpose: how many hertz 120 pixels amount to depends on the width
        // of the plot.
        QVERIFY2(stored > 150 && stored < 20000, qPrintable(QString::number(stored)));
        QCOMPARE(record(4).peq.hpType, quint8(2));
        // The field must follow the drag and show the stored whole hertz, not the curve's
        // unrounded position.
        QCOMPARE(edit("lineEdit_HF")->text(), QStringLiteral("%1Hz").arg(stored));
    }

    // A press on a band whose codes lie beyond the curve's reach reports
    // the band as the curve shows it: no edit, nothing sent, and the record
    // keeps the device's codes.
    void pressOnABandBeyondTheCurveSendsNothing_data()
    {
        QTest::addColumn<bool>("dynamic");
        QTest::newRow("parametric") << false;
        QTest::newRow("dynamic, mode 0") << true;
    }
    void pressOnABandBeyondTheCurveSendsNothing()
    {
        QFETCH(bool, dynamic);
        {
            AllData::Guard guard;
            ChannelRecord &r = AllData::channels[1];
            // The reference points into the shared records and must not be used after the guard's
            // block ends.
            EqBlock &block = dynamic ? r.deq : r.peq;
            // A dynamic code is the amount of cut or boost, so 650 is (650 - 400) / 10 = 25 dB of
            // cut, shown as -20. The parametric code is signed, so 700 is +30 dB, shown as +20.
            // Writing the shown value back would turn them into 600.
            block.gain[2] = dynamic ? qint16(650) : qint16(700);  // shown at -20 dB (a cut) and +20 dB
            block.q[2] = 200;
            block.freq[2] = 65535;
            // Mode 0 is treated as a cut, which gives the code 650 its negative sign.
            r.deqDynamics[2][DeqParam::mode] = 0;
        }
        // The dump is taken before the page is built, so a write during loading would be caught as
        // well as one from the press.
        const QByteArray before = AllData::fullStateDump();
        EqualizerView &v = showPage(dynamic ? 1 : 2, in(1));
        DPeqDrawView *curve = dynamic ? v.dynamicCurve() : v.parametricCurve();
        Recorder spy(&v);
        // The rectangle comes from the band as drawn, already limited, and therefore lies inside
        // the plot despite the stored codes.
        const QPoint at = curve->bandHitRect(2).center().toPoint();
        CurveTest::press(curve, at);
        CurveTest::release(curve, at);
        QVERIFY(spy.isEmpty());
        // Compared as hex text, so a failure prints readable bytes.
        QCOMPARE(AllData::fullStateDump().toHex(), before.toHex());
    }

    void parametricBandDrag_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("peaking band") << 0;
        // An all-pass band has no gain to set, so a vertical drag on it must leave the code at
        // 400, which is 0 dB.
        QTest::newRow("all-pass band keeps 0 dB") << 3;
    }
    void parametricBandDrag()
    {
        QFETCH(int, type);
        {
            AllData::Guard guard;
            AllData::channels[1].peq.type[6] = quint8(type);
        }
        EqualizerView &v = showPage(2, in(1));
        DPeqDrawView *curve = v.parametricCurve();
        Recorder spy(&v);
        const QPoint at = curve->bandHitRect(6).center().toPoint();
        CurveTest::press(curve, at);
        QVERIFY(spy.isEmpty());
        // Forty pixels right and sixty up, since y grows downwards: the move asks for a higher
        // frequency and a higher gain at once.
        dragStep(curve, at + QPoint(40, -60));
        CurveTest::release(curve, at + QPoint(40, -60));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_EQ_PEQ_IN"));
        QCOMPARE(spy.last().command, int(CMD_PEQ));
        // Band numbers in messages and records count from 0, while the label below counts from 1,
        // so band 6 reads as 7.
        QCOMPARE(spy.last().value, 6);
        const EqBlock peq = record(1).peq;
        QVERIFY(peq.freq[6] > 620);
        // The Q code counts tenths, so 10 is 1.0. A drag with the left button must not change it.
        QCOMPARE(peq.q[6], quint8(10));
        // The curve holds what the record holds, and its label says so.
        const PeqBand &band = curve->curveSet(0)->bands[6];
        // The curve's frequency is compared as stored in whole hertz. If the page did not write
        // the rounded values back, the curve would drift away from the record.
        QCOMPARE(int(peq.freq[6]), int(band.freq));
        QCOMPARE(band.gain, EqValueCodes::gainDb(EqValueCodes::Block::Parametric, peq.gain[6]));
        QCOMPARE(band.q, EqValueCodes::qValue(peq.q[6]));
        if (type == 3)
            QCOMPARE(peq.gain[6], qint16(400));
        QVERIFY(type == 3 || peq.gain[6] > 400);
        // The gain is printed without trailing zeros, so code 430 would read 3dB, whereas Q keeps
        // its decimal place.
        QCOMPARE(curve->selectionText(), QStringLiteral("7(Gain:%1dB Q:1.0 Freq:%2Hz)")
                                             .arg(QString::number((peq.gain[6] - 400) / 10.0, 'g', 6))
                                             .arg(peq.freq[6]));
    }

    // A drag to a gain between two tenths of a dB: the band stores the
    // tenth below (the device's -17.3 dB for -17.21 dB), and the curve's
    // label shows -17.3 dB too; a Q a hair below 2.2 is stored, and shown,
    // as 2.1.
    void draggedLabelShowsTheStoredValues_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("q");
        QTest::addColumn<QString>("label");
        // The code is cut to a whole number: 400 - 172.112 = 227.888 becomes 227, which reads back
        // as -17.3 dB. For Q, the float sum just under 2.2 becomes code 21, that is 2.1.
        QTest::newRow("parametric") << 2 << -17.2112f << 2.1f + 0.1f << "3(Gain:-17.3dB Q:2.1 Freq:1234Hz)";
        // A dynamic cut stores its amount, so cutting off goes towards 0 dB: 400 + 72.5 = 472.5
        // becomes 472, which reads back as -7.2 and not -7.3.
        QTest::newRow("dynamic, cut above") << 1 << -7.25f << 2.1f + 0.1f << "3(Gain:-7.2dB Q:2.1 Freq:1234Hz)";
        // A whole Q reads as its field does, with its tenths.
        QTest::newRow("parametric, whole Q") << 2 << 3.0f << 2.0f << "3(Gain:3dB Q:2.0 Freq:1234Hz)";
        // -6 dB is code 460 and Q 12 is code 120. Both convert without a remainder, so this row
        // tests the formatting alone.
        QTest::newRow("dynamic, whole Q") << 1 << -6.0f << 12.0f << "3(Gain:-6dB Q:12.0 Freq:1234Hz)";
    }
    void draggedLabelShowsTheStoredValues()
    {
        QFETCH(int, mode);
        QFETCH(float, gain);
        QFETCH(float, q);
        QFETCH(QString, label);
        {
            AllData::Guard guard;
            // Mode 1 is a cut, so the negative gains of the dynamic rows fall within the band's
            // range. The parametric rows do not depend on it.
            AllData::channels[1].deqDynamics[2][DeqParam::mode] = 1;
        }
        EqualizerView &v = showPage(mode, in(1));
        DPeqDrawView *curve = mode == 2 ? v.parametricCurve() : v.dynamicCurve();
        // The label describes the selected band, so band 2 must be current before the signal
        // arrives.
        curve->setCurrentBand(2);
        // What a drag step reports, as the view emits it.
        emit curve->sigGQF(2, gain, q, 1234.0);
        // The label matches only if the page stored the codes and handed the decoded values back
        // to the curve, since the signal carried the unrounded ones.
        QCOMPARE(curve->selectionText(), label);
    }

    void dynamicBandDrag_data()
    {
        QTest::addColumn<int>("modeByte");
        QTest::addColumn<float>("gain");
        QTest::addColumn<int>("code");
        // The code is 400 plus ten times the size of the gain, whatever its sign: -6 gives 460 and
        // so does +6 further down. The sign comes from the mode, not from the code.
        QTest::newRow("cut above at -6 dB") << 1 << -6.0f << 460;
        QTest::newRow("cut below at -12.5 dB") << 2 << -12.5f << 525;
        QTest::newRow("boost above at +3 dB") << 3 << 3.0f << 430;
        QTest::newRow("boost below at +6 dB") << 4 << 6.0f << 460;
        // The mode bytes in use run from 1 to 4. A byte below counts as 1 and one above as 4, and
        // the gain is encoded to match.
        QTest::newRow("mode byte 0 drags as Cut Above") << 0 << -6.0f << 460;
        QTest::newRow("mode byte 9 drags as Boost Below") << 9 << 6.0f << 460;
    }
    void dynamicBandDrag()
    {
        QFETCH(int, modeByte);
        QFETCH(float, gain);
        QFETCH(int, code);
        {
            AllData::Guard guard;
            AllData::channels[3].deqDynamics[2][DeqParam::mode] = quint8(modeByte);
            // The starting code 444 differs from the codes expected in the rows, so each row has
            // to make a real change.
            AllData::channels[3].deq.gain[2] = 444;
        }
        EqualizerView &v = showPage(1, in(3));
        Recorder spy(&v);
        QSignalSpy selected(&v, &EqualizerView::selectDEQ);
        // The slot is called directly to give exact values, which a mouse drag could not do. The
        // arguments are band, gain, Q and frequency.
        v.onGQF(2, gain, 2.5f, 1234);
        // The page also announces the touched band through selectDEQ, apart from the edit message.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().first().toInt(), 2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_EQ_DEQ"));
        QCOMPARE(spy.last().command, 19);
        QCOMPARE(spy.last().value, 2);
        const ChannelRecord r = record(3);
        QCOMPARE(int(r.deq.gain[2]), code);
        QCOMPARE(r.deq.freq[2], 1234);
        QCOMPARE(r.deq.q[2], quint8(25));
    }

    void curveSignalsOutsideTheBlock()
    {
        EqualizerView &v = showPage(1, in(0));
        Recorder spy(&v);
        QSignalSpy selected(&v, &EqualizerView::selectDEQ);
        // The dynamic block has bands 0 to 4, so 5 is the first index past it, and -1 stands for
        // no band.
        v.onGQF(5, -3.0f, 1.0f, 100);
        v.onGQF(-1, -3.0f, 1.0f, 100);
        v.setEqMode(2);
        v.setChannel(in(0));
        // Fifteen is already outside the input's parametric bands. An unchecked index would write
        // past the values meant for the band.
        v.onGQF(15, 3.0f, 1.0f, 100);
        v.onGQF(30, 3.0f, 1.0f, 100);
        v.setEqMode(0);
        v.setChannel(in(0));
        v.onGQF(3, 3.0f, 1.0f, 100);  // the graphic chart takes no drags
        QVERIFY(spy.isEmpty());
        // An index that is refused must not select anything either, or listeners would be given a
        // band that does not exist.
        QVERIFY(selected.isEmpty());
    }

    // A dynamic band point dragged with the mouse selects it on the page and
    // reports the band.
    void dynamicDragWithTheMouse()
    {
        EqualizerView &v = showPage(1, in(0));
        DPeqDrawView *curve = v.dynamicCurve();
        Recorder spy(&v);
        QSignalSpy selected(&v, &EqualizerView::selectDEQ);
        const QPoint at = curve->bandHitRect(1).center().toPoint();
        CurveTest::press(curve, at);
        QCOMPARE(selected.count(), 1);  // the press selects
        QVERIFY(spy.isEmpty());         // and changes nothing
        // Thirty pixels left and fifty down: a lower frequency and, for a cut band, a larger cut.
        dragStep(curve, at + QPoint(-30, 50));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().command, 19);
        QCOMPARE(spy.last().value, 1);
        const ChannelRecord r = record(0);
        QVERIFY(r.deq.gain[1] > 400);  // a cut band pulled down stores a deeper cut
        QVERIFY(r.deq.freq[1] < 155);
    }

    void bypass_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TypeNumCH>("channel");
        QTest::addColumn<int>("command");
        // The graphic equalizer has its own bypass command. The parametric modes share one, for
        // inputs and outputs alike. A command of 0 in this table means that no message is
        // expected.
        QTest::newRow("graphic") << 0 << in(1) << int(CMD_GEQ_BYPASS);
        QTest::newRow("input parametric") << 2 << in(1) << int(CMD_EQ_BYPASS);
        QTest::newRow("output parametric") << 3 << out(5) << int(CMD_EQ_BYPASS);
        QTest::newRow("dynamic: nothing") << 1 << in(1) << 0;
    }
    void bypass()
    {
        QFETCH(int, mode);
        QFETCH(TypeNumCH, channel);
        QFETCH(int, command);
        EqualizerView &v = showPage(mode, channel);
        const int i = typeNumToChannel(channel);
        QToolButton *b = button("ToolBtn_Bypass");
        // The stored byte runs opposite to the button: 1 means in circuit with the button up, and
        // 0 means bypassed with the button checked.
        QVERIFY(command == 0 || !b->isChecked());  // in circuit
        Recorder spy(&v);
        // The spy sits on the graphic chart in each row, because the page passes the bypass state
        // through that chart's signal in the parametric modes too.
        QSignalSpy pass(v.graphicChart(), &Chartview::passChange);
        b->click();
        // Reads the record afresh on each call, as it has to be looked at once after each click.
        auto stored = [&] { return mode == 0 ? record(i).geq.bypass : record(i).peq.bypass; };
        if (command == 0) {
            // click() acts on an enabled button even while it is hidden, so the handler itself has
            // to ignore the dynamic mode.
            QVERIFY(spy.isEmpty());
            QCOMPARE(record(i).peq.bypass, quint8(1));
            QCOMPARE(record(i).geq.bypass, quint8(1));
            return;
        }
        QCOMPARE(stored(), quint8(0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().command, command);
        QCOMPARE(spy.last().value, -1);
        QCOMPARE(spy.last().channel, channel);
        QCOMPARE(pass.count(), 1);
        // The signal carries whether the equalizer is in circuit, so it is false after the first
        // click.
        QCOMPARE(pass.first().first().toBool(), false);
        b->click();
        QCOMPARE(stored(), quint8(1));
        QCOMPARE(spy.count(), 2);
    }

    void resetGraphic()
    {
        {
            AllData::Guard guard;
            // The bands get differing gains and Q values, so a band skipped by the reset, or a Q
            // copied from another band, shows up in the comparison.
            for (int j = 0; j < 31; ++j) {
                AllData::channels[2].geq.gain[j] = qint16(250 + j);
                AllData::channels[2].geq.freq[j] = 999;
                AllData::channels[2].geq.q[j] = quint8(20 + j);
            }
        }
        EqualizerView &v = showPage(0, in(2));
        Recorder spy(&v);
        button("ToolBtn_Reset")->click();
        // Resetting 31 bands sends one message for the whole block, with -1 as the value, and not
        // one per band.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_EQ_GEQ"));
        QCOMPARE(spy.last().command, int(CMD_WRITE_GEQ));
        QCOMPARE(spy.last().value, -1);
        const EqBlock geq = record(2).geq;
        QCOMPARE(geq.freq[0], 20);
        QCOMPARE(geq.freq[30], 20000);
        // The reset restores gain and frequency but leaves each band's Q as it was.
        for (int j = 0; j < 31; ++j) {
            QCOMPARE(geq.gain[j], qint16(400));
            QCOMPARE(geq.q[j], quint8(20 + j));
        }
        QCOMPARE(v.graphicChart()->params().gain[5], 0.0f);  // the curve was reloaded
    }

    void resetOutputParametric()
    {
        {
            AllData::Guard guard;
            AllData::channels[7].peq.gain[3] = 550;
            AllData::channels[7].peq.freq[3] = 77;
            // Type 2 is set so that the test can show the reset keeps a band's type.
            AllData::channels[7].peq.type[3] = 2;
            // Index 4 is out(0), while the page shows out(3), index 7. The same gain in both makes
            // a reset of the wrong channel visible.
            AllData::channels[4].peq.gain[3] = 550;
        }
        EqualizerView &v = showPage(3, out(3));
        Recorder spy(&v);
        button("ToolBtn_Reset")->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().key, QStringLiteral("UI_EQ_PEQ_AUX"));
        QCOMPARE(spy.last().command, int(CMD_WRITE_PEQ));
        QCOMPARE(record(7).peq.gain[3], qint16(400));
        // 160 is the default frequency of band 3, put back in place of the 77 written above.
        QCOMPARE(record(7).peq.freq[3], 160);
        QCOMPARE(record(7).peq.type[3], quint8(2));
        QCOMPARE(record(4).peq.gain[3], qint16(550));  // another output is untouched
        QCOMPARE(v.parametricCurve()->curveSet(0)->bands[3].gain, 0.0f);
    }

    // Showing, switching and following send nothing, in every mode.
    void loadingSendsNothing()
    {
        {
            AllData::Guard guard;
            // The channels visited hold different types, so the boxes really change their index
            // while loading. With equal types a forgotten signal block would go unnoticed.
            AllData::channels[0].peq.hpType = 5;
            AllData::channels[1].peq.hpType = 9;
            AllData::channels[1].peq.lpType = 20;
        }
        // Built by hand and not through showPage, so the recorder is attached before the first
        // mode and channel are set.
        view.reset(new EqualizerView);
        Recorder spy(view.get());
        // Going up through the modes and back down covers the changes in both directions.
        for (int mode : {0, 1, 2, 3, 2, 1, 0}) {
            view->setEqMode(mode);
            // The round ends on in(0), the channel the messages below are addressed to, so they
            // are not discarded as belonging to another channel.
            for (TypeNumCH ch : {in(0), in(1), out(0), in(0)})
                view->setChannel(ch);
            for (int command : {13, 17, 19, 20, 21, 22, 23, 24, 25, 29, 30, 31, 32, 33, 34, 36, 38, 39, 41, 79}) {
                MessageCtl msg;
                msg.command = quint16(command);
                msg.channel = in(0);
                // Command 79 is given no band, hence -1. The others name band 2, which exists in
                // each mode.
                msg.value = command == 79 ? -1 : 2;
                view->onMessageHandle(QStringLiteral("UI_PEQ"), msg);
            }
            view->onSetDEQ_Gain();
            view->onDot_ButtonObj(3);
            sendLanguageChange(view.get());
        }
        // Shown last, so that the first layout and paint also happen under the recorder.
        CurveTest::showOffscreen(*view, QSize(700, 430));
        QVERIFY(spy.isEmpty());
        QVERIFY(view->isReady());
    }

    // Outputs 1 and 2 linked with different high-pass types: showing 2, then
    // 1, sends nothing and both keep their types.
    void showingLinkedChannelsKeepsTheirTypes()
    {
        // Linked channels take over each other's edits, so a type sent by mistake while loading
        // would overwrite the partner's. That is why the two outputs are given different types.
        linkChannels({4, 5});
        {
            AllData::Guard guard;
            AllData::channels[4].peq.hpType = 3;
            AllData::channels[5].peq.hpType = 8;
            AllData::channels[5].peq.lpType = 21;
        }
        EqualizerView &v = showPage(3, out(0));
        // Attached after the first channel is shown, so it covers just the two switches.
        Recorder spy(&v);
        v.setChannel(out(1));
        QCOMPARE(box("comboBox_HP")->currentIndex(), 8);
        QCOMPARE(box("comboBox_LP")->currentIndex(), 21);
        v.setChannel(out(0));
        QCOMPARE(box("comboBox_HP")->currentIndex(), 3);
        QVERIFY(spy.isEmpty());
        // The records are checked as well as the messages, since a direct write would send
        // nothing.
        QCOMPARE(record(4).peq.hpType, quint8(3));
        QCOMPARE(record(5).peq.hpType, quint8(8));
        QCOMPARE(record(5).peq.lpType, quint8(21));
        // The boxes still answer the user afterwards.
        box("comboBox_HP")->setCurrentIndex(4);
        // Loading must give the boxes their signals back, otherwise the user's next choice would
        // be lost without a trace.
        QCOMPARE(spy.commands(), (QList<int>{CMD_HP_TYPE}));
    }

    void graphicChartFromTheRecord()
    {
        {
            AllData::Guard guard;
            EqBlock &geq = AllData::channels[1].geq;
            // 150 and 700 stand for -25 and +30 dB, both past the 20 dB end. 525 lies within range
            // and gives (525 - 400) / 10 = 12.5.
            geq.gain[0] = 150;
            geq.gain[1] = 700;
            geq.gain[2] = 525;
            geq.type[2] = 1;
            // 0 is the bypassed state, so the button has to come up checked at the end of this
            // test.
            geq.bypass = 0;
        }
        EqualizerView &v = showPage(0, in(1));
        Chartview *chart = v.graphicChart();
        auto *stack = child<QStackedWidget>(&v, "stackedWidget");
        QCOMPARE(stack->currentIndex(), 0);
        const ChartParams &p = chart->params();
        QCOMPARE(p.count, 31);
        QCOMPARE(p.gain[0], -20.0f);  // the fader's end, as the fader and its field show it
        QCOMPARE(p.gain[1], 20.0f);
        QCOMPARE(p.gain[2], 12.5f);
        QCOMPARE(p.type[2], 1);
        QCOMPARE(p.q[2], 4.3f);
        QCOMPARE(p.freq[30], 20000.0f);
        // The graphic equalizer has no crossover, so its cuts rest at the ends of the frequency
        // range and their handles stay hidden.
        QCOMPARE(p.cutL, 20.0);
        QCOMPARE(p.cutH, 20000.0);
        QVERIFY(!chart->hpHandleShown && !chart->lpHandleShown);
        QVERIFY(button("ToolBtn_Bypass")->isChecked());
    }

    void dynamicCurveFromTheRecord()
    {
        {
            AllData::Guard guard;
            ChannelRecord &r = AllData::channels[0];
            // 650 is 25 dB of cut, limited to -20 on the curve.
            r.deq.gain[0] = 650;  // cut band beyond 20 dB
            r.deqDynamics[0][DeqParam::mode] = 1;
            r.deq.gain[1] = 460;
            r.deqDynamics[1][DeqParam::mode] = 0;  // shown as the box's first, "Cut Above"
            r.deq.gain[4] = 430;
            // The last band is the odd one out on purpose: if the curve kept one range for all
            // bands, loading this boost would change the limits of the cut bands before it.
            r.deqDynamics[4][DeqParam::mode] = 3;  // boost, loaded last
            r.deq.bandBypass[2] = 1;
        }
        EqualizerView &v = showPage(1, in(0));
        const PeqCurveSet *set = v.dynamicCurve()->curveSet(0);
        QCOMPARE(int(set->count), 5);
        QCOMPARE(set->bands[0].gain, -20.0f);
        QCOMPARE(set->bands[1].gain, -6.0f);
        // Mode 0 gets the range of a cut, which ends at 0 dB, and its code 460 is therefore read
        // as -6 and not +6.
        QCOMPARE(v.dynamicCurve()->bandGainMax(1), 0.0f);
        QCOMPARE(set->bands[4].gain, 3.0f);
        QCOMPARE(int(set->bands[2].bypass), 1);
        QCOMPARE(set->bands[3].q, 0.6f);
        QCOMPARE(int(set->lowCut.bypass), 127);
        // Each band loaded holds the range of its own mode.
        QCOMPARE(v.dynamicCurve()->bandGainMax(0), 0.0f);
        QCOMPARE(v.dynamicCurve()->bandGainMin(0), -20.0f);
        QCOMPARE(v.dynamicCurve()->bandGainMax(4), 20.0f);
        QCOMPARE(v.dynamicCurve()->bandGainMin(4), 0.0f);
    }

    // Bands 0 to 3 cut, band 4 boosts: a cut band dragged up stops at 0 dB and
    // stores no code below 400; a band whose mode changes takes its new
    // range, the others keep theirs.
    void mixedDynamicModesKeepTheirRanges()
    {
        {
            AllData::Guard guard;
            ChannelRecord &r = AllData::channels[0];
            for (int b = 0; b < 4; ++b) {
                // Alternates modes 1 and 2, both of them cuts, so the test does not rest on a
                // single cut mode.
                r.deqDynamics[b][DeqParam::mode] = quint8(b % 2 ? 2 : 1);
                r.deq.gain[b] = 440;
            }
            r.deqDynamics[4][DeqParam::mode] = 3;
            r.deq.gain[4] = 460;
        }
        EqualizerView &v = showPage(1, in(0));
        DPeqDrawView *curve = v.dynamicCurve();
        for (int b = 0; b < 5; ++b) {
            QCOMPARE(curve->bandGainMax(b), b < 4 ? 0.0f : 20.0f);
            QCOMPARE(curve->bandGainMin(b), b < 4 ? -20.0f : 0.0f);
        }

        Recorder spy(&v);
        const QPoint at = curve->bandHitRect(1).center().toPoint();
        CurveTest::press(curve, at);
        // The move goes up by the full height of the curve and so past the top of the plot, which
        // leaves the band's own limit to stop it.
        dragStep(curve, at + QPoint(0, -curve->height()));
        CurveTest::release(curve, at + QPoint(0, -curve->height()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(record(0).deq.gain[1]), 400);  // 0 dB: no cut

        {
            // The mode is written to the record first and announced afterwards, because the
            // message carries just the band number and the page reads the new mode from the
            // record.
            AllData::Guard guard;
            AllData::channels[0].deqDynamics[1][DeqParam::mode] = 4;  // now "Boost Below"
        }
        MessageCtl msg;
        msg.command = CMD_DEQ_MODE;
        msg.channel = in(0);
        msg.value = 1;
        v.onMessageHandle(QStringLiteral("UI_DEQ"), msg);
        QCOMPARE(curve->bandGainMax(1), 20.0f);
        QCOMPARE(curve->bandGainMin(1), 0.0f);
        // Band 4 is left out because it was a boost from the start; these three must still be
        // limited to cuts.
        for (int b : {0, 2, 3}) {
            QCOMPARE(curve->bandGainMax(b), 0.0f);
            QCOMPARE(curve->bandGainMin(b), -20.0f);
        }
    }

    // A band whose mode byte names no mode shows the mode box's nearer end
    // (0 as "Cut Above", 5 and above as "Boost Below"), on the curve as in
    // the box: it takes that mode's range, not the one of the band shown
    // before (a band of the other kind on another channel, or on the same
    // channel before the device changed its mode).
    void unknownDynamicModeShowsTheNearerMode_data()
    {
        QTest::addColumn<int>("modeByte");
        QTest::addColumn<int>("otherMode");  // of the bands around it
        QTest::addColumn<float>("shownMax");
        QTest::addColumn<float>("shownMin");
        // The surrounding bands are always of the opposite kind, so a range left over from the
        // band shown before would give the wrong limits and fail.
        QTest::newRow("0") << 0 << 3 << 0.0f << -20.0f;
        QTest::newRow("5") << 5 << 1 << 20.0f << 0.0f;
        QTest::newRow("255") << 255 << 1 << 20.0f << 0.0f;
    }
    void unknownDynamicModeShowsTheNearerMode()
    {
        QFETCH(int, modeByte);
        QFETCH(int, otherMode);
        QFETCH(float, shownMax);
        QFETCH(float, shownMin);
        const float otherMax = otherMode == 3 ? 20.0f : 0.0f;
        const float otherMin = otherMode == 3 ? 0.0f : -20.0f;
        {
            AllData::Guard guard;
            for (int channel : {0, 1}) {
                for (int b = 0; b < 5; ++b)
                    AllData::channels[channel].deqDynamics[b][DeqParam::mode] = quint8(otherMode);
            }
            AllData::channels[1].deqDynamics[2][DeqParam::mode] = quint8(modeByte);
        }
        // First case: a new page that goes straight to the channel and has no earlier range of
        // another channel to fall back on.
        EqualizerView &fresh = showPage(1, in(1));
        QCOMPARE(fresh.dynamicCurve()->bandGainMax(2), shownMax);
        QCOMPARE(fresh.dynamicCurve()->bandGainMin(2), shownMin);

        // Second case: this call destroys the page above, so fresh must not be used from here on.
        // The new page starts on the channel whose bands all have a known mode.
        EqualizerView &v = showPage(1, in(0));
        DPeqDrawView *curve = v.dynamicCurve();
        QCOMPARE(curve->bandGainMax(2), otherMax);
        v.setChannel(in(1));
        QCOMPARE(curve->bandGainMax(2), shownMax);
        QCOMPARE(curve->bandGainMin(2), shownMin);
        // The other bands keep the range of their own mode.
        for (int b : {0, 1, 3, 4}) {
            QCOMPARE(curve->bandGainMax(b), otherMax);
            QCOMPARE(curve->bandGainMin(b), otherMin);
        }

        // The same channel, its band's mode changed by the device to one the page does not know.
        v.setChannel(in(0));
        {
            AllData::Guard guard;
            AllData::channels[0].deqDynamics[2][DeqParam::mode] = quint8(modeByte);
        }
        MessageCtl msg;
        msg.command = CMD_DEQ_MODE;
        msg.channel = in(0);
        msg.value = 2;
        v.onMessageHandle(QStringLiteral("UI_DEQ"), msg);
        QCOMPARE(curve->bandGainMax(2), shownMax);
        QCOMPARE(curve->bandGainMin(2), shownMin);
        // The nearer mode is a matter of display. The device's own byte stays in the record.
        QCOMPARE(int(record(0).deqDynamics[2][DeqParam::mode]), modeByte);
    }

    void messagesFromThePages()
    {
        // The page is shown before the records change, so the chart holds the old values until a
        // message makes it read them again.
        EqualizerView &v = showPage(0, in(0));
        {
            AllData::Guard guard;
            AllData::channels[0].geq.gain[7] = 480;
            AllData::channels[1].geq.gain[8] = 480;
        }
        MessageCtl msg;
        msg.command = CMD_GEQ_BAND;
        msg.channel = in(0);
        msg.value = 7;
        v.onMessageHandle(QStringLiteral("UI_GEQ"), msg);
        // 480 is +8 dB. The message also makes band 7 the current one on the chart, as the next
        // check shows.
        QCOMPARE(v.graphicChart()->params().gain[7], 8.0f);
        QCOMPARE(v.graphicChart()->pEQ_N_Value(), 7);
        msg.channel = in(1);  // another channel
        msg.value = 8;
        v.onMessageHandle(QStringLiteral("UI_GEQ"), msg);
        // Band 8 has a new gain on the other channel, so it must not appear on the chart of the
        // channel shown.
        QCOMPARE(v.graphicChart()->params().gain[8], 0.0f);
        msg.channel = in(0);
        // The chart has 31 bands, numbered 0 to 30. An index of 40 must be dropped before it is
        // used on the arrays.
        msg.value = 40;  // no such band
        v.onMessageHandle(QStringLiteral("UI_GEQ"), msg);

        // In the parametric modes a band edit reloads that band only.
        v.setEqMode(3);
        v.setChannel(out(2));
        {
            AllData::Guard guard;
            AllData::channels[6].peq.gain[4] = 350;
            // Band 5 changes in the record without a message, to prove that a message for band 4
            // does not reload its neighbour.
            AllData::channels[6].peq.gain[5] = 350;
            AllData::channels[6].peq.freq[4] = 777;
        }
        msg.command = CMD_PEQ_FREQ;
        msg.channel = out(2);
        msg.value = 4;
        v.onMessageHandle(QStringLiteral("UI_PEQ"), msg);
        const PeqCurveSet *set = v.parametricCurve()->curveSet(0);
        QCOMPARE(set->bands[4].freq, 777u);
        // The message was about frequency, yet the gain has followed too: a band is reloaded as a
        // whole, so 350 now shows as -5 dB.
        QCOMPARE(set->bands[4].gain, -5.0f);
        QCOMPARE(set->bands[5].gain, 0.0f);
        msg.command = CMD_GEQ_BAND;  // graphic edits do not concern this mode
        msg.value = 5;
        v.onMessageHandle(QStringLiteral("UI_GEQ"), msg);
        QCOMPARE(set->bands[5].gain, 0.0f);
        QVERIFY(v.isReady());
    }

    void dynamicMessages()
    {
        EqualizerView &v = showPage(1, in(2));
        {
            AllData::Guard guard;
            AllData::channels[2].deq.gain[3] = 500;
            AllData::channels[2].deqDynamics[3][DeqParam::mode] = 4;
            AllData::channels[2].deq.bandBypass[1] = 1;
        }
        MessageCtl msg;
        msg.command = CMD_DEQ_MODE;
        msg.channel = in(2);
        msg.value = 3;
        v.onMessageHandle(QStringLiteral("UI_DEQ"), msg);
        // The mode message brings the gain along, because the mode decides the sign: 500 under
        // boost mode 4 is +10 dB.
        QCOMPARE(v.dynamicCurve()->curveSet(0)->bands[3].gain, 10.0f);
        msg.command = CMD_DEQ_BYPASS;
        msg.value = 1;
        v.onMessageHandle(QStringLiteral("UI_DEQ"), msg);
        QCOMPARE(int(v.dynamicCurve()->curveSet(0)->bands[1].bypass), 1);
        // The band named in the message becomes the current one on the curve.
        QCOMPARE(v.dynamicCurve()->currentBand(), 1);
    }

    void liveDynamicGains()
    {
        {
            AllData::Guard guard;
            // Meter codes carry their own sign around 400, unlike the dynamic band codes: 350 is
            // -5 dB and 455 is +5.5 dB. 700 and 150 would be +30 and -25 dB and are held at 20 and
            // -20.
            const qint16 meter[5] = {400, 350, 700, 150, 455};
            std::copy(meter, meter + 5, AllData::channels[1].deqMeter);
        }
        EqualizerView &v = showPage(1, in(1));
        Recorder spy(&v);
        // The slot takes no values. It reads the meters from the record of the channel shown.
        v.onSetDEQ_Gain();
        DPeqDrawView *curve = v.dynamicCurve();
        QCOMPARE(curve->deqGain(0), 0.0f);
        QCOMPARE(curve->deqGain(1), -5.0f);
        QCOMPARE(curve->deqGain(2), 20.0f);
        QCOMPARE(curve->deqGain(3), -20.0f);
        QCOMPARE(curve->deqGain(4), 5.5f);
        // In another mode the hidden curve takes them (once it has been laid out).
        v.setEqMode(0);
        v.setChannel(in(1));
        v.onSetDEQ_Gain();
        QCOMPARE(curve->deqGain(1), -5.0f);
        QVERIFY(spy.isEmpty());
    }

    void frameColourFollowsTheChannel_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<TypeNumCH>("channel");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("input A") << 2 << in(0) << QColor(9, 132, 227);
        QTest::newRow("input D") << 1 << in(3) << QColor(171, 50, 189);
        QTest::newRow("output 1") << 3 << out(0) << QColor(229, 168, 75);
        QTest::newRow("output 8") << 3 << out(7) << QColor(192, 57, 43);
        // This channel is neither an input nor an output, so it has no colour of its own and takes
        // the first one.
        QTest::newRow("generator: first colour") << 3 << TypeNumCH{0xFD, 0} << QColor(9, 132, 227);
    }
    void frameColourFollowsTheChannel()
    {
        QFETCH(int, mode);
        QFETCH(TypeNumCH, channel);
        QFETCH(QColor, colour);
        EqualizerView &v = showPage(mode, channel, QSize(700, 430));
        QWidget *frame = child<QWidget>(&v, "Equalizer_widget");
        const QImage picture = frame->grab().toImage();
        // The leftmost pixel at half height lies on the frame's border, away from the corners and
        // the contents.
        QCOMPARE(QColor(picture.pixel(0, picture.height() / 2)), colour);
    }

    void toolRowByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("crossover");
        QTest::addColumn<bool>("curves");
        QTest::addColumn<bool>("bypassReset");
        QTest::addColumn<int>("page");
        QTest::newRow("graphic") << 0 << false << false << true << 0;
        QTest::newRow("dynamic") << 1 << false << false << false << 1;
        QTest::newRow("input parametric") << 2 << true << true << true << 2;
        // Both parametric modes use page 2 of the stack, so they share one curve widget and differ
        // in channels and captions.
        QTest::newRow("output parametric") << 3 << true << true << true << 2;
    }
    void toolRowByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, crossover);
        QFETCH(bool, curves);
        QFETCH(bool, bypassReset);
        QFETCH(int, page);
        EqualizerView &v = showPage(mode, mode == 3 ? out(0) : in(0), QSize(700, 430));
        // isVisible() is true only if the parents are shown too, which is why the page has to be
        // shown before these checks.
        for (const char *name : {"a1", "a2", "a3", "a4"})
            QCOMPARE(child<QWidget>(&v, name)->isVisible(), crossover);
        QCOMPARE(child<QWidget>(&v, "a8")->isVisible(), curves);
        QCOMPARE(child<QWidget>(&v, "a6")->isVisible(), bypassReset);
        QCOMPARE(child<QWidget>(&v, "a7")->isVisible(), bypassReset);
        QVERIFY(child<QWidget>(&v, "label_CH")->isVisible());
        if (!crossover)
            QVERIFY(child<QWidget>(&v, "a1")->sizePolicy().retainSizeWhenHidden());
        QCOMPARE(child<QStackedWidget>(&v, "stackedWidget")->currentIndex(), page);
        QCOMPARE(child<QLabel>(&v, "label_CH")->text(),
                 mode == 3 ? QStringLiteral("OUTPUT Garphics EQ") : QStringLiteral("INPUT Garphics EQ"));
        // Every caption of the row fits its button at the narrow width.
        for (QToolButton *b : v.findChildren<QToolButton *>()) {
            // Hidden buttons are skipped, as they need not have been given their full width.
            if (b->isVisible())
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        }
    }

    void magnitudeAndPhase()
    {
        EqualizerView &v = showPage(3, out(0));
        Recorder spy(&v);
        button("ToolBtn_PH")->click();
        // The two buttons act as a pair: the chosen one takes the highlight colour and the other
        // goes grey.
        QVERIFY(button("ToolBtn_PH")->styleSheet().contains(QStringLiteral("rgb(0, 134, 224)")));
        QVERIFY(button("ToolBtn_EQpass")->styleSheet().contains(QStringLiteral("rgb(67, 67, 67)")));
        // The phase curve must have points once it has been chosen; highlighting the button alone
        // is not enough.
        QVERIFY(!v.parametricCurve()->phaseCurve(0).isEmpty());
        button("ToolBtn_EQpass")->click();
        QVERIFY(button("ToolBtn_EQpass")->styleSheet().contains(QStringLiteral("rgb(0, 134, 224)")));
        QVERIFY(spy.isEmpty());
    }

    void captions()
    {
        EqualizerView &v = showPage(2, in(0));
        QCOMPARE(button("ToolBtn_Bypass")->text(), QStringLiteral("EQ BYPASS"));
        QCOMPARE(button("ToolBtn_Reset")->text(), QStringLiteral("EQ RESET"));
        QCOMPARE(button("ToolBtn_EQpass")->text(), QStringLiteral("EQ Curve"));
        QCOMPARE(button("ToolBtn_PH")->text(), QStringLiteral("Phase Curve"));
        // The caption is emptied first, so the text seen afterwards can only have been set by the
        // language change.
        button("ToolBtn_Reset")->setText(QString());
        sendLanguageChange(&v);
        QCOMPARE(button("ToolBtn_Reset")->text(), QStringLiteral("EQ RESET"));
    }

    void dotChangeIsPassedOn()
    {
        EqualizerView &v = showPage(1, in(0));
        QSignalSpy dot(&v, &EqualizerView::DotChange);
        v.onDot_ButtonObj(4);
        // The slot hands its number on once and unchanged.
        QCOMPARE(dot.count(), 1);
        QCOMPARE(dot.first().first().toInt(), 4);
    }
};

// Supplies main() with an application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEqualizerView)
#include "tst_equalizerview.moc"
