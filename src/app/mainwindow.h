#pragma once

#include "app/latewidget.h"
#include "core/messagectl.h"
#include "core/sendmesstr.h"
#include "core/sendtype.h"
#include "core/typenumch.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <optional>

class ActivationReturn;
class ChCopyView;
class Comp_Gate_View;
class Delay_View;
class DeqView;
class EqualizerView;
class FirGraphView;
class FirView;
class FrameHelper;
class Gain_View;
class GeqView;
class LinkView;
class Matrix_View;
class PeqView;
class QAction;
class QActionGroup;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QMenu;
class QSignalMapper;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTranslator;
class SettingView;
class SignalGenView;
class StoreView;
class UpdateDialog;
class UserPresetView;

struct MainWindowForms;

// The program's main window: a frameless window hosting every page through
// its form, with the current input and output channel, the equalizer and
// function page switches, channel renaming, the six pop-up dialogs, and the
// message hub between the pages and the controller.
//
// The shell lives in mainwindow*.cpp by concern: construction (this file's
// mainwindow.cpp), navigation, captions, frame, rename and dialog hosting;
// the hub, the connection flow, the project and language menus and the
// channel defaults have files of their own.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The picture-and-text content of one form button.
    struct CompositeCaption
    {
        QBoxLayout *layout = nullptr;
        QLabel *caption = nullptr;
        QToolButton *picture = nullptr;
    };

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Keeps the application's translator for later language changes and
    // installs it in the application.
    void setTranslator(QTranslator *translator);

    // The channels the input and the output side show.
    TypeNumCH currentInputChannel() const { return currentInput; }
    TypeNumCH currentOutputChannel() const { return currentOutput; }

    // A payload of the window's own for the device, through sigSendPayload.
    void sendPayload(const SendType &target, QByteArray payload);

signals:
    void Init(QString port, int Rate);
    void sigDataChange(QString key, MessageCtl msg);
    // A payload for the device: the controller frames it behind everything
    // sent to it before, so that frames are numbered in the order they go.
    void sigSendPayload(SendType type, QByteArray payload);
    // The device stored so far is dropped (a disconnect, a lock, a give-up,
    // or the search moving past it): answers to the identify requests sent
    // so far no longer count.
    void sigConnectionDropped();
    void sigClose();
    void sigStartHeart();
    void sigKeyState(bool state);

public slots:
    // Hub (mainwindowhub.cpp).
    void onMessageHandle(QString send, MessageCtl msg);
    // The link's report on the frames before a report request: passed on to
    // the one that asked (the FIR page's Write, a channel copy).
    void onWriteReport(quint32 ticket, bool answered);
    // Connection flow and lock (mainwindowconnection.cpp).
    void onDeviceStatus(SendType type, QString string);
    void onDeviceTimeout(SendMesStr str);
    void ConnectIconState(bool state);
    void setIp(QString str);
    void setKeyState(bool state);
    void onConnect();
    void onDetectionTimer(bool state, int num);
    // The device answered again after it reported itself busy.
    void onDeviceAnswered();
    // The link closed without writing that many frames that waited for it:
    // the user is told, unless a give-up told the loss already.
    void onUnsentAtClose(int frames);
    // The lock state of the settings, passed on to the settings dialog.
    void setKeySetting(bool state);
    // Device model (mainwindow.cpp).
    void modeChange();
    void modelSwitch();

