/*
 * Checks that AllData keeps its two records of channel linking in step: the member lists in
 * linkGroups and the linkGroup byte of each channel. A byte holds the list index plus one, with 0
 * for unlinked, and a group sits in the list numbered after its leading channel. The tests change
 * groups through addToLinkGroup and removeFromLinkGroup, then compare lists and bytes, the text
 * from picture() or the result of brokenInvariant(). The last test checks the rules after each of
 * thousands of random calls. sortChannelList is tested apart from the groups.
 */
#include "core/alldata.h"
#include "core/codecfixture.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

using List = QList<TypeNumCH>;

TypeNumCH at(int index)
{
    return channelToTypeNum(index);
}

List channels(std::initializer_list<int> indexes)
{
    List list;
    for (int i : indexes)
        list << at(i);
    return list;
}

int group(int index)
{
    return AllData::channels[index].linkGroup;
}

// Lists and bytes of the twelve channels, to see that nothing changed.
QString picture()
{
    // Channels 4 and 5 linked in list 4 read "L4=4,5 G4=5 G5=5". Empty lists and zero bytes are
    // left out, so an empty string means that nothing is linked.
    QStringList parts;
    for (int i = 0; i < 32; ++i) {
        QStringList members;
        for (TypeNumCH m : AllData::linkGroups[i])
            members << QString::number(typeNumToChannel(m));
        if (!members.isEmpty())
            parts << QStringLiteral("L%1=%2").arg(i).arg(members.join(','));
    }
    for (int i = 0; i < 12; ++i)
        if (group(i) != 0)
            parts << QStringLiteral("G%1=%2").arg(i).arg(group(i));
    return parts.join(' ');
}

// Whenever a record's byte is non-zero the channel is in that list and in no
// other; every list member carries its list's number; a list is led by the
// channel at its index; only lists 0 to 11 are used.
QString brokenInvariant()
{
    for (int i = 0; i < 12; ++i) {
        const int g = group(i);
        for (int list = 0; list < 32; ++list) {
            const bool member = AllData::linkGroups[list].contains(at(i));
            // Checks both directions at once: byte 5 demands membership in list 4 and forbids it
            // in the other 31, while byte 0 matches no list and so forbids all of them.
            if (member != (g == list + 1))
                return QStringLiteral("channel %1 with group %2 and list %3 (%4)").arg(i).arg(g).arg(list).arg(picture());
        }
    }
    for (int list = 0; list < 32; ++list) {
        const List &members = AllData::linkGroups[list];
        if (members.isEmpty())
            continue;
        if (list >= 12 || members.size() < 1 || typeNumToChannel(members.first()) != list)
            return QStringLiteral("list %1 (%2)").arg(list).arg(picture());
        for (TypeNumCH m : members) {
            const int index = typeNumToChannel(m);
            // Channels 0 to 3 and channels 4 to 11 are two separate sides that must not share a
            // list, and a channel may stand in its list only once.
            if (index >= 12 || members.count(m) != 1 || (index < 4) != (list < 4))
                return QStringLiteral("member of list %1 (%2)").arg(list).arg(picture());
        }
    }
    return QString();
}

} // namespace

