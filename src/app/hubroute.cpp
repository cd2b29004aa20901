/*
 * Works out which page calls a message leads to and whether it goes on to the controller, without
 * making the calls itself. route() is the entry: through decide() it finds the kind's row in a
 * constant table, and that row either lists its calls or names a rule that derives them from the
 * channel type, the command and the view. Link changes leave the row's list aside and go through
 * linkChange(). As a last step route() drops calls to pages that are not built, so the earlier
 * steps need not check for that. Nothing is remembered between messages.
 */
#include "app/hubroute.h"

#include "core/commandids.h"
#include "core/typenumch.h"

#include <algorithm>

namespace HubRoute {

namespace {

// Where a link change (command 79) was made: the pages of that row redraw
// their own link buttons, the others are told.
enum class MadeOn { Elsewhere, FuncPage, EqPage };

// Which pages a message calls.
enum class Pages {
    Listed,          // the calls of the row
    CurveOfChannel,  // the input or the output curve, by the edited channel's type
    DeviceReport,    // meters or a redraw of everything, by the command
};

// One row serves every kind it lists. The calls are used only with Pages::Listed, and forward is
// read by neither linkChange() nor deviceReport().
struct Row
{
    QVector<MessageKind> kinds;
    MadeOn madeOn;
    Pages pages;
    QVector<Call> calls;
    bool forward;
};

const QVector<Row> &rows()
{
    using K = MessageKind;
    // Built on the first call and then only read, so the reference that rowOf() hands out stays
    // valid. A kind belongs in one row only, since the first match wins.
    static const QVector<Row> table = {
        {{K::DeviceIdEdit, K::LongerDeviceIdKey}, MadeOn::Elsewhere, Pages::Listed, {Call::UpdateDeviceIdLabel}, true},
        {{K::ChannelCopy, K::LongerCopyKey}, MadeOn::Elsewhere, Pages::Listed, {Call::RefreshViews}, true},
        {{K::DeqEdit, K::GeqEdit}, MadeOn::EqPage, Pages::Listed, {Call::InputEqMessage}, true},
        {{K::PeqEdit}, MadeOn::EqPage, Pages::CurveOfChannel, {}, true},
        // An edit made on a curve goes to the page of its kind.
        {{K::CurveDeqEdit}, MadeOn::Elsewhere, Pages::Listed, {Call::DeqMessage}, true},
        {{K::CurveGeqEdit}, MadeOn::Elsewhere, Pages::Listed, {Call::GeqMessage}, true},
        {{K::CurveInputPeqEdit}, MadeOn::Elsewhere, Pages::Listed, {Call::InputPeqMessage}, true},
        {{K::CurveOutputPeqEdit}, MadeOn::Elsewhere, Pages::Listed, {Call::OutputPeqMessage}, true},
        // A preview: nothing goes to the device.
        {{K::FirPreview}, MadeOn::Elsewhere, Pages::Listed, {Call::FirGraphMessage}, false},
        {{K::FirEdit}, MadeOn::Elsewhere, Pages::Listed, {Call::FirGraphMessage}, true},
        {{K::GainEdit, K::LongerGainKey, K::DelayEdit, K::LongerDelayKey}, MadeOn::FuncPage, Pages::Listed, {}, true},
        {{K::OtherCurveEdit, K::LinkEdit, K::GeneratorEdit, K::PresetStore, K::PresetLoad, K::PlainEdit},
         MadeOn::Elsewhere, Pages::Listed, {}, true},
        // Follow-ups of linked edits never go back to the controller.
        {{K::LinkedGain, K::LongerLinkedGainKey}, MadeOn::Elsewhere, Pages::Listed, {Call::GainMessage}, false},
        {{K::LinkedDelay, K::LongerLinkedDelayKey}, MadeOn::Elsewhere, Pages::Listed, {Call::DelayMessage}, false},
        {{K::OtherLinked}, MadeOn::Elsewhere, Pages::Listed, {}, false},
        {{K::DataReport, K::DeviceReport}, MadeOn::Elsewhere, Pages::DeviceReport, {}, false},
    };
    return table;
}

const Row &rowOf(MessageKind kind)
{
    const QVector<Row> &table = rows();
    const auto row
        = std::find_if(table.begin(), table.end(), [kind](const Row &r) { return r.kinds.contains(kind); });
    Q_ASSERT(row != table.end());
    // Without assertions, a kind that no row lists is treated like the last row, so the device
    // report row has to stay at the end.
    return row != table.end() ? *row : table.back();
}

// A link change: the link buttons of the visible pages that did not make it.
Decision linkChange(MessageKind kind, const Row &row, const View &view)
{
    // Example: a GainEdit carrying the link command has madeOn FuncPage, so with GainPage and
    // PeqPage in view the calls are InputPeqLinks and OutputPeqLinks, and the gain page is not
    // told.
    Decision d;
    if (row.madeOn != MadeOn::FuncPage) {
        if (view.funcPage == GainPage)
            d.calls << Call::RefreshGainLinks;
        else if (view.funcPage == DelayPage)
            d.calls << Call::RefreshDelayLinks;
    }
    if (row.madeOn != MadeOn::EqPage) {
        switch (view.eqPage) {
        case DeqPage: d.calls << Call::DeqLinks; break;
        case GeqPage: d.calls << Call::GeqLinks; break;
        case PeqPage: d.calls << Call::InputPeqLinks; break;
        default: break;
        }
        // Added whatever eqPage holds, even a value that matches none of the three cases above.
        d.calls << Call::OutputPeqLinks;
    }
    // The controller hands keys that are no edits back to the hub:
    // forwarding one would send it round between the two without end.
    d.forward = isEdit(kind);
    return d;
}

// Another channel type gives no call, but the row's forward flag still holds, so the edit goes on
// to the controller.
QVector<Call> curveOfChannel(int channelType)
{
    if (channelType == ChannelIndex::typeInput)
        return {Call::InputEqMessage};
    if (channelType == ChannelIndex::typeOutput)
        return {Call::OutputEqMessage};
    return {};
}

Decision deviceReport(int command, const View &view)
{
    Decision d;
    // Meter reports take this branch and return inside it, so they never cause the full redraw
    // below.
    if (command == CMD_METER) {
        if (view.funcPage == GainPage) {
            // With the gain page in view and no connection, the report leads to no call at all,
            // while the dynamics page gets its GainReduction even then.
            if (!view.connected)
                return d;
            d.calls << Call::GainLevels;
        } else if (view.funcPage == DynamicsPage) {
            d.calls << Call::GainReduction;
        }
        if (view.connected)
            d.calls << Call::DeqGains;
        return d;
    }
    // The redraw stands before DataLoadedDone in the list, so a caller working through it in order
    // shows the new data before the load is reported as done.
    d.calls << Call::RefreshViews;
    if (command == CMD_DATA_RECEIVED)
        d.calls << Call::DataLoadedDone;
    return d;
}

Decision decide(MessageKind kind, int command, int channelType, const View &view)
{
    const Row &row = rowOf(kind);
    // The command outranks the kind here: an edit that carries the link command is handled as a
    // link change. Follow-ups of linked edits are excepted and keep their own row, because
    // linkChange() would set forward by isEdit() instead of by the table.
    if (command == CMD_LINK && !isLinkedFollowUp(kind))
        return linkChange(kind, row, view);
    switch (row.pages) {
    case Pages::Listed: return {row.calls, row.forward};
    case Pages::CurveOfChannel: return {curveOfChannel(channelType), row.forward};
    case Pages::DeviceReport: return deviceReport(command, view);
    }
    return {};
}

} // namespace

Decision route(MessageKind kind, int command, int channelType, const View &view)
{
    Decision d = decide(kind, command, channelType, view);
    // Needs the final forward flag, so it comes after decide(): a copy that is not forwarded is
    // not reported either. Dropping calls below does not alter it.
    d.reportCopy = d.forward && (kind == MessageKind::ChannelCopy || kind == MessageKind::LongerCopyKey);
    // remove_if keeps the remaining calls in their order.
    d.calls.erase(std::remove_if(d.calls.begin(), d.calls.end(),
                                 [&view](Call call) { return view.unbuilt.contains(pageOf(call)); }),
                  d.calls.end());
    return d;
}

// The filter in route() relies on this mapping. A new call for a stack page needs a case here, or
// it falls to None and is no longer tied to whether its page is built.
StackPage pageOf(Call call)
{
    switch (call) {
    case Call::RefreshGainLinks:
    case Call::GainMessage:
    case Call::GainLevels: return StackPage::Gain;
    case Call::RefreshDelayLinks:
    case Call::DelayMessage: return StackPage::Delay;
    case Call::DeqLinks:
    case Call::DeqMessage: return StackPage::Deq;
    case Call::GeqLinks:
    case Call::GeqMessage: return StackPage::Geq;
    case Call::InputPeqLinks:
    case Call::InputPeqMessage: return StackPage::InputPeq;
    case Call::FirGraphMessage: return StackPage::FirGraph;
    case Call::GainReduction: return StackPage::Dynamics;
    default: return StackPage::None;
    }
}

const char *callName(Call call)
{
    // There is no default case, so a compiler that checks enum switches can point out a call
    // without a name; the question mark is left for values outside the enum.
    switch (call) {
    case Call::RefreshGainLinks: return "RefreshGainLinks";
    case Call::RefreshDelayLinks: return "RefreshDelayLinks";
    case Call::DeqLinks: return "DeqLinks";
    case Call::GeqLinks: return "GeqLinks";
    case Call::InputPeqLinks: return "InputPeqLinks";
    case Call::OutputPeqLinks: return "OutputPeqLinks";
    case Call::UpdateDeviceIdLabel: return "UpdateDeviceIdLabel";
    case Call::RefreshViews: return "RefreshViews";
    case Call::InputEqMessage: return "InputEqMessage";
    case Call::OutputEqMessage: return "OutputEqMessage";
    case Call::DeqMessage: return "DeqMessage";
    case Call::GeqMessage: return "GeqMessage";
    case Call::InputPeqMessage: return "InputPeqMessage";
    case Call::OutputPeqMessage: return "OutputPeqMessage";
    case Call::FirGraphMessage: return "FirGraphMessage";
    case Call::GainMessage: return "GainMessage";
    case Call::DelayMessage: return "DelayMessage";
    case Call::GainLevels: return "GainLevels";
    case Call::GainReduction: return "GainReduction";
    case Call::DeqGains: return "DeqGains";
    case Call::DataLoadedDone: return "DataLoadedDone";
    }
    return "?";
}

}
