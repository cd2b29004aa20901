// The main window with the keyboard alone: the frame that shows the focus,
// Return and Enter on its buttons, the activation given back when a dialog
// or box closes, the rows of exclusive buttons whose checked button is their
// Tab stop, the decorations Tab passes over, and the Tab chain in reading
// order.

#include "app/mainwindow.h"

#include "widgets/activationreturn.h"
#include "widgets/buttonreturnkeys.h"
#include "widgets/keyboardfocusframe.h"
#include "widgets/radiotabstop.h"
#include "widgets/tabchain.h"

#include "app/mainwindowforms.h"

#include <QToolButton>

namespace {

QList<QWidget *> widgetsOf(std::initializer_list<QWidget *> list) { return QList<QWidget *>(list); }

}  // namespace

void MainWindow::initKeyboard()
{
    new KeyboardFocusFrame(this);
    new ButtonReturnKeys(this);
    activationReturn = new ActivationReturn(this);

    // Pictures that only decorate: the address's and the tabs' side strips.
    for (QWidget *decoration : widgetsOf({ui->toolButton, ui->ToolBtn_1, ui->ToolBtn_2, ui->ToolBtn_3, ui->ToolBtn_4}))
        decoration->setFocusPolicy(Qt::NoFocus);

    // Each row of exclusive buttons is one stop, where its selection is.
    QList<QAbstractButton *> inputs;
    QList<QAbstractButton *> outputs;
    for (int i = 0; i < 12; ++i)
        (i < 4 ? inputs : outputs) << channelButton(i);
    for (const QList<QAbstractButton *> &row :
         {inputs, outputs, QList<QAbstractButton *>{ui->ToolBtn_DEQ, ui->ToolBtn_GEQ, ui->ToolBtn_PEQ},
          QList<QAbstractButton *>{ui->toolButton_FIR, ui->toolButton_PEQ_AUX},
          QList<QAbstractButton *>{ui->ToolButton_Gain, ui->ToolButton_Delay, ui->ToolButton_Comp,
                                   ui->ToolButton_Matrix}})
        new RadioTabStop(row, this);

    arrangeTabOrder();
    tabOrderKept = true;
}

void MainWindow::arrangeTabOrder()
{
    if (!ui)
        return;
    QList<QWidget *> order = TabChain::controlsBelow(ui->widget);  // the title bar
    order << TabChain::controlsBelow(ui->widget_In);
    for (int i = 0; i < 4; ++i)
        order << channelButton(i);
    order << widgetsOf({ui->ToolBtn_DEQ, ui->ToolBtn_GEQ, ui->ToolBtn_PEQ});
    order << TabChain::controlsBelow(ui->stackedWidget_EQ);
    order << TabChain::controlsBelow(ui->stackedWidget);
    for (int i = 4; i < 12; ++i)
        order << channelButton(i);
    order << widgetsOf({ui->toolButton_FIR, ui->toolButton_PEQ_AUX});
    order << TabChain::controlsBelow(ui->stackedWidget_Out);
    order << widgetsOf({ui->ToolButton_Gain, ui->ToolButton_Delay, ui->ToolButton_Comp, ui->ToolButton_Matrix});
    order << TabChain::controlsBelow(ui->stackedWidget_Func);
    order << widgetsOf({ui->toolButton_Save, ui->toolButton_Load});
    TabChain::follow(order);
}
