/*
 * Checks which calls a message sets off in the hub and whether it goes on to the controller,
 * without building a page or a window. A row's key is turned into a kind by classifyKey, and
 * HubRoute::route makes a decision from that kind, the command, the channel type and the view. The
 * decision's calls are joined into one text and compared with the row, so their order counts as
 * much as their presence. The forward flag is compared beside it. Two loops at the end test the
 * forward rule over the message kinds and over command 79 without spelling out the calls.
 */
#include "app/hubroute.h"

#include <QtTest>

using HubRoute::Call;
using HubRoute::View;

namespace {

// Keeps the order of the calls, so a decision that makes the right calls in another order fails
// too. An empty decision gives an empty text, which is what the rows with "" expect.
QString callNames(const QVector<Call> &calls)
{
    QStringList names;
    for (Call c : calls)
        names << QLatin1String(HubRoute::callName(c));
    return names.join(QLatin1Char(','));
}

// Leaves the list of unbuilt pages as a new View has it; a test about unbuilt pages adds them to
// the returned value.
View view(int eqPage, int funcPage, bool connected)
{
    View v;
    v.eqPage = eqPage;
    v.funcPage = funcPage;
    v.connected = connected;
    return v;
}

// Positions in the window's two page stacks, not the modes of the curve: the DEQ page is at 0
// here, while the curve's mode for DEQ is 1.
enum : int { Deq = 0, Geq = 1, Peq = 2 };
enum : int { Gain = 0, Delay = 1, Dynamics = 2, Matrix = 3 };
// The first two are channel types as in TypeNumCH, 0 for an input and 1 for an output. The other
// two match neither, so a rule that asks for the side of a channel finds none.
constexpr int input = 0, output = 1, noChannel = 0xFF, generator = 0xFD;
constexpr bool connected = true, offline = false;

} // namespace

class TestHubRoute : public QObject
{
    Q_OBJECT

private slots:
    // The column names and types have to match the QFETCH lines of route(), which looks the values
    // up by name.
    void route_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("channelType");
        QTest::addColumn<int>("eqPage");
        QTest::addColumn<int>("funcPage");
        QTest::addColumn<bool>("connection");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<bool>("forwarded");

        // Streams the values in the order in which the columns were added. QTestLib checks each
        // value's type against its column, so a new column needs a place in this chain as well.
        auto row = [](const char *name, const char *key, int command, int type, int eq, int func, bool conn,
                      const char *calls, bool forwarded) {
            QTest::newRow(name) << QString::fromLatin1(key) << command << type << eq << func << conn
                                << QString::fromLatin1(calls) << forwarded;
        };

        // Link changes (command 79): the visible pages that did not make the change redraw.
        row("peq link, delay visible", "UI_PEQ", 79, input, Deq, Delay, connected, "RefreshDelayLinks", true);
        // The link dialog is no page, so nothing visible is left out: function page 0 gives
        // RefreshGainLinks, EQ page 1 gives GeqLinks, and the output PEQ follows last.
        row("link dialog, gain and geq visible", "UI_LINK", 79, noChannel, Geq, Gain, connected,
            "RefreshGainLinks,GeqLinks,OutputPeqLinks", true);
        // Offline on purpose: redrawing links doesn't depend on a connection.
        row("link dialog, delay and deq visible", "UI_LINK", 79, noChannel, Deq, Delay, offline,
            "RefreshDelayLinks,DeqLinks,OutputPeqLinks", true);
        // The matrix has no link call of its own, so the list starts with the EQ page.
        row("link dialog, matrix and peq visible", "UI_LINK", 79, noChannel, Peq, Matrix, connected,
            "InputPeqLinks,OutputPeqLinks", true);
        row("link dialog, dynamics visible", "UI_LINK", 79, noChannel, Deq, Dynamics, connected,
            "DeqLinks,OutputPeqLinks", true);
        // The gain page is visible but made the change itself, so RefreshGainLinks is missing
        // although the same view under UI_LINK would have it.
        row("gain page link", "UI_GAIN", 79, noChannel, Deq, Gain, connected, "DeqLinks,OutputPeqLinks", true);
        row("delay page link", "UI_DELAY", 79, noChannel, Peq, Delay, connected, "InputPeqLinks,OutputPeqLinks",
            true);
        row("deq page link, gain visible", "UI_DEQ", 79, noChannel, Deq, Gain, connected, "RefreshGainLinks",
            true);
        // With the matrix in front and the change made on an EQ page, no call remains; the message
        // is still forwarded, so the two results are independent.
        row("geq page link, matrix visible", "UI_GEQ", 79, noChannel, Geq, Matrix, connected, "", true);
        // The key contains "PEQ" but is a curve's key, so it must not count as the PEQ page's own
        // change: the EQ links are redrawn as for the dialog.
        row("curve link is not a page key", "UI_EQ_PEQ_IN", 79, noChannel, Geq, Delay, connected,
            "RefreshDelayLinks,GeqLinks,OutputPeqLinks", true);
        // A command-79 message under a key without "UI_" would loop between hub and controller.
        row("79 handed back by the controller", "RECV_DATA", 79, noChannel, Deq, Gain, connected,
            "RefreshGainLinks,DeqLinks,OutputPeqLinks", false);
        row("79 under a stranger key", "STRANGER", 79, noChannel, Peq, Matrix, offline,
            "InputPeqLinks,OutputPeqLinks", false);
        // The LINK_ key wins over the command: the message is treated as a linked gain edit, and
        // no link display is redrawn.
        row("79 under a LINK_ key", "LINK_GAIN", 79, noChannel, Deq, Matrix, connected, "GainMessage", false);

