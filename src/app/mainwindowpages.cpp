// The pages of the main window's four stacks. The form leaves the stacks
// empty: each page is built here with its final parent, in its place, so that
// the style sheets of the window polish it once (a form builds a stack's page
// without a parent, and handing it over to the stack polishes it all again). The pages the start shows
// are built with the window; every other one the first time it is shown,
// which is most of the start-up's work saved. A page built late takes the
// window's language; whoever shows it loads it from the state model, as for
// a page built at the start, and nothing is sent.

#include "app/mainwindow.h"

#include "app/bodyscrollarea.h"
#include "app/latepageroom.h"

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

#include "app/mainwindowforms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QBoxLayout>
#include <QStackedWidget>
#include <QToolButton>

#include <type_traits>

namespace {

// Holds a page's index and name in its stack until the page is built.
void addPlaceholders(QStackedWidget *stack, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        auto *placeholder = new QWidget(stack);
        placeholder->setObjectName(QLatin1String(name));
        stack->addWidget(placeholder);
    }
}

}  // namespace

// The equalizer and function areas are built in the body that scrolls, in
// place: moved there from another parent, every styled widget of them would
// be polished once more.
void MainWindow::placeBody()
{
    auto *area = new BodyScrollArea(ui->centralwidget);
    ui->Ui::MainBody::setupUi(area->body());
    ui->verticalLayout_7->addWidget(area, 14);
    connectBody();
}

// The window's form connects its own buttons by their names; the body's are
// connected here, as early, before anything else is connected to them.
void MainWindow::connectBody()
{
    connect(ui->ToolBtn_DEQ, &QToolButton::clicked, this, &MainWindow::onDeqButtonClicked);
    connect(ui->ToolBtn_GEQ, &QToolButton::clicked, this, &MainWindow::onGeqButtonClicked);
    connect(ui->ToolBtn_PEQ, &QToolButton::clicked, this, &MainWindow::onPeqButtonClicked);
    connect(ui->toolButton_PEQ_AUX, &QToolButton::clicked, this, &MainWindow::onOutputPeqButtonClicked);
    connect(ui->toolButton_FIR, &QToolButton::clicked, this, &MainWindow::onFirButtonClicked);
    connect(ui->ToolButton_Gain, &QToolButton::clicked, this, &MainWindow::onGainButtonClicked);
    connect(ui->ToolButton_Delay, &QToolButton::clicked, this, &MainWindow::onDelayButtonClicked);
    connect(ui->ToolButton_Comp, &QToolButton::clicked, this, &MainWindow::onCompButtonClicked);
    connect(ui->ToolButton_Matrix, &QToolButton::clicked, this, &MainWindow::onMatrixButtonClicked);
    connect(ui->toolButton_Save, &QToolButton::clicked, this, &MainWindow::onSaveButtonClicked);
    connect(ui->toolButton_Load, &QToolButton::clicked, this, &MainWindow::onLoadButtonClicked);
}

