// The signal generator dialog on its own: the refresh by model, each
// control's store and message, and what the refresh must not send.

#include "dialogs/signalgenview.h"
#include "dialogs/presettestsupport.h"

#include "core/codecfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QStyleOptionButton>
#include <QtTest>

using namespace DialogTest;

namespace {
// The two endpoints the tests expect in messages. The generator stands in channel when one of its
// own settings changes and in channel2 when an output is routed to it; none fills channel2 of the
// setting messages.
const TypeNumCH generator{0xFD, 0};
const TypeNumCH none{0xFF, 0};

// Builds a two-byte model code, the fixed byte a4 followed by the number of outputs, so model(4)
// gives a4 04. The length matters: refreshByModel takes a code of another size as a device not yet
// identified.
QByteArray model(int outputs)
{
    return QByteArray::fromHex("a4") + char(outputs);
}

// Turns eight yes/no answers into a string with output 1 leftmost, so true for 0, 1 and 3 gives
// "11010000". A failed comparison then prints the whole pattern instead of one index.
QString mask(const std::function<bool(int)> &bit)
{
    QString out;
    for (int i = 0; i < 8; ++i)
        out += bit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}
}

// Drives a real dialog through its widgets and compares three things after each action: what the
// controls show, what AllData holds and which messages were sent. AllData is shared by all the
// tests, so init puts it into a known state and builds a new dialog and log for each one. A test
// normally sets the model code, then the generator state, then calls open(), because the refresh
// reads both. Reads and writes of the generator state take AllData::Guard in a short scope that
// ends before the next control is operated.
class TestSignalGenView : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignalGenView> dialog;
    // Records messages from the dialog it was told to watch. A test that replaces the dialog has
    // to call watch again.
    MessageLog log;

    // Finds a control of the form by object name and type; findChild gives null if either does not
    // match, which the assertion catches. Renaming a control in the form therefore breaks these
    // accessors at run time, not at compile time.
    template <typename T>
    T *child(const QString &name) const
    {
        T *w = dialog->findChild<T *>(name);
        Q_ASSERT(w);
        return w;
    }
    // Object names count from 1 and the index from 0, as in the model: out(2) is checkBox_Out_3
    // and belongs to generatorRouting[2].
    QCheckBox *out(int i) const { return child<QCheckBox>(QStringLiteral("checkBox_Out_%1").arg(i + 1)); }
    QCheckBox *all() const { return child<QCheckBox>("checkBox_all"); }
    QToolButton *onOff() const { return child<QToolButton>("toolButton_sw"); }
    QLineEdit *levelField() const { return child<QLineEdit>("lineEdit_level"); }
    QSlider *slider() const { return child<QSlider>("horizontalSlider_level"); }
    QComboBox *typeList() const { return child<QComboBox>("comboBox"); }
    QSpinBox *frequency() const { return child<QSpinBox>("spinBox_F"); }
    QSpinBox *sweepTime() const { return child<QSpinBox>("spinBox_time"); }

    // Refreshes from AllData before showing, and may be called again on a dialog already open to
    // load a changed state. Waiting for exposure lets the focus, key and grab steps that follow
    // work on a window that is really on screen.
    void open()
    {
        dialog->refresh();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Replaces the whole generator state under one guard. A mute of 127 is the state the dialog
    // labels ON and 0 the one it labels OFF. The routing list may be shorter than the array but
    // not longer: {1, 1, 0, 0, 1} is stored as 1, 1, 0, 0, 1, 0, 0, 0.
    static void setGenerator(int type, int frequency, int time, int level, int mute,
                             std::initializer_list<int> routing = {})
    {
        AllData::Guard guard;
        AllData::generatorType = quint8(type);
        AllData::generatorFrequency = quint16(frequency);
        AllData::sweepTime = quint8(time);
        AllData::generatorLevel = quint8(level);
        AllData::generatorMute = quint8(mute);
        int i = 0;
        // Clearing first keeps routes of an earlier call from surviving behind a short list.
        for (quint8 &r : AllData::generatorRouting)
            r = 0;
        for (int r : routing)
            AllData::generatorRouting[i++] = quint8(r);
    }

    // Counts only a stored 1 as routed, which is stricter than the boxes, where a 5 is ticked too.
    // It thus also proves that a click stores exactly 1.
    static QString routing()
    {
        AllData::Guard guard;
        return mask([](int i) { return AllData::generatorRouting[i] == 1; });
    }

    // The stored level is the decibel value plus 80, so -60dB is 20, -12dB is 68 and 6dB is 86.
    static int level()
    {
        AllData::Guard guard;
        return AllData::generatorLevel;
    }

    QString ticked() const { return mask([this](int i) { return out(i)->isChecked(); }); }
    // Asks isHidden and not isVisible, because a child of a window not yet shown is invisible
    // without having been hidden itself.
    QString shown() const { return mask([this](int i) { return !out(i)->isHidden(); }); }

    // Selecting the old text first makes the typed one replace it, and Return ends the edit, which
    // is when the field commits.
    void typeLevel(const QString &text)
    {
        levelField()->setFocus();
        levelField()->selectAll();
        QTest::keyClicks(levelField(), text);
        QTest::keyClick(levelField(), Qt::Key_Return);
    }

    // Holds for messages about the generator's own settings: 55 type, 56 level, 58 on/off, 59
    // frequency, 60 sweep time. The value stays -1 and the list empty, so the new setting is not
    // found here and the tests read it from AllData. Routing messages use 57 and other channels,
    // and outputsAndAll checks them itself.
    void checkGeneratorMessage(const Message &m, int command)
    {
        QCOMPARE(m.key, QStringLiteral("UI_SIGNAL"));
        QCOMPARE(int(m.msg.command), command);
        QCOMPARE(m.msg.channel, generator);
        QCOMPARE(m.msg.channel2, none);
        QCOMPARE(m.msg.value, -1);
        QVERIFY(m.msg.channelList.isEmpty());
    }

    // Goes through QImage because its comparison looks at the pixels, which QPixmap does not
    // offer.
    static QImage picture(const QIcon &icon, QIcon::State state)
    {
        return icon.pixmap(QSize(40, 40), QIcon::Normal, state).toImage();
    }

private slots:
    // Qt Test runs this before each test function and again before each data row. The state is set
    // before the dialog is built because the constructor already refreshes, and the log starts
    // watching afterwards, so it holds only what the test itself causes.
    void init()
    {
        CodecFixture::resetState();
        AllData::setModelCode(AllData::initialModelCode);
        setGenerator(0, 1000, 10, 20, 0);
        dialog.reset(new SignalGenView);
        log = MessageLog();
        log.watch(dialog.get());
    }

    void cleanup()
    {
        dialog.reset();
        AllData::setModelCode(AllData::initialModelCode);
    }

    void frameAndForm()
    {
        // The mask leaves other window flags out of the comparison.
        QCOMPARE(dialog->windowFlags() & (Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint),
                 Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
        QVERIFY(dialog->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form"));
        QCOMPARE(dialog->size(), QSize(782, 431));
        QCOMPARE(typeList()->count(), 4);
        QCOMPARE(frequency()->minimum(), 20);
        QCOMPARE(frequency()->maximum(), 20000);
        QCOMPARE(sweepTime()->minimum(), 2);
        QCOMPARE(sweepTime()->maximum(), 30);
        // The slider works in stored units: 20 to 86 is -60dB to 6dB.
        QCOMPARE(slider()->minimum(), 20);
        QCOMPARE(slider()->maximum(), 86);
        QVERIFY(onOff()->isCheckable());
    }

    // A ticked output box can be told from an unticked one: inside the box,
    // the tick differs strongly in brightness from the box around it. The
    // captions stay white on the dark panel.
    void tickContrastsWithTheBox()
    {
        open();
        for (QCheckBox *box : {all(), out(0)}) {
            // Paints the box in the given state and cuts out its indicator. The style tells where
            // the indicator lies, and two pixels are taken off each side so that the frame does
            // not count as part of the tick.
            auto indicator = [box](bool ticked) {
                box->setChecked(ticked);
                QStyleOptionButton option;
                option.initFrom(box);
                const QRect rect = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
                return box->grab().toImage().copy(rect.adjusted(2, 2, -2, -2));
            };
            const QImage unticked = indicator(false);
            const QImage ticked = indicator(true);
            // Equal sizes are needed because the loop below reads both images at the same
            // coordinates.
            QVERIFY(!ticked.isNull() && ticked.size() == unticked.size());
            // Counts pixels whose grey value, 0 to 255, changes by more than 100 when the box is
            // ticked. A change from 40 to 200 counts, one from 40 to 120 does not, and five such
            // pixels are enough.
            int strong = 0;
            for (int y = 0; y < ticked.height(); ++y)
                for (int x = 0; x < ticked.width(); ++x)
                    strong += std::abs(qGray(ticked.pixel(x, y)) - qGray(unticked.pixel(x, y))) > 100;
            QVERIFY2(strong >= 5, qPrintable(box->objectName() + QLatin1Char(' ') + QString::number(strong)));
            QCOMPARE(box->palette().color(QPalette::WindowText), QColor(255, 255, 255));  // the caption
        }
    }

    // The refresh by model and by the generator's state; it sends nothing.
    void refreshByModel_data()
    {
        // The visible and boxes columns are masks as built by mask(), output 1 first.
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<int>("mute");
        QTest::addColumn<QString>("visible");
        QTest::addColumn<QString>("switchText");
        QTest::addColumn<bool>("switchTicked");
        QTest::addColumn<QString>("boxes");

        // Routing 1, 5 (not 0 counts as fed), 0, 1, then 1 on output 7.
        QTest::newRow("none") << QByteArray(AllData::initialModelCode) << 127 << "11111111" << "" << false
                              << "00000000";
        // Output 7 is hidden on this model but still ticked, since the boxes follow the routing
        // whether or not they are shown.
        QTest::newRow("4 outputs, on") << model(4) << 127 << "11110000" << "   ON" << false << "11010010";
        QTest::newRow("6 outputs, off") << model(6) << 0 << "11111100" << "OFF   " << true << "11010010";
        QTest::newRow("8 outputs, on") << model(8) << 127 << "11111111" << "   ON" << false << "11010010";
        QTest::newRow("8 outputs, off") << model(8) << 0 << "11111111" << "OFF   " << true << "11010010";
    }

    void refreshByModel()
    {
        QFETCH(QByteArray, code);
        QFETCH(int, mute);
        QFETCH(QString, visible);
        QFETCH(QString, switchText);
        QFETCH(bool, switchTicked);
        QFETCH(QString, boxes);

        // A 6-output device first hides 7 and 8; the refresh by model then decides.
        AllData::setModelCode(model(6));
        dialog->refresh();
        AllData::setModelCode(code);
        if (code.size() != 2) {
            // Not identified: a fresh dialog shows what its form shows.
            dialog.reset(new SignalGenView);
            // The log was watching the dialog just destroyed; without this the final check for no
            // messages would pass whatever the new one sent.
            log.watch(dialog.get());
        }
        // Set only after the dialog exists, so in the unidentified row the refresh meets routed
        // outputs and a mute of 127 and must still leave the boxes and the switch text empty.
        setGenerator(0, 1000, 10, 20, mute, {1, 5, 0, 1, 0, 0, 1, 0});
        open();
        QCOMPARE(shown(), visible);
        QCOMPARE(onOff()->text(), switchText);
        QCOMPARE(onOff()->isChecked(), switchTicked);
        QCOMPARE(ticked(), boxes);
        QVERIFY(!all()->isChecked());
        {
            // The boxes show any byte but 0 as fed; the model keeps the bytes.
            AllData::Guard guard;
            QCOMPARE(int(AllData::generatorRouting[1]), 5);
        }
        QVERIFY(log.messages.isEmpty());
    }

    void refreshLoadsTheControls()
    {
        AllData::setModelCode(model(8));
        setGenerator(3, 1000, 12, 68, 127);
        open();
        QCOMPARE(typeList()->currentIndex(), 3);
        // The picture follows the selected type: index 3 shows sweep.png here, index 2 pink.png in
        // typeFrequencyAndSweepTime.
        QCOMPARE(child<QWidget>("widget_type")->styleSheet(), QStringLiteral("#widget_type { image: url(:/img/image/sweep.png); }"));
        QCOMPARE(frequency()->value(), 1000);
        QCOMPARE(sweepTime()->value(), 12);
        QCOMPARE(slider()->value(), 68);
        QCOMPARE(levelField()->text(), QStringLiteral("-12dB"));

        // Reported values beyond a control's range: shown clamped, in the
        // slider and its field alike, kept in the model.
        setGenerator(9, 5, 60, 0, 127);
        open();
        // Each value falls to the nearest end of its control: type 9 to the last entry 3,
        // frequency 5 to 20, time 60 to 30, level 0 to 20 and so -60dB.
        QCOMPARE(typeList()->currentIndex(), 3);
        QCOMPARE(frequency()->value(), 20);
        QCOMPARE(sweepTime()->value(), 30);
        QCOMPARE(slider()->value(), 20);
        QCOMPARE(levelField()->text(), QStringLiteral("-60dB"));
        {
            // Moving a control during the refresh must not write the clamped value back, or merely
            // opening the dialog would alter the reported state.
            AllData::Guard guard;
            QCOMPARE(int(AllData::generatorType), 9);
            QCOMPARE(int(AllData::generatorFrequency), 5);
            QCOMPARE(int(AllData::sweepTime), 60);
            QCOMPARE(int(AllData::generatorLevel), 0);
        }
        QVERIFY(log.messages.isEmpty());
    }

    void levelFieldCommits()
    {
        AllData::setModelCode(model(8));
        open();
        typeLevel(QStringLiteral("-12"));
        // -12 plus 80 gives 68, and the slider follows the field.
        QCOMPARE(slider()->value(), 68);
        QCOMPARE(levelField()->text(), QStringLiteral("-12dB"));
        QCOMPARE(level(), 68);
        // Return also gives up the focus, which is why the next step has to set it again.
        QVERIFY(!levelField()->hasFocus());
        QCOMPARE(log.messages.size(), 1);  // the slider sent nothing
        checkGeneratorMessage(log.messages.first(), 56);

        // Return again on the unchanged text, and leaving it untouched, commit nothing.
        levelField()->setFocus();
        QTest::keyClick(levelField(), Qt::Key_Return);
        // Moving the focus to the slider is the case of leaving the field without an edit.
        slider()->setFocus();
        QCOMPARE(level(), 68);
        QCOMPARE(log.messages.size(), 1);

        // A text without a number keeps the stored level.
        typeLevel(QStringLiteral("loud"));
        QCOMPARE(levelField()->text(), QStringLiteral("-12dB"));
        QCOMPARE(level(), 68);
        QCOMPARE(slider()->value(), 68);
        QCOMPARE(log.messages.size(), 1);

        // -70 would be 10 in stored units, below the minimum of 20, so it is committed as 20 and
        // the field is rewritten to match.
        typeLevel(QStringLiteral("-70"));
        QCOMPARE(levelField()->text(), QStringLiteral("-60dB"));
        QCOMPARE(level(), 20);
        QCOMPARE(log.messages.size(), 2);
    }

    void sliderSendsTheLevel()
    {
        AllData::setModelCode(model(8));
        open();
        slider()->setFocus();
        // End jumps to the maximum in one step, so exactly one message is expected. Positive
        // levels are written without a plus sign.
        QTest::keyClick(slider(), Qt::Key_End);
        QCOMPARE(slider()->value(), 86);
        QCOMPARE(levelField()->text(), QStringLiteral("6dB"));
        QCOMPARE(level(), 86);
        QCOMPARE(log.messages.size(), 1);
        checkGeneratorMessage(log.messages.first(), 56);
    }

    void onOffSwitch()
    {
        AllData::setModelCode(model(8));
        setGenerator(0, 1000, 10, 20, 127);
        open();
        QVERIFY(!onOff()->isChecked());
        // The icon's On state belongs to the checked button, and checked means the generator is
        // off, hence OFF.png for On and ON.png for Off.
        QCOMPARE(picture(onOff()->icon(), QIcon::On), QIcon(":/img/image/OFF.png").pixmap(QSize(40, 40)).toImage());
        QCOMPARE(picture(onOff()->icon(), QIcon::Off), QIcon(":/img/image/ON.png").pixmap(QSize(40, 40)).toImage());

        QTest::mouseClick(onOff(), Qt::LeftButton);
        QVERIFY(onOff()->isChecked());
        // A click pads the text with four spaces, the refresh with three, so the strings here and
        // in refreshByModel_data are not interchangeable.
        QCOMPARE(onOff()->text(), QStringLiteral("OFF    "));
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::generatorMute), 0);
        }
        QTest::mouseClick(onOff(), Qt::LeftButton);
        QCOMPARE(onOff()->text(), QStringLiteral("    ON"));
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::generatorMute), 127);
        }
        QCOMPARE(log.messages.size(), 2);
        checkGeneratorMessage(log.messages.at(0), 58);
        checkGeneratorMessage(log.messages.at(1), 58);
    }

    void typeFrequencyAndSweepTime()
    {
        AllData::setModelCode(model(8));
        setGenerator(0, 1000, 10, 20, 0);
        open();
        typeList()->setCurrentIndex(2);
        QCOMPARE(child<QWidget>("widget_type")->styleSheet(), QStringLiteral("#widget_type { image: url(:/img/image/pink.png); }"));
        frequency()->setFocus();
        // One key press is one step and one commit: 1000 becomes 1001 here, and the sweep time
        // goes from 10 to 9 below.
        QTest::keyClick(frequency(), Qt::Key_Up);
        sweepTime()->setFocus();
        QTest::keyClick(sweepTime(), Qt::Key_Down);
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::generatorType), 2);
            QCOMPARE(int(AllData::generatorFrequency), 1001);
            QCOMPARE(int(AllData::sweepTime), 9);
        }
        QCOMPARE(log.messages.size(), 3);
        checkGeneratorMessage(log.messages.at(0), 55);
        checkGeneratorMessage(log.messages.at(1), 59);
        checkGeneratorMessage(log.messages.at(2), 60);
    }

    // A typed frequency or sweep time is read as every typed number and
    // committed once, when the edit ends; a text that is no number keeps the
    // stored value.
    void typedFrequencyAndSweepTimeCommitOnce()
    {
        AllData::setModelCode(model(8));
        setGenerator(0, 1000, 10, 20, 0);
        open();
        // Types without pressing Return, so that a test can look at the model and the text while
        // the edit is still open.
        auto type = [](QSpinBox *box, const char *text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(text));
        };
        auto frequencyNow = [] {
            AllData::Guard guard;
            return int(AllData::generatorFrequency);
        };
        type(frequency(), "1500");
        QCOMPARE(frequencyNow(), 1000);  // nothing while typing
        QVERIFY(log.messages.isEmpty());
        QTest::keyClick(frequency(), Qt::Key_Return);
        QCOMPARE(frequencyNow(), 1500);
        QCOMPARE(log.messages.size(), 1);
        checkGeneratorMessage(log.messages.at(0), 59);

        // A comma works as the decimal separator and an exponent is accepted: 2.5 times 1000 is
        // 2500.
        type(frequency(), "2,5e3");
        QTest::keyClick(frequency(), Qt::Key_Return);
        QCOMPARE(frequencyNow(), 2500);
        // The field lets the letter stand while typing; at Return the text is no number, so the
        // stored 2500 comes back.
        type(frequency(), "2k");
        QCOMPARE(frequency()->text(), QStringLiteral("2k"));  // not cut to "2"
        QTest::keyClick(frequency(), Qt::Key_Return);
        QCOMPARE(frequencyNow(), 2500);
        QCOMPARE(frequency()->text(), QStringLiteral("2500"));
        type(frequency(), "99999");
        QTest::keyClick(frequency(), Qt::Key_Return);
        QCOMPARE(frequencyNow(), 20000);
        // Three commits so far: 1500, 2500 and 20000, the last clamped from 99999. The rejected
        // "2k" sent nothing.
        QCOMPARE(log.messages.size(), 3);

        type(sweepTime(), "2.5e1");
        QTest::keyClick(sweepTime(), Qt::Key_Return);
        {
            AllData::Guard guard;
            QCOMPARE(int(AllData::sweepTime), 25);
        }
        QCOMPARE(sweepTime()->text(), QStringLiteral("25s"));
        QCOMPARE(log.messages.size(), 4);
        checkGeneratorMessage(log.messages.at(3), 60);
    }

    // "All" feeds the outputs the model has; one it lacks, shown nowhere,
    // is fed as it was (a project from a larger device keeps it).
    void outputsAndAll()
    {
        AllData::setModelCode(model(4));
        // Outputs 5 and 7 are routed although this model has only four, which is what a larger
        // device leaves behind.
        setGenerator(0, 1000, 1, 50, 0, {0, 0, 0, 0, 1, 0, 1, 0});
        open();
        clickBox(all());
        QVERIFY(all()->isChecked());
        QCOMPARE(ticked(), QStringLiteral("11111010"));
        QCOMPARE(routing(), QStringLiteral("11111010"));
        // One message for each of the four outputs, then a fifth for channel {1, 0} again. The two
        // hidden outputs get none.
        QCOMPARE(log.messages.size(), 5);
        for (int i = 0; i < 5; ++i) {
            const Message &m = log.messages.at(i);
            QCOMPARE(m.key, QStringLiteral("UI_SIGNAL"));
            QCOMPARE(int(m.msg.command), 57);
            QCOMPARE(m.msg.channel, (TypeNumCH{1, quint8(i < 4 ? i : 0)}));
            QCOMPARE(m.msg.channel2, generator);
        }

        log.messages.clear();
        clickBox(out(2));
        // Clearing a single output also clears "All", without touching the other outputs.
        QVERIFY(!all()->isChecked());
        QCOMPARE(routing(), QStringLiteral("11011010"));
        QCOMPARE(log.messages.size(), 1);
        QCOMPARE(log.messages.first().msg.channel, (TypeNumCH{1, 2}));

        // Ticking the boxes one by one does not tick "All".
        clickBox(out(2));
        QCOMPARE(routing(), QStringLiteral("11111010"));
        QVERIFY(!all()->isChecked());

        clickBox(all());  // ticks "All", nothing changes
        // The second click unticks "All" and clears outputs 1 to 4 only, so 5 and 7 remain and the
        // mask is 00001010.
        clickBox(all());
        QCOMPARE(ticked(), QStringLiteral("00001010"));
        QCOMPARE(routing(), QStringLiteral("00001010"));

        // Eight outputs: every one.
        AllData::setModelCode(model(8));
        // The dialog learns of the larger model through this refresh; the click after it then
        // covers eight outputs.
        open();
        clickBox(all());
        QCOMPARE(routing(), QStringLiteral("11111111"));
    }

    // Opening the dialog with routed outputs sends nothing.
    void refreshSendsNothing()
    {
        AllData::setModelCode(model(8));
        setGenerator(1, 440, 5, 50, 127, {1, 1, 0, 0, 1});
        open();
        // The second load takes the boxes from 11001000 to 00110001, so ticking and unticking by
        // the refresh are both shown to be silent.
        setGenerator(2, 880, 6, 60, 0, {0, 0, 1, 1, 0, 0, 0, 1});
        open();
        QCOMPARE(ticked(), QStringLiteral("00110001"));
        QVERIFY(log.messages.isEmpty());
    }

    // Before a device has identified itself the refresh keeps the controls,
    // and every control then stores and sends.
    void beforeIdentification()
    {
        AllData::setModelCode(model(8));
        setGenerator(1, 440, 5, 50, 127, {1});
        open();
        // From here the model and the controls disagree on purpose: the refresh must leave type 1,
        // 440 and 50 in place although AllData holds 3, 880 and 70.
        AllData::setModelCode(AllData::initialModelCode);
        setGenerator(3, 880, 20, 70, 0, {0, 1});
        open();
        QCOMPARE(typeList()->currentIndex(), 1);
        QCOMPARE(frequency()->value(), 440);
        QCOMPARE(slider()->value(), 50);
        QCOMPARE(ticked(), QStringLiteral("10000000"));
        QVERIFY(log.messages.isEmpty());

        typeList()->setCurrentIndex(0);
        // setValue commits at once, unlike typed text, which waits for the end of the edit.
        frequency()->setValue(500);
        sweepTime()->setValue(7);
        slider()->setValue(60);
        clickBox(out(3));
        QStringList commands;
        for (const Message &m : log.messages)
            commands << QString::number(m.msg.command);
        // Each action gives one command, in the order of the actions: type, frequency, sweep time,
        // level, routing.
        QCOMPARE(commands, QStringList({"55", "59", "60", "56", "57"}));
        AllData::Guard guard;
        QCOMPARE(int(AllData::generatorType), 0);
        QCOMPARE(int(AllData::generatorFrequency), 500);
        QCOMPARE(int(AllData::sweepTime), 7);
        QCOMPARE(int(AllData::generatorLevel), 60);
        QCOMPARE(int(AllData::generatorRouting[3]), 1);
    }

    // The constructor's refresh runs before any device: the controls act.
    void freshDialogActs()
    {
        // The dialog is used as init built it, with no refresh by the test and without being
        // shown.
        slider()->setValue(40);
        QCOMPARE(level(), 40);
        QCOMPARE(log.messages.size(), 1);
    }

    void cancelAndCloseOnlyHide()
    {
        AllData::setModelCode(model(8));
        // Each pass opens the dialog again, so the second one also shows that a hidden dialog can
        // be reused. The lookup uses QAbstractButton, the common base of push and tool buttons.
        for (const char *name : {"pushButton_cancel", "toolButton_close"}) {
            open();
            QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton);
            QVERIFY2(!dialog->isVisible(), name);
        }
        QVERIFY(log.messages.isEmpty());
    }

    void languageChange()
    {
        {
            // The translation applies while this object lives; after the block the same labels are
            // expected in English again, with the dialog never rebuilt.
            Chinese chinese;
            QVERIFY(chinese.loaded);
            QCOMPARE(child<QLabel>("label_title")->text(), QString::fromUtf8("信号发生器"));
            QCOMPARE(child<QLabel>("label_type")->text(), QString::fromUtf8("信号发送器类型"));
            QCOMPARE(child<QLabel>("label_F")->text(), QString::fromUtf8("频率（Hz）："));
            QCOMPARE(child<QLabel>("label_time")->text(), QString::fromUtf8("扫描时间："));
            QCOMPARE(child<QLabel>("label_level")->text(), QString::fromUtf8("输出增益"));
            QCOMPARE(child<QLabel>("label_CH")->text(), QString::fromUtf8("模拟输出通道："));
            QCOMPARE(all()->text(), QString::fromUtf8("全选"));
            QCOMPARE(out(7)->text(), QString::fromUtf8("输出 8"));
            QCOMPARE(child<QPushButton>("pushButton_cancel")->text(), QString::fromUtf8("取消"));
            // The signal types are not translated and keep their English names.
            QCOMPARE(typeList()->itemText(3), QStringLiteral("Sweep"));
        }
        QCOMPARE(child<QLabel>("label_title")->text(), QStringLiteral("Signal Generator"));
        QCOMPARE(out(0)->text(), QStringLiteral("Output 1"));
        QVERIFY(log.messages.isEmpty());
    }

    void changeEventsReachTheBase()
    {
        QVERIFY(fontChangeReachesWidget(dialog.get()));
    }
};

// Supplies a main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSignalGenView)
#include "tst_signalgenview.moc"
