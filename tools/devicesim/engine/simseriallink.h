#pragma once

#include "devicesim/engine/simlinefaults.h"
#include "devicesim/engine/simlink.h"

#include <QElapsedTimer>
#include <QList>

class QSerialPort;
class QSocketNotifier;
class QTimer;

// The device's serial side: a real serial port, or (on Unix) the master end
// of a pseudo-terminal pair whose other end the host opens as its port.
// There is one peer, "serial". A pseudo-terminal would deliver at once, so
// what the device sends on one goes out at the line's rate (115200 baud,
// 8N1), as a real port's UART sends it; a pause of the simulator's thread is
// made up at once, as the UART's own buffer would. On request the line
// damages or slows what the device sends (SimLineFaults), on a pseudo-terminal
// and on a real port alike.
class SimSerialLink : public SimLink
{
    Q_OBJECT

public:
    explicit SimSerialLink(QObject *parent = nullptr);
    ~SimSerialLink() override;

    bool openPort(const QString &name, int baudRate);
    // Makes a raw pseudo-terminal pair; the host opens slaveName().
    bool openPty();
    QString slaveName() const { return m_slaveName; }
    QString errorText() const { return m_error; }

    // The line's faults from now on; the once-only ones count anew.
    void setLineFaults(const SimLineFaults &faults) { m_damage.setFaults(faults); }
    const SimLineFaults &lineFaults() const { return m_damage.faults(); }

    void send(const QString &peer, const QByteArray &bytes) override;
    // Whether bytes are still to go on the line.
    bool isSending() const;
    QString description() const override;
    FrameCutting::Line line() const override { return FrameCutting::Line::Serial; }

    static constexpr int ptyBaudRate = 115200;

signals:
    // A bit error or stray bytes went on the line (as they were queued).
    void sigLineDamaged();

private:
    // Bytes written one after another; the line rests before the next.
    struct Chunk
    {
        QByteArray bytes;
        int pauseBeforeMs = 0;
    };

    void queueWrite(const QByteArray &write);
    void flush();
    void readPty();
    bool writeSome(QByteArray &bytes);
    // How many bytes the line takes now: all of them on a real port.
    int lineTakes();

    QSerialPort *m_port = nullptr;
    int m_master = -1;
    int m_slave = -1;  // kept open so the master never sees a hang-up
    QString m_slaveName;
    QString m_error;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    SimLineDamage m_damage;
    QList<Chunk> m_pending;       // still to write, in order
    QTimer *m_gap;                // pause between chunks
    QTimer *m_pace;               // the next bytes the paced line takes
    int m_baudRate = ptyBaudRate;
    QElapsedTimer m_clock;
    qint64 m_lineStartNs = 0;     // since then the paced line has been busy
    qint64 m_lineBytes = 0;       // written since then
    bool m_lineIdle = true;       // the next write starts the line anew
};
