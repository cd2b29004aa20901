// The connection flow and the program lock. A search tries every listed
// serial port, then UDP to the configured address, each time asking the
// device to identify itself; the controller takes the answer and loads the
// dump, and the hub ends the search when it has arrived. A watchdog and the
// send stage's time-out move the search on to the next candidate; when none
// is left the search gives up with the network-error box. Whatever ends or
// moves the search drops the device it found so far, here and in the
// controller, so that a late answer connects nothing.

#include "app/connectioncandidate.h"
#include "app/connectiontiming.h"
#include "app/applogging.h"
#include "app/mainwindow.h"

#include "core/alldata.h"
#include "link/serialportlist.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/equalizerview.h"
#include "pages/fir/firview.h"
#include "pages/gain/gain_view.h"
#include "widgets/messageboxes.h"
#include "widgets/pictures.h"

#include "app/mainwindowforms.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {
constexpr int identifyByte = 247;  // FF F7
constexpr int offlineByte = 0;     // F0 00

bool deviceConnected()
{
    return !AllData::connectionCopy().ip.isEmpty();
}
}

void MainWindow::onConnect()
{
    if (deviceConnected())
        disconnectDevice();
    else
        startSearch();
}

void MainWindow::disconnectDevice()
{
    commitFocusedEdit();
    sendCommand(AllData::connectionCopy(), CMD_ONLINE, offlineByte, -1, -1);
    forgetDevice();
    endSearch();
    clearLevels();
    setEnabled(false);
    lossToldByGiveUp = false;
    scheduleClose();
    ConnectIconState(true);
}

// A value typed into a field is committed when the field loses the focus,
// which disabling the window would take from it behind the goodbye: it is
// committed before, and goes out ahead of the goodbye.
void MainWindow::commitFocusedEdit()
{
    QWidget *field = QApplication::focusWidget();
    if (field && field->window() == this)
        field->clearFocus();
}

void MainWindow::startSearch()
{
    // A close still due goes now. The link's close, the ports it opens and
    // the frames it sends travel one road: the search's first attempt
    // follows the close.
    if (closeTimer && closeTimer->isActive()) {
        closeTimer->stop();
        closeLink();
    }

    pendingPorts = SerialPortList::availablePortNames();
    setEnabled(false);
    detectionTimer->start(ConnectionTiming::searchWatchdogMs());
    showBusyLabel(AllData::languageIndex != 0 ? QLabel::tr("Connecting, please wait.")
                                              : QLabel::tr("正在连接，请稍等。"));
    pendingIp = AllData::deviceIp;
    searchRunning = true;
    const quint32 search = ++searchNumber;
    qCInfo(lcConnection) << "search" << search << "ports" << pendingPorts << "address" << pendingIp;
    connectNext();  // with nothing to try, the watchdog ends the search
}

void MainWindow::endSearch()
{
    detectionTimer->stop();
    pendingPorts.clear();
    pendingIp.clear();
    currentPort.clear();
    currentCandidate = SendType();
    searchRunning = false;
    busyLabel->hide();
}

bool MainWindow::connectNext()
{
    if (!pendingPorts.isEmpty()) {
        currentPort = pendingPorts.takeFirst();
        currentCandidate = SendType{PortType::serial, currentPort};
        qCInfo(lcConnection) << "trying serial port" << currentPort;
        emit Init(currentPort, ConnectionTiming::baudRate);
        return true;
    }
    currentPort.clear();
    currentCandidate = SendType();
    if (!pendingIp.isEmpty()) {
        qCInfo(lcConnection) << "trying UDP" << pendingIp;
        currentCandidate = SendType{PortType::udp, pendingIp};
        sendCommand(currentCandidate, CMD_READ, identifyByte, -1, -1);
        pendingIp.clear();
        return true;
    }
    return false;
}

void MainWindow::onDeviceStatus(SendType type, QString string)
{
    if (type.portType != PortType::serial)
        return;
    const bool opened = string == QLatin1String("INIT_DONE");
    if (!opened && string != QLatin1String("INIT_ERROR"))
        return;  // error texts of an open port
    // Only the port the running search is trying counts: a late answer after
    // a lock or a give-up starts nothing.
    if (!searchRunning || type.ip != currentPort) {
        qCInfo(lcConnection) << "port status outside the search ignored" << type.ip << string;
        return;
    }
    if (opened) {
        sendCommand(type, CMD_READ, identifyByte, -1, -1);
        return;
    }
    qCInfo(lcConnection) << "cannot open" << type.ip;
    moveOn();
}

void MainWindow::onDeviceTimeout(SendMesStr str)
{
    if (!searchRunning && !deviceConnected()) {
        // A request left over from a search that has ended: it was given up already.
        qCInfo(lcConnection) << "time-out outside a search ignored";
        return;
    }
    // An endpoint tried before answers for neither the one tried now nor the
    // device that is there.
    if (!ConnectionCandidate::timeoutCounts(str, currentCandidate, AllData::connectionCopy())) {
        qCInfo(lcConnection) << "late time-out ignored" << str.portType << str.ip;
        return;
    }
    qCInfo(lcConnection) << "no answer; next candidate";
    moveOn();
}

void MainWindow::moveOn()
{
    // A device that identified but has not sent its dump yet is left behind
    // with its endpoint: its late time-outs no longer cut the candidate
    // tried next, and its late answers connect nothing.
    forgetDevice();
    if (!connectNext())
        giveUp();
}

void MainWindow::forgetDevice()
{
    AllData::clearConnection();
    endBusyCaption();
    // Behind the identify requests sent so far: the controller forgets them.
    emit sigConnectionDropped();
}

