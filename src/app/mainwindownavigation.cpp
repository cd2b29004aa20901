// Window buttons, page navigation and channel selection of the main window.
// Nothing here sends to the device: the pages load themselves from the
// state model when they are given a channel. A page that is not built yet
// is built when it is shown and skipped by every redraw before that.

#include "app/mainwindow.h"

#include "app/focusedithold.h"

#include "core/alldata.h"
#include "pages/delay/delay_view.h"
#include "pages/dynamics/comp_gate_view.h"
#include "pages/eq/deqview.h"
#include "pages/eq/equalizerview.h"
#include "pages/eq/geqview.h"
#include "pages/eq/peqview.h"
#include "pages/fir/firgraphview.h"
#include "pages/fir/firview.h"
#include "pages/gain/gain_view.h"
#include "pages/matrix/matrix_view.h"
#include "widgets/fieldcommit.h"
#include "widgets/messageboxes.h"

#include "app/mainwindowforms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QSignalMapper>

QToolButton *MainWindow::channelButton(int index) const
{
    QToolButton *const buttons[12] = {
        ui->ToolBtn_In1,  ui->ToolBtn_In2,  ui->ToolBtn_In3,  ui->ToolBtn_In4,
        ui->ToolBtn_Out1, ui->ToolBtn_Out2, ui->ToolBtn_Out3, ui->ToolBtn_Out4,
        ui->ToolBtn_Out5, ui->ToolBtn_Out6, ui->ToolBtn_Out7, ui->ToolBtn_Out8,
    };
    return index >= 0 && index < 12 ? buttons[index] : nullptr;
}

void MainWindow::mapChannelButton(QToolButton *button, QSignalMapper *mapper, int index)
{
    mapper->setMapping(button, index);
    connect(button, &QToolButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
}

void MainWindow::showChannelNames()
{
    QString names[12];
    {
        AllData::Guard guard;
        for (int i = 0; i < 12; ++i)
            names[i] = AllData::channels[i].name;
    }
    for (int i = 0; i < 12; ++i)
        channelButton(i)->setText(names[i]);
}

void MainWindow::updateFuncTabStyle()
{
    const QString style = QStringLiteral(
        "QToolButton{background-color: rgb(45, 52, 83);border:none;"
        "border-top-right-radius:3px;border-bottom-right-radius:3px;"
        "border-top-left-radius:0px;border-bottom-left-radius:0px;}");
    ui->ToolBtn_1->setStyleSheet(style);
    ui->ToolBtn_2->setStyleSheet(style);
    ui->ToolBtn_3->setStyleSheet(style);
    ui->ToolBtn_4->setStyleSheet(style);
}

void MainWindow::on_toolButton_Min_clicked()
{
    showMinimized();
}

void MainWindow::on_toolButton_Max_clicked()
{
    if (windowState() == Qt::WindowNoState)
        showMaximized();
    else if (windowState() == Qt::WindowMaximized)
        showNormal();
}

void MainWindow::on_toolButton_Close_clicked()
{
    close();  // the question is closeEvent's, as for a close by the window system
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The window stays until the event loop has ended.
    event->ignore();
    if (closeAsked)
        return;  // asked already: once per close
    closeAsked = true;
    // The question takes the focus from a field being typed in: asking
    // commits nothing.
    FocusEditHold hold;
    const QMessageBox::StandardButton answer = MessageBoxes::information(
        this, windowTitle(), QLabel::tr("Would you really close the software?"),
        QMessageBox::Ok | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Ok || !closeOtherWindows()) {
        closeAsked = false;
        hold.giveFocusBack();  // the typed text and the cursor are still there
        return;
    }
    // The program ends: a value still being typed goes with it.
    dropUnfinishedEdits(this);
    QCoreApplication::exit(0);
}

bool MainWindow::closeOtherWindows()
{
    bool allClosed = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window == this || !window->isVisible())
            continue;
        // A dialog may refuse (a firmware update that runs): the program stays.
        allClosed = window->close() && allClosed;
    }
    return allClosed;
}

void MainWindow::onDeqButtonClicked(bool)
{
    ui->widget_In->setEqMode(1);
    ui->widget_In->setChannel(currentInput);
    ui->stackedWidget_EQ->setCurrentIndex(0);
    pages.deq.get()->setChannel(currentInput);
}

