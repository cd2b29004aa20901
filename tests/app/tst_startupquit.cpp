// Quitting through the close box, on the program's own start-up road: main's
// steps, the event loop, and the controller, the send stage and the
// communication worker stopped and their threads joined before the road
// returns. Its own main, as the program's: attributes first, then the
// application object, then the start-up.

#include "app/shelltestsupport.h"

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/loginview.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"

#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QtTest>

using namespace ShellTest;

class TestStartupQuit : public QObject
{
    Q_OBJECT

private slots:
    void closeBoxOkQuitsAndJoinsTheThreads()
    {
        // No serial ports, and the device on loopback.
        SerialPortList::setOverride(QStringList());
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1")));
        QList<MessageBoxes::Request> boxes;
        MessageBoxes::setHookForTests([&boxes](const MessageBoxes::Request &r) {
            boxes << r;
            return QMessageBox::Ok;
        });

        QPointer<MainWindow> main;
        QPointer<ControlCore> core;
        QPointer<LoginView> loginView;
        QThread *coreThread = nullptr;
        QThread *workerThread = nullptr;
        QThread *sendThread = nullptr;
        bool threadsRanDuringTheLoop = false;
        const int code = Startup::run(*qApp, [&](CBridge &bridge) {
            main = bridge.mainWindow;
            core = bridge.controlCore;
            loginView = bridge.loginView();
            coreThread = core->thread();
            // The start-up searches for the device with the window disabled;
            // without one the search gives up, and then the close box is used.
            auto *poll = new QTimer(main);
            QObject::connect(poll, &QTimer::timeout, main, [&, poll] {
                if (!main->isEnabled())
                    return;
                poll->stop();
                workerThread = CommunicationExecute::getInstance()->thread();
                sendThread = KRSendDatahandle::getInstance()->thread();
                threadsRanDuringTheLoop = coreThread->isRunning() && workerThread->isRunning()
                                          && sendThread->isRunning() && workerThread != QThread::currentThread()
                                          && sendThread != QThread::currentThread();
                click(main, QStringLiteral("toolButton_Close"));
            });
            poll->start(20);
        });

        QCOMPARE(code, 0);
        QVERIFY(threadsRanDuringTheLoop);
        QCOMPARE(boxes.size(), 2);  // the search's give-up, then the close box
        QCOMPARE(boxes[1].text, QStringLiteral("Would you really close the software?"));
        // The controller handed itself back to this thread after its own had ended.
        QVERIFY(core);
        QCOMPARE(core->thread(), QThread::currentThread());
        // Both workers' threads ended; the workers came back to this one.
        QVERIFY(workerThread->isFinished());
        QVERIFY(sendThread->isFinished());
        QCOMPARE(CommunicationExecute::getInstance()->thread(), QThread::currentThread());
        QCOMPARE(KRSendDatahandle::getInstance()->thread(), QThread::currentThread());
        // The bridge is gone, its three objects are not.
        QVERIFY(main && loginView);
        MessageBoxes::setHookForTests({});
        // The program leaves them to the end of the process; the test tidies up.
        delete main;
        delete loginView;
        delete core;
    }
};

SHELL_TEST_PROGRAM_MAIN(TestStartupQuit)

#include "tst_startupquit.moc"