void MainWindow::initPages()
{
    addPlaceholders(ui->stackedWidget_EQ, {"page_Deq", "page_Geq", "page_Peq"});
    addPlaceholders(ui->stackedWidget_Func, {"page_Gain", "page_Delay", "page_Gate_View", "page_Matrix"});
    // The room of the pages not built yet is known now (fixMinimumSize).
    ui->stackedWidget_EQ->setMinimumSize(LatePageRoom::inputPages);
    ui->stackedWidget->setMinimumSize(LatePageRoom::outputCurves);
    ui->stackedWidget_Out->setMinimumSize(LatePageRoom::outputPages);
    ui->stackedWidget_Func->setMinimumSize(LatePageRoom::functionPages);

    // A stack's page in its place, reporting its edits to the hub.
    const auto inStack = [this](auto *page, QStackedWidget *stack, int index) {
        using Page = std::remove_pointer_t<decltype(page)>;
        placeInStack(stack, index, page);
        connect(page, &Page::sigDataChange, this, &MainWindow::onMessageHandle);
        return page;
    };
    QStackedWidget *const eq = ui->stackedWidget_EQ;
    QStackedWidget *const func = ui->stackedWidget_Func;
    pages.deq.setBuilder([this, inStack, eq] {
        DeqView *page = inStack(new DeqView(eq), eq, 0);
        connect(ui->widget_In, &EqualizerView::selectDEQ, page, &DeqView::onDeq_ButtonObj);
        connect(page, &DeqView::sigSelectDot, ui->widget_In, &EqualizerView::onDot_ButtonObj);
        return page;
    });
    pages.geq.setBuilder([inStack, eq] { return inStack(new GeqView(eq), eq, 1); });
    pages.inputPeq.setBuilder([inStack, eq] { return inStack(new PeqView(eq), eq, 2); });
    pages.gain.setBuilder([inStack, func] { return inStack(new Gain_View(func), func, 0); });
    pages.delay.setBuilder([inStack, func] { return inStack(new Delay_View(func), func, 1); });
    pages.dynamics.setBuilder([inStack, func] { return inStack(new Comp_Gate_View(func), func, 2); });
    pages.matrix.setBuilder([inStack, func] { return inStack(new Matrix_View(func), func, 3); });

    // The FIR page and its response page show together; the FIR page is
    // built with the response page it writes its exports through.
    pages.firGraph.setBuilder([this] {
        auto *page = new FirGraphView(ui->Fir_View);
        placeInFrame(ui->Fir_View, page, QStringLiteral("widget_Fir_View"));
        return page;
    });
    pages.fir.setBuilder([this] {
        FirGraphView *graph = pages.firGraph.get();
        auto *page = new FirView(ui->Fir);
        placeInFrame(ui->Fir, page, QStringLiteral("widget_Fir"));
        connect(page, &FirView::sigDataChange, this, &MainWindow::onMessageHandle);
        // An export: the response page writes the file and tells the FIR page how it went.
        connect(page, &FirView::sigFirSave, graph, &FirGraphView::onFirSave);
        connect(graph, &FirGraphView::sigFirSaveResult, page, &FirView::onFirSaveResult);
        return page;
    });

    // What the start shows: the output curve and PEQ pages, the DEQ page and the gain page.
    pages.outputCurve = new EqualizerView(ui->Peq_View);
    placeInFrame(ui->Peq_View, pages.outputCurve, QStringLiteral("widget_Out"));
    connect(pages.outputCurve, &EqualizerView::sigDataChange, this, &MainWindow::onMessageHandle);
    pages.outputPeq = new PeqView(ui->Peq);
    pages.outputPeq->setMinimumSize(100, 0);
    placeInFrame(ui->Peq, pages.outputPeq, QStringLiteral("widget_Peq"));
    connect(pages.outputPeq, &PeqView::sigDataChange, this, &MainWindow::onMessageHandle);
    pages.deq.get();
    pages.gain.get();
}

// The window's minimum, with the room of the pages not built yet, fixed once
// the window is made. Otherwise every change of its layout's minimum (a page
// built, a row of buttons shown or hidden, even for a moment) would apply
// the whole minimum to the window again, and a maximized window on a screen
// narrower than that minimum would grow past the screen.
void MainWindow::fixMinimumSize()
{
    const QSize least = layout()->totalMinimumSize();  // polishes the window first
    // Set apart from what the layout may have set already, so that it counts
    // as the window's own and the layout leaves it alone.
    setMinimumSize(QSize(0, 0));
    setMinimumSize(least);
}

// The page takes the placeholder's place, name and, when it was the one
// shown, its turn.
void MainWindow::placeInStack(QStackedWidget *stack, int index, QWidget *page)
{
    QWidget *placeholder = stack->widget(index);
    page->setObjectName(placeholder->objectName());
    catchUpLanguage(page);
    stack->insertWidget(index, page);
    if (stack->currentWidget() == placeholder)
        stack->setCurrentWidget(page);
    stack->removeWidget(placeholder);
    delete placeholder;
    if (tabOrderKept)
        arrangeTabOrder();
}

// The page fills the frame that holds it in its stack.
void MainWindow::placeInFrame(QWidget *frame, QWidget *page, const QString &name)
{
    page->setObjectName(name);
    catchUpLanguage(page);
    frame->layout()->addWidget(page);
    if (frame->isVisible())
        page->show();
    if (tabOrderKept)
        arrangeTabOrder();
}

// A page built after a language change has not seen it: it is told now, as
// the pages built with the window were then.
void MainWindow::catchUpLanguage(QWidget *page) const
{
    if (!languageChanged)
        return;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page, &change);
}
