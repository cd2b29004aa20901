// The strip link buttons' rules: lit buttons from the groups, and what a
// click does to the groups of the state model.

#include "pages/linkgroupfixture.h"
#include "pages/striplinks.h"

#include <QtTest>

using namespace LinkGroupFixture;
using StripLinks::Call;

// Checks how a strip's link buttons map to channels, which of them are lit for given groups, and
// how a click edits the groups. The tests that involve the state model write it with setGroups(),
// act through matrixFromModel() or applyClick(), and read it back with groups() or groupNumber().
// matrixFromGroups() and decideClick() take their lists as arguments, so those rules are also
// tested without the model. Strips 0 to 3 are the inputs A to D, strips 4 to 11 the outputs 1 to
// 8.
class TestStripLinks : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() before each test function and before each data row, so a row of clicks()
    // starts without the groups its predecessor left behind.
    void init() { CodecFixture::resetState(); }

    void buttonsAndChannels()
    {
        QCOMPARE(StripLinks::buttonCount(0), 4);
        QCOMPARE(StripLinks::buttonCount(3), 4);
        QCOMPARE(StripLinks::buttonCount(4), 8);
        QCOMPARE(StripLinks::buttonCount(11), 8);
        QCOMPARE(StripLinks::buttonCount(12), 0);
        QCOMPARE(StripLinks::buttonCount(-1), 0);
        QCOMPARE(StripLinks::ownButton(2), 2);
        // A button counts within its strip's own direction: strip 6 is the third output, so its
        // own button is 6 - 4 = 2.
        QCOMPARE(StripLinks::ownButton(6), 2);
        QCOMPARE(StripLinks::channelOfButton(1, 3), 3);
        QCOMPARE(StripLinks::channelOfButton(6, 0), 4);
        // The way back adds the offset of the outputs: button 7 on strip 6 is channel 4 + 7 = 11.
        QCOMPARE(StripLinks::channelOfButton(6, 7), 11);
        QCOMPARE(StripLinks::channelOfButton(1, 4), -1);  // an input strip has four
        QCOMPARE(StripLinks::channelOfButton(6, 8), -1);
        QCOMPARE(StripLinks::channelOfButton(12, 0), -1);
    }

    void litStyleIsTheBlueGradient()
    {
        // The prefix below covers just the start of the style; the length also catches an edit
        // further on that adds or drops a character.
        QCOMPARE(StripLinks::litStyle().size(), 189);
        QVERIFY(StripLinks::litStyle().startsWith(QLatin1String("border:1px solid black;background-color: qlineargradient(")));
    }

    void matrixFromTheGroups()
    {
        // Without groups each strip lights its own button alone, for example column 2 in row 6.
        StripLinks::Matrix expected = StripLinks::initialMatrix();
        for (int ch = 0; ch < 12; ++ch)
            for (int j = 0; j < 8; ++j)
                QCOMPARE(expected[ch][j], quint8(j == StripLinks::ownButton(ch)));

        setGroups(QStringLiteral("A C | 1 3 8"));
        const StripLinks::Matrix m = StripLinks::matrixFromModel();
        // A link is lit from both ends, so A with C sets row 0 column 2 and row 2 column 0.
        // Outputs 1, 3 and 8 are rows 4, 6 and 11 but columns 0, 2 and 7.
        expected[0][2] = expected[2][0] = 1;
        for (int row : {4, 6, 11})
            for (int column : {0, 2, 7})
                expected[row][column] = 1;
        QCOMPARE(m, expected);
    }

    // Damaged lists (a member of the other direction, an address of no
    // channel) light nothing outside the strips' own direction.
    void matrixIgnoresForeignMembers()
    {
        StripLinks::GroupLists lists;
        // The first number is the direction, the second the channel within it. Of the four members
        // just 0 and 3 are inputs, which leaves one pair to light.
        lists[0] = {TypeNumCH{0, 0}, TypeNumCH{1, 1}, TypeNumCH{0, 3}, TypeNumCH{7, 7}};
        const StripLinks::Matrix m = StripLinks::matrixFromGroups(lists);
        StripLinks::Matrix expected = StripLinks::initialMatrix();
        expected[0][3] = expected[3][0] = 1;
        QCOMPARE(m, expected);
    }

    // A click on a strip's link button, applied to the state model.
    void clicks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("strip");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("state");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("changed");
        QTest::newRow("A lights B: new group") << "" << 0 << 1 << true << "A B" << true;
        // A leaves B to join C, and B, left alone, is in no group afterwards.
        QTest::newRow("C lights A, the head of A B") << "A B" << 2 << 0 << true << "A C" << true;
        QTest::newRow("B lights D") << "" << 1 << 3 << true << "B D" << true;
        QTest::newRow("out 3 in 3 4 lights 1: renumbered") << "3 4" << 6 << 0 << true << "1 3 4" << true;
        // Clearing a button takes out the button's channel, not the strip that was clicked: output
        // 2 stays and output 1 goes.
        QTest::newRow("out 2 in 1 2 3 clears 1") << "1 2 3" << 5 << 0 << false << "2 3" << true;
        QTest::newRow("out 1 in 1 2 clears 2: dissolved") << "1 2" << 4 << 1 << false << "" << true;
        QTest::newRow("out 1 in 1 2 lights 4 of 4 5") << "1 2 | 4 5" << 4 << 3 << true << "1 2 4" << true;
        QTest::newRow("out 5 lights 2 of 1 2 3") << "1 2 3" << 8 << 1 << true << "1 3 | 2 5" << true;
        // A new member goes to the end of the list, hence 6 8 7; in the row above where 1 joins 3
        // 4 it goes to the front, being lower than the head.
        QTest::newRow("out 8 in 6 8 lights 7: joins") << "6 8" << 11 << 6 << true << "6 8 7" << true;
        // Reports that do not fit the groups change nothing.
        QTest::newRow("leave from a strip in no group") << "" << 0 << 1 << false << "" << false;
        QTest::newRow("leave of a channel in another group") << "A B | C D" << 0 << 2 << false << "A B | C D" << false;
        QTest::newRow("leave of an unlinked channel") << "A B" << 0 << 3 << false << "A B" << false;
        QTest::newRow("join of a member") << "A B" << 0 << 1 << true << "A B" << false;
        QTest::newRow("own button") << "" << 0 << 0 << true << "" << false;
        QTest::newRow("own button in a group") << "1 2" << 4 << 0 << true << "1 2" << false;
        QTest::newRow("no such button") << "" << 0 << 5 << true << "" << false;
        QTest::newRow("no such strip") << "" << 12 << 0 << true << "" << false;
    }
    void clicks()
    {
        QFETCH(QString, before);
        QFETCH(int, strip);
        QFETCH(int, button);
        QFETCH(bool, state);
        QFETCH(QString, after);
        QFETCH(bool, changed);
        setGroups(before);
        QCOMPARE(StripLinks::applyClick(strip, button, state), changed);
        QCOMPARE(groups(), after);
    }

    void renumberedGroupsCarryTheirHeadsNumber()
    {
        setGroups(QStringLiteral("3 4"));
        // A group's number is its head's channel plus one, and 0 means no group. Output 3 is
        // channel 6, which gives 7; once output 1 (channel 4) is the head, each member carries 5.
        QCOMPARE(groupNumber(6), 7);
        StripLinks::applyClick(6, 0, true);
        for (int ch : {4, 6, 7})
            QCOMPARE(groupNumber(ch), 5);
        setGroups(QStringLiteral("1 2 3"));
        StripLinks::applyClick(5, 0, false);
        QCOMPARE(groupNumber(4), 0);
        QCOMPARE(groupNumber(5), 6);
        QCOMPARE(groupNumber(6), 6);
    }

    // The decision on its own: the two-call join, and never a list of -1.
    void decisions()
    {
        // The group A B as decideClick() receives it, together with its number 1. Number 0 goes
        // with an empty list.
        const QList<TypeNumCH> ab = {TypeNumCH{0, 0}, TypeNumCH{0, 1}};
        QCOMPARE(StripLinks::decideClick(2, 0, true, 0, {}),
                 (QVector<Call>{{Call::Add, 0, 0}, {Call::Add, 2, 0}}));
        QCOMPARE(StripLinks::decideClick(0, 2, true, 0, {}), (QVector<Call>{{Call::Add, 2, 0}}));
        QCOMPARE(StripLinks::decideClick(0, 2, true, 1, ab), (QVector<Call>{{Call::Add, 2, 0}}));
        QCOMPARE(StripLinks::decideClick(1, 0, false, 1, ab), (QVector<Call>{{Call::Remove, 0, 0}}));
        QVERIFY(StripLinks::decideClick(2, 0, false, 0, {}).isEmpty());
        // A byte that names a list the channel is not in (a damaged dump).
        QVERIFY(StripLinks::decideClick(2, 0, true, 1, ab).isEmpty());
        QVERIFY(StripLinks::decideClick(2, 0, false, 1, ab).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestStripLinks)
#include "tst_striplinks.moc"
