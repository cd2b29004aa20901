// The FIR page on its own: what it shows from a record, what each edit
// stores and announces, Write in both modes, and its captions.

#include "pages/firpagetestsupport.h"
#include "pages/fir/firview.h"

#include "core/commandids.h"
#include "core/firlimits.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <vector>

using namespace FirTest;

namespace {

// Prefixes every text of the "QLabel" context, so a test can see which
// captions a language change re-applied and from which context.
class MarkingTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no text, so other contexts keep their source
    // text. Only captions looked up under "QLabel" get the star.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QLabel") == 0)
            return QStringLiteral("*") + QString::fromUtf8(sourceText);
        return QString();
    }
    // Nothing is loaded into this translator, so the base class would call it empty, and
    // installTranslator would then return false and send no language change.
    bool isEmpty() const override { return false; }
};

} // namespace

// The tests work the page through its child widgets, found by object name, and check three
// results: the record behind fir(), the messages emitted through sigDataChange, and the message
// boxes. Loading an output can emit messages too, so most tests load first, clear the spy and only
// then act; what is left in the spy belongs to that one action.
class TestFirView : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirView> page;
    std::unique_ptr<QSignalSpy> spy;
    // Collects the boxes shown during a test. Tests that expect a box at one step clear or check
    // this list before the next step.
    std::unique_ptr<BoxRecorder> boxes;

    // Stops the whole run on a wrong name, because callers use the pointer at once. QVERIFY cannot
    // do this here: it leaves the function with a plain return, which a function with a result
    // does not allow.
    template <typename T>
    T *child(const char *name) const
    {
        T *w = page->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QLineEdit *edit(const char *name) const { return child<QLineEdit>(name); }
    QSlider *slider(const char *name) const { return child<QSlider>(name); }
    QComboBox *combo(const char *name) const { return child<QComboBox>(name); }
    QToolButton *button(const char *name) const { return child<QToolButton>(name); }
    int stackPage() const { return child<QStackedWidget>("stackedWidget")->currentIndex(); }

    // Types into an edit as a user does and presses Return.
    void type(const char *name, const QString &text)
    {
        QLineEdit *e = edit(name);
        // With everything selected, the first key replaces the old text. An empty text presses no
        // key and so leaves the old text in place, which is why clearing a field needs Delete
        // instead.
        e->selectAll();
        QTest::keyClicks(e, text);
        // Return makes the line edit emit editingFinished, the signal on which the page takes over
        // a typed value.
        QTest::keyClick(e, Qt::Key_Return);
    }

    QList<Message> sent() const { return messages(*spy); }

    // A coefficient file of these values, imported through the Import button.
    void importTable(const std::vector<float> &table)
    {
        // The folder is deleted when this function returns, so the page must have read the whole
        // file during the click.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray text = coefficientFileText(table);
        QFile file(dir.filePath(QStringLiteral("table.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        // Closing flushes the buffered text to disk before the page opens the file by its path.
        file.close();
        // Must stay alive across the click, which asks for a file name; the path set here is the
        // answer.
        ChooserAnswer chooser;
        chooser.path = file.fileName();
        button("toolButton_Import")->click();
        // A table that is accepted opens no box; a refused one does, and would upset later checks
        // of the box list.
        QVERIFY(boxes->shown.isEmpty());
    }

    // The link's report on a Write, as the hub passes it on: first one for
    // another asker, which changes nothing.
    void answerReport(quint32 ticket, bool answered)
    {
        page->onWriteReport(ticket + 1, true);
        QVERIFY(boxes->shown.isEmpty());
        page->onWriteReport(ticket, answered);
    }

    // Fills the design fields with values that differ from what the tests enter, so an unchanged
    // field can be told from a changed one: 1000 and 8000 for the frequencies, 384 taps, window 4,
    // attenuation 60. The floor is left as it is, and the page is not told.
    void setRecord(TypeNumCH ch, int mode, int low = 1000, int high = 8000)
    {
        AllData::Guard guard;
        FirBlock &f = fir(ch);
        f.mode = quint8(mode);
        f.lowFreq = low;
        f.highFreq = high;
        f.taps = 384;
        f.window = 4;
        f.attenuation = 60;
    }

private slots:
    void initTestCase() { registerMessageTypes(); }

    void init()
    {
        resetModel();
        page.reset(new FirView);
        // The spy is attached after construction, so messages sent while the page builds itself
        // are not counted.
        spy.reset(new QSignalSpy(page.get(), &FirView::sigDataChange));
        boxes.reset(new BoxRecorder);
    }

    void cleanup()
    {
        // Released in the reverse order of init(), so the spy is gone before the page it listens
        // to.
        boxes.reset();
        spy.reset();
        page.reset();
    }

    void newPage()
    {
        // The page starts on output1 before any setChannel.
        QCOMPARE(page->shownChannel(), output1);
        QCOMPARE(page->objectName(), QStringLiteral("FirView"));
        QCOMPARE(page->windowTitle(), QStringLiteral("Form"));
        QVERIFY(button("toolButton_bypass")->isChecked());
        QCOMPARE(stackPage(), 0);
        page->setChannel(output1);  // all zero before any device data: each control's nearer end
        // The record's 0 Hz lies below the range and shows as 20, and an attenuation of 0 shows as
        // 21. These are display values only.
        QCOMPARE(edit("lineEdit_FLR_Freq_L")->text(), QStringLiteral("20"));
        QCOMPARE(edit("lineEdit_FLR_Freq_R")->text(), QStringLiteral("20"));
        QCOMPARE(edit("lineEdit_Atten")->text(), QStringLiteral("21"));
        QCOMPARE(slider("horizontalSlider_start")->value(), 20);
        QCOMPARE(slider("horizontalSlider_cutoff")->value(), 20);
        QCOMPARE(combo("comboBox_Taps")->currentText(), QStringLiteral("0"));  // the stored taps
        QCOMPARE(combo("comboBox_Att")->currentIndex(), 0);
        QCOMPARE(combo("comboBox_Window_Type")->currentText(), QStringLiteral("rectangular"));
        // The own items run from 256 in steps of 32, so item 8 is 256 + 8 * 32 = 512. The stored 0
        // shown above must not push them out of place.
        QCOMPARE(combo("comboBox_Taps")->itemText(8), QStringLiteral("512"));
        QVERIFY(sent().isEmpty());
    }

    // The controls offer the FIR page's ranges (core/firlimits.h).
    void controlsOfferTheFirRanges()
    {
        QStringList taps;
        for (int t = FirLimits::minTaps; t <= FirLimits::maxTaps; t += FirLimits::tapsStep)
            taps << QString::number(t);
        QStringList items;
        // Counts only the nine own items, because an extra one for an unlisted number of taps can
        // stand in the box as well.
        for (int i = 0; i < 9; ++i)
            items << combo("comboBox_Taps")->itemText(i);
        QCOMPARE(items, taps);
        for (const char *name : {"horizontalSlider_start", "horizontalSlider_cutoff"}) {
            QCOMPARE(slider(name)->minimum(), FirLimits::minFrequency);
            QCOMPARE(slider(name)->maximum(), FirLimits::maxFrequency);
        }
        // Windows are numbered from 0, so the count is one more than the last number.
        QCOMPARE(combo("comboBox_Window_Type")->count(), FirLimits::lastWindow + 1);
    }

    // The taps box shows the stored taps, also a number that is none of its
    // items (a device may report one); the extra item goes with the channel.
    void tapsBoxShowsTheStoredTaps()
    {
        {
            AllData::Guard guard;
            fir(output3).taps = 1000;
            fir(output5).taps = 448;
        }
        page->setChannel(output3);
        QCOMPARE(combo("comboBox_Taps")->currentText(), QStringLiteral("1000"));
        page->setChannel(output5);
        QCOMPARE(combo("comboBox_Taps")->currentText(), QStringLiteral("448"));
        // 448 is an own item, so the extra "1000" is gone and the count is back to nine. Extra
        // items must not pile up from one output to the next.
        QCOMPARE(combo("comboBox_Taps")->count(), 9);
        page->setChannel(output3);
        QCOMPARE(combo("comboBox_Taps")->currentText(), QStringLiteral("1000"));
        QCOMPARE(combo("comboBox_Taps")->count(), 10);
        // Showing an unlisted number must not round it in the record, or just looking at an output
        // would change its filter.
        QCOMPARE(fir(output3).taps, quint16(1000));
        QCOMPARE(fir(output5).taps, quint16(448));
        for (const Message &m : sent())
            QVERIFY2(m.value == 90, qPrintable(describe(m)));  // only the floor announces itself
    }

    // A low pass has only a cut-off and a high pass only a start frequency, so the other group is
    // hidden. Bypass shows both groups but disables every design control.
    void typeLayout_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("startShown");
        QTest::addColumn<bool>("cutoffShown");
        QTest::addColumn<bool>("designEnabled");
        QTest::newRow("bypass") << 0 << true << true << false;
        QTest::newRow("low pass") << 1 << false << true << true;
        QTest::newRow("high pass") << 2 << true << false << true;
        QTest::newRow("band pass") << 3 << true << true << true;
        QTest::newRow("band stop") << 4 << true << true << true;
    }
    void typeLayout()
    {
        QFETCH(int, type);
        QFETCH(bool, startShown);
        QFETCH(bool, cutoffShown);
        QFETCH(bool, designEnabled);
        // The position in this array is the mode that the button stores, so the order must stay.
        const char *buttons[] = {"toolButton_bypass", "toolButton_Low", "toolButton_High", "toolButton_Pass",
                                 "toolButton_Stop"};
        // From the other end of the table first, so every state changes.
        button(buttons[type == 0 ? 1 : 0])->click();
        button(buttons[type])->click();
        // Asks isHidden() and not isVisible(): the page itself is never shown here, so isVisible()
        // would be false for every child.
        for (const char *name : {"label_start", "horizontalSlider_start", "lineEdit_FLR_Freq_L", "label_FLR_Freq_L"})
            QCOMPARE(!page->findChild<QWidget *>(name)->isHidden(), startShown);
        for (const char *name : {"label_cutoff", "horizontalSlider_cutoff", "lineEdit_FLR_Freq_R", "label_FLR_Freq_R"})
            QCOMPARE(!page->findChild<QWidget *>(name)->isHidden(), cutoffShown);
        for (const char *name : {"horizontalSlider_start", "horizontalSlider_cutoff", "lineEdit_FLR_Freq_L",
                                 "lineEdit_FLR_Freq_R", "lineEdit_Atten", "comboBox_Att", "comboBox_Taps",
                                 "comboBox_Window_Type"})
            QCOMPARE(page->findChild<QWidget *>(name)->isEnabled(), designEnabled);
        QCOMPARE(int(fir(output1).mode), type);
        // Only the last message is checked, because a click may first move a slider, which
        // announces its frequency before the mode is announced.
        QCOMPARE(sent().last(), sendFir(CMD_FIR, output1, FIR_MODE));
        QCOMPARE(stackPage(), 0);
        QVERIFY(!button("toolButton_Export")->isHidden());
    }

    // A type click reloads the frequencies; a slider that moves announces itself.
    void typeClickReloadsFrequencies()
    {
        // As a band pass the cut-off slider stands at 9000. A low pass takes its cut-off from
        // lowFreq, so the click moves that slider to 500 and it announces FIR_LOW_FREQ. The start
        // slider is already at 500 and stays silent.
        setRecord(output3, 3, 500, 9000);
        page->setChannel(output3);
        spy->clear();
        button("toolButton_Low")->click();
        QCOMPARE(edit("lineEdit_FLR_Freq_R")->text(), QStringLiteral("500"));
        QCOMPARE(slider("horizontalSlider_cutoff")->value(), 500);
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output3, FIR_LOW_FREQ), sendFir(CMD_FIR, output3, FIR_MODE)}));
        // The moving slider writes back the 500 it was given, so neither stored frequency changes
        // and a return to band pass finds 9000 again.
        QCOMPARE(fir(output3).lowFreq, 500);
        QCOMPARE(fir(output3).highFreq, 9000);
    }

    void setChannelLoads()
    {
        // The start frequency lies above the cut-off on purpose: loading must show both as stored
        // and neither swap nor limit them against each other.
        setRecord(output5, 4, 19000, 300);
        {
            AllData::Guard guard;
            fir(output5).taps = 448;
            fir(output5).window = 6;
            fir(output5).attenuation = 77;
        }
        page->setChannel(output5);
        QCOMPARE(page->shownChannel(), output5);
        QVERIFY(button("toolButton_Stop")->isChecked());
        QCOMPARE(edit("lineEdit_FLR_Freq_L")->text(), QStringLiteral("19000"));  // not ordered against the cut-off
        QCOMPARE(edit("lineEdit_FLR_Freq_R")->text(), QStringLiteral("300"));
        QCOMPARE(slider("horizontalSlider_start")->value(), 19000);
        QCOMPARE(slider("horizontalSlider_cutoff")->value(), 300);
        QCOMPARE(edit("lineEdit_Atten")->text(), QStringLiteral("77"));
        QCOMPARE(combo("comboBox_Taps")->currentText(), QStringLiteral("448"));
        QCOMPARE(combo("comboBox_Window_Type")->currentText(), QStringLiteral("kaiser"));
        // Both sliders, the taps and the window changed while loading, yet nothing was announced;
        // a loaded value must not look like an edit.
        QVERIFY(sent().isEmpty());

        // Types below band pass show the start frequency in the cut-off fields too.
        setRecord(output3, 1, 2500, 7000);
        page->setChannel(output3);
        QCOMPARE(edit("lineEdit_FLR_Freq_R")->text(), QStringLiteral("2500"));
        QVERIFY(page->findChild<QWidget *>("horizontalSlider_start")->isHidden());
        QVERIFY(sent().isEmpty());
    }

    // The floor combo announces a change of its value even while loading;
    // nothing else does.
    void setChannelAnnouncesOnlyTheFloor()
    {
        {
            // Both outputs get the same floor, so only the first of them can change the floor box.
            // The taps of output5 differ, which shows that its other fields are loaded silently.
            AllData::Guard guard;
            fir(output3).attenuationIndex = quint8(qint8(-72));
            fir(output5).attenuationIndex = quint8(qint8(-72));
            fir(output5).taps = 288;
        }
        page->setChannel(output3);
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output3, 90)}));
        QCOMPARE(combo("comboBox_Att")->currentText(), QStringLiteral("-72"));
        spy->clear();
        page->setChannel(output5);  // same floor: no change, no message
        page->setChannel(output5);
        QVERIFY(sent().isEmpty());
        QCOMPARE(combo("comboBox_Taps")->currentText(), QStringLiteral("288"));
        // A floor that is no item shows the nearest item, which the
        // response page takes too; the record keeps its floor.
        {
            AllData::Guard guard;
            // 7 lies above every floor on offer, and -32 is nearest. The box stood at -72 until
            // now, so this load changes it and is announced.
            fir(output1).attenuationIndex = 7;
            // -60 is 12 dB from both -48 and -72, which tests how a tie is settled.
            fir(output3).attenuationIndex = quint8(qint8(-60));
        }
        page->setChannel(output1);
        QCOMPARE(combo("comboBox_Att")->currentText(), QStringLiteral("-32"));
        QCOMPARE(fir(output1).attenuationIndex, quint8(7));
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output1, 90)}));
        spy->clear();
        page->setChannel(output3);
        QCOMPARE(combo("comboBox_Att")->currentText(), QStringLiteral("-48"));  // of -48 and -72, the first
        // The nearest item is shown but not stored, although the box announced a change. Writing
        // it back would turn -60 into -48 without an edit.
        QCOMPARE(fir(output3).attenuationIndex, quint8(qint8(-60)));
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output3, 90)}));
    }

    // A mode beyond the type buttons shows the last, "External filter",
    // whatever the output shown before showed; the record keeps its mode.
    void modeOutsideTheTable()
    {
        // Checks another type first, so a page that left the buttons alone for an unknown mode
        // would still show High pass and fail.
        button("toolButton_High")->click();
        spy->clear();
        {
            AllData::Guard guard;
            fir(output3).mode = 9;
        }
        page->setChannel(output3);
        QVERIFY(button("toolButton_EX_FIR")->isChecked());
        QCOMPARE(stackPage(), 1);
        // 9 is neither replaced by 5 nor by any other mode just because the last button stands for
        // it.
        QCOMPARE(int(fir(output3).mode), 9);
        QVERIFY(sent().isEmpty());
    }

    // "External filter" clicked where a mode beyond the buttons shows as it
    // chooses what the page shows already: the record keeps its mode.
    void externalClickedOnAModeOutsideTheTable()
    {
        {
            AllData::Guard guard;
            fir(output3).mode = 9;
        }
        page->setChannel(output3);
        // On an output that does not yet show the external page, this click stores mode 5. Here
        // the button is already the checked one, and storing 5 would change a mode the user has
        // not chosen to change.
        button("toolButton_EX_FIR")->click();
        QVERIFY(button("toolButton_EX_FIR")->isChecked());
        QCOMPARE(stackPage(), 1);
        QCOMPARE(int(fir(output3).mode), 9);
    }

    // The label shows the filter's order, one less than the number of coefficients: 513 gives 512.
    // With no coefficients it stays at 0 and does not become -1.
    void coefficientModeShowsTaps_data()
    {
        QTest::addColumn<int>("coefCount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("513") << 513 << QStringLiteral("Taps = 512");
        QTest::newRow("257") << 257 << QStringLiteral("Taps = 256");
        QTest::newRow("none") << 0 << QStringLiteral("Taps = 0");
    }
    void coefficientModeShowsTaps()
    {
        QFETCH(int, coefCount);
        QFETCH(QString, shown);
        {
            AllData::Guard guard;
            fir(output5).mode = 5;
            fir(output5).coefCount = quint16(coefCount);
        }
        page->setChannel(output5);
        QVERIFY(button("toolButton_EX_FIR")->isChecked());
        QCOMPARE(stackPage(), 1);
        QVERIFY(button("toolButton_Export")->isHidden());
        QCOMPARE(child<QLabel>("label_tap")->text(), shown);
        QCOMPARE(child<QLabel>("label_title")->text(), QStringLiteral("External FIR Loaded"));
        // Output1 is in bypass, so leaving coefficient mode by changing the output must bring back
        // the first stack page and the Export button.
        page->setChannel(output1);
        QCOMPARE(stackPage(), 0);
        QVERIFY(!button("toolButton_Export")->isHidden());
    }

    void externalFilterAsksForTheTable()
    {
        page->setChannel(output3);
        button("toolButton_EX_FIR")->click();
        QCOMPARE(int(fir(output3).mode), 5);
        QCOMPARE(stackPage(), 1);
        QVERIFY(button("toolButton_Export")->isHidden());
        // The click stores mode 5 but sends no FIR_MODE message; the query is the only message.
        QCOMPARE(sent(), (QList<Message>{uiFir(CMD_QUERY, output3, 0xD4)}));
        // Back to a type: page 0 and Export again.
        spy->clear();
        button("toolButton_Pass")->click();
        QCOMPARE(stackPage(), 0);
        QVERIFY(!button("toolButton_Export")->isHidden());
        // A design type does announce its mode. Frequency messages may come before it, hence
        // last().
        QCOMPARE(sent().last(), sendFir(CMD_FIR, output3, FIR_MODE));
    }

    // Starts from 1000 and 8000 in each row. Types below band pass have one frequency, kept in
    // lowFreq, so their cut-off slider changes lowFreq: 700 gives 700 and 8000. For band pass and
    // band stop the same move changes highFreq and gives 1000 and 700.
    void sliders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("sliderName");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expectedLow");
        QTest::addColumn<int>("expectedHigh");
        QTest::addColumn<int>("announce");
        QTest::newRow("start") << 3 << "horizontalSlider_start" << 700 << 700 << 8000 << int(FIR_LOW_FREQ);
        QTest::newRow("cut-off of a low pass") << 1 << "horizontalSlider_cutoff" << 700 << 700 << 8000 << int(FIR_LOW_FREQ);
        QTest::newRow("cut-off of a high pass") << 2 << "horizontalSlider_cutoff" << 700 << 700 << 8000 << int(FIR_LOW_FREQ);
        QTest::newRow("cut-off of a band pass") << 3 << "horizontalSlider_cutoff" << 700 << 1000 << 700 << int(FIR_HIGH_FREQ);
        QTest::newRow("cut-off of a band stop") << 4 << "horizontalSlider_cutoff" << 700 << 1000 << 700 << int(FIR_HIGH_FREQ);
    }
    void sliders()
    {
        QFETCH(int, mode);
        QFETCH(QString, sliderName);
        QFETCH(int, value);
        QFETCH(int, expectedLow);
        QFETCH(int, expectedHigh);
        QFETCH(int, announce);
        setRecord(output3, mode);
        page->setChannel(output3);
        // Drops what loading announced, so the single message expected below comes from the
        // slider.
        spy->clear();
        // setValue() emits valueChanged like a drag does, and it also works on the cut-off slider
        // that a high pass hides.
        slider(sliderName.toLatin1().constData())->setValue(value);
        QCOMPARE(fir(output3).lowFreq, expectedLow);
        QCOMPARE(fir(output3).highFreq, expectedHigh);
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output3, announce)}));
        // The slider's move has to reach the edit beside it, without the edit announcing the value
        // a second time.
        const char *editName = sliderName.endsWith("start") ? "lineEdit_FLR_Freq_L" : "lineEdit_FLR_Freq_R";
        QCOMPARE(edit(editName)->text(), QString::number(value));
    }

    void typedFrequencies_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expectedLow");
        QTest::addColumn<int>("expectedHigh");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QList<int>>("announced");
        // An accepted edit is announced twice with the same value: once by the slider it moves and
        // once by the edit itself.
        const QList<int> low{FIR_LOW_FREQ, FIR_LOW_FREQ}, high{FIR_HIGH_FREQ, FIR_HIGH_FREQ};
        QTest::newRow("start") << 3 << "lineEdit_FLR_Freq_L" << "2000" << 2000 << 8000 << "2000" << low;
        // Decimals are cut, not rounded: 1500.5 gives 1500, and further down 12000.99 gives 12000.
        QTest::newRow("decimal cut to whole") << 3 << "lineEdit_FLR_Freq_L" << "1500.5" << 1500 << 8000 << "1500" << low;
        // Cut to the frequency the field shows already: no edit.
        QTest::newRow("decimal cut to the shown whole") << 3 << "lineEdit_FLR_Freq_L" << "1000.5" << 1000 << 8000 << "1000" << QList<int>{};
        // Read as 1234.9 and cut to 1234. Rounding would give 1235, and ignoring the comma would
        // give 12349.
        QTest::newRow("comma as point") << 3 << "lineEdit_FLR_Freq_L" << "1234,9" << 1234 << 8000 << "1234" << low;
        // Out-of-range numbers are moved to the nearer end, 20 or 20000, and count as edits. Text
        // that is no number is dropped instead.
        QTest::newRow("below the range") << 3 << "lineEdit_FLR_Freq_L" << "5" << 20 << 8000 << "20" << low;
        QTest::newRow("negative") << 3 << "lineEdit_FLR_Freq_L" << "-300" << 20 << 8000 << "20" << low;
        QTest::newRow("low pass cut-off above the range") << 1 << "lineEdit_FLR_Freq_R" << "25000" << 20000 << 8000 << "20000" << low;
        QTest::newRow("band pass cut-off above the range") << 3 << "lineEdit_FLR_Freq_R" << "25000" << 1000 << 20000 << "20000" << high;
        QTest::newRow("band stop cut-off") << 4 << "lineEdit_FLR_Freq_R" << "12000.99" << 1000 << 12000 << "12000" << high;
        QTest::newRow("letters") << 3 << "lineEdit_FLR_Freq_L" << "abc" << 1000 << 8000 << "1000" << QList<int>{};
        // The text counts as a whole: "12k" is refused and not read as 12, and the field goes back
        // to the stored 8000.
        QTest::newRow("letters in the cut-off") << 3 << "lineEdit_FLR_Freq_R" << "12k" << 1000 << 8000 << "8000" << QList<int>{};
        QTest::newRow("nothing left") << 1 << "lineEdit_FLR_Freq_R" << "" << 1000 << 8000 << "1000" << QList<int>{};
    }
    void typedFrequencies()
    {
        QFETCH(int, mode);
        QFETCH(QString, editName);
        QFETCH(QString, typed);
        QFETCH(int, expectedLow);
        QFETCH(int, expectedHigh);
        QFETCH(QString, shown);
        QFETCH(QList<int>, announced);
        setRecord(output3, mode);
        page->setChannel(output3);
        spy->clear();
        QLineEdit *e = edit(editName.toLatin1().constData());
        // type() with an empty text would leave the old text standing, so the field is emptied
        // with Delete before Return.
        if (typed.isEmpty()) {
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
            QTest::keyClick(e, Qt::Key_Return);
        } else {
            type(editName.toLatin1().constData(), typed);
        }
        QCOMPARE(fir(output3).lowFreq, expectedLow);
        QCOMPARE(fir(output3).highFreq, expectedHigh);
        // The field shows what was stored and not what was typed, also after a refused text.
        QCOMPARE(e->text(), shown);
        QList<Message> expected;
        for (int v : announced)  // the slider's own announcement, then the edit's
            expected << sendFir(CMD_FIR, output3, v);
        QCOMPARE(sent(), expected);
        const bool start = editName.endsWith("_L");
        // The slider is compared only where the edit was accepted; in the other rows nothing
        // should have moved it.
        if (!announced.isEmpty())
            QCOMPARE(slider(start ? "horizontalSlider_start" : "horizontalSlider_cutoff")->value(), shown.toInt());
    }

    // The range is 21 to 100, with decimals cut as for the frequencies: 55.9 gives 55. The row
    // that is no number expects 60, the attenuation setRecord() stores.
    void typedAttenuation_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("in range") << "55" << 55;
        QTest::newRow("decimal") << "55.9" << 55;
        QTest::newRow("20 becomes 21") << "20" << 21;
        QTest::newRow("20.9 becomes 21") << "20.9" << 21;
        QTest::newRow("150 becomes 100") << "150" << 100;
        QTest::newRow("not a number") << "x" << 60;
    }
    void typedAttenuation()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        setRecord(output3, 1);
        page->setChannel(output3);
        spy->clear();
        type("lineEdit_Atten", typed);
        QCOMPARE(int(fir(output3).attenuation), stored);
        QCOMPARE(edit("lineEdit_Atten")->text(), QString::number(stored));
        // One message per edit, unlike the frequencies, because no slider follows this field. A
        // stored 60 means the text was refused, so nothing is sent.
        QCOMPARE(sent(), stored == 60 ? QList<Message>{} : QList<Message>{sendFir(CMD_FIR, output3, FIR_ATTENUATION)});
    }

    // One typed change commits once, however often editingFinished comes;
    // leaving a field untouched commits nothing.
    void oneCommitPerEdit()
    {
        setRecord(output3, 1);
        page->setChannel(output3);
        spy->clear();
        QLineEdit *e = edit("lineEdit_Atten");
        // Leaving a field emits this signal even if nobody typed, so the page has to tell an
        // edited field from an untouched one.
        emit e->editingFinished();
        QVERIFY(sent().isEmpty());
        type("lineEdit_Atten", "70");
        emit e->editingFinished();  // as Qt does when the focus leaves afterwards
        QCOMPARE(sent().size(), 1);
        // A commit that triggers editingFinished again from inside runs once.
        spy->clear();
        // The handler runs inside the commit, while the page is emitting. It marks the field as
        // modified and finishes it again, so a test of the modified flag alone would let the
        // commit start over, each one starting the next.
        QMetaObject::Connection c = connect(page.get(), &FirView::sigDataChange, e, [e] {
            e->setModified(true);
            emit e->editingFinished();
        });
        type("lineEdit_Atten", "80");
        // Ends the hook before the checks, so no later signal can run it.
        disconnect(c);
        QCOMPARE(sent().size(), 1);
        QCOMPARE(int(fir(output3).attenuation), 80);
    }

    // Each index differs from the loaded one, since a combo box stays silent when set to the index
    // it already has. Loaded are window 4 and 384 taps, which is index 4.
    void combos_data()
    {
        QTest::addColumn<QString>("comboName");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("announce");
        QTest::newRow("window") << "comboBox_Window_Type" << 5 << int(FIR_WINDOW);
        QTest::newRow("taps") << "comboBox_Taps" << 6 << int(FIR_TAPS);
        QTest::newRow("floor") << "comboBox_Att" << 2 << 90;
    }
    void combos()
    {
        QFETCH(QString, comboName);
        QFETCH(int, index);
        QFETCH(int, announce);
        setRecord(output3, 2);
        page->setChannel(output3);
        spy->clear();
        combo(comboName.toLatin1().constData())->setCurrentIndex(index);
        QCOMPARE(sent(), (QList<Message>{sendFir(CMD_FIR, output3, announce)}));
        const FirBlock &f = fir(output3);
        if (announce == FIR_WINDOW)
            QCOMPARE(int(f.window), 5);
        // Index 6 is 256 + 6 * 32 = 448 taps.
        if (announce == FIR_TAPS)
            QCOMPARE(int(f.taps), 448);
        if (announce == 90)
            QCOMPARE(f.attenuationIndex, quint8(0xB8));  // -72 as a signed byte
    }

    // Connected, Write is followed by a report request, and its box waits
    // for the link's report: acknowledged or lost. Without a device the box
    // says so at once.
    void writeParameters_data()
    {
        // The answered column has no effect in the last row: without a connection no report is
        // asked for.
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("text");
        QTest::newRow("acknowledged") << true << true << "Write successful!";
        QTest::newRow("lost") << true << false << "Write failed!";
        QTest::newRow("no device") << false << false << "Device DisConnected";
    }
    void writeParameters()
    {
        QFETCH(bool, connected);
        QFETCH(bool, answered);
        QFETCH(QString, text);
        if (connected)
            AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        setRecord(output5, 2);
        page->setChannel(output5);
        spy->clear();
        button("toolButton_write")->click();
        if (connected) {
            // The order matters: the parameters go out first, and the request after them asks how
            // that write went.
            QCOMPARE(sent().size(), 2);
            QCOMPARE(sent().first(), uiFir(CMD_BULK, output5, CMD_FIR));
            QCOMPARE(sent().last().key, QStringLiteral("UI_FIR"));
            QCOMPARE(sent().last().command, int(CMD_WRITE_REPORT));
            // No box may open yet, since sending alone does not show that the device took the
            // values.
            QVERIFY(boxes->shown.isEmpty());
            // The request's value is the ticket; the page acts only on a report that carries the
            // same one.
            answerReport(quint32(sent().last().value), answered);
        } else {
            // The write message is still emitted without a device, but no report request follows
            // it.
            QCOMPARE(sent(), (QList<Message>{uiFir(CMD_BULK, output5, CMD_FIR)}));
        }
        QCOMPARE(boxes->texts(), QStringList{text});
        QCOMPARE(boxes->shown.first().title, AllData::productTitle);
    }

    // Only the report of the latest Write counts, and only once.
    void reportsOfOtherWritesAreIgnored()
    {
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        button("toolButton_write")->click();
        const quint32 first = quint32(sent().last().value);
        button("toolButton_write")->click();
        const quint32 second = quint32(sent().last().value);
        // Tickets must differ from one Write to the next, and 0 must not be used, so that a report
        // for 0 matches no Write.
        QVERIFY(first != 0 && second != first);
        // The first ticket was replaced by the second click, so its report comes too late to
        // count.
        page->onWriteReport(first, true);
        page->onWriteReport(0, true);
        QVERIFY(boxes->shown.isEmpty());
        page->onWriteReport(second, true);
        // The ticket is used up by the report before it. If it still counted, "Write failed!"
        // would follow the success box.
        page->onWriteReport(second, false);
        QCOMPARE(boxes->texts(), QStringList{"Write successful!"});
    }

    // In coefficient mode Write sends the table the page shows: an import
    // made since the output was shown goes into the record; otherwise, and
    // once the output was shown again (after a dump, a project load, the
    // device's table read back) or "External filter" loaded it, the record's
    // own table, never an earlier import.
    void writeCoefficientsSendsTheTableShown_data()
    {
        QTest::addColumn<QStringList>("steps");  // "import", "show" or "external", in turn
        QTest::addColumn<bool>("importSent");
        QTest::newRow("nothing imported since start") << QStringList() << false;
        QTest::newRow("imported") << QStringList{"import"} << true;
        QTest::newRow("imported, then shown again") << QStringList{"import", "show"} << false;
        QTest::newRow("imported, then External filter") << QStringList{"import", "external"} << false;
        QTest::newRow("shown again, then imported") << QStringList{"show", "import"} << true;
        QTest::newRow("imported twice") << QStringList{"import", "import"} << true;
    }
    // Three tables compete for the same output and differ in length and content, so a mix-up
    // cannot go unseen: the output's own 280 values falling from 0.5, the imported 300 of 0.125,
    // and the 257 of -1 staged beforehand. The steps then decide which one the page shows, and
    // Write has to send that one.
    void writeCoefficientsSendsTheTableShown()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, importSent);
        std::vector<float> own(280);
        // Steps of 1/1024 are exact in a float, so the values survive any copy unchanged. The last
        // one is 0.5 - 279/1024.
        for (size_t k = 0; k < own.size(); ++k)
            own[k] = 0.5f - float(k) / 1024.0f;
        const std::vector<float> imported(300, 0.125f);
        {
            AllData::Guard guard;
            fir(output3).mode = 5;
            fir(output3).coefCount = quint16(own.size());
            std::copy(own.begin(), own.end(), fir(output3).coefficients);
            // An import from before: staged, never shown with this output.
            AllData::firImportCount[2] = 257;
            AllData::firCoefBuffers[2] = coefficientPayload(std::vector<float>(257, -1.0f));
        }
        page->setChannel(output3);
        for (const QString &step : steps) {
            if (step == QLatin1String("import"))
                importTable(imported);
            else if (step == QLatin1String("show"))
                page->setChannel(output3);
            else
                button("toolButton_EX_FIR")->click();
        }
        // An "external" step sends a query, which must not be counted with the messages of Write.
        spy->clear();

        button("toolButton_write")->click();

        const std::vector<float> &table = importSent ? imported : own;
        // The mode is announced before the bulk transfer of the coefficients. There is no third
        // message, as no device is connected.
        QCOMPARE(sent(),
                 (QList<Message>{uiFir(CMD_FIR, output3, FIR_MODE), uiFir(CMD_BULK, output3, CMD_FIR_COEFFS)}));
        // The buffer is compared as a whole with the payload built from the expected table, which
        // covers order, length and format together.
        QCOMPARE(AllData::firSendBuffer.toHex(), coefficientPayload(table).toHex());
        // After Write the record and the sent table agree: an import is copied into the record
        // here, and the record's own table stays as it was.
        QCOMPARE(int(fir(output3).coefCount), int(table.size()));
        QCOMPARE(fir(output3).coefficients[0], table.front());
        QCOMPARE(fir(output3).coefficients[table.size() - 1], table.back());
        // The label follows the table sent: 299 for the imported one and 279 for the output's own.
        QCOMPARE(child<QLabel>("label_tap")->text(), QStringLiteral("Taps = %1").arg(table.size() - 1));
        QCOMPARE(boxes->texts(), QStringList{"Device DisConnected"});
    }

    // Coefficient mode with no table to write: none imported since the
    // output was shown (an import refused, or one staged before it was
    // shown) and none of the output's own. Write sends nothing and shows
    // nothing; an empty table would leave the output with no taps.
    void writeWithNothingToWriteDoesNothing_data()
    {
        QTest::addColumn<QString>("before");  // what happened since the output was shown
        QTest::newRow("nothing") << QString();
        QTest::newRow("an import refused") << QStringLiteral("refused");
        QTest::newRow("External filter clicked") << QStringLiteral("external");
    }
    void writeWithNothingToWriteDoesNothing()
    {
        QFETCH(QString, before);
        // A connection is set so that the silence below comes from the missing table and not from
        // a missing device.
        AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        {
            AllData::Guard guard;
            fir(output3).mode = 5;
            fir(output3).coefCount = 0;
            // An import from before: staged, never shown with this output.
            AllData::firImportCount[2] = 257;
            AllData::firCoefBuffers[2] = coefficientPayload(std::vector<float>(257, -1.0f));
        }
        // Two marker bytes stand in the send buffer; finding them afterwards shows that Write did
        // not even prepare a payload.
        const QByteArray sendBuffer = QByteArray::fromHex("0102");
        AllData::firSendBuffer = sendBuffer;
        page->setChannel(output3);
        if (before == QLatin1String("refused")) {
            QTemporaryDir dir;
            QFile file(dir.filePath(QStringLiteral("zeros.txt")));
            // 300 zeros are enough values, but such a table is refused. The import leaves nothing
            // that Write could send.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(coefficientFileText(std::vector<float>(300, 0.0f))) > 0);
            file.close();
            ChooserAnswer chooser;
            chooser.path = file.fileName();
            button("toolButton_Import")->click();
            // The refusal opens one box. It is removed here so that the empty list below speaks
            // for Write alone.
            QCOMPARE(boxes->shown.size(), 1);
            boxes->shown.clear();
        } else if (before == QLatin1String("external")) {
            button("toolButton_EX_FIR")->click();
        }
        // Clicking External filter sends its query even with an empty table, so that message is
        // dropped before Write is tested.
        spy->clear();

        button("toolButton_write")->click();

        QCOMPARE(sent(), QList<Message>());
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(AllData::firSendBuffer, sendBuffer);
        // The staged 257 values must not slip into the record just because its own table is empty.
        QCOMPARE(int(fir(output3).coefCount), 0);
        QCOMPARE(int(fir(output3).mode), 5);
        QCOMPARE(child<QLabel>("label_tap")->text(), QStringLiteral("Taps = 0"));
    }

    void writeCoefficients_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("text");
        QTest::newRow("acknowledged") << true << true << "Write successful!";
        QTest::newRow("lost") << true << false << "Write failed!";
        QTest::newRow("no device") << false << false << "Device DisConnected";
    }
    void writeCoefficients()
    {
        QFETCH(bool, connected);
        QFETCH(bool, answered);
        QFETCH(QString, text);
        if (connected)
            AllData::setConnection(SendType{PortType::udp, QStringLiteral("127.0.0.1")});
        std::vector<float> table(300);
        // Values such as 1/3 are not exact in binary, so this also tests that a float written as
        // text and read back is the same number. The payload comparison below is byte for byte and
        // would show a difference in the last bit.
        for (size_t k = 0; k < table.size(); ++k)
            table[k] = float(1.0 / double(k + 1));
        {
            AllData::Guard guard;
            fir(output3).mode = 5;
            AllData::firImportCount[4] = 260;  // another output's staging stays out
            AllData::firCoefBuffers[4] = QByteArray::fromHex("0104");
        }
        page->setChannel(output3);
        importTable(table);
        spy->clear();
        button("toolButton_write")->click();
        // Takes the first two messages only; with a connection the report request follows as the
        // third.
        QCOMPARE(sent().mid(0, 2),
                 (QList<Message>{uiFir(CMD_FIR, output3, FIR_MODE), uiFir(CMD_BULK, output3, CMD_FIR_COEFFS)}));
        // Output3 is entry 2 of the staging buffers, and its staged payload is sent without
        // change.
        QCOMPARE(AllData::firSendBuffer, AllData::firCoefBuffers[2]);
        QCOMPARE(AllData::firSendBuffer.toHex(), coefficientPayload(table).toHex());
        // The record was given mode 5 but no table before the import, so these coefficients can
        // only come from the file.
        QCOMPARE(int(fir(output3).coefCount), 300);
        QCOMPARE(fir(output3).coefficients[2], float(1.0 / 3));
        QCOMPARE(fir(output3).coefficients[299], float(1.0 / 300));
        if (connected) {
            QCOMPARE(sent().size(), 3);
            QCOMPARE(sent().last().command, int(CMD_WRITE_REPORT));
            QVERIFY(boxes->shown.isEmpty());
            answerReport(quint32(sent().last().value), answered);
        } else {
            QCOMPARE(sent().size(), 2);
        }
        QCOMPARE(boxes->texts(), QStringList{text});
        // The box after a coefficient write carries the page's window title, while the one after a
        // parameter write carries AllData::productTitle.
        QCOMPARE(boxes->shown.first().title, QStringLiteral("Form"));
    }

    void captionsOnLanguageChange()
    {
        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Installing a translator makes the application post the language change to its top-level
        // widgets. No event loop runs here, so the posted events are delivered by hand; otherwise
        // the captions would still be the old ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(button("toolButton_write")->text(), QStringLiteral("*Write"));
        QCOMPARE(button("toolButton_EX_FIR")->text(), QStringLiteral("*External filter"));
        QCOMPARE(button("toolButton_Import")->text(), QStringLiteral("*Import FIR File"));
        QCOMPARE(child<QGroupBox>("groupBox_type")->title(), QStringLiteral("*FIR Filter Type"));
        for (const char *name : {"label_FLR_Freq_L", "label_FLR_Freq_R"})
            QCOMPARE(child<QLabel>(name)->text(), QStringLiteral("*Freq(Hz)"));
        // By their captions, label_Taps belongs to the attenuation and label_order to the number
        // of taps.
        QCOMPARE(child<QLabel>("label_Taps")->text(), QStringLiteral("*Atten[dB]"));
        QCOMPARE(child<QLabel>("label_order")->text(), QStringLiteral("*Num.Taps"));
        // Combo items and the coefficient page keep their texts.
        QCOMPARE(combo("comboBox_Window_Type")->itemText(0), QStringLiteral("rectangular"));
        QCOMPARE(child<QLabel>("label_title")->text(), QStringLiteral("External FIR Loaded"));
        // Removing the translator posts a second language change, which has to bring the source
        // texts back without a trace of the star.
        QCoreApplication::removeTranslator(&translator);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(button("toolButton_write")->text(), QStringLiteral("Write"));
        // Setting captions must not touch values: an edit or combo changed on the way would have
        // announced itself.
        QVERIFY(sent().isEmpty());
    }
};

// The widgets need the application object that this macro creates before it runs the tests. The
// class with Q_OBJECT is declared in this source file, so its moc output is included after it.
QTEST_MAIN(TestFirView)
#include "tst_firview.moc"
