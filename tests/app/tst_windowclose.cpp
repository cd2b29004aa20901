// Closing the main window through the window system (Alt+F4, a title bar, the
// task bar) on the program's own start-up road. While the firmware update
// dialog is open (it is modal) the window does not close; once the dialog is
// closed, the close box's question comes first: No keeps the window open and
// the program running, OK ends the event loop and joins the program's
// threads, the firmware worker's too. Its own main, as the program's.

#include "app/shelltestsupport.h"

#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/updatedialog.h"
#include "core/alldata.h"
#include "core/controlcore.h"
#include "dialogs/loginview.h"
#include "link/communicationexecute.h"
#include "link/krsenddatahandle.h"
#include "link/serialportlist.h"
#include "link/updatethread.h"
#include "widgets/messageboxes.h"

#include <QAction>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace ShellTest;

namespace {
const QString question = QStringLiteral("Would you really close the software?");
}

class TestWindowClose : public QObject
{
    Q_OBJECT

private slots:
    void windowSystemCloseAsksFirst()
    {
        // No serial ports, and nothing answers on loopback: the search gives up.
        SerialPortList::setOverride(QStringList());
        QVERIFY(AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1")));
        QMessageBox::StandardButton answer = QMessageBox::No;
        int questions = 0;
        MessageBoxes::setHookForTests([&](const MessageBoxes::Request &r) {
            if (r.text != question)
                return QMessageBox::Ok;
            ++questions;
            return answer;
        });

        QPointer<MainWindow> main;
        QPointer<ControlCore> core;
        QPointer<LoginView> loginView;
        QPointer<UpdateDialog> update;
        QPointer<UpdateThread> updateWorker;
        bool opened = false;
        bool keptBehindTheDialog = false;
        int questionsBehindTheDialog = -1;
        bool closedOnNo = true;
        int questionsOnNo = 0;
        bool keptOnNo = false;
        bool ranOnAfterNo = false;
        const int code = Startup::run(*qApp, [&](CBridge &bridge) {
            main = bridge.mainWindow;
            core = bridge.controlCore;
            loginView = bridge.loginView();
            auto *poll = new QTimer(main);
            QObject::connect(poll, &QTimer::timeout, main, [&, poll] {
                if (!main->isEnabled())
                    return;
                poll->stop();
                main->findChild<QAction *>(QStringLiteral("firmwareUpdateAction"))->trigger();
                update = topLevel<UpdateDialog>();
                updateWorker = update ? update->findChild<UpdateThread *>() : nullptr;
                opened = update && updateWorker && update->isVisible();

                main->windowHandle()->close();
                questionsBehindTheDialog = questions;
                keptBehindTheDialog = main->isVisible() && update && update->isVisible();
                if (update)
                    update->close();

                closedOnNo = main->windowHandle()->close();
                questionsOnNo = questions;
                keptOnNo = main->isVisible();
                QTimer::singleShot(0, main, [&] {
                    ranOnAfterNo = true;
                    answer = QMessageBox::Ok;
                    main->windowHandle()->close();
                });
            });
            poll->start(20);
            // Only a program that never ends gets here.
            QTimer::singleShot(60000, main, [] { QCoreApplication::exit(42); });
        });

        QVERIFY(opened);
        QVERIFY(keptBehindTheDialog);
        QCOMPARE(questionsBehindTheDialog, 0);
        QCOMPARE(questionsOnNo, 1);
        QCOMPARE(code, 0);
        QVERIFY(update);
        QVERIFY(!closedOnNo);
        QVERIFY(keptOnNo);
        QVERIFY(ranOnAfterNo);
        QCOMPARE(questions, 2);  // once per close, not again on the way out
        QVERIFY(update->isHidden());
        // The firmware worker went with the application, its thread joined.
        QVERIFY(!updateWorker);
        QVERIFY(CommunicationExecute::getInstance()->thread() == QThread::currentThread());
        QVERIFY(KRSendDatahandle::getInstance()->thread() == QThread::currentThread());
        QVERIFY(core && core->thread() == QThread::currentThread());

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
    TestWindowClose test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowclose.moc"
