// A race planted on purpose, built only in the ThreadSanitizer build, where
// the test passes only if ThreadSanitizer reports it. It guards the
// suppressions (cmake/tsan-suppressions.txt): they hide what Qt's and glib's
// libraries do, never a race in our own code, even when Qt's event delivery
// runs below it as it does below every slot of a moved-to-thread object.
//
// The shape is the send stage's: one thread appends requests to a queue, a
// worker in a QThread takes them in a queued slot; the queue has no lock.

#include "core/sendmesstr.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {

class UnguardedQueue
{
public:
    void add(const SendMesStr &request) { m_requests.push_back(request); }
    bool takeFirst()
    {
        if (m_requests.empty())
            return false;
        m_requests.erase(m_requests.begin());
        return true;
    }

private:
    std::vector<SendMesStr> m_requests;
};

class Taker : public QObject
{
    Q_OBJECT
public:
    explicit Taker(UnguardedQueue &queue) : m_queue(queue) {}

public slots:
    void onTake() { m_queue.takeFirst(); }

private:
    UnguardedQueue &m_queue;
};

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    UnguardedQueue queue;
    QThread thread;
    Taker taker(queue);
    taker.moveToThread(&thread);
    thread.start();
    for (int i = 0; i < 2000; ++i) {
        queue.add(SendMesStr{QStringLiteral("UDP"), QStringLiteral("127.0.0.1"), QByteArray(8, char(i)), {}, 0});
        QMetaObject::invokeMethod(&taker, "onTake", Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(&taker, "onTake", Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    std::puts("no race reported");
    return 0;
}

#include "plantedrace.moc"
