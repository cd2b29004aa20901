// The delay page with its twelve strips: fader and typed delays in ms, m and
// ft, bypass, reloads and link buttons, through synthetic input.

#include "core/codecfixture.h"
#include "core/commandids.h"
#include "pages/delay/delay_view.h"
#include "pages/delay/delayconversion.h"
#include "pages/gain/gain_view.h"
#include "pages/linkgroupfixture.h"
#include "pages/pagemessages.h"
#include "pages/scrollbarstyle.h"
#include "pages/striplinks.h"
#include "pages/striptestsupport.h"
#include "widgets/dslider.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <memory>

using PageMessages::expected;

namespace {
// The position in this table is the channel number that runs through the whole test: 0 to 3 are
// the input strips, 4 to 11 the output strips, so output 3 is channel 6.
const char *const stripNames[12] = {"widget_InA", "widget_InB", "widget_InC", "widget_InD",
                                    "widget_Out_1", "widget_Out_2", "widget_Out_3", "widget_Out_4",
                                    "widget_Out_5", "widget_Out_6", "widget_Out_7", "widget_Out_8"};
// An input strip has link buttons for the four inputs, an output strip for the eight outputs. Both
// tables are indexed by the partner's place within its own kind, not by channel number.
const char *const inputLinks[4] = {"toolButton_A", "toolButton_B", "toolButton_C", "toolButton_D"};
const char *const outputLinks[8] = {"toolButton_1", "toolButton_2", "toolButton_3", "toolButton_4",
                                    "toolButton_5", "toolButton_6", "toolButton_7", "toolButton_8"};

// Reads the stored delay in tenths of a millisecond. The record field is signed, so the cast
// through quint16 is what makes a stored 0xFFFB read as 65531 instead of -5.
int delayOf(int ch)
{
    AllData::Guard guard;
    return quint16(AllData::channels[ch].delay);
}

// Writes the record behind the page's back: the controls keep their old values until the test
// calls refreshAll or delivers a message. Values above 32767 keep their bit pattern in the signed
// field, and delayOf turns them back.
void setDelay(int ch, int tenths)
{
    AllData::Guard guard;
    AllData::channels[ch].delay = qint16(tenths);
}
} // namespace

// Each test works on a fresh page built by init. The usual path is to set the record, refresh the
// page, operate a control through mouse, wheel or keys, and then compare three things: the record
// through delayOf, the texts on the strip, and the messages the spy has caught. All delays are in
// tenths of a millisecond.
class TestDelayView : public QObject
{
    Q_OBJECT

    std::unique_ptr<Delay_View> page;
    // Tied to the page it was built on, so makePage replaces both together.
    std::unique_ptr<QSignalSpy> sent;

    // Finds a strip by object name. The helpers that follow dereference the result, so all twelve
    // strips must exist in the form, also those the model hides.
    QWidget *strip(int ch) { return page->findChild<QWidget *>(QLatin1String(stripNames[ch])); }
    DSlider *fader(int ch) { return strip(ch)->findChild<DSlider *>(QStringLiteral("verticalSlider_delay")); }
    QLineEdit *field(int ch, const QString &unit)
    {
        return strip(ch)->findChild<QLineEdit *>(QStringLiteral("lineEdit_delay_") + unit);
    }
    QStringList texts(int ch) { return {field(ch, "ms")->text(), field(ch, "m")->text(), field(ch, "ft")->text()}; }
    QToolButton *button(int ch, const char *name) { return strip(ch)->findChild<QToolButton *>(QLatin1String(name)); }
    // The index j counts within the kind of the strip: linkButton(9, 1) is the button "2" on the
    // strip of output 6. It must stay below 4 for inputs and below 8 for outputs.
    QToolButton *linkButton(int ch, int j) { return button(ch, ch < 4 ? inputLinks[j] : outputLinks[j]); }
    QStringList messages() const { return PageMessages::all(*sent); }

    // Return is what finishes the edit in a line edit; typing alone would leave the text
    // uncommitted.
    void commit(int ch, const QString &unit, const QString &text)
    {
        StripTest::typeInto(field(ch, unit), text);
        QTest::keyClick(field(ch, unit), Qt::Key_Return);
    }