        // Dialog keys, tested before the general "UI_" rule.
        row("device id", "UI_DEVICE", 82, 0, Deq, Gain, connected, "UpdateDeviceIdLabel", true);
        // A copy's outcome is told once the link reports on its frames.
        row("channel copy", "UI_COPY", 5, 0, Deq, Gain, connected, "RefreshViews", true);
        // The key only has to begin like the copy key; route() expects the report request for this
        // longer one too.
        row("longer copy key", "UI_COPY_ALL", 5, 0, Deq, Gain, offline, "RefreshViews", true);

        // Page edits.
        row("deq edit", "UI_DEQ", 20, input, Geq, Delay, connected, "InputEqMessage", true);
        row("geq edit", "UI_GEQ", 13, input, Deq, Gain, connected, "InputEqMessage", true);
        row("peq edit of an input", "UI_PEQ", 31, input, Deq, Gain, connected, "InputEqMessage", true);
        row("peq edit of an output", "UI_PEQ", 31, output, Deq, Gain, connected, "OutputEqMessage", true);
        // Type 0xFD is neither input nor output, so neither EQ message fits and the edit is only
        // forwarded.
        row("peq edit of another type", "UI_PEQ", 31, generator, Deq, Gain, connected, "", true);
        // The PEQ page is in front here, yet DeqMessage is expected: for a curve edit the key
        // picks the page, not the view.
        row("curve edit deq", "UI_EQ_DEQ", 19, input, Peq, Gain, connected, "DeqMessage", true);
        row("curve edit geq", "UI_EQ_GEQ", 13, input, Peq, Gain, connected, "GeqMessage", true);
        row("curve edit input peq", "UI_EQ_PEQ_IN", 32, input, Deq, Gain, connected, "InputPeqMessage", true);
        row("curve edit output peq", "UI_EQ_PEQ_AUX", 32, output, Deq, Gain, connected, "OutputPeqMessage",
            true);
        row("curve edit of no kind", "UI_EQ_OTHER", 32, output, Deq, Gain, connected, "", true);
        // Preview and write draw the same graph; they differ in that the preview stays away from
        // the controller.
        row("fir preview", "UI_SENDFIR", 5, output, Deq, Gain, connected, "FirGraphMessage", false);
        row("fir write", "UI_FIR", 83, output, Deq, Gain, connected, "FirGraphMessage", true);
        row("gain edit", "UI_GAIN", 2, input, Deq, Gain, connected, "", true);
        row("matrix edit", "UI_MATRIX", 7, input, Deq, Matrix, connected, "", true);
        // The same key as in the link rows above, but without command 79 it redraws nothing.
        row("link dialog without 79", "UI_LINK", 7, input, Deq, Gain, connected, "", true);
        row("generator", "UI_SIGNAL", 56, generator, Deq, Gain, offline, "", true);
        row("preset load", "UI_LODAMODE", 71, 0, Deq, Gain, connected, "", true);
        row("preset store", "UI_CALL_MODE", 70, 0, Deq, Gain, connected, "", true);

