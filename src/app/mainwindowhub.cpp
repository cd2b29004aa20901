// The message hub between the pages, the dialogs and the controller: every
// page edit and every device report passes through onMessageHandle, which
// classifies the key once and lets HubRoute decide which pages redraw and
// whether the message goes on to the controller, and applies that decision.
// Pages not built yet are left out of it: they read the state model when
// they are first shown.

#include "app/applogging.h"
#include "app/hubroute.h"
#include "app/mainwindow.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "core/fircopywrites.h"
#include "core/messagekind.h"
#include "core/reporttickets.h"
#include "core/threadhandover.h"
#include "pages/delay/delay_view.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/gain/gain_view.h"
#include "widgets/messageboxes.h"

#include "app/mainwindowforms.h"

#include <QLabel>

void MainWindow::onMessageHandle(QString send, MessageCtl msg)
{
    qCDebug(lcHub) << "message" << send << "command" << msg.command;
    const MessageKind kind = classifyKey(send);

    HubRoute::View view;
    view.eqPage = ui->stackedWidget_EQ->currentIndex();
    view.funcPage = ui->stackedWidget_Func->currentIndex();
    view.connected = !AllData::connectionCopy().ip.isEmpty();
    using HubRoute::StackPage;
    const std::pair<StackPage, bool> built[] = {
        {StackPage::Deq, pages.deq.built()},           {StackPage::Geq, pages.geq.built()},
        {StackPage::InputPeq, pages.inputPeq.built()}, {StackPage::FirGraph, pages.firGraph.built()},
        {StackPage::Gain, pages.gain.built()},         {StackPage::Delay, pages.delay.built()},
        {StackPage::Dynamics, pages.dynamics.built()},
    };
    for (const auto &page : built) {
        if (!page.second)
            view.unbuilt << page.first;
    }
    const HubRoute::Decision decision = HubRoute::route(kind, msg.command, msg.channel.type, view);

    for (const HubRoute::Call call : decision.calls) {
        using HubRoute::Call;
        switch (call) {
        case Call::RefreshGainLinks: pages.gain.built()->refreshLinkButtons(); break;
        case Call::RefreshDelayLinks: pages.delay.built()->refreshLinkButtons(); break;
        case Call::DeqLinks: pages.deq.built()->updateLinkButtons(); break;
        case Call::GeqLinks: pages.geq.built()->updateLinkButtons(); break;
        case Call::InputPeqLinks: pages.inputPeq.built()->updateLinkButtons(); break;
        case Call::OutputPeqLinks: pages.outputPeq->updateLinkButtons(); break;
        case Call::UpdateDeviceIdLabel: updateDeviceIdLabel(); break;
        case Call::RefreshViews: refreshViews(); break;
        case Call::InputEqMessage: ui->widget_In->onMessageHandle(send, msg); break;
        case Call::OutputEqMessage: pages.outputCurve->onMessageHandle(send, msg); break;
        case Call::DeqMessage: pages.deq.built()->onMessageHandle(send, msg); break;
        case Call::GeqMessage: pages.geq.built()->onMessageHandle(send, msg); break;
        case Call::InputPeqMessage: pages.inputPeq.built()->onMessageHandle(send, msg); break;
        case Call::OutputPeqMessage: pages.outputPeq->onMessageHandle(send, msg); break;
        case Call::FirGraphMessage: pages.firGraph.built()->onMessageHandle(send, msg); break;
        case Call::GainMessage: pages.gain.built()->onMessageHandle(send, msg); break;
        case Call::DelayMessage: pages.delay.built()->onMessageHandle(send, msg); break;
        case Call::GainLevels: pages.gain.built()->onLevelChange(); break;
        case Call::GainReduction: pages.dynamics.built()->updateGainReduction(); break;
        case Call::DeqGains: ui->widget_In->onSetDEQ_Gain(); break;
        case Call::DataLoadedDone:
            // A dump the controller took just before the window dropped its
            // device ends nothing: the drop has ended the search already.
            if (AllData::connectionCopy().isEmpty())
                break;
            // The whole dump is in: the search is over, and ports and the
            // address not tried yet are no longer candidates.
            endSearch();
            setEnabled(true);
            busyLabel->hide();
            MessageBoxes::information(this, windowTitle(), QLabel::tr("数据更新完成！"));
            break;
        }
    }

    if (!decision.forward)
        return;
    emit sigDataChange(send, msg);
    // A write that carries FIR settings without their coefficient tables
    // (the channel copy) is followed by the tables of the outputs that use them.
    const QVector<FirCoefficientWrite> writes = FirCoefficientWrites::afterForward(kind, msg);
    const SendType target = AllData::connectionCopy();
    for (const FirCoefficientWrite &write : writes)
        sendPayload(target, FirCoefficientWrites::payloadOf(write));
    if (decision.reportCopy)
        askCopyReport();
}

void MainWindow::askCopyReport()
{
    if (AllData::connectionCopy().ip.isEmpty()) {
        // Without a device the state model is what the user edits, and it
        // holds the copy: a project saved now keeps it.
        copyTicket = 0;
        tellCopyOutcome(true);
        return;
    }
    // Behind the copy's frames on their road; a later copy replaces the wait.
    copyTicket = ReportTickets::next();
    MessageCtl report;
    report.command = CMD_WRITE_REPORT;
    report.value = int(copyTicket);
    emit sigDataChange(QStringLiteral("UI_COPY"), report);
}

void MainWindow::tellCopyOutcome(bool taken)
{
    qCInfo(lcHub) << "channel copy" << (taken ? "acknowledged" : "lost");
    MessageBoxes::information(this, windowTitle(),
                              taken ? QLabel::tr("通道复制成功！") : QLabel::tr("通道复制失败！"));
}

void MainWindow::onWriteReport(quint32 ticket, bool answered)
{
    qCDebug(lcHub) << "write report" << ticket << answered;
    if (ticket != 0 && ticket == copyTicket) {
        copyTicket = 0;
        tellCopyOutcome(answered);
        return;
    }
    // The FIR page asks only once it is built.
    if (FirView *page = pages.fir.built())
        page->onWriteReport(ticket, answered);
}

void MainWindow::sendCommand(SendType target, int command, int a1, int a2, int a3)
{
    // Encoded now, from the model as it is; numbered by the controller.
    sendPayload(target, AllData::encodeCommand(command, a1, a2, a3));
}

void MainWindow::sendChannelNames(const SendType &target)
{
    if (!target.isEmpty())
        sendCommand(target, CMD_BULK, CMD_NAMES, -1, -1);
}

void MainWindow::sendPayload(const SendType &target, QByteArray payload)
{
    // The controller's copy of the payload ends inside Qt, where
    // ThreadSanitizer does not see it: the window's own reference, which may
    // be the last, goes unrecorded (core/threadhandover.h).
    UnrecordedHandover handover;
    const QByteArray sent = std::move(payload);
    emit sigSendPayload(target, sent);
}