    // The spy is attached after the page is shown, so signals sent during construction and showing
    // are not counted. Calling this again within a test replaces the page that init made.
    void makePage()
    {
        page.reset(new Delay_View);
        QVERIFY(StripTest::showActive(*page, 1250, 300));
        sent.reset(new QSignalSpy(page.get(), &Delay_View::sigDataChange));
    }

private slots:
    void initTestCase() { PixelProbe::useFusionStyle(); }

    // The records and the model are set before the page is built, so that it starts on the reset
    // state with all eight outputs. Tests that need another model change it afterwards.
    void init()
    {
        CodecFixture::resetState();
        StripTest::setModel(8);
        makePage();
    }

    // Also puts the placeholder model back, so a test that switched to fewer outputs leaves
    // nothing behind for the next one.
    void cleanup()
    {
        sent.reset();
        page.reset();
        StripTest::setPlaceholderModel();
    }

    void form()
    {
        QCOMPARE(page->objectName(), QStringLiteral("Delay_View"));
        auto *area = page->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(area->horizontalScrollBar()->styleSheet(), QString::fromLatin1(ScrollBarStyle::sheet()));
        QCOMPARE(area->verticalScrollBar()->styleSheet(), QString::fromLatin1(ScrollBarStyle::sheet()));
        for (int ch = 0; ch < 12; ++ch) {
            // In tenths of a millisecond: an input goes up to 250.0 ms, an output up to 500.0 ms.
            QCOMPARE(fader(ch)->maximum(), ch < 4 ? 2500 : 5000);
            // A strip's own button is disabled, as a channel cannot be linked to itself; the
            // others must be enabled.
            for (int j = 0; j < StripLinks::buttonCount(ch); ++j)
                QCOMPARE(linkButton(ch, j)->isEnabled(), j != StripLinks::ownButton(ch));
        }
        QVERIFY(messages().isEmpty());
    }

    void faderOfOutput3()
    {
        // One notch below 12.0 ms, so that the single wheel step of 120 units gives 120 tenths. At
        // 0.34 m per ms this is 4.08 m, and divided by 0.3048 it is 13.39 ft.
        setDelay(6, 119);
        page->refreshAll();
        PixelProbe::wheel(fader(6), QPoint(0, 120));
        QCOMPARE(delayOf(6), 120);
        QCOMPARE(texts(6), (QStringList{"12.0 ms", "4.08m", "13.39ft"}));
        QCOMPARE(messages(), QStringList{expected("UI_DELAY", CMD_DELAY, {1, 2})});
        sent->clear();
        // A drag reports every step.
        fader(6)->setFocus();
        // Two key steps take 120 to 118 and must give two messages; they are not merged into one.
        QTest::keyClick(fader(6), Qt::Key_Down);
        QTest::keyClick(fader(6), Qt::Key_Down);
        QCOMPARE(delayOf(6), 118);
        QCOMPARE(messages().size(), 2);
    }