        // Follow-up of linked edits: never back to the controller.
        row("linked gain, matrix visible", "LINK_GAIN", 2, input, Deq, Matrix, connected, "GainMessage", false);
        row("linked delay", "LINK_DELAY", 49, output, Deq, Gain, connected, "DelayMessage", false);
        row("other link key", "LINK_OTHER", 2, input, Deq, Gain, connected, "", false);

        // Device reports.
        row("meters, gain visible, offline", "RECV_DATA", 72, 0, Deq, Gain, offline, "", false);
        // Two separate conditions meet in the meter rows: the visible function page picks
        // GainLevels, GainReduction or nothing, and a connection adds DeqGains behind it.
        row("meters, gain visible", "RECV_DATA", 72, 0, Deq, Gain, connected, "GainLevels,DeqGains", false);
        // Gain reduction is shown even offline, unlike the gain levels two rows above.
        row("meters, dynamics visible, offline", "RECV_DATA", 72, 0, Deq, Dynamics, offline, "GainReduction",
            false);
        row("meters, dynamics visible", "RECV_DATA", 72, 0, Deq, Dynamics, connected, "GainReduction,DeqGains",
            false);
        row("meters, matrix visible", "RECV_DATA", 72, 0, Deq, Matrix, connected, "DeqGains", false);
        row("meters, delay visible, offline", "RECV_DATA", 72, 0, Deq, Delay, offline, "", false);
        // Command 64 adds DataLoadedDone, and it has to come after RefreshViews.
        row("full dump arrived", "RECV_DATA", 64, 0, Deq, Gain, offline, "RefreshViews,DataLoadedDone", false);
        row("eq reset", "RECV_EQRESET", 35, 0, Deq, Gain, connected, "RefreshViews", false);
        row("other report", "RECV_DATA", 91, 0, Deq, Gain, connected, "RefreshViews", false);
        // A key that fits no edit or link pattern falls through to the device reports: views are
        // refreshed and nothing is forwarded.
        row("keys are case-sensitive", "ui_gain", 2, input, Deq, Gain, connected, "RefreshViews", false);
        row("link_ lower case is no link key", "link_gain", 64, input, Deq, Gain, connected,
            "RefreshViews,DataLoadedDone", false);
    }

    void route()
    {
        QFETCH(QString, key);
        QFETCH(int, command);
        QFETCH(int, channelType);
        QFETCH(int, eqPage);
        QFETCH(int, funcPage);
        QFETCH(bool, connection);
        QFETCH(QString, calls);
        QFETCH(bool, forwarded);

        const View v = view(eqPage, funcPage, connection);
        // The key reaches route() only as its kind, so a wrong classification shows up here as a
        // wrong decision.
        const HubRoute::Decision d = HubRoute::route(classifyKey(key), command, channelType, v);
        QCOMPARE(callNames(d.calls), calls);
        QCOMPARE(d.forward, forwarded);
        // Only a copy asks for the link's report behind its frames.
        QCOMPARE(d.reportCopy, key.contains(QLatin1String("UI_COPY")));
    }

    // A stack page not built yet is left out of every decision (it reads the
    // state model when it is first shown); the forward is decided as before.
    void unbuiltPagesAreLeftOut_data()
    {
        // There are no columns for channel type and connection: the test uses an input and a
        // connected view throughout.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("eqPage");
        QTest::addColumn<int>("funcPage");
        QTest::addColumn<QString>("unbuilt");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<bool>("forwarded");
        auto row = [](const char *name, const char *key, int command, int eq, int func, const char *unbuilt,
                      const char *calls, bool forwarded) {
            QTest::newRow(name) << QString::fromLatin1(key) << command << eq << func << QString::fromLatin1(unbuilt)
                                << QString::fromLatin1(calls) << forwarded;
        };
        row("linked delay, delay page not built", "LINK_DELAY", 49, Deq, Gain, "Delay", "", false);
        // The counterpart of the row before: unbuilt pages that the message doesn't concern must
        // not suppress DelayMessage.
        row("linked delay, other pages not built", "LINK_DELAY", 49, Deq, Gain, "Geq,InputPeq,Dynamics",
            "DelayMessage", false);
        row("linked gain, gain page not built", "LINK_GAIN", 2, Deq, Matrix, "Gain", "", false);
        row("link dialog, gain page not built", "UI_LINK", 79, Deq, Gain, "Gain", "DeqLinks,OutputPeqLinks", true);
        // Only the DEQ call drops out; the calls before and after it keep their order.
        row("link dialog, deq page not built", "UI_LINK", 79, Deq, Delay, "Deq", "RefreshDelayLinks,OutputPeqLinks",
            true);
        row("curve edit geq, geq page not built", "UI_EQ_GEQ", 13, Geq, Gain, "Geq", "", true);
        row("curve edit input peq, peq page not built", "UI_EQ_PEQ_IN", 32, Peq, Gain, "InputPeq", "", true);
        row("fir preview, response page not built", "UI_SENDFIR", 5, Deq, Gain, "FirGraph", "", false);
        row("meters, dynamics page not built", "RECV_DATA", 72, Deq, Dynamics, "Dynamics", "DeqGains", false);
        row("meters, gain page not built", "RECV_DATA", 72, Deq, Gain, "Gain", "DeqGains", false);
        // RefreshViews stays although five pages are unbuilt, because it is not tied to one stack
        // page.
        row("full dump, every late page not built", "RECV_DATA", 64, Deq, Gain, "Geq,InputPeq,FirGraph,Delay,Dynamics",
            "RefreshViews,DataLoadedDone", false);
    }

    void unbuiltPagesAreLeftOut()
    {
        QFETCH(QString, key);
        QFETCH(int, command);
        QFETCH(int, eqPage);
        QFETCH(int, funcPage);
        QFETCH(QString, unbuilt);
        QFETCH(QString, calls);
        QFETCH(bool, forwarded);
        // QHash::value gives the enum's zero value for a name it lacks, so a page used in the
        // "unbuilt" column needs its entry here.
        const QHash<QString, HubRoute::StackPage> pages = {
            {"Deq", HubRoute::StackPage::Deq},           {"Geq", HubRoute::StackPage::Geq},
            {"InputPeq", HubRoute::StackPage::InputPeq}, {"FirGraph", HubRoute::StackPage::FirGraph},
            {"Gain", HubRoute::StackPage::Gain},         {"Delay", HubRoute::StackPage::Delay},
            {"Dynamics", HubRoute::StackPage::Dynamics},
        };
        View v = view(eqPage, funcPage, connected);
        // Skipping empty parts lets an empty column mean "all built" instead of adding a page for
        // an empty name.
        for (const QString &name : unbuilt.split(QLatin1Char(','), Qt::SkipEmptyParts))
            v.unbuilt << pages.value(name);
        const HubRoute::Decision d = HubRoute::route(classifyKey(key), command, input, v);
        QCOMPARE(callNames(d.calls), calls);
        QCOMPARE(d.forward, forwarded);
    }

    // Every kind has its row: each edit but the FIR preview goes on to the
    // controller, no follow-up and no report does.
    void everyKindIsRouted()
    {
        // The loop runs up to and including DeviceReport, so it covers the whole enum only while
        // that is the last enumerator.
        for (int k = 0; k <= int(MessageKind::DeviceReport); ++k) {
            const auto kind = MessageKind(k);
            // Command 2 takes none of the special paths of commands 64, 72 and 79, which leaves
            // the kind alone to decide.
            const HubRoute::Decision d = HubRoute::route(kind, 2, input, view(Deq, Matrix, connected));
            QVERIFY2(d.forward == (isEdit(kind) && kind != MessageKind::FirPreview), kindName(kind));
        }
    }

    // Whatever the key, a forwarded command-79 message carries "UI_", so the
    // controller never hands it back to the hub.
    void noCommand79LoopsBetweenHubAndController()
    {
        // Includes the edge cases: a bare "LINK_", a key that fits no pattern and the empty key.
        const QStringList keys = {"UI_LINK", "UI_GAIN", "UI_PEQ", "RECV_DATA", "LINK_GAIN", "LINK_", "X", ""};
        for (const QString &key : keys) {
            for (int func = 0; func < 4; ++func) {
                const HubRoute::Decision d
                    = HubRoute::route(classifyKey(key), 79, noChannel, view(Deq, func, true));
                QCOMPARE(d.forward, key.contains(QLatin1String("UI_")));
            }
        }
    }
};

// No application object is created, which is enough as long as the routing touches no widget and
// needs no event loop.
QTEST_APPLESS_MAIN(TestHubRoute)
#include "tst_hubroute.moc"
