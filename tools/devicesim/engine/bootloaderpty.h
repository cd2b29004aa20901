#pragma once

#include "bootloader.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Runs a BootLoader on the master side of a pseudo-terminal; the host opens
// portName() as its serial port. Lives in the thread that creates it.
class BootLoaderPty : public QObject
{
    Q_OBJECT

public:
    explicit BootLoaderPty(BootLoader::Script script = BootLoader::Script(),
                           QObject *parent = nullptr);
    ~BootLoaderPty() override;

    bool isOpen() const { return m_master >= 0; }
    QString portName() const { return m_slaveName; }
    const BootLoader &engine() const { return m_engine; }
    // Milliseconds since construction at which each packet of engine().packets() arrived.
    const QList<qint64> &arrivals() const { return m_arrivals; }
    qint64 elapsed() const { return m_clock.elapsed(); }

    // Every reply goes out in two writes: `splitAfter` bytes, then the rest
    // `gapMs` later. 0 sends replies whole.
    void setSplit(int splitAfter, int gapMs);
    // The device goes away: the master side closes.
    void closeMaster();

signals:
    void packetReceived(const QByteArray &packet);

private:
    void onReadable();
    void queueReply(const QByteArray &reply);
    void drain();
    void writeOut(const QByteArray &bytes);

    struct Chunk
    {
        QByteArray bytes;
        int delayMs = 0;
    };

    BootLoader m_engine;
    int m_master = -1;
    int m_slave = -1;  // held open so that the master never reads a hang-up
    QString m_slaveName;
    QSocketNotifier *m_notifier = nullptr;
    QElapsedTimer m_clock;
    QList<qint64> m_arrivals;
    int m_splitAfter = 0;
    int m_gapMs = 0;
    QList<Chunk> m_outgoing;
    bool m_waiting = false;  // a delayed chunk is on its way
};
