#pragma once

#include "devicesim/engine/simlink.h"

#include <QList>

class QSerialPort;
class QSocketNotifier;
class QTimer;

// The device's serial side: a real serial port, or (on Unix) the master end
// of a pseudo-terminal pair whose other end the host opens as its port.
// There is one peer, "serial".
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

    void send(const QString &peer, const QByteArray &bytes) override;
    QString description() const override;

private:
    void flush();
    void readPty();
    bool writeSome(QByteArray &bytes);

    QSerialPort *m_port = nullptr;
    int m_master = -1;
    int m_slave = -1;  // kept open so the master never sees a hang-up
    QString m_slaveName;
    QString m_error;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QList<QByteArray> m_pending;  // pieces still to write, in order
    QTimer *m_gap;                // pause between split pieces
};
