// The link-group dialog under synthetic clicks: one table of click sequences
// with the lists, record bytes, blue buttons and messages they give; refresh,
// Reset, the model's hidden channels and the program-wide tables.

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "dialogs/linkview.h"
#include "widgets/changeeventprobe.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace LinkGrid;

namespace {

QByteArray model(int outputs)
{
    // The count is appended as a byte value, not as a digit: model(8) is the two bytes A4 08.
    return QByteArray("\xA4", 1) + char(outputs);
}

// Groups by flat index, each list as the state model holds it (head first).
using Groups = QList<QList<int>>;

// Writes both places where a group is held, the list and the byte in each member's channel record,
// so that they agree. The first member is the head: it picks the list, and its index plus 1 is the
// byte, so {4, 5} fills list 4 and sets both bytes to 5. A group must not be empty, and lists or
// bytes of channels not named stay as they are.
void setGroups(const Groups &groups)
{
    AllData::Guard guard;
    for (const QList<int> &members : groups) {
        QList<TypeNumCH> &list = AllData::linkGroups[members.first()];
        list.clear();
        for (int m : members) {
            list << channelToTypeNum(m);
            AllData::channels[m].linkGroup = quint8(members.first() + 1);
        }
    }
}

// Lists 0 to 11 that hold members, by flat index.
Groups groupsNow()
{
    Groups groups;
    AllData::Guard guard;
    // Stops at the twelve lists of the dialog, so the list that init puts at index 20 does not
    // show up in the results.
    for (int i = 0; i < 12; ++i) {
        if (AllData::linkGroups[i].isEmpty())
            continue;
        QList<int> members;
        for (const TypeNumCH &m : AllData::linkGroups[i])
            members << typeNumToChannel(m);
        groups << members;
    }
    return groups;
}

// Group bytes of the twelve channels in flat order, inputs at 0 to 3 and outputs at 4 to 11; 0
// means in no group.
QList<int> recordBytes()
{
    QList<int> bytes;
    AllData::Guard guard;
    for (int i = 0; i < 12; ++i)
        bytes << AllData::channels[i].linkGroup;
    return bytes;
}

// A click: an input id 0 to 9, or 100 + an output id 0 to 35.
constexpr int out(int id) { return 100 + id; }

// Ids run column by column, and a column starts with its head's own button. The input columns hold
// 4, 3, 2 and 1 buttons, so they start at 0, 4, 7 and 9; the output columns shrink from 8 to 1 in
// the same way. A channel in no group has its own button blue, which makes these the blue ids when
// nothing is linked.
const QList<int> allInputsSingle{0, 4, 7, 9};
const QList<int> allOutputsSingle{0, 8, 15, 21, 26, 30, 33, 35};

} // namespace

class TestLinkView : public QObject
{
    Q_OBJECT

    std::unique_ptr<LinkView> dialog;
    // Tied to the dialog it was built for: a test that replaces the dialog and then checks
    // messages must build this anew as well.
    std::unique_ptr<QSignalSpy> messages;

    // Turns an id into the object name of its button. The last part is the place within the
    // column, not the channel: id 5 is column InB, channel InC, and so toolButton_InB2.
    QToolButton *inButton(int id) const
    {
        const int h = headOf(inputs, id);
        return dialog->findChild<QToolButton *>(
            QStringLiteral("toolButton_In%1%2").arg(QChar('A' + h)).arg(channelOf(inputs, id) - h + 1));
    }
    // The same for outputs, with numbers for both parts: id 20 is Out8 in column Out3, so
    // toolButton_Out3_6.
    QToolButton *outButton(int id) const
    {
        const int h = headOf(outputs, id);
        return dialog->findChild<QToolButton *>(
            QStringLiteral("toolButton_Out%1_%2").arg(h + 1).arg(channelOf(outputs, id) - h + 1));
    }
    QToolButton *button(int click) const { return click >= 100 ? outButton(click - 100) : inButton(click); }