void MainWindow::onGeqButtonClicked(bool)
{
    ui->widget_In->setEqMode(0);
    ui->widget_In->setChannel(currentInput);
    GeqView *page = pages.geq.get();
    ui->stackedWidget_EQ->setCurrentIndex(1);
    page->setChannel(currentInput);
}

void MainWindow::onPeqButtonClicked(bool)
{
    ui->widget_In->setEqMode(2);
    ui->widget_In->setChannel(currentInput);
    PeqView *page = pages.inputPeq.get();
    ui->stackedWidget_EQ->setCurrentIndex(2);
    page->setChannel(currentInput);
}

void MainWindow::onFirButtonClicked()
{
    if (!pages.fir.built()) {
        // Channel changes passed it by until now.
        pages.fir.get()->setChannel(currentOutput);
    }
    ui->stackedWidget_Out->setCurrentIndex(1);
    ui->stackedWidget->setCurrentIndex(1);
    pages.firGraph.get()->setChannel(currentOutput);
}

void MainWindow::onOutputPeqButtonClicked()
{
    ui->stackedWidget_Out->setCurrentIndex(0);
    ui->stackedWidget->setCurrentIndex(0);
}

void MainWindow::onGainButtonClicked(bool checked)
{
    if (!checked)
        return;
    Gain_View *page = pages.gain.get();
    ui->stackedWidget_Func->setCurrentIndex(0);
    updateFuncTabStyle();
    page->refreshAll();
}

void MainWindow::onDelayButtonClicked(bool checked)
{
    if (!checked)
        return;
    Delay_View *page = pages.delay.get();
    ui->stackedWidget_Func->setCurrentIndex(1);
    updateFuncTabStyle();
    page->refreshAll();
}

void MainWindow::onCompButtonClicked(bool checked)
{
    if (!checked)
        return;
    Comp_Gate_View *page = pages.dynamics.get();
    ui->stackedWidget_Func->setCurrentIndex(2);
    updateFuncTabStyle();
    page->refreshAll();
}

void MainWindow::onMatrixButtonClicked(bool checked)
{
    if (!checked)
        return;
    Matrix_View *page = pages.matrix.get();
    ui->stackedWidget_Func->setCurrentIndex(3);
    page->refresh();
    updateFuncTabStyle();
}

void MainWindow::On_ToolBtn_CH_Clicked(int num)
{
    if (num > 3) {
        currentOutput.number = quint8(num - 4);
        pages.outputCurve->setChannel(currentOutput);
        pages.outputPeq->setChannel(currentOutput);
        loadFirPages();
        return;
    }
    if (num < 0)
        return;
    currentInput.number = quint8(num);
    ui->widget_In->setChannel(currentInput);
    loadShownInputPage();
}

void MainWindow::applyCurrentChannels()
{
    currentInput.number = quint8(startInput);
    currentOutput.number = quint8(startOutput);

    pages.outputCurve->setEqMode(3);
    pages.outputCurve->setChannel(currentOutput);
    loadFirPages();

    ui->widget_In->setEqMode(1);
    pages.deq.get()->setChannel(currentInput);
    ui->widget_In->setChannel(currentInput);

    pages.outputPeq->setChannel(currentOutput);

    showChannelNames();
}

// The input page shown; the others load when they are shown next.
void MainWindow::loadShownInputPage()
{
    switch (ui->stackedWidget_EQ->currentIndex()) {
    case 0: pages.deq.get()->setChannel(currentInput); break;
    case 1: pages.geq.get()->setChannel(currentInput); break;
    case 2: pages.inputPeq.get()->setChannel(currentInput); break;
    default: break;
    }
}

// The FIR pages load with every output change, shown or not, once they are
// built; before that the first showing loads them.
void MainWindow::loadFirPages()
{
    if (FirView *page = pages.fir.built())
        page->setChannel(currentOutput);
    if (FirGraphView *page = pages.firGraph.built())
        page->setChannel(currentOutput);
}

void MainWindow::refreshViews()
{
    loadShownInputPage();
    switch (ui->stackedWidget_Func->currentIndex()) {
    case 0: pages.gain.get()->refreshAll(); break;
    case 1: pages.delay.get()->refreshAll(); break;
    case 2: pages.dynamics.get()->refreshAll(); break;
    case 3: pages.matrix.get()->refresh(); break;
    default: break;
    }
    ui->widget_In->setChannel(currentInput);
    pages.outputCurve->setChannel(currentOutput);
    pages.outputPeq->setChannel(currentOutput);
    loadFirPages();
    showChannelNames();
}