    // A typed delay: converted, truncated, clamped, stored and shown in all
    // three units; sent once when the value changes, whether or not the
    // fader moves.
    void typedDelays_data()
    {
        // The columns "before" and "after" hold the record value in tenths of a millisecond.
        // "after" may lie above the fader's range, since a refused edit leaves the record as it
        // was.
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        auto row = [](const char *name, int ch, int before, const char *unit, const char *text, int after) {
            QTest::newRow(name) << ch << before << QString::fromLatin1(unit) << QString::fromLatin1(text) << after;
        };
        row("12.57 ms is truncated", 0, 0, "ms", "12.57", 125);
        // 0.7 has no exact binary form, so this row guards the truncation: the result must be 7
        // and not 6.
        row("0.7 ms", 1, 0, "ms", "0.7", 7);
        row("with the unit", 2, 0, "ms", "12.5 ms", 125);
        row("exponent", 3, 0, "ms", "1e2", 1000);
        row("a comma is a point", 4, 0, "ms", "12,5", 125);
        // The same text on two kinds of strip: 300 ms is 3000 tenths, which is cut to 2500 on an
        // input but fits on an output.
        row("300 ms on an input", 0, 0, "ms", "300", 2500);
        row("300 ms on an output", 5, 0, "ms", "300", 3000);
        row("800 ms on an output", 6, 0, "ms", "800", 5000);
        row("negative", 7, 100, "ms", "-5", 0);
        row("1e30 on an input", 1, 0, "ms", "1e30", 2500);
        row("1e30 on an output", 11, 0, "ms", "1e30", 5000);
        // Too large for a double, yet it still counts as a number, and its sign sends it to the
        // lower end.
        row("-1e400", 11, 30, "ft", "-1e400", 0);
        // 5 m divided by 0.34 m per ms is 14.705 ms, which is cut to 147 tenths.
        row("5 m", 8, 0, "m", "5 m", 147);
        // 1 ft is 0.3048 m or about 0.896 ms, so truncation gives 8 where rounding would give 9.
        row("1 ft", 9, 0, "ft", "1", 8);
        // A stored 8 is shown as 0.89ft, so 0.88ft is a real edit: about 0.789 ms, cut to 7.
        row("a new ft text", 9, 8, "ft", "0.88ft", 7);
        row("a comma in metres", 10, 0, "m", "4,25", 125);
        row("exponent and unit", 3, 0, "ms", "1.25E1ms", 125);
        row("unit in capitals", 9, 0, "ft", "1 FT", 8);
        // Above the fader's top, as a device may report it: the strip shows
        // its end, and typing that end changes nothing, the record keeps the
        // delay; any other delay is stored and sent.
        row("250 ms on an input holding 300 ms", 1, 3000, "ms", "250", 3000);
        row("the top typed on an output holding more", 7, 6000, "ms", "500", 6000);
        row("the top in metres on an input holding 0xFFFB", 2, 65531, "m", "85.00m", 65531);
        // One tenth below the fader's top is already a different delay, so it replaces the 3000 in
        // the record.
        row("249.9 ms on an input holding 300 ms", 1, 3000, "ms", "249.9", 2499);
        row("0 ms on an output holding 0xFFFB", 6, 65531, "ms", "0", 0);
        // Not a number: nothing changes.
        row("5 m in the ms field", 8, 40, "ms", "5 m", 40);
        row("5 ms in the m field", 8, 40, "m", "5 ms", 40);
        // Six texts in each of the three fields. "inf" and "nan" are here because common number
        // parsers accept them; the field has to refuse them like any other word.
        for (const char *bad : {"", "abc", "1.2.3", "inf", "nan", "2k"}) {
            QTest::addRow("ms '%s'", bad) << 2 << 333 << "ms" << bad << 333;
            QTest::addRow("m '%s'", bad) << 5 << 333 << "m" << bad << 333;
            QTest::addRow("ft '%s'", bad) << 10 << 333 << "ft" << bad << 333;
        }
        // The page's own text for the stored value changes nothing either,
        // although its rounding would read back lower.
        row("shown 278.87ft", 3, 2500, "ft", "278.87ft", 2500);
        // 0.89 ft converts to about 0.798 ms, which truncation would turn into 7. The stored 8
        // survives because the field still holds the text shown for it.
        row("shown 0.89ft", 0, 8, "ft", "0.89ft", 8);
        // The strongest case of this loss: 0.03 m is about 0.088 ms and would be cut to 0,
        // switching off a delay of one tenth.
        row("shown 0.03m", 4, 1, "m", "0.03m", 1);
        row("shown ms", 6, 4321, "ms", "432.1 ms", 4321);
    }
    void typedDelays()
    {
        QFETCH(int, channel);
        QFETCH(int, before);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QFETCH(int, after);
        // The refresh after the record write loads the old delay into the strip, so the edit is
        // judged against "before" and not against the value from init.
        setDelay(channel, before);
        page->refreshAll();
        commit(channel, unit, text);
        QCOMPARE(delayOf(channel), after);
        using namespace DelayConversion;
        // The strip cannot show more than its fader's top. An input holding 3000 shows 2500, while
        // delayOf still reports 3000.
        const int shown = qMin(after, maximumDelay(channel));
        QCOMPARE(fader(channel)->value(), shown);
        // The expected texts come from the page's own conversion functions, so this proves that
        // the three fields agree, not that the figures are right. typedDelayExamples checks
        // literal texts.
        QCOMPARE(texts(channel), (QStringList{delayToMsText(shown), delayToMText(shown), delayToFtText(shown)}));
        if (after == before)
            QVERIFY(messages().isEmpty());
        else
            QCOMPARE(messages(), QStringList{expected("UI_DELAY", CMD_DELAY, channelToTypeNum(channel))});
    }