class TestLinkGroups : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test runs init before each test function and each data row, so groups made by one row
        // do not leak into the next.
        CodecFixture::resetState();
    }

    void outputsJoinAndTheLeaderLeaves()
    {
        // The first argument is the channel, the second the list. List 4 is empty, so this starts
        // a group with channel 4 in front, and both bytes become 4 + 1 = 5.
        AllData::addToLinkGroup(5, 4);
        QCOMPARE(AllData::linkGroups[4], channels({4, 5}));
        QCOMPARE(group(4), 5);
        QCOMPARE(group(5), 5);

        AllData::addToLinkGroup(6, 4);
        QCOMPARE(AllData::linkGroups[4], channels({4, 5, 6}));
        QCOMPARE(group(6), 5);

        // When the leader goes, the rest moves to the list of the next member: {5, 6} now sits in
        // list 5, and both bytes must be rewritten from 5 to 6.
        AllData::removeFromLinkGroup(4, 4);
        QVERIFY(AllData::linkGroups[4].isEmpty());
        QCOMPARE(AllData::linkGroups[5], channels({5, 6}));
        QCOMPARE(group(4), 0);
        QCOMPARE(group(5), 6);
        QCOMPARE(group(6), 6);
    }

    void groupOfTwoDissolves_data()
    {
        QTest::addColumn<bool>("byAdd");
        QTest::addColumn<int>("leaving");
        QTest::newRow("leader removed") << false << 1;
        QTest::newRow("member removed") << false << 3;
        QTest::newRow("leader switched off") << true << 1;
        QTest::newRow("member switched off") << true << 3;
    }
    void groupOfTwoDissolves()
    {
        QFETCH(bool, byAdd);
        QFETCH(int, leaving);
        AllData::addToLinkGroup(3, 1);
        QCOMPARE(AllData::linkGroups[1], channels({1, 3}));
        // Adding a channel to the list it is already in takes it out, so both calls must end
        // alike. The one channel left over is unlinked too, which is why the picture is empty.
        if (byAdd)
            AllData::addToLinkGroup(leaving, 1);
        else
            AllData::removeFromLinkGroup(leaving, 1);
        QCOMPARE(picture(), QString());
    }

    void memberAboveTheLeaderLeavesALargerGroup()
    {
        AllData::addToLinkGroup(5, 4);
        AllData::addToLinkGroup(7, 4);
        // Two members remain and the leader is unchanged, so the group keeps its list and byte 5.
        AllData::addToLinkGroup(5, 4);  // switched off
        QCOMPARE(AllData::linkGroups[4], channels({4, 7}));
        QCOMPARE(group(5), 0);
        QCOMPARE(group(7), 5);
    }

    void memberAboveTheLeaderIsAppended()
    {
        AllData::addToLinkGroup(7, 4);
        AllData::addToLinkGroup(5, 4);
        // Members after the leader stay in the order they joined, not in channel order.
        QCOMPARE(AllData::linkGroups[4], channels({4, 7, 5}));
        QCOMPARE(group(5), 5);
    }

    void lowerChannelBecomesTheLeader()
    {
        AllData::addToLinkGroup(8, 6);
        // Channel 4 is below leader 6, so the whole group moves from list 6 to list 4 with the new
        // leader in front. The bytes of 6 and 8 change from 7 to 5 along with it.
        AllData::addToLinkGroup(4, 6);
        QVERIFY(AllData::linkGroups[6].isEmpty());
        QCOMPARE(AllData::linkGroups[4], channels({4, 6, 8}));
        for (int i : {4, 6, 8})
            QCOMPARE(group(i), 5);
    }

    void joiningChannelLeavesItsOldGroup()
    {
        // Old group of two is dissolved.
        AllData::addToLinkGroup(1, 0);
        AllData::addToLinkGroup(3, 2);
        // Channel 3 is taken out of {2, 3} before it joins list 0; channel 2 would be left alone,
        // so its byte goes back to 0.
        AllData::addToLinkGroup(3, 0);
        QCOMPARE(AllData::linkGroups[0], channels({0, 1, 3}));
        QVERIFY(AllData::linkGroups[2].isEmpty());
        QCOMPARE(group(2), 0);
        QCOMPARE(group(3), 1);

        // Old group loses its leader and moves on to the next member.
        AllData::addToLinkGroup(10, 9);
        AllData::addToLinkGroup(11, 9);
        // Channel 9 leads {9, 10, 11} at this point. Its departure moves the other two to list 10,
        // with byte 11, while 9 joins 4 in the new group.
        AllData::addToLinkGroup(9, 4);   // L[4] empty: a new group starts at 4 ... with 9
        QCOMPARE(AllData::linkGroups[4], channels({4, 9}));
        QCOMPARE(AllData::linkGroups[10], channels({10, 11}));
        QCOMPARE(group(10), 11);
        QCOMPARE(group(11), 11);
        QCOMPARE(brokenInvariant(), QString());
    }

    void groupOfOneThenExtended()
    {
        // A channel added to its own empty list forms a group of one, unlike the single channel
        // left after a removal, which is unlinked.
        AllData::addToLinkGroup(2, 2);
        QCOMPARE(AllData::linkGroups[2], channels({2}));
        QCOMPARE(group(2), 3);
        AllData::addToLinkGroup(3, 2);
        QCOMPARE(AllData::linkGroups[2], channels({2, 3}));
    }

    void sortChannelList_data()
    {
        QTest::addColumn<List>("list");
        QTest::addColumn<List>("sorted");
        QTest::newRow("duplicates collapse") << List{{1, 2}, {0, 1}, {1, 2}} << List{{0, 1}, {1, 2}};
        QTest::newRow("already sorted") << channels({0, 4, 11}) << channels({0, 4, 11});
        QTest::newRow("empty") << List{} << List{};
        // Entries that are none of the twelve channels must not keep the sort from finishing. They
        // follow the known channel; here the second value decides first and the type breaks the
        // tie, so 0xFF with 0 comes before 0xFE with 3.
        QTest::newRow("unlisted types terminate")
            << List{{0xFF, 0}, {0, 1}, {0xFF, 0}, {0xFD, 0}, {0xFE, 3}}
            << List{{0, 1}, {0xFD, 0}, {0xFF, 0}, {0xFE, 3}};
    }
    void sortChannelList()
    {
        QFETCH(List, list);
        QFETCH(List, sorted);
        AllData::sortChannelList(list);
        QCOMPARE(list, sorted);
    }

    // Calls whose preconditions do not hold change nothing.
    void brokenPreconditionsChangeNothing_data()
    {
        QTest::addColumn<bool>("add");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("remove a non-member") << false << 6 << 4;
        QTest::newRow("remove from an empty list") << false << 6 << 6;
        QTest::newRow("remove from a list out of range") << false << 4 << 40;
        QTest::newRow("remove a channel out of range") << false << 12 << 4;
        QTest::newRow("add to a list out of range") << true << 4 << 12;
        QTest::newRow("add a channel out of range") << true << -1 << 0;
        QTest::newRow("add across directions") << true << 2 << 4;
        // List 9 is empty, so channel 9 would have to lead, but a leader may not be above the
        // channel that joins it.
        QTest::newRow("new group led from above") << true << 8 << 9;
        // List 5 is empty, yet channel 5 already belongs to list 4 and cannot lead a second group.
        QTest::newRow("new group led by a linked channel") << true << 9 << 5;
        QTest::newRow("add to a list that holds no group") << true << 10 << 7;
    }
    void brokenPreconditionsChangeNothing()
    {
        QFETCH(bool, add);
        QFETCH(int, a);
        QFETCH(int, b);
        // Gives the rows a real group in list 4 to act on, so a wrongly accepted call would show
        // in the picture.
        AllData::addToLinkGroup(5, 4);
        AllData::linkGroups[7] = channels({7, 8});  // a list whose bytes were never set
        const QString before = picture();
        if (add)
            AllData::addToLinkGroup(a, b);
        else
            AllData::removeFromLinkGroup(a, b);
        QCOMPARE(picture(), before);
    }

    void byteNamingAnotherListIsNotTrusted()
    {
        AllData::addToLinkGroup(1, 0);
        AllData::channels[2].linkGroup = 1;  // names list 0, which does not hold it
        const QString before = picture();
        // Channel 2 is neither taken out of list 0 as a member nor added to it, because its byte
        // and the list disagree. The next call would need 2 as leader of a new group and is
        // refused for the same non-zero byte.
        AllData::addToLinkGroup(2, 0);
        AllData::addToLinkGroup(3, 2);
        QCOMPARE(picture(), before);
    }

    // Random link-button presses as the pages make them, mixed with nonsense
    // arguments: the two forms of membership always agree.
    void invariantsHold()
    {
        // The fixed seed repeats the same sequence on every run, so a reported step number can be
        // reproduced.
        QRandomGenerator random(11);
        for (int step = 0; step < 20000; ++step) {
            const int a = random.bounded(12);
            int other = random.bounded(12);
            // Draws a new partner from the side of a, 0 to 3 or 4 to 11, since links across the
            // sides are refused.
            if ((other < 4) != (a < 4))
                other = a < 4 ? random.bounded(4) : 4 + random.bounded(8);
            const int g = group(a);
            switch (random.bounded(5)) {
            case 0:  // link a with another channel
                // A linked partner is joined through its list, byte minus one. Otherwise the lower
                // channel names the list, as a new group must be led from below: 8 with an
                // unlinked 6 goes to list 6. If a is already in the partner's group, this switches
                // it off.
                AllData::addToLinkGroup(a, group(other) ? group(other) - 1 : AllData::minOf(a, other));
                break;
            case 1:  // switch a's link off
                if (g)
                    AllData::addToLinkGroup(a, g - 1);
                break;
            case 2:
                if (g)
                    AllData::removeFromLinkGroup(a, g - 1);
                break;
            case 3:  // nonsense
                // The upper bounds are exclusive: channels run from -2 to 13 and lists from -2 to
                // 33, past both ends. Some draws are valid calls, so only the invariants are
                // checked here, not that nothing changed.
                if (random.bounded(2))
                    AllData::addToLinkGroup(random.bounded(-2, 14), random.bounded(-2, 34));
                else
                    AllData::removeFromLinkGroup(random.bounded(-2, 14), random.bounded(-2, 34));
                break;
            default:
                // Here other serves as a list index, whether or not a is in that list.
                AllData::removeFromLinkGroup(a, other);
                break;
            }
            // Checking after each step makes the message name the first call that broke a rule,
            // together with the state it left.
            const QString broken = brokenInvariant();
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(broken)));
        }
    }
};

QTEST_GUILESS_MAIN(TestLinkGroups)
#include "tst_linkgroups.moc"
