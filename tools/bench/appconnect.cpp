// The program's connection, as a user makes it: the program starts (and
// connects), then disconnects and connects again a number of times, against
// the simulator the script started (DSP_DEVICE_PORT, settings IP 127.0.0.1;
// no serial port is tried). Per round it prints
//   connect_us=<n>  from onConnect to the box that says the data is in;
//   work_us=<n>     the program's own work after the last byte of the dump:
//                   from that byte's arrival at the link to the end of the
//                   window's first paint in the connected look (the dump
//                   parsed, the window enabled, the visible pages refreshed);
//   hub_us=<n>      the part of it up to the box (parse and the hub's work);
//   gui_cpu_us=<n>  the processor time the window's thread spent from the
//                   parsed dump to that paint (what a loaded machine does
//                   not stretch).
//   paint_cpu_us=<n> of it, from the box to the end of the paint.
// The start-up's own connection marks its lines first_.
//   bench_appconnect <rounds>
#include "app/cbridge.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/alldata.h"
#include "core/commandids.h"
#include "core/controlcore.h"
#include "link/communicationexecute.h"
#include "link/serialportlist.h"
#include "widgets/messageboxes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <atomic>
#include <functional>
#include <cstdio>

namespace {
constexpr int settleMs = 700;  // the transport's close after a disconnect is done by then

// The processor time a thread has used, read from any thread.
qint64 cpuNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The end of the window's next paint, once armed.
class PaintEnd : public QObject
{
public:
    PaintEnd(QWidget *window, std::function<void()> done) : QObject(window), m_done(std::move(done))
    {
        window->installEventFilter(this);
    }
    void arm() { m_armed = true; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && event->type() == QEvent::Paint) {
            m_armed = false;
            // After this paint and its children's have been delivered.
            QTimer::singleShot(0, this, [this] { m_done(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_done;
    bool m_armed = false;
};
}

int main(int argc, char *argv[])
{
    Startup::setProcessAttributes();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 20;
    QString ip;
    if (!AllData::readIni(AllData::settingsFile, QStringLiteral("IP"), ip))
        AllData::writeIni(AllData::settingsFile, QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    SerialPortList::setOverride(QStringList());

    // When the latest bytes came in (the link's thread writes it).
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> lastBytesNs{0};
    QObject::connect(
        CommunicationExecute::getInstance(), &CommunicationExecute::sigReadyRead,
        CommunicationExecute::getInstance(),
        [&](SendType, QByteArray) { lastBytesNs = clock.nsecsElapsed(); }, Qt::DirectConnection);

    clockid_t guiClock{};
    pthread_getcpuclockid(pthread_self(), &guiClock);
    std::atomic<qint64> guiCpuAtDumpNs{0};
    qint64 guiCpuAtBoxNs = 0;

    MainWindow *window = nullptr;
    PaintEnd *paintEnd = nullptr;
    qint64 connectStartNs = 0;
    qint64 dumpEndNs = 0;
    int done = -1;  // the start-up's own connection is not counted
    const auto nextRound = [&] {
        if (++done == rounds) {
            QCoreApplication::exit(0);
            return;
        }
        // Disconnect, let the close pass, connect again.
        window->onConnect();
        QTimer::singleShot(settleMs, window, [&] {
            connectStartNs = clock.nsecsElapsed();
            window->onConnect();
        });
    };
    MessageBoxes::setHookForTests([&](const MessageBoxes::Request &request) {
        if (request.text != QCoreApplication::translate("QLabel", "数据更新完成！")) {
            std::fprintf(stderr, "bench_appconnect: %s\n", qPrintable(request.text));
            QCoreApplication::exit(1);
            return QMessageBox::Ok;
        }
        const qint64 boxNs = clock.nsecsElapsed();
        guiCpuAtBoxNs = cpuNs(guiClock);
        dumpEndNs = lastBytesNs;
        if (done >= 0) {
            std::printf("connect_us=%lld\nhub_us=%lld\n", (boxNs - connectStartNs) / 1000,
                        (boxNs - dumpEndNs) / 1000);
            std::fflush(stdout);
        }
        paintEnd->arm();
        window->update();  // a window that stayed enabled paints too
        return QMessageBox::Ok;
    });
    return Startup::run(app, [&](CBridge &bridge) {
        window = bridge.mainWindow;
        // The controller reports the parsed dump (in its own thread).
        QObject::connect(
            bridge.controlCore, &ControlCore::sigDataChange, bridge.controlCore,
            [&](const QString &key, const MessageCtl &msg) {
                if (key == QLatin1String("RECV_DATA") && msg.command == CMD_DATA_RECEIVED)
                    guiCpuAtDumpNs = cpuNs(guiClock);
            },
            Qt::DirectConnection);
        paintEnd = new PaintEnd(window, [&] {
            // The start-up's own connection is the first the pages see the
            // device's settings in: its lines are marked first_.
            const char *mark = done < 0 ? "first_" : "";
            const qint64 cpu = cpuNs(guiClock);
            std::printf("%swork_us=%lld\n%sgui_cpu_us=%lld\n%spaint_cpu_us=%lld\n", mark,
                        (clock.nsecsElapsed() - dumpEndNs) / 1000, mark, (cpu - guiCpuAtDumpNs) / 1000, mark,
                        (cpu - guiCpuAtBoxNs) / 1000);
            std::fflush(stdout);
            QTimer::singleShot(0, window, nextRound);
        });
    });
}
