#pragma once

// Start-up probe of the window benchmarks: prints the wall-clock time of the
// window's first paint, then, 5 s later, the resident memory, and ends the
// program. The script takes the time before it starts the program. With
// FIRST_PAINT_EXIT set the program ends right after the first paint (for
// counting the instructions up to it).

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

class FirstPaintProbe : public QObject
{
public:
    explicit FirstPaintProbe(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // After this paint has been delivered: the window is on screen.
            QTimer::singleShot(0, this, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("first_paint_ns=%lld\n", qint64(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                if (qEnvironmentVariableIsSet("FIRST_PAINT_EXIT"))
                    QCoreApplication::exit(0);
            });
            QTimer::singleShot(5000, this, [] {
                std::printf("rss_kib=%lld\n", residentKib());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

    static long long residentKib()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

private:
    bool m_painted = false;
};