private slots:
    // Window buttons and navigation (mainwindownavigation.cpp); the
    // buttons of the body (mainbody.ui) are connected by connectBody.
    void on_toolButton_Min_clicked();
    void on_toolButton_Max_clicked();
    void on_toolButton_Close_clicked();
    void onDeqButtonClicked(bool checked);
    void onGeqButtonClicked(bool checked);
    void onPeqButtonClicked(bool checked);
    void onGainButtonClicked(bool checked);
    void onDelayButtonClicked(bool checked);
    void onCompButtonClicked(bool checked);
    void onMatrixButtonClicked(bool checked);
    void onOutputPeqButtonClicked();
    void onFirButtonClicked();
    // Dialog buttons (mainwindowdialogs.cpp).
    void on_ToolBtn_Groups_clicked();
    void on_ToolBtn_Setting_clicked();
    void on_ToolBtn_Signal_clicked();
    void onSaveButtonClicked();
    void onLoadButtonClicked();
    void on_ToolBtn_Copy_clicked();
    // The firmware update dialog, from the Project menu.
    void openFirmwareUpdate();
    // Channel buttons, through channelMapper.
    void On_ToolBtn_CH_Clicked(int num);
    // Menus (mainwindowproject.cpp).
    void changeProject(QAction *action);
    void changeLanguage(QAction *action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    void changeEvent(QEvent *event) override;
    // A close by the close button or the window system asks first.
    void closeEvent(QCloseEvent *event) override;

private:
    // Construction.
    void initChannelDefaults();  // mainwindowdefaults.cpp
    // The body that scrolls below the title bar, and the pages of the
    // stacks (mainwindowpages.cpp).
    void placeBody();
    void connectBody();
    void initPages();
    void placeInStack(QStackedWidget *stack, int index, QWidget *page);
    void placeInFrame(QWidget *frame, QWidget *page, const QString &name);
    void catchUpLanguage(QWidget *page) const;
    void fixMinimumSize();
    void initWidgets();
    void initConnections();
    void initCompositeCaptions();
    void initDialogs();
    void updateDeviceIdLabel();
    void applyCurrentChannels();
    void warmConnectedPictures();
    // Navigation.
    void refreshViews();
    void loadShownInputPage();
    void loadFirPages();
    void mapChannelButton(QToolButton *button, QSignalMapper *mapper, int index);
    void updateFuncTabStyle();
    void showChannelNames();
    QToolButton *channelButton(int index) const;
    // The keyboard (mainwindowkeyboard.cpp): the focus frame, Return and
    // Enter on the buttons, the rows whose checked button is their Tab stop,
    // the decorations Tab passes over.
    void initKeyboard();
    // Tab visits the window in reading order: the title bar, the input half
    // (curve, buttons, page), the output half, then the function area (tabs,
    // page, presets). A page built late joins the end of the chain, so each
    // one built puts the order back.
    void arrangeTabOrder();
    // Captions.
    void retranslate();
    // Closing: the other windows close first; false when one stays open.
    bool closeOtherWindows();
    // Rename.
    bool renameChannel(int index);
    // Dialog hosting.
    void showDialog(QWidget *dialog);
    // Connection flow (mainwindowconnection.cpp).
    void showBusyLabel(QString text);
    bool connectNext();
    void startSearch();
    void endSearch();
    void disconnectDevice();
    void commitFocusedEdit();
    // The search leaves the endpoint it tried: the next one, or the give-up
    // when none is left (after the device was dropped).
    void moveOn();
    void giveUp();
    // Drops the stored device (AllData::connection) here and in the controller.
    void forgetDevice();
    // The busy caption gives way to the connection's look.
    void endBusyCaption();
    // The caption of the look ConnectIconState gave last.
    void showConnectionLook();
    void clearLevels();
    void scheduleClose();
    // Closes the link behind the frames sent so far (the worker's close,
    // through the controller and the send stage).
    void closeLink();
    // Hub (mainwindowhub.cpp).
    void sendCommand(SendType target, int command, int a1, int a2, int a3);
    // Every channel's name to a connected device (a block write of the two
    // name sections); nothing without one.
    void sendChannelNames(const SendType &target);
    // A channel copy's frames are on their way: the link reports on them,
    // and the box tells whether the device took them.
    void askCopyReport();
    void tellCopyOutcome(bool taken);
    // Menus (mainwindowproject.cpp).
    void initProjectMenu();
    void initLanguageMenu();

    MainWindowForms *ui = nullptr;
    // The pages of the four stacks: those the start shows are built with the
    // window, the others the first time they are shown (mainwindowpages.cpp).
    struct Pages
    {
        EqualizerView *outputCurve = nullptr;  // widget_Out, built with the window
        PeqView *outputPeq = nullptr;          // widget_Peq, built with the window
        LateWidget<DeqView> deq;
        LateWidget<GeqView> geq;
        LateWidget<PeqView> inputPeq;
        LateWidget<FirGraphView> firGraph;
        LateWidget<FirView> fir;  // built with firGraph: they show together
        LateWidget<Gain_View> gain;
        LateWidget<Delay_View> delay;
        LateWidget<Comp_Gate_View> dynamics;
        LateWidget<Matrix_View> matrix;
    };
    Pages pages;
    // The window has had a language change: a page built later catches up.
    bool languageChanged = false;
    // Set once the Tab chain is in reading order: from then on each page
    // built late is put in its place in it.
    bool tabOrderKept = false;
    // The frame of the frameless window: the drag state (pressed, press
    // position) and the resize bands.
    FrameHelper *frameHelper = nullptr;
    QTranslator *translator = nullptr;
    QSignalMapper *channelMapper = nullptr;
    TypeNumCH currentInput;
    TypeNumCH currentOutput;
    QButtonGroup *eqButtonGroup = nullptr;
    QButtonGroup *funcButtonGroup = nullptr;
    QMenu *projectMenu = nullptr;
    QMenu *languageMenu = nullptr;
    QAction *chineseAction = nullptr;
    QAction *englishAction = nullptr;
    QAction *openProjectAction = nullptr;
    QAction *saveProjectAction = nullptr;
    QAction *firmwareUpdateAction = nullptr;
    QActionGroup *projectActions = nullptr;
    QActionGroup *languageActions = nullptr;
    int startInput = 0;
    int startOutput = 0;
    // The dialogs, each made the first time it is opened (mainwindowdialogs.cpp).
    LateWidget<LinkView> linkView;
    LateWidget<SignalGenView> signalGenView;
    LateWidget<SettingView> settingView;
    LateWidget<StoreView> storeView;
    LateWidget<UserPresetView> userPresetView;
    LateWidget<ChCopyView> chCopyView;
    // The lock state last given to the settings dialog, for one made later.
    std::optional<bool> settingsKeyState;
    // Made when first opened: it owns the firmware worker and its thread.
    UpdateDialog *updateDialog = nullptr;
    // Gives the activation back when a dialog or box closes (initKeyboard).
    ActivationReturn *activationReturn = nullptr;
    CompositeCaption signalCaption;
    CompositeCaption gainCaption;
    CompositeCaption delayCaption;
    CompositeCaption compCaption;
    CompositeCaption matrixCaption;
    CompositeCaption saveCaption;
    CompositeCaption loadCaption;
    CompositeCaption connectCaption;
    QLabel *busyLabel = nullptr;
    QStringList pendingPorts;
    QString pendingIp;
    QString currentPort;
    // The endpoint the search is trying: the serial port, or the UDP address.
    SendType currentCandidate;
    QTimer *detectionTimer = nullptr;
    // The look ConnectIconState gave, and whether "Device Busy" is shown
    // over it until the device answers.
    bool connectedLook = false;
    bool busyShown = false;
    // The transport's delayed close after a disconnect, a lock or a give-up.
    QTimer *closeTimer = nullptr;
    // The close due follows a give-up, whose box told the loss.
    bool lossToldByGiveUp = false;
    // A search runs from the connect click until the dump arrives, the
    // search gives up, or a lock or disconnect ends it; each has a number.
    bool searchRunning = false;
    quint32 searchNumber = 0;
    // The close question is open, or was answered OK and the program ends.
    bool closeAsked = false;
    // The ticket of the channel copy waiting for the link's report, or 0.
    quint32 copyTicket = 0;
};
