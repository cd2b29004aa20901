// The message hub between the pages, the dialogs and the controller: every
// page edit and every device report passes through onMessageHandle, which
// classifies the key once and lets HubRoute decide which pages redraw and whether the message goes on to
// the controller, and applies that decision.

#include "app/applogging.h"
#include "app/hubroute.h"
#include "app/mainwindow.h"

#include "core/alldata.h"
#include "core/fircopywrites.h"
#include "core/messagekind.h"
#include "widgets/messageboxes.h"

#include "ui_mainwindow.h"

#include <QLabel>

void MainWindow::onMessageHandle(QString send, MessageCtl msg)
{
    qCDebug(lcHub) << "message" << send << "command" << msg.command;
    const MessageKind kind = classifyKey(send);

    HubRoute::View view;
    view.eqPage = ui->stackedWidget_EQ->currentIndex();
    view.funcPage = ui->stackedWidget_Func->currentIndex();
    view.connected = !AllData::connectionCopy().ip.isEmpty();
    const HubRoute::Decision decision = HubRoute::route(kind, msg.command, msg.channel.type, view);

    for (const HubRoute::Call call : decision.calls) {
        using HubRoute::Call;
        switch (call) {
        case Call::RefreshGainLinks: ui->page_Gain->refreshLinkButtons(); break;
        case Call::RefreshDelayLinks: ui->page_Delay->refreshLinkButtons(); break;
        case Call::DeqLinks: ui->page_Deq->updateLinkButtons(); break;
        case Call::GeqLinks: ui->page_Geq->updateLinkButtons(); break;
        case Call::InputPeqLinks: ui->page_Peq->updateLinkButtons(); break;
        case Call::OutputPeqLinks: ui->widget_Peq->updateLinkButtons(); break;
        case Call::UpdateDeviceIdLabel: updateDeviceIdLabel(); break;
        case Call::RefreshViews: refreshViews(); break;
        case Call::CopyDoneBox:
            MessageBoxes::information(this, windowTitle(), QLabel::tr("通道复制成功！"));
            break;
        case Call::InputEqMessage: ui->widget_In->onMessageHandle(send, msg); break;
        case Call::OutputEqMessage: ui->widget_Out->onMessageHandle(send, msg); break;
        case Call::DeqMessage: ui->page_Deq->onMessageHandle(send, msg); break;
        case Call::GeqMessage: ui->page_Geq->onMessageHandle(send, msg); break;
        case Call::InputPeqMessage: ui->page_Peq->onMessageHandle(send, msg); break;
        case Call::OutputPeqMessage: ui->widget_Peq->onMessageHandle(send, msg); break;
        case Call::FirGraphMessage: ui->widget_Fir_View->onMessageHandle(send, msg); break;
        case Call::GainMessage: ui->page_Gain->onMessageHandle(send, msg); break;
        case Call::DelayMessage: ui->page_Delay->onMessageHandle(send, msg); break;
        case Call::GainLevels: ui->page_Gain->onLevelChange(); break;
        case Call::GainReduction: ui->page_Gate_View->updateGainReduction(); break;
        case Call::DeqGains: ui->widget_In->onSetDEQ_Gain(); break;
        case Call::DataLoadedDone:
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
    if (writes.isEmpty())
        return;
    const SendType target = AllData::connectionCopy();
    for (const FirCoefficientWrite &write : writes)
        emit sigDisposeData(target, FirCoefficientWrites::frameOf(write));
}

void MainWindow::onWriteReport(quint32 ticket, bool answered)
{
    qCDebug(lcHub) << "write report" << ticket << answered;
    ui->widget_Fir->onWriteReport(ticket, answered);
}

void MainWindow::sendCommand(SendType target, int command, int a1, int a2, int a3)
{
    SendPack pack;
    AllData::buildCommandFrame(pack, command, a1, a2, a3);
    emit sigDisposeData(target, pack);
}
