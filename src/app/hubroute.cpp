#include "app/hubroute.h"

#include "core/commandids.h"
#include "core/typenumch.h"

#include <algorithm>

namespace HubRoute {

namespace {

bool has(const QString &key, const char *part)
{
    return key.contains(QLatin1String(part), Qt::CaseSensitive);
}

// A link change: the link buttons of the visible pages that did not make it.
Decision linkChange(const QString &key, const View &view)
{
    Decision d;
    if (!has(key, "UI_GAIN") && !has(key, "UI_DELAY")) {
        if (view.funcPage == GainPage)
            d.calls << Call::RefreshGainLinks;
        else if (view.funcPage == DelayPage)
            d.calls << Call::RefreshDelayLinks;
    }
    if (!has(key, "UI_DEQ") && !has(key, "UI_PEQ") && !has(key, "UI_GEQ")) {
        switch (view.eqPage) {
        case DeqPage: d.calls << Call::DeqLinks; break;
        case GeqPage: d.calls << Call::GeqLinks; break;
        case PeqPage: d.calls << Call::InputPeqLinks; break;
        default: break;
        }
        d.calls << Call::OutputPeqLinks;
    }
    // The controller hands keys without "UI_" back to the hub: forwarding
    // one would send it round between the two without end.
    d.forward = has(key, "UI_");
    return d;
}

Decision pageEdit(const QString &key, int channelType)
{
    Decision d;
    d.forward = true;
    if (has(key, "UI_DEQ") || has(key, "UI_GEQ")) {
        d.calls << Call::InputEqMessage;
    } else if (has(key, "UI_PEQ")) {
        if (channelType == ChannelIndex::typeInput)
            d.calls << Call::InputEqMessage;
        else if (channelType == ChannelIndex::typeOutput)
            d.calls << Call::OutputEqMessage;
    } else if (has(key, "UI_EQ")) {
        // An edit made on a curve goes to the page of its kind.
        if (has(key, "UI_EQ_DEQ"))
            d.calls << Call::DeqMessage;
        else if (has(key, "UI_EQ_GEQ"))
            d.calls << Call::GeqMessage;
        else if (has(key, "UI_EQ_PEQ_IN"))
            d.calls << Call::InputPeqMessage;
        else if (has(key, "UI_EQ_PEQ_AUX"))
            d.calls << Call::OutputPeqMessage;
    } else if (has(key, "UI_SENDFIR")) {
        d.calls << Call::FirGraphMessage;  // a preview: nothing goes to the device
        d.forward = false;
    } else if (has(key, "UI_FIR")) {
        d.calls << Call::FirGraphMessage;
    }
    return d;
}

Decision deviceReport(int command, const View &view)
{
    Decision d;
    if (command == CMD_METER) {
        if (view.funcPage == GainPage) {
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
    d.calls << Call::RefreshViews;
    if (command == CMD_DATA_RECEIVED)
        d.calls << Call::DataLoadedDone;
    return d;
}

Decision decide(const QString &key, int command, int channelType, const View &view)
{
    if (command == CMD_LINK && !has(key, "LINK_"))
        return linkChange(key, view);
    if (has(key, "UI_DEVICE"))
        return {{Call::UpdateDeviceIdLabel}, true};
    if (has(key, "UI_COPY"))
        return {{Call::RefreshViews, Call::CopyDoneBox}, true};
    if (has(key, "UI_"))
        return pageEdit(key, channelType);
    if (has(key, "LINK_")) {
        if (has(key, "LINK_GAIN"))
            return {{Call::GainMessage}, false};
        if (has(key, "LINK_DELAY"))
            return {{Call::DelayMessage}, false};
        return {};
    }
    return deviceReport(command, view);
}

} // namespace

Decision route(const QString &key, int command, int channelType, const View &view)
{
    Decision d = decide(key, command, channelType, view);
    d.calls.erase(std::remove_if(d.calls.begin(), d.calls.end(),
                                 [&view](Call call) { return view.unbuilt.contains(pageOf(call)); }),
                  d.calls.end());
    return d;
}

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
    switch (call) {
    case Call::RefreshGainLinks: return "RefreshGainLinks";
    case Call::RefreshDelayLinks: return "RefreshDelayLinks";
    case Call::DeqLinks: return "DeqLinks";
    case Call::GeqLinks: return "GeqLinks";
    case Call::InputPeqLinks: return "InputPeqLinks";
    case Call::OutputPeqLinks: return "OutputPeqLinks";
    case Call::UpdateDeviceIdLabel: return "UpdateDeviceIdLabel";
    case Call::RefreshViews: return "RefreshViews";
    case Call::CopyDoneBox: return "CopyDoneBox";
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