    // Ids of the selected buttons in rising order. The style sheet has to be exactly the selected
    // one or empty; with anything else the result is {-1}, which matches no expected list.
    QList<int> blue(bool outputsGrid) const
    {
        QList<int> ids;
        const Direction &dir = outputsGrid ? outputs : inputs;
        for (int id = 0; id < dir.buttonCount; ++id) {
            const QString style = (outputsGrid ? outButton(id) : inButton(id))->styleSheet();
            if (style == LinkView::selectedStyle)
                ids << id;
            else if (!style.isEmpty())
                return {-1};  // a look of its own that is not the selection
        }
        return ids;
    }

    // Refreshes before showing, the order in which the dialog picks up groups and a model that
    // changed while it was closed.
    void open()
    {
        dialog->refresh();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

    // Checks the number of messages since the spy was built or cleared, and the content of each.
    // The message names no channel and no group, so a receiver has to read the new groups from the
    // state model.
    void verifyMessages(int count) const
    {
        QCOMPARE(messages->size(), count);
        for (const QList<QVariant> &args : *messages) {
            QCOMPARE(args.at(0).toString(), QStringLiteral("UI_LINK"));
            const MessageCtl msg = args.at(1).value<MessageCtl>();
            QCOMPARE(int(msg.command), int(CMD_LINK));
            QCOMPARE(msg.channel, (TypeNumCH{0xFF, 0}));
            QCOMPARE(msg.value, -1);
            QCOMPARE(msg.channel2, (TypeNumCH{0, 0}));
            QVERIFY(msg.channelList.isEmpty());
        }
    }

private slots:
    void init()
    {
        CodecFixture::resetState();
        // The selection tables outlive a dialog, so without this a test would start with the
        // buttons of the one before. It has to come before the dialog is built.
        LinkView::clearSelectionForTests();
        AllData::setModelCode(model(8));
        {
            AllData::Guard guard;
            // A marker that cleanup looks for again: neither a click nor Reset may touch lists
            // past the twelve.
            AllData::linkGroups[20] = {TypeNumCH{1, 3}};  // beyond the dialog's lists
        }
        dialog.reset(new LinkView);
        messages.reset(new QSignalSpy(dialog.get(), &LinkView::sigDataChange));
    }

    void cleanup()
    {
        {
            AllData::Guard guard;
            QCOMPARE(AllData::linkGroups[20], (QList<TypeNumCH>{TypeNumCH{1, 3}}));
        }
        messages.reset();
        dialog.reset();
    }

    void frameAndLook()
    {
        QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(dialog->testAttribute(Qt::WA_ShowModal));
        QCOMPARE(dialog->size(), QSize(945, 463));
        QCOMPARE(LinkView::selectedStyle.size(), 156);
        QVERIFY(LinkView::selectedStyle.startsWith(QStringLiteral("QToolButton{background-color: rgb(49,67,150);  ")));
        // The text names the channel of the button, not its column, so InC appears in columns InA,
        // InB and InC.
        for (int id = 0; id < 10; ++id)
            QCOMPARE(inButton(id)->text(), QStringLiteral("In") + QChar('A' + channelOf(inputs, id)));
        for (int id = 0; id < 36; ++id)
            QCOMPARE(outButton(id)->text(), QStringLiteral("Out%1").arg(channelOf(outputs, id) + 1));
    }

    // Sequences of clicks from a set of groups: the lists and bytes the
    // state model then holds, the dialog's blue buttons, the messages sent.
    // Reopening the dialog shows the same buttons.
    void clicks_data()
    {
        QTest::addColumn<Groups>("before");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<Groups>("after");
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QList<int>>("blueIn");
        QTest::addColumn<QList<int>>("blueOut");
        QTest::addColumn<int>("sent");

        const QList<int> none{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // Id 5 is InC in column InB. Both get byte 2, the head's index 1 plus 1, and InC's blue
        // button moves from 7 to 5.
        QTest::newRow("InC joins single InB") << Groups{} << QList<int>{5} << Groups{{1, 2}}
                                              << QList<int>{0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                                              << QList<int>{0, 4, 5, 9} << allOutputsSingle << 1;
        QTest::newRow("input click, outputs untouched")
            << Groups{{4, 5}} << QList<int>{2} << Groups{{0, 2}, {4, 5}}
            << QList<int>{1, 0, 1, 0, 5, 5, 0, 0, 0, 0, 0, 0} << QList<int>{0, 2, 4, 9}
            << QList<int>{0, 1, 15, 21, 26, 30, 33, 35} << 1;
        // A head that joins another column does not bring its members: InC and InD fall back to
        // their own buttons 7 and 9.
        QTest::newRow("head InB joins InA, its members go single")
            << Groups{{1, 2, 3}} << QList<int>{1} << Groups{{0, 1}} << QList<int>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
            << QList<int>{0, 1, 7, 9} << allOutputsSingle << 1;
        // Click 8 is InD in column InC, but InC belongs to InB and can't head a group, so nothing
        // is sent. Click 7 is InC's own button: it leaves, and as InB would be alone the group
        // goes too. That makes one message for two clicks.
        QTest::newRow("column of a member takes none, own button leaves")
            << Groups{{1, 2}} << QList<int>{8, 7} << Groups{} << none << allInputsSingle << allOutputsSingle << 1;
        QTest::newRow("blue buttons change nothing")
            << Groups{{1, 2}, {4, 6}} << QList<int>{0, 4, 5, 9, out(0), out(2), out(35)} << Groups{{1, 2}, {4, 6}}
            << QList<int>{0, 2, 2, 0, 5, 0, 5, 0, 0, 0, 0, 0} << QList<int>{0, 4, 5, 9}
            << QList<int>{0, 2, 8, 21, 26, 30, 33, 35} << 0;
        QTest::newRow("output head joins Out1, inputs untouched")
            << Groups{{0, 1}, {5, 6, 7}} << QList<int>{out(1)} << Groups{{0, 1}, {4, 5}}
            << QList<int>{1, 1, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0} << QList<int>{0, 1, 7, 9}
            << QList<int>{0, 1, 15, 21, 26, 30, 33, 35} << 1;
        // Out3 joins Out2, then Out4 does, giving {5, 6, 7}. Then Out3 moves to Out1, and Out2 and
        // Out4 stay linked as {5, 7}.
        QTest::newRow("groups built and split")
            << Groups{} << QList<int>{out(9), out(10), out(2)} << Groups{{4, 6}, {5, 7}}
            << QList<int>{0, 0, 0, 0, 5, 6, 5, 6, 0, 0, 0, 0} << allInputsSingle
            << QList<int>{0, 2, 8, 10, 26, 30, 33, 35} << 3;
        QTest::newRow("last channel leaves, group dissolved")
            << Groups{{10, 11}} << QList<int>{out(35)} << Groups{} << none << allInputsSingle << allOutputsSingle
            << 1;
        // Id 20 is Out8 in column Out3. It leaves Out1's group and joins Out3's in a single step,
        // so one message is sent and its byte goes from 5 to 7.
        QTest::newRow("member moves to another head")
            << Groups{{4, 5, 11}, {6, 7}} << QList<int>{out(20)} << Groups{{4, 5}, {6, 7, 11}}
            << QList<int>{0, 0, 0, 0, 5, 5, 7, 7, 0, 0, 0, 7} << allInputsSingle
            << QList<int>{0, 1, 15, 16, 20, 30, 33, 26} << 1;
        // Column InD has one button, InD's own, so this click takes InD out of InA's group instead
        // of linking it.
        QTest::newRow("InD into the last input column is its own") << Groups{{0, 3}} << QList<int>{9} << Groups{}
                                                                  << none << allInputsSingle << allOutputsSingle << 1;
    }

    void clicks()
    {
        QFETCH(Groups, before);
        QFETCH(QList<int>, clicks);
        QFETCH(Groups, after);
        QFETCH(QList<int>, bytes);
        QFETCH(QList<int>, blueIn);
        QFETCH(QList<int>, blueOut);
        QFETCH(int, sent);
        setGroups(before);
        open();
        for (int click : clicks)
            QTest::mouseClick(button(click), Qt::LeftButton);

        QCOMPARE(groupsNow(), after);
        QCOMPARE(recordBytes(), bytes);
        // The dialog's own bytes must agree with the channel records after the clicks.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(int(dialog->groupByte(i)), bytes.at(i));
        // blue gives rising ids, while a row may list them by channel, as the 33, 26 of the moving
        // member does.
        std::sort(blueOut.begin(), blueOut.end());
        QCOMPARE(blue(false), blueIn);
        QCOMPARE(blue(true), blueOut);
        verifyMessages(sent);

        // Closed and opened again, or built anew: the same buttons.
        QTest::mouseClick(dialog->findChild<QToolButton *>(QStringLiteral("toolButton_close")), Qt::LeftButton);
        QVERIFY(dialog->isHidden());
        open();
        QCOMPARE(blue(false), blueIn);
        QCOMPARE(blue(true), blueOut);
        // No refresh here: a newly built dialog has to show the current selection by itself.
        dialog.reset(new LinkView);
        QCOMPARE(blue(false), blueIn);
        QCOMPARE(blue(true), blueOut);
        QCOMPARE(groupsNow(), after);
    }

    // Groups changed elsewhere show at the next opening.
    void reopenedAfterAnotherPage()
    {
        open();
        QTest::mouseClick(inButton(1), Qt::LeftButton);
        dialog->hide();
        {
            AllData::Guard guard;
            // Changes the state model behind the dialog's back, so its tables are out of date
            // until open refreshes them. Out6 then moves from its own button 30 to 27 in column
            // Out5.
            AllData::addToLinkGroup(9, 8);  // Out5 and Out6, as a strip link button does
        }
        open();
        QCOMPARE(blue(false), (QList<int>{0, 1, 7, 9}));
        QCOMPARE(blue(true), (QList<int>{0, 8, 15, 21, 26, 27, 33, 35}));
    }

    void resetUngroupsEverything()
    {
        setGroups({{0, 1, 3}, {4, 11}, {6, 7, 8}});
        open();
        // Leaves only what Reset sends: one message for both grids together, not one for each
        // group.
        messages->clear();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_cancel")), Qt::LeftButton);
        QCOMPARE(groupsNow(), Groups{});
        QCOMPARE(recordBytes(), (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(blue(false), allInputsSingle);
        QCOMPARE(blue(true), allOutputsSingle);
        verifyMessages(1);
        QVERIFY(dialog->isVisible());
    }

    // Without a model Reset still empties the lists and reports it; the
    // buttons keep their looks.
    void resetWithoutModel()
    {
        setGroups({{0, 1}});
        open();
        // The model is taken away only after opening, so that InB is already shown in column InA
        // at id 1 when Reset is clicked.
        AllData::setModelCode(AllData::initialModelCode);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_cancel")), Qt::LeftButton);
        QCOMPARE(groupsNow(), Groups{});
        QCOMPARE(blue(false), (QList<int>{0, 1, 7, 9}));
        verifyMessages(1);
    }

    // Opened before the model is known the tables are empty: clicks change
    // nothing and send nothing; refresh changes nothing either.
    void clicksBeforeTheFirstModel()
    {
        LinkView::clearSelectionForTests();
        AllData::setModelCode(AllData::initialModelCode);
        dialog.reset(new LinkView);
        // The spy from init watched the dialog just replaced and would report no messages whatever
        // the new one sent.
        messages.reset(new QSignalSpy(dialog.get(), &LinkView::sigDataChange));
        setGroups({{4, 5}});
        open();
        for (int click : {5, 1, 9, out(3), out(0), out(35)})
            QTest::mouseClick(button(click), Qt::LeftButton);
        verifyMessages(0);
        QCOMPARE(groupsNow(), (Groups{{4, 5}}));
        // No button is blue at all, which differs from ungrouped channels, where the own buttons
        // are.
        QCOMPARE(blue(false), QList<int>{});
        AllData::setModelCode(model(8));
        open();
        // The group set before the model was known was not lost: once the tables can be filled,
        // Out2 shows in column Out1 at id 1.
        QCOMPARE(blue(true), (QList<int>{0, 1, 15, 21, 26, 30, 33, 35}));
    }

    // A group read from a four-output device as {Out2, Out3, Out5}: the
    // dialog shows Out2 and Out3 linked and Out5 nowhere; the next click on
    // the outputs writes their groups without it. A model of eight shows it.
    void membersTheModelLacksAreDroppedByTheNextClick_data()
    {
        QTest::addColumn<int>("outputs");
        QTest::addColumn<QList<int>>("blueBefore");
        QTest::addColumn<Groups>("after");
        // Out5 counts as single here and has its own button 26 selected, though hidden. With eight
        // outputs it shows in column Out2 at id 11 instead.
        QTest::newRow("4 outputs") << 4 << QList<int>{0, 8, 9, 21, 26, 30, 33, 35} << Groups{{0, 1}, {5, 6}};
        QTest::newRow("8 outputs") << 8 << QList<int>{0, 8, 9, 11, 21, 30, 33, 35} << Groups{{0, 1}, {5, 6, 8}};
    }
    void membersTheModelLacksAreDroppedByTheNextClick()
    {
        QFETCH(int, outputs);
        QFETCH(QList<int>, blueBefore);
        QFETCH(Groups, after);
        setGroups({{5, 6, 8}});
        AllData::setModelCode(model(outputs));
        open();
        QCOMPARE(blue(true), blueBefore);
        QCOMPARE(groupsNow(), (Groups{{5, 6, 8}}));  // opening changes nothing
        QTest::mouseClick(inButton(1), Qt::LeftButton);  // an input click leaves the outputs
        QCOMPARE(groupsNow(), (Groups{{0, 1}, {5, 6, 8}}));
        // Out4 joins column Out2 and leaves again: the outputs are written.
        QTest::mouseClick(outButton(10), Qt::LeftButton);
        // Out4's own button takes it out again, so the two clicks cancel out and any difference in
        // the lists comes from the writing itself.
        QTest::mouseClick(outButton(21), Qt::LeftButton);
        QCOMPARE(groupsNow(), after);
        verifyMessages(3);
        AllData::setModelCode(model(8));
    }

    // A list member that is none of the twelve channels has no group byte:
    // it is skipped, the other members are shown.
    void membersOutsideTheChannels()
    {
        {
            AllData::Guard guard;
            // Only the first and last entries are channels, Out1 and Out3; the two between them
            // must neither stop the reading nor set a byte.
            AllData::linkGroups[4] = {TypeNumCH{1, 0}, TypeNumCH{0xFD, 0}, TypeNumCH{7, 7}, TypeNumCH{1, 2}};
            AllData::channels[4].linkGroup = AllData::channels[6].linkGroup = 5;
        }
        const QList<TypeNumCH> oddList[1] = {{TypeNumCH{0, 1}, TypeNumCH{0xFD, 0}, TypeNumCH{9, 0}, TypeNumCH{0, 40}}};
        const LinkGroupBytes bytes = LinkGroupTable::bytesFromLists(oddList, 1);
        // The byte comes from the list's index plus 1, here 0 + 1, and goes to the members found
        // in the list. InB is the only one; InA heads list 0 but is not in it, so its byte is
        // among the 11 zeros.
        QCOMPARE(int(bytes[1]), 1);
        QCOMPARE(std::count(bytes.begin(), bytes.end(), 0), 11);
        open();
        QCOMPARE(blue(true), (QList<int>{0, 2, 8, 21, 26, 30, 33, 35}));
        QCOMPARE(int(dialog->groupByte(4)), 5);
        QCOMPARE(int(dialog->groupByte(6)), 5);
        // Opening reads the odd list without repairing the records or sending a message.
        QCOMPARE(recordBytes(), (QList<int>{0, 0, 0, 0, 5, 0, 5, 0, 0, 0, 0, 0}));
        verifyMessages(0);
    }

    // A group byte that does not fit the channel keeps its selection (its
    // own button when it has none yet).
    void bytesThatDoNotFit()
    {
        LinkSelection selection(outputs);
        quint8 bytes[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        // With all bytes 0 each output starts on its own button, so Out8 starts at 35.
        selection.load(bytes);
        // Bytes 5 to 12 are the heads Out1 to Out8. Out8 is the last button in each column, so the
        // ids are the column ends: 9 is Out5, whose column runs from 26 to 29.
        for (int g : {0, 5, 6, 7, 8, 9, 10, 11, 12}) {
            bytes[7] = quint8(g);
            selection.load(bytes);
            static const QMap<int, int> expected{{0, 35}, {5, 7}, {6, 14}, {7, 20}, {8, 25},
                                                 {9, 29}, {10, 32}, {11, 34}, {12, 35}};
            QCOMPARE(selection.selected(7), expected.value(g));
        }
        // Puts Out8 on 29 first; starting from its own button 35, a kept selection would look the
        // same as a fall back to single.
        bytes[7] = 9;
        selection.load(bytes);
        // 1 and 4 are input groups, 13 and 200 lie past the last output, so none of them names an
        // output column.
        for (int g : {1, 4, 13, 200}) {
            bytes[7] = quint8(g);
            selection.load(bytes);
            QCOMPARE(selection.selected(7), 29);
        }
        LinkSelection fresh(inputs);
        // A head can't come after its member: 2 would put InA in column InB, and 3 would put InB
        // in column InC. 9 is an output group, so InD can't use it either.
        quint8 inputBytes[4] = {2, 3, 0, 9};  // no group byte fits: all single
        fresh.load(inputBytes);
        QCOMPARE(fresh.selected(0), 0);
        QCOMPARE(fresh.selected(1), 4);
        QCOMPARE(fresh.selected(3), 9);
        QVERIFY(fresh.isFilled());
    }

    // Channels the model lacks are hidden with their places kept.
    void hiddenByModel()
    {
        open();
        const QRect out1 = outButton(0)->geometry();
        const QRect inA = inButton(0)->geometry();
        AllData::setModelCode(model(6));
        open();
        // Six outputs come with three inputs: InD is hidden in the columns of the other inputs
        // too, not just in its own.
        for (int id = 0; id < 10; ++id)
            QCOMPARE(inButton(id)->isHidden(), channelOf(inputs, id) == 3);
        for (int id = 0; id < 36; ++id)
            QCOMPARE(outButton(id)->isHidden(), channelOf(outputs, id) >= 6);
        for (const char *name : {"widget_InD", "label_InD", "widget_Out_7", "widget_Out_8", "label_out_7", "label_out_8"})
            QVERIFY2(dialog->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("widget_Out_6"))->isHidden());
        // Qt layouts normally close up around hidden widgets, so the unchanged geometry shows that
        // the places are kept.
        QCOMPARE(outButton(0)->geometry(), out1);
        QCOMPARE(inButton(0)->geometry(), inA);
        AllData::setModelCode(model(4));
        open();
        QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("widget_InC"))->isHidden());
        QVERIFY(outButton(4)->isHidden());  // Out5 in column Out1
        AllData::setModelCode(model(5));  // unknown: nothing shown or hidden
        open();
        // Still the state of the four-output model; had 5 been taken as a count, Out5 would be
        // visible again.
        QVERIFY(outButton(4)->isHidden());
        AllData::setModelCode(model(8));
        open();
        for (int id = 0; id < 36; ++id)
            QVERIFY(!outButton(id)->isHidden());
        verifyMessages(0);
    }

    void languageChange()
    {
        ChangeEvents::LabelTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ChangeEvents::changeLanguage(*dialog);
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("pushButton_cancel"))->text(), QStringLiteral("zh:Reset"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_title"))->text(), QStringLiteral("zh:Link Selection"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_InC"))->text(), QStringLiteral("zh:InC"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("label_out_8"))->text(), QStringLiteral("zh:Out8"));
        // Id 8 lies in column InC but stands for InD, so the translated text follows the channel
        // as well.
        QCOMPARE(inButton(8)->text(), QStringLiteral("zh:InD"));
        QCOMPARE(outButton(20)->text(), QStringLiteral("zh:Out8"));
        // The empty label and the window title stay as they are; the translator's zh: must not
        // appear in them.
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("label"))->text().isEmpty());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Form"));
        QCoreApplication::removeTranslator(&translator);
        // Removing the translator is not enough for this check: the dialog has to get another
        // language change to set its texts again.
        ChangeEvents::changeLanguage(*dialog);
        QCOMPARE(outButton(20)->text(), QStringLiteral("Out8"));
        open();
        QVERIFY(ChangeEvents::passesChangeEventsOn(*dialog));
        verifyMessages(0);
    }
};

// Real widgets are shown and clicked, so this needs a full QApplication.
QTEST_MAIN(TestLinkView)
#include "tst_linkview.moc"