void MainWindow::giveUp()
{
    qCInfo(lcConnection) << "giving up";
    endSearch();
    setEnabled(true);
    clearLevels();
    lossToldByGiveUp = true;
    scheduleClose();
    ConnectIconState(true);
    const QString network = QLabel::tr("网络异常，请检查相应的接口 !");
    // A channel copy still waiting for its report is lost with the device
    // (the link's close would fail it a moment later): this box tells both,
    // where two would open one over the other.
    if (copyTicket != 0) {
        copyTicket = 0;
        qCInfo(lcHub) << "channel copy lost";
        MessageBoxes::information(this, AllData::productTitle,
                                  QLabel::tr("通道复制失败！") + QLatin1Char('\n') + network);
        return;
    }
    MessageBoxes::information(this, AllData::productTitle, network);
}

// Without a device every meter is empty: the strips' levels, the gain
// reduction and the dynamic-EQ gains on the input curve.
void MainWindow::clearLevels()
{
    AllData::clearMeters();
    if (Gain_View *page = pages.gain.built())
        page->onLevelChange();
    if (Comp_Gate_View *page = pages.dynamics.built())
        page->updateGainReduction();
    ui->widget_In->onSetDEQ_Gain();
}

void MainWindow::scheduleClose()
{
    if (!closeTimer) {
        closeTimer = new QTimer(this);
        closeTimer->setSingleShot(true);
        connect(closeTimer, &QTimer::timeout, this, [this] {
            closeLink();
            setEnabled(true);
        });
    }
    closeTimer->start(ConnectionTiming::closeDelayMs);
}

void MainWindow::closeLink()
{
    emit sigClose();
    // The close writes what waits but waits for no acknowledgement: a write
    // or a copy not yet reported is lost.
    if (FirView *page = pages.fir.built())
        page->onLinkClosed();
    if (copyTicket != 0) {
        copyTicket = 0;
        tellCopyOutcome(false);
    }
}

void MainWindow::onUnsentAtClose(int frames)
{
    qCWarning(lcConnection) << frames << "frames could not be sent before the link closed";
    // A give-up has told the loss of the device already.
    if (lossToldByGiveUp)
        return;
    MessageBoxes::information(this, AllData::productTitle, QLabel::tr("网络异常，请检查相应的接口 !"));
}

void MainWindow::onDetectionTimer(bool state, int num)
{
    if (!state) {
        detectionTimer->stop();
        return;
    }
    // The device reports itself busy. Only a search waits for it with the
    // watchdog; a device that is there stays, and only the send stage's
    // time-out (it stopped answering) gives it up. The caption stays until
    // the device answers again.
    busyShown = true;
    ui->label_Connect->setText(QLabel::tr("Device Busy"));
    if (searchRunning)
        detectionTimer->start(ConnectionTiming::restartWatchdogMs(num));
    else
        qCInfo(lcConnection) << "device busy";
}

void MainWindow::onDeviceAnswered()
{
    endBusyCaption();
}

void MainWindow::endBusyCaption()
{
    if (!busyShown)
        return;
    busyShown = false;
    showConnectionLook();
}

void MainWindow::showConnectionLook()
{
    ui->label_Connect->setText(connectedLook ? QLabel::tr("Device Connect") : QLabel::tr("Device Disconnect"));
}

void MainWindow::ConnectIconState(bool state)
{
    // The connected look of a device dropped since its dump came in stays off.
    if (!state && AllData::connectionCopy().isEmpty())
        return;
    connectedLook = !state;
    busyShown = false;
    connectCaption.picture->setIcon(Pictures::icon(state ? QStringLiteral(":/img/image/diconnect.png")
                                                         : QStringLiteral(":/img/image/connect_blue.png")));
    connectCaption.picture->setIconSize(QSize(64, 100));
    // The caption stays readable on both backgrounds.
    connectCaption.caption->setStyleSheet(state ? QStringLiteral("color: rgb(32, 32, 32);")
                                                : QStringLiteral("color: rgb(255, 255, 255);"));
    QToolButton *button = ui->ToolBtn_connect;
    button->setStyleSheet(state
                              ? QStringLiteral("QToolButton{background-color: rgb(181, 181, 181);border-radius:3px;}")
                              : QStringLiteral("QToolButton{background-color: rgb(49, 67, 150);border-radius:3px;}"));
    button->style()->unpolish(button);
    button->style()->polish(button);
    showConnectionLook();
}

void MainWindow::showBusyLabel(QString text)
{
    busyLabel->setText(text);
    busyLabel->raise();
    busyLabel->setGeometry(0, 0, width(), height());
    busyLabel->show();
}

void MainWindow::setIp(QString str)
{
    ui->label_Ip->setText(str);
}

void MainWindow::setKeyState(bool state)
{
    QWidget *const areas[] = {ui->widget_Fuc,    ui->widget_EQ,         ui->ToolBtn_connect,
                              ui->ToolBtn_Copy,  ui->ToolBtn_Language, ui->ToolBtn_Groups,
                              ui->ToolBtn_Project, ui->ToolBtn_Signal};
    for (QWidget *area : areas)
        area->setEnabled(!state);

    if (!state) {
        // An unlock connects; it never disconnects a device that is there.
        if (!deviceConnected())
            onConnect();
        return;
    }
    // A lock ends a running search and drops the device. Disabling the
    // areas above has committed a value being typed in them, ahead of the
    // goodbye.
    endSearch();
    sendCommand(AllData::connectionCopy(), CMD_ONLINE, offlineByte, -1, -1);
    forgetDevice();
    clearLevels();
    setEnabled(false);
    lossToldByGiveUp = false;
    scheduleClose();
    ConnectIconState(true);
}
