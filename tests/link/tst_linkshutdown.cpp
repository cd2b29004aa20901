#include "link/communicationexecute.h"
#include "link/communicationsocket.h"
#include "link/krsenddatahandle.h"
#include "link/linktestsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>

#include <cstdio>

// The send stage's and the worker's threads end with the application. The
// test runs itself as a child that keeps both busy (a stream of requests, a
// frame in flight with resends pending) and then ends, once through the event
// loop's quit and once without ever entering it, as tests do.

namespace {

// The threads the two ran in (once stopped, the objects belong to the
// thread that stopped them).
QThread *g_workerThread = nullptr;
QThread *g_stageThread = nullptr;

bool threadsFinished()
{
    return g_workerThread->isFinished() && g_stageThread->isFinished()
        && CommunicationExecute::getInstance()->thread() == QThread::currentThread()
        && KRSendDatahandle::getInstance()->thread() == QThread::currentThread();
}

int runChild(int argc, char *argv[], bool enterEventLoop)
{
    bool finished = false;
    {
        QCoreApplication app(argc, argv);
        registerMessageTypes();
        QUdpSocket silentDevice;
        silentDevice.bind(QHostAddress::LocalHost, 0);
        CommunicationSocket::setDevicePort(silentDevice.localPort());
        CommunicationExecute *worker = CommunicationExecute::getInstance();
        g_workerThread = worker->thread();
        g_stageThread = KRSendDatahandle::getInstance()->thread();
        QObject::connect(worker, &CommunicationExecute::sigWriteTimeout, &app, [] {});
        QTimer spam;
        int seq = 0;
        QObject::connect(&spam, &QTimer::timeout, &app, [&] {
            for (int i = 0; i < 20; ++i) {
                seq = seq % 200 + 1;
                LinkTest::queueRequest(SendType{PortType::udp, QStringLiteral("127.0.0.1")},
                                            LinkTest::hostPack(quint8(seq), QByteArray::fromHex("0100") + char(i % 4) + char(seq)));
            }
        });
        spam.start(1);
        if (enterEventLoop) {
            QTimer::singleShot(300, &app, &QCoreApplication::quit);
            app.exec();
            finished = threadsFinished();  // stopped on aboutToQuit
        } else {
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 300)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    if (!enterEventLoop)
        finished = threadsFinished();  // stopped when the application object went
    std::printf("%s\n", finished ? "threads finished" : "threads still running");
    return finished ? 0 : 3;
}

}  // namespace

class TestLinkShutdown : public QObject
{
    Q_OBJECT

private slots:
    void threadsAreJoinedAtExit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("quit from the event loop") << QStringLiteral("--child-exec");
        QTest::newRow("application object destroyed") << QStringLiteral("--child-noexec");
    }
    void threadsAreJoinedAtExit()
    {
        QFETCH(QString, mode);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {mode});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray out = child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, (out + err).constData());
        QVERIFY(out.contains("threads finished"));
        QVERIFY2(!err.contains("QThread"), err.constData());
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--child-exec") == 0)
        return runChild(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--child-noexec") == 0)
        return runChild(argc, argv, false);
    QCoreApplication app(argc, argv);
    TestLinkShutdown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linkshutdown.moc"
