#pragma once

#include <QObject>
#include <QString>

class QThread;
class UpdateTransfer;

// Sends a firmware image to the device's boot loader over a serial port, in a
// thread of its own with its own port and a 300 ms resend timer (the I/O is
// UpdateTransfer's, the protocol UpdateSession's). Reports the share
// acknowledged in percent and failures as the codes of UpdateSession::Error.
//
// The object itself stays in the thread that makes it, with the parent it is
// given; init and closeSerial hand the work to the worker's thread, and the
// reports arrive queued in this object's thread. Deleting it (or its parent)
// closes the port in the worker's thread and joins the thread. Debug traces:
// QT_LOGGING_RULES="dsp.link.update.debug=true".
class UpdateThread : public QObject
{
    Q_OBJECT

public:
    explicit UpdateThread(QObject *parent = nullptr);
    ~UpdateThread() override;

    // Test seams, not for users: the resend interval (300 ms) and the pause
    // while the boot loader erases its flash (1000 ms); from the next send on.
    void setResendInterval(int ms);
    void setErasePause(int ms);

signals:
    void progress(int percent);
    void error(int code);

public slots:
    // flag is the path of the image file.
    void init(QString flag, QString PortName, int BaudRate);
    void closeSerial();

private:
    QThread *m_thread = nullptr;
    UpdateTransfer *m_transfer = nullptr;  // lives in m_thread
};