    void typedDelayExamples()
    {
        // 12.57 ms is cut to 12.5 ms, and the other units follow from the cut value: 12.5 times
        // 0.34 is 4.25 m, or 13.94 ft.
        commit(0, "ms", "12.57");
        QCOMPARE(texts(0), (QStringList{"12.5 ms", "4.25m", "13.94ft"}));
        commit(1, "ft", "1");
        // The field typed into is rewritten as well: 1 ft is stored as 0.8 ms, and that reads back
        // as 0.89ft.
        QCOMPARE(texts(1), (QStringList{"0.8 ms", "0.27m", "0.89ft"}));
        sent->clear();
        // The same delay in another form: the fields become canonical, nothing is sent.
        commit(0, "ms", "12.50");
        QCOMPARE(texts(0), (QStringList{"12.5 ms", "4.25m", "13.94ft"}));
        commit(0, "m", "4.25");
        QCOMPARE(delayOf(0), 125);
        QCOMPARE(texts(0).at(1), QStringLiteral("4.25m"));
        QVERIFY(messages().isEmpty());
    }

    // Tabbing through every field commits nothing.
    void tabbingThroughChangesNothing()
    {
        // Values whose shown text would read back lower: 2500 shows 278.87ft, which converts to
        // 2499, and 1 shows 0.03m, which converts to 0. A commit on leaving the field would
        // therefore be noticed.
        setDelay(3, 2500);
        setDelay(4, 1);
        page->refreshAll();
        for (int ch : {3, 4})
            for (const char *unit : {"ms", "ft", "m"}) {
                // Focus is set explicitly for each field, so the test does not depend on the tab
                // order of the form.
                field(ch, unit)->setFocus(Qt::TabFocusReason);
                QTest::keyClick(field(ch, unit), Qt::Key_Tab);
            }
        QCOMPARE(delayOf(3), 2500);
        QCOMPARE(delayOf(4), 1);
        QVERIFY(messages().isEmpty());
    }

    void bypass()
    {
        QTest::mouseClick(button(1, "toolButton_bypass"), Qt::LeftButton);
        {
            // The guard is confined to a block, so it is released before the next click makes the
            // page write the record again.
            AllData::Guard guard;
            QCOMPARE(AllData::channels[1].delayBypass, quint8(127));
        }
        QTest::mouseClick(button(1, "toolButton_bypass"), Qt::LeftButton);
        {
            AllData::Guard guard;
            QCOMPARE(AllData::channels[1].delayBypass, quint8(0));
        }
        // Both messages are identical, for switching on and for switching off: they name the
        // channel, and the state itself stands in the record as 127 or 0.
        QCOMPARE(messages(), (QStringList{expected("UI_DELAY", CMD_DELAY_BYPASS, {0, 1}), expected("UI_DELAY", CMD_DELAY_BYPASS, {0, 1})}));
    }

