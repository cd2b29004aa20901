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
        bool threadsRanDuringTheLoop = false;
        const int code = Startup::run(*qApp, [&](CBridge &bridge) {
            main = bridge.mainWindow;
            core = bridge.controlCore;
            loginView = bridge.loginView;
            coreThread = core->thread();
            QTimer::singleShot(0, main, [&] {
                threadsRanDuringTheLoop = coreThread->isRunning()
                                          && CommunicationExecute::getInstance()->thread()->isRunning()
                                          && KRSendDatahandle::getInstance()->thread()->isRunning();
                click(main, QStringLiteral("toolButton_Close"));
            });
        });

        QCOMPARE(code, 0);
        QVERIFY(threadsRanDuringTheLoop);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Would you really close the software?"));
        // The controller handed itself back to this thread after its own had ended.
        QVERIFY(core);
        QCOMPARE(core->thread(), QThread::currentThread());
        QVERIFY(CommunicationExecute::getInstance()->thread()->isFinished());
        QVERIFY(KRSendDatahandle::getInstance()->thread()->isFinished());
        // The bridge is gone, its three objects are not.
        QVERIFY(main && loginView);
        MessageBoxes::setHookForTests({});
        // The program leaves them to the end of the process; the test tidies up.
        delete main;
        delete loginView;
        delete core;
    }
};

int main(int argc, char *argv[])
{
    Startup::setProcessAttributes();
    QApplication app(argc, argv);
    TestStartupQuit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startupquit.moc"
