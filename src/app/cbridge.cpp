#include "app/cbridge.h"

#include "app/mainwindow.h"
#include "app/startupchoice.h"
#include "app/applogging.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "core/threadhandover.h"
#include "dialogs/loginview.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"

namespace {
// The product texts come first: the windows built next read them.
ControlCore *setProductTextsAndMakeController()
{
    AllData::productTitle = QStringLiteral("VX36-DSP RIRARUDOZ");
    AllData::appVersion = QStringLiteral("V1.5");
    AllData::buildDate = QStringLiteral("2024.11.18");
    return new ControlCore;
}
}

CBridge::CBridge(QObject *parent)
    : QObject(parent),
      controlCore(setProductTextsAndMakeController()),
      mainWindow(new MainWindow)
{
    makeConnections();
    chooseFirstView();
}

void CBridge::makeConnections()
{
    // The controller's, the send stage's and the worker's threads run
    // already: the slot objects of the connections into them are handed over
    // (core/threadhandover.h).
    UnrecordedHandover handover;
    CommunicationExecute *worker = CommunicationExecute::getInstance();
    connect(worker, &CommunicationExecute::sigDeviceStatus, mainWindow, &MainWindow::onDeviceStatus);
    connect(worker, &CommunicationExecute::sigWriteTimeout, mainWindow, &MainWindow::onDeviceTimeout);
    connect(worker, &CommunicationExecute::sigWriteReport, mainWindow, &MainWindow::onWriteReport);
    connect(worker, &CommunicationExecute::sigWriteReport, controlCore, &ControlCore::onWriteReport);
    connect(worker, &CommunicationExecute::sigReadyRead, controlCore, &ControlCore::onReadyRead);
    connect(mainWindow, &MainWindow::sigStartHeart, controlCore, &ControlCore::StartHeart);
    connect(mainWindow, &MainWindow::sigDataChange, controlCore, &ControlCore::onMessageHandle);
    // The close and the opening of a port take the frames' road, through the
    // controller and the send stage, behind every frame emitted before them.
    KRSendDatahandle *sendStage = KRSendDatahandle::getInstance();
    connect(mainWindow, &MainWindow::sigClose, controlCore, &ControlCore::onCloseLink);
    connect(mainWindow, &MainWindow::Init, controlCore, &ControlCore::onOpenPort);
    connect(controlCore, &ControlCore::sigCloseLink, sendStage, &KRSendDatahandle::onCloseLink);
    connect(controlCore, &ControlCore::sigOpenPort, sendStage, &KRSendDatahandle::onOpenPort);
    connect(worker, &CommunicationExecute::sigUnsentAtClose, mainWindow, &MainWindow::onUnsentAtClose);
    // The window's own payloads are framed in the controller's thread, in
    // order with the controller's frames; the identify requests among them
    // tell it where it may expect an answer, a dropped connection that
    // those answers no longer count.
    connect(mainWindow, &MainWindow::sigSendPayload, controlCore, &ControlCore::onSendPayload);
    connect(mainWindow, &MainWindow::sigConnectionDropped, controlCore, &ControlCore::onConnectionDropped);
    connect(controlCore, &ControlCore::sigDataChange, mainWindow, &MainWindow::onMessageHandle);
    connect(controlCore, &ControlCore::sigDisposeData, sendStage, &KRSendDatahandle::onDisposeData);
    connect(controlCore, &ControlCore::sigConnectIconState, mainWindow, &MainWindow::ConnectIconState);
    connect(controlCore, &ControlCore::sigMessageData, mainWindow, &MainWindow::onMessageHandle);
    connect(controlCore, &ControlCore::sigDetectionTimer, mainWindow, &MainWindow::onDetectionTimer);
    connect(controlCore, &ControlCore::sigDeviceAnswered, mainWindow, &MainWindow::onDeviceAnswered);
    connect(controlCore, &ControlCore::sigmodechange, mainWindow, &MainWindow::modeChange);
    connect(this, &CBridge::sigKeyState, mainWindow, &MainWindow::setKeySetting);
}

LoginView *CBridge::loginView()
{
    if (!m_loginView) {
        m_loginView = new LoginView;
        connect(m_loginView, &LoginView::sigShowMainWindow, this, &CBridge::onShowMainWindow);
        connect(m_loginView, &LoginView::sigKeyState, this, &CBridge::onKeyStateMainWindow);
    }
    return m_loginView;
}

void CBridge::chooseFirstView()
{
    QString setting;
    const bool present = AllData::readIni(AllData::settingsFile, QStringLiteral("PASSWORD"), setting);
    if (present)
        qCDebug(lcStartup) << "测试密码登陆界面" << passwordFlag(setting);
    switch (startupViewFor(present ? setting : QString())) {
    case StartupView::MainWindowClearingSetting:
        AllData::writeIni(AllData::settingsFile, QStringLiteral("PASSWORD"), QString());
        showMainWindow();
        break;
    case StartupView::MainWindow:
        showMainWindow();
        break;
    case StartupView::Login: {
        LoginView *login = loginView();
        login->resize(350, 350);
        login->show();
        login->readPassword();
        login->raise();
        break;
    }
    }
}

void CBridge::showMainWindow()
{
    mainWindow->showMaximized();
    mainWindow->show();
    mainWindow->onConnect();
}

void CBridge::setTranslator(QTranslator *translator)
{
    if (mainWindow)
        mainWindow->setTranslator(translator);
}

void CBridge::onShowMainWindow()
{
    if (mainWindow)
        showMainWindow();
}

void CBridge::onKeyStateMainWindow(bool state)
{
    emit sigKeyState(state);
}