    void refreshLoadsEveryControlAndSendsNothing()
    {
        {
            AllData::Guard guard;
            for (int ch = 0; ch < 12; ++ch) {
                // A different delay per channel, so that a strip loading its neighbour's record
                // would show up. Bypass alternates for the same reason.
                AllData::channels[ch].delay = qint16(ch * 400);
                AllData::channels[ch].delayBypass = ch % 2 ? 127 : 0;
            }
            // Replaces the 4400 from the loop, so that one strip is loaded with exactly the top of
            // its range.
            AllData::channels[11].delay = qint16(quint16(5000));
        }
        page->refreshAll();
        for (int ch = 0; ch < 12; ++ch) {
            const int d = ch == 11 ? 5000 : ch * 400;
            QCOMPARE(fader(ch)->value(), qMin(d, ch < 4 ? 2500 : 5000));
            QCOMPARE(texts(ch).at(0), DelayConversion::delayToMsText(d));
            QCOMPARE(button(ch, "toolButton_bypass")->isChecked(), ch % 2 == 1);
        }
        QVERIFY(messages().isEmpty());
    }

    // The strips of the model close up: a hidden one leaves no gap, and the
    // page scrolls sideways only when the strips do not fit.
    void modelHidesStripsTheOthersCloseUp_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("scrollBar");
        QTest::newRow("8") << 8 << QList<int>{} << "needed 1, shown 1";
        // With six outputs input D (3) and outputs 7 and 8 (10 and 11) go; with four outputs input
        // C and outputs 5 and 6 go as well.
        QTest::newRow("6") << 6 << QList<int>{3, 10, 11} << QString();
        QTest::newRow("4") << 4 << QList<int>{2, 3, 8, 9, 10, 11} << "needed 0, shown 0";
    }
    void modelHidesStripsTheOthersCloseUp()
    {
        QFETCH(int, outputs);
        QFETCH(QList<int>, hidden);
        QFETCH(QString, scrollBar);
        // Lets the layout settle with all strips shown first, so that the refresh really has to
        // close up an existing row.
        QCoreApplication::processEvents();
        StripTest::setModel(outputs);
        page->refreshAll();
        QCoreApplication::processEvents();
        for (int ch = 0; ch < 12; ++ch)
            QCOMPARE(strip(ch)->isHidden(), hidden.contains(ch));
        QCOMPARE(StripTest::rowGap(*page), QString());
        // The bar follows once the area has taken the new layout.
        QString bar;
        // Polled, since the scroll bar changes later than the strips; the text in bar describes
        // the last state seen if the wait runs out.
        QTRY_VERIFY2(StripTest::scrollBarAsNeeded(*page, scrollBar, bar), qPrintable(bar));
        // Buttons for partners the model lacks disappear too: "8" needs eight outputs, "C" at
        // least six. isVisibleTo asks relative to the strip, whatever its parents do.
        QCOMPARE(linkButton(4, 7)->isVisibleTo(strip(4)), outputs == 8);
        QCOMPARE(linkButton(0, 2)->isVisibleTo(strip(0)), outputs >= 6);
        QVERIFY(messages().isEmpty());
    }

    // Before any device has identified itself the page shows every strip
    // with its record and takes every edit.
    void beforeIdentification()
    {
        // The page from init was built for eight outputs, so it is replaced by one that has known
        // the placeholder model from its construction.
        StripTest::setPlaceholderModel();
        setDelay(0, 77);
        makePage();
        page->refreshAll();
        QVERIFY(messages().isEmpty());
        QCOMPARE(fader(0)->value(), 77);
        QCOMPARE(field(0, "ms")->text(), DelayConversion::delayToMsText(77));
        for (int ch = 0; ch < 12; ++ch)
            QVERIFY(strip(ch)->isVisible());
        PixelProbe::wheel(fader(1), QPoint(0, 120));
        QVERIFY(delayOf(1) > 0);
        commit(2, "ms", "12.5");
        QCOMPARE(delayOf(2), 125);
        QCOMPARE(field(2, "ms")->text(), QStringLiteral("12.5 ms"));
        QTest::mouseClick(button(3, "toolButton_bypass"), Qt::LeftButton);
        QTest::mouseClick(linkButton(4, 1), Qt::LeftButton);
        QCOMPARE(messages(), (QStringList{expected("UI_DELAY", CMD_DELAY, {0, 1}),
                                          expected("UI_DELAY", CMD_DELAY, {0, 2}),
                                          expected("UI_DELAY", CMD_DELAY_BYPASS, {0, 3}),
                                          expected("UI_DELAY", CMD_LINK, {4, 0})}));
    }

    void linkFollowUp()
    {
        {
            AllData::Guard guard;
            for (int ch = 0; ch < 12; ++ch) {
                AllData::channels[ch].delay = 1234;
                AllData::channels[ch].delayBypass = 127;
            }
        }
        // The message names one channel, but every strip must reload its delay, since a link can
        // change several. The bypass buttons must stay off although the records hold 127: the
        // command decides what is reloaded.
        page->onMessageHandle(QStringLiteral("LINK_DELAY"), MessageCtl{CMD_DELAY, {1, 2}, -1, {}, {}});
        for (int ch = 0; ch < 12; ++ch) {
            QCOMPARE(fader(ch)->value(), 1234);
            QCOMPARE(texts(ch).at(0), QStringLiteral("123.4 ms"));
            QVERIFY(!button(ch, "toolButton_bypass")->isChecked());
        }
        page->onMessageHandle(QStringLiteral("UI_DELAY"), MessageCtl{CMD_DELAY_BYPASS, {0, 0}, -1, {}, {}});
        for (int ch = 0; ch < 12; ++ch)
            QVERIFY(button(ch, "toolButton_bypass")->isChecked());
        // The record now differs from the shown 1234, so an unwanted reload would be visible as 1.
        setDelay(0, 1);
        // Keys are matched exactly: foreign ones and even "UI_DELAY " with a trailing space have
        // no effect. The next call has the right key but a foreign command.
        for (const char *key : {"RECV_DATA", "LINK_GAIN", "UI_DELAY "})
            page->onMessageHandle(QLatin1String(key), MessageCtl{CMD_DELAY, {0, 0}, -1, {}, {}});
        page->onMessageHandle(QStringLiteral("LINK_DELAY"), MessageCtl{CMD_GAIN, {0, 0}, -1, {}, {}});
        QCOMPARE(fader(0)->value(), 1234);
        QVERIFY(messages().isEmpty());
    }

    void linkButtons()
    {
        QTest::mouseClick(linkButton(2, 0), Qt::LeftButton);  // strip C lights A
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("A C"));
        QCOMPARE(messages(), QStringList{expected("UI_DELAY", CMD_LINK, {2, 0})});
        // A link lights on both sides: button C on strip A and button A on strip C. Strip B, which
        // is not in the group, stays unlit.
        QCOMPARE(linkButton(0, 2)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(2, 0)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(1, 0)->styleSheet(), QString());
        // Stale flags: the groups went elsewhere, the click only redraws.
        LinkGroupFixture::setGroups(QString());
        QTest::mouseClick(linkButton(2, 0), Qt::LeftButton);
        QCOMPARE(LinkGroupFixture::groups(), QString());
        QCOMPARE(messages().size(), 1);
        QCOMPARE(linkButton(2, 0)->styleSheet(), QString());
    }

    // One set of groups: a link made on the gain page shows here once the
    // page is refreshed.
    void groupsAreSharedWithTheGainPage()
    {
        Gain_View gain;
        QTest::mouseClick(gain.findChild<QWidget *>(QStringLiteral("widget_Out_2"))
                              ->findChild<QToolButton *>(QStringLiteral("toolButton_6")),
                          Qt::LeftButton);
        QCOMPARE(LinkGroupFixture::groups(), QStringLiteral("2 6"));
        // Channel 5 is output 2 and button 5 is "6", so this is one end of the new link. It stays
        // dark until the refresh, because the gain page does not notify this one.
        QCOMPARE(linkButton(5, 5)->styleSheet(), QString());
        page->refreshAll();
        QCOMPARE(linkButton(5, 5)->styleSheet(), StripLinks::litStyle());
        QCOMPARE(linkButton(9, 1)->styleSheet(), StripLinks::litStyle());
        // The spy listens to the delay page alone, so the gain page's own message does not count
        // here.
        QVERIFY(messages().isEmpty());
    }
};

QTEST_MAIN(TestDelayView)
#include "tst_delayview.moc"
