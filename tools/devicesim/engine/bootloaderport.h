#pragma once

#include "devicesim/engine/bootloader.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class SimSerialLink;

// Runs a BootLoader on a serial line: a new pseudo-terminal, whose other end
// the host opens as its port, or a named serial port. Records when each
// packet arrived. Lives in the thread that creates it.
class BootLoaderPort : public QObject
{
    Q_OBJECT

public:
    explicit BootLoaderPort(BootLoader::Script script = BootLoader::Script(),
                            QObject *parent = nullptr);
    ~BootLoaderPort() override;

    bool openPty();
    bool openPort(const QString &name, int baudRate);
    bool isOpen() const { return m_link != nullptr; }
    // The name the host opens: the pseudo-terminal's, or the port given.
    QString portName() const { return m_portName; }
    QString errorText() const { return m_error; }

    const BootLoader &engine() const { return m_engine; }
    // Milliseconds since construction at which each packet of engine().packets() arrived.
    const QList<qint64> &arrivals() const { return m_arrivals; }
    qint64 elapsed() const { return m_clock.elapsed(); }

    // Every reply goes out in two writes: `splitAfter` bytes, then the rest
    // `gapMs` later. 0 sends replies whole.
    void setSplit(int splitAfter, int gapMs);
    // The device goes away: the line closes.
    void hangUp();

signals:
    void packetReceived(const QByteArray &packet);

private:
    bool attach(SimSerialLink *link, bool opened, const QString &name);
    void onReceived(const QByteArray &bytes);
    void queueReply(const QByteArray &reply);
    void drain();

    struct Chunk
    {
        QByteArray bytes;
        int delayMs = 0;
    };

    BootLoader m_engine;
    SimSerialLink *m_link = nullptr;
    QString m_portName;
    QString m_error;
    QElapsedTimer m_clock;
    QList<qint64> m_arrivals;
    int m_splitAfter = 0;
    int m_gapMs = 0;
    QList<Chunk> m_outgoing;
    bool m_waiting = false;  // a delayed chunk is on its way
};
