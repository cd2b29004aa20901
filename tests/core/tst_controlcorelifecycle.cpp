// The controller's thread: started by the constructor, stopped and joined on
// quit or deletion, with nothing running afterwards.

#include "core/controlcorefixture.h"

#include <QPointer>
#include <QTimer>

namespace {
const SendType device{PortType::udp, QStringLiteral("127.0.0.1")};

// Connects `core` to `device` with a fast heart-beat, so that timers run.
void connectWithFastHeartbeat(ControllerHarness &h)
{
    h.core->setHeartbeatInterval(10);
    h.sendIdentify(device);
    h.reply(device, QByteArray::fromHex("f7a408"));
    QTRY_VERIFY(!h.framesWith(QByteArray::fromHex("fa")).isEmpty());
}
}

class TestControlCoreLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMessageTypes(); }
    void init() { resetModel(); }

    void runsInItsOwnThread()
    {
        ControlCore core;
        QThread *worker = core.thread();
        QVERIFY(worker != QThread::currentThread());
        QVERIFY(worker->isRunning());
        QThread *ranIn = nullptr;
        QMetaObject::invokeMethod(&core, [&] { ranIn = QThread::currentThread(); }, Qt::BlockingQueuedConnection);
        QCOMPARE(ranIn, worker);
    }

    void deletionJoinsTheThreadWhileTimersRun()
    {
        auto h = std::make_unique<ControllerHarness>();
        h->core->setFirReadDelay(5);
        connectWithFastHeartbeat(*h);
        QPointer<QThread> worker = h->core->thread();
        QVERIFY(worker);
        h->core.reset();
        QVERIFY(worker.isNull());
    }

    void shutdownTwiceAndFromTheControllerThread()
    {
        auto *core = new ControlCore;
        core->shutdown();
        core->shutdown();
        QCOMPARE(core->thread(), QThread::currentThread());
        delete core;

        // Deleted in its own thread (deleteLater there): the thread finishes
        // and its object goes away without a join from outside.
        auto *selfDeleting = new ControlCore;
        QPointer<QThread> worker = selfDeleting->thread();
        QMetaObject::invokeMethod(selfDeleting, [selfDeleting] { delete selfDeleting; }, Qt::QueuedConnection);
        QTRY_VERIFY(worker.isNull());
    }

    // Last: runs the application's event loop to its end.
    void stopsOnAboutToQuit()
    {
        ControllerHarness h;
        connectWithFastHeartbeat(h);
        QPointer<QThread> worker = h.core->thread();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();  // emits aboutToQuit on the way out

        QVERIFY(worker.isNull());
        QCOMPARE(h.core->thread(), QThread::currentThread());
        // Nothing runs or answers any more.
        QCoreApplication::sendPostedEvents();
        h.clearCaptured();
        h.core->onMessageHandle(QStringLiteral("UI_GAIN"), message(2, TypeNumCH{0, 0}));
        h.core->onReadyRead(device, QByteArray::fromHex("f2f5") + QByteArray(64, 1));
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(h.sent.size(), 0);
        QCOMPARE(h.dataChange.count(), 0);
        QCOMPARE(AllData::channels[0].level, 0);
    }
};

QTEST_GUILESS_MAIN(TestControlCoreLifecycle)
#include "tst_controlcorelifecycle.moc"
#include "moc_controlcorefixture.cpp"
