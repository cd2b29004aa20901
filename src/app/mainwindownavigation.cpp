// Window buttons, page navigation and channel selection of the main window.
// Nothing here sends to the device: the pages load themselves from the
// state model when they are given a channel.

#include "app/mainwindow.h"

#include "core/alldata.h"
#include "widgets/messageboxes.h"

#include "ui_mainwindow.h"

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
    const QMessageBox::StandardButton answer = MessageBoxes::information(
        this, windowTitle(), QLabel::tr("Would you really close the software?"),
        QMessageBox::Ok | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Ok || !closeOtherWindows()) {
        closeAsked = false;
        return;
    }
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

void MainWindow::on_ToolBtn_DEQ_clicked(bool)
{
    ui->widget_In->setEqMode(1);
    ui->widget_In->setChannel(currentInput);
    ui->stackedWidget_EQ->setCurrentIndex(0);
    ui->page_Deq->setChannel(currentInput);
}

void MainWindow::on_ToolBtn_GEQ_clicked(bool)
{
    ui->widget_In->setEqMode(0);
    ui->widget_In->setChannel(currentInput);
    ui->stackedWidget_EQ->setCurrentIndex(1);
    ui->page_Geq->setChannel(currentInput);
}

void MainWindow::on_ToolBtn_PEQ_clicked(bool)
{
    ui->widget_In->setEqMode(2);
    ui->widget_In->setChannel(currentInput);
    ui->stackedWidget_EQ->setCurrentIndex(2);
    ui->page_Peq->setChannel(currentInput);
}

void MainWindow::on_toolButton_FIR_clicked()
{
    ui->stackedWidget_Out->setCurrentIndex(1);
    ui->stackedWidget->setCurrentIndex(1);
    ui->widget_Fir_View->setChannel(currentOutput);
}

void MainWindow::on_toolButton_PEQ_AUX_clicked()
{
    ui->stackedWidget_Out->setCurrentIndex(0);
    ui->stackedWidget->setCurrentIndex(0);
}

void MainWindow::on_ToolButton_Gain_clicked(bool checked)
{
    if (!checked)
        return;
    ui->stackedWidget_Func->setCurrentIndex(0);
    updateFuncTabStyle();
    ui->page_Gain->refreshAll();
}

void MainWindow::on_ToolButton_Delay_clicked(bool checked)
{
    if (!checked)
        return;
    ui->stackedWidget_Func->setCurrentIndex(1);
    updateFuncTabStyle();
    ui->page_Delay->refreshAll();
}

void MainWindow::on_ToolButton_Comp_clicked(bool checked)
{
    if (!checked)
        return;
    ui->stackedWidget_Func->setCurrentIndex(2);
    updateFuncTabStyle();
    ui->page_Gate_View->refreshAll();
}

void MainWindow::on_ToolButton_Matrix_clicked(bool checked)
{
    if (!checked)
        return;
    ui->stackedWidget_Func->setCurrentIndex(3);
    ui->page_Matrix->refresh();
    updateFuncTabStyle();
}

void MainWindow::On_ToolBtn_CH_Clicked(int num)
{
    if (num > 3) {
        currentOutput.number = quint8(num - 4);
        ui->widget_Out->setChannel(currentOutput);
        ui->widget_Peq->setChannel(currentOutput);
        ui->widget_Fir->setChannel(currentOutput);
        ui->widget_Fir_View->setChannel(currentOutput);
        return;
    }
    if (num < 0)
        return;
    currentInput.number = quint8(num);
    ui->widget_In->setChannel(currentInput);
    switch (ui->stackedWidget_EQ->currentIndex()) {
    case 0: ui->page_Deq->setChannel(currentInput); break;
    case 1: ui->page_Geq->setChannel(currentInput); break;
    case 2: ui->page_Peq->setChannel(currentInput); break;
    default: break;
    }
}

void MainWindow::applyCurrentChannels()
{
    currentInput.number = quint8(startInput);
    currentOutput.number = quint8(startOutput);

    ui->widget_Out->setEqMode(3);
    ui->widget_Out->setChannel(currentOutput);
    ui->widget_Fir->setChannel(currentOutput);
    ui->widget_Fir_View->setChannel(currentOutput);

    ui->widget_In->setEqMode(1);
    ui->page_Deq->setChannel(currentInput);
    ui->widget_In->setChannel(currentInput);

    ui->widget_Peq->setChannel(currentOutput);

    showChannelNames();
}

void MainWindow::refreshViews()
{
    switch (ui->stackedWidget_EQ->currentIndex()) {
    case 0: ui->page_Deq->setChannel(currentInput); break;
    case 1: ui->page_Geq->setChannel(currentInput); break;
    case 2: ui->page_Peq->setChannel(currentInput); break;
    default: break;
    }
    switch (ui->stackedWidget_Func->currentIndex()) {
    case 0: ui->page_Gain->refreshAll(); break;
    case 1: ui->page_Delay->refreshAll(); break;
    case 2: ui->page_Gate_View->refreshAll(); break;
    case 3: ui->page_Matrix->refresh(); break;
    default: break;
    }
    ui->widget_In->setChannel(currentInput);
    ui->widget_Out->setChannel(currentOutput);
    ui->widget_Peq->setChannel(currentOutput);
    ui->widget_Fir->setChannel(currentOutput);
    ui->widget_Fir_View->setChannel(currentOutput);
    showChannelNames();
}
