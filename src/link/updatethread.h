#pragma once

#include "link/updatesession.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

class QThread;
class QTimer;

// Sends a firmware image to the device's boot loader over a serial port, in a
// thread of its own with its own port and a 300 ms resend timer. Reports the
// share acknowledged in percent and failures as the codes of UpdateSession::Error.
//
// Reach it only through queued signals (init, closeSerial); its signals arrive
// queued in the caller's thread. The owner deletes it from its own thread,
// never from the worker's: the destructor closes the port in the worker's
// thread and joins the thread. Debug traces: QT_LOGGING_RULES="dsp.link.update.debug=true".
class UpdateThread : public QObject
{
    Q_OBJECT

public:
    explicit UpdateThread(QObject *parent = nullptr);
    ~UpdateThread() override;

signals:
    void progress(int percent);
    void error(int code);

public slots:
    // flag is the path of the image file.
    void init(QString flag, QString PortName, int BaudRate);
    void closeSerial();
    void onRewrite();
    void onReadData();
    void onSerialError(QSerialPort::SerialPortError er);

private:
    bool openSerial(const QString &portName, int baudRate);
    void carryOut(const UpdateSession::Step &step);
    void shutdown();

    QThread *m_thread = nullptr;
    QSerialPort *m_port = nullptr;
    QTimer *m_resendTimer = nullptr;
    UpdateSession m_session;
};
