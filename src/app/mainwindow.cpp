#include "app/mainwindow.h"

#include "app/channelvisibility.h"
#include "app/updatedialog.h"
#include "core/alldata.h"
#include "core/globalaccess.h"
#include "dialogs/chcopyview.h"
#include "dialogs/linkview.h"
#include "dialogs/settingview.h"
#include "dialogs/signalgenview.h"
#include "dialogs/storeview.h"
#include "dialogs/userpresetview.h"
#include "link/communicationexecute.h"
#include "pages/eq/deqview.h"
#include "pages/eq/eqchannelstyle.h"
#include "pages/eq/equalizerview.h"
#include "widgets/activationreturn.h"
#include "widgets/fieldcommit.h"
#include "widgets/framehelper.h"

#include "app/mainwindowforms.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QSignalMapper>
#include <QTimer>
#include <QTranslator>

namespace {
const QString windowTitleText = QStringLiteral("VX36S - DSP RIRARUDOZ");
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new MainWindowForms)
{
    ui->Ui::MainWindow::setupUi(this);
    placeBody();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(windowTitleText);
    frameHelper = new FrameHelper(this);
    ui->label_Version->setText(AllData::appVersion);

    initChannelDefaults();
    initPages();
    initWidgets();
    initConnections();
    updateDeviceIdLabel();

    // Its question holds a value being typed (FocusEditHold).
    leaveFieldEditsOpen(ui->toolButton_Close);

    ui->label_Ip->setText(AllData::deviceIp);
    applyCurrentChannels();
    showChannelNames();
    modelSwitch();

    ui->ToolBtn_Language->hide();
    AllData::languageIndex = 1;
    ui->label_Device->hide();
    initKeyboard();
    fixMinimumSize();
}

MainWindow::~MainWindow()
{
    dropUnfinishedEdits(this);
    // The dialogs going with the window give it no activation.
    delete activationReturn;
    activationReturn = nullptr;
    delete ui;
    ui = nullptr;
    // The dialogs have no parent; the window is the one that made them.
    delete linkView.built();
    delete signalGenView.built();
    delete settingView.built();
    delete storeView.built();
    delete userPresetView.built();
    delete chCopyView.built();
    delete updateDialog;
}

void MainWindow::initWidgets()
{
    ui->toolButton_Max->hide();
    ui->widget_Func->setFixedWidth(ui->toolButton_Max->isHidden() ? 105 - ui->toolButton_Max->width()
                                                                  : 105);

    ui->stackedWidget_EQ->setCurrentIndex(0);
    ui->ToolBtn_DEQ->setCheckable(true);
    ui->ToolBtn_GEQ->setCheckable(true);
    ui->ToolBtn_PEQ->setCheckable(true);

    currentInput = TypeNumCH{ChannelIndex::typeInput, 0};
    currentOutput = TypeNumCH{ChannelIndex::typeOutput, 0};
    startInput = 0;
    startOutput = 0;

    projectMenu = new QMenu(this);
    languageMenu = new QMenu(this);

    initDialogs();

    projectActions = new QActionGroup(this);
    languageActions = new QActionGroup(this);

    busyLabel = new QLabel(this);
    busyLabel->setObjectName(QStringLiteral("busyLabel"));
    QFont busyFont = busyLabel->font();
    busyFont.setPointSize(20);
    busyFont.setWeight(QFont::Bold);
    busyLabel->setFont(busyFont);
    busyLabel->setGeometry(0, 0, width(), height());
    busyLabel->setAlignment(Qt::AlignCenter);
    busyLabel->setStyleSheet(QStringLiteral("QLabel{background-color: rgba(0,0,0,200);color:rgb(255,255,255)}"));
    busyLabel->hide();

    detectionTimer = new QTimer(this);
    connect(detectionTimer, &QTimer::timeout, this, [this] { onDeviceTimeout(SendMesStr()); });

    ui->stackedWidget->setCurrentIndex(0);
    ui->stackedWidget_Out->setCurrentIndex(0);

    initProjectMenu();
    initLanguageMenu();

    initCompositeCaptions();

    for (int i = 0; i < 12; ++i)
        channelButton(i)->installEventFilter(this);
}

void MainWindow::initConnections()
{
    CommunicationExecute::getInstance()->frameParser = &AllData::unpackFrame;

    channelMapper = new QSignalMapper(this);
    for (int i = 0; i < 12; ++i)
        mapChannelButton(channelButton(i), channelMapper, i);
    connect(channelMapper, &QSignalMapper::mappedInt, this, &MainWindow::On_ToolBtn_CH_Clicked);

    eqButtonGroup = new QButtonGroup(this);
    eqButtonGroup->setExclusive(true);
    eqButtonGroup->addButton(ui->ToolBtn_DEQ, 0);
    eqButtonGroup->addButton(ui->ToolBtn_GEQ, 1);
    eqButtonGroup->addButton(ui->ToolBtn_PEQ, 2);
    funcButtonGroup = new QButtonGroup(this);
    funcButtonGroup->setExclusive(true);
    funcButtonGroup->addButton(ui->ToolButton_Gain, 0);
    funcButtonGroup->addButton(ui->ToolButton_Delay, 1);
    funcButtonGroup->addButton(ui->ToolButton_Comp, 2);
    funcButtonGroup->addButton(ui->ToolButton_Matrix, 3);
    updateFuncTabStyle();

    // The stacks' pages are connected as they are built (initPages).
    connect(ui->widget_In, &EqualizerView::sigDataChange, this, &MainWindow::onMessageHandle);

    connect(ui->ToolBtn_connect, &QToolButton::clicked, this, &MainWindow::onConnect);
}

void MainWindow::updateDeviceIdLabel()
{
    ui->label_Device->setText(QStringLiteral("ID:%1").arg(int(GlobalAccess::deviceId()), 3, 10, QLatin1Char('0')));
}

void MainWindow::setTranslator(QTranslator *t)
{
    translator = t;
    if (translator)
        QCoreApplication::installTranslator(translator);
}

void MainWindow::setKeySetting(bool state)
{
    settingsKeyState = state;  // for a settings dialog not made yet
    emit sigKeyState(state);
}

void MainWindow::modelSwitch()
{
    const std::optional<ChannelButtons> shown = channelButtonsShown(AllData::identifiedOutputCount());
    if (!shown)
        return;
    for (int i = 0; i < 12; ++i)
        channelButton(i)->setVisible((*shown)[size_t(i)]);
    // A current channel the model lacks gives way to the first of its side
    // that it has: its button lit, every page showing and editing it.
    for (const TypeNumCH current : {currentInput, currentOutput}) {
        const int flat = typeNumToChannel(current);
        const int kept = channelKept(*shown, flat);
        if (kept == flat)
            continue;
        channelButton(kept)->setChecked(true);
        On_ToolBtn_CH_Clicked(kept);
    }
}

void MainWindow::modeChange()
{
    modelSwitch();
    if (ChCopyView *dialog = chCopyView.built())
        dialog->refresh();
    warmConnectedPictures();
}

// A device has named itself and its dump is on its way: the channel pictures
// of the connected look are decoded now, into the pixmap cache the style
// sheets read, so that the dump's arrival does not wait for them. (The
// connect button's picture is read ready-scaled when shown.)
void MainWindow::warmConnectedPictures()
{
    for (const TypeNumCH channel : {currentInput, currentOutput})
        QPixmap(EqChannelStyle::picture(EqChannelStyle::colourIndex(channel)));
}
