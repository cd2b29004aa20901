#pragma once

#include "core/messagekind.h"

#include <QVector>

// Where the main window's message hub sends a message: which page calls it
// makes, in order, and whether the message goes on to the controller. A plain
// decision of the key's kind, the command, the edited channel's type, the
// visible pages and whether a device connection is stored; the window
// applies it.
namespace HubRoute {

// One call the window makes. Page calls pass the key and the message on
// unchanged.
enum class Call {
    RefreshGainLinks,     // Gain_View::refreshLinkButtons
    RefreshDelayLinks,    // Delay_View::refreshLinkButtons
    DeqLinks,             // DeqView::updateLinkButtons (page_Deq)
    GeqLinks,             // GeqView::updateLinkButtons (page_Geq)
    InputPeqLinks,        // PeqView::updateLinkButtons (page_Peq)
    OutputPeqLinks,       // PeqView::updateLinkButtons (widget_Peq)
    UpdateDeviceIdLabel,  // MainWindow::updateDeviceIdLabel
    RefreshViews,         // MainWindow::refreshViews
    InputEqMessage,       // EqualizerView::onMessageHandle (widget_In)
    OutputEqMessage,      // EqualizerView::onMessageHandle (widget_Out)
    DeqMessage,           // DeqView::onMessageHandle (page_Deq)
    GeqMessage,           // GeqView::onMessageHandle (page_Geq)
    InputPeqMessage,      // PeqView::onMessageHandle (page_Peq)
    OutputPeqMessage,     // PeqView::onMessageHandle (widget_Peq)
    FirGraphMessage,      // FirGraphView::onMessageHandle (widget_Fir_View)
    GainMessage,          // Gain_View::onMessageHandle
    DelayMessage,         // Delay_View::onMessageHandle
    GainLevels,           // Gain_View::onLevelChange
    GainReduction,        // Comp_Gate_View::updateGainReduction
    DeqGains,             // EqualizerView::onSetDEQ_Gain (widget_In)
    DataLoadedDone,       // enable the window, hide busyLabel, box "数据更新完成！"
};

// Visible page indexes of stackedWidget_EQ and stackedWidget_Func.
enum EqPage { DeqPage = 0, GeqPage = 1, PeqPage = 2 };
enum FuncPage { GainPage = 0, DelayPage = 1, DynamicsPage = 2, MatrixPage = 3 };

// The pages of the window's stacks that a call reaches; each is built the
// first time it is shown. None: the window itself, or a page built with it.
enum class StackPage { None, Deq, Geq, InputPeq, FirGraph, Gain, Delay, Dynamics };
StackPage pageOf(Call call);

// What the hub reads at the moment a message arrives.
struct View
{
    int eqPage = DeqPage;
    int funcPage = GainPage;
    bool connected = false;  // AllData::connection holds an address
    // Stack pages not built yet. A call to one of them is dropped: the page
    // reads the state model when it is built and shown.
    QVector<StackPage> unbuilt;
};

struct Decision
{
    QVector<Call> calls;
    bool forward = false;  // re-emit as MainWindow::sigDataChange
    // A channel copy: behind its frames the window asks the link for a
    // report, and tells the copy's outcome once the device has acknowledged
    // them or they were lost.
    bool reportCopy = false;

    friend bool operator==(const Decision &a, const Decision &b)
    {
        return a.forward == b.forward && a.calls == b.calls && a.reportCopy == b.reportCopy;
    }
};

// The decision of the table row of the key's kind (classifyKey).
// `channelType` is the type byte of MessageCtl::channel.
Decision route(MessageKind kind, int command, int channelType, const View &view);

// The call's name, for the diagnostic line and test output.
const char *callName(Call call);

}
