#pragma once

#include "core/regularfile.h"
#include "link/updatesession.h"

#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <atomic>
#include <mutex>

class QTimer;

// The firmware update's I/O in the update worker's thread: its serial port,
// its resend timer, and the protocol (UpdateSession) it carries out. Made,
// moved and deleted by UpdateThread; reached only through queued calls.
class UpdateTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultErasePauseMs = 1000;

    UpdateTransfer();

    // Read at the next send and at the next erase pause; any thread.
    std::atomic<int> resendIntervalMs{UpdateSession::resendIntervalMs};
    std::atomic<int> erasePauseMs{defaultErasePauseMs};

    // Any thread: the next transfer, started by startPending in this object's
    // thread. Kept under a lock of our own, so that the hand-over of the
    // strings is one that thread checkers follow.
    void setPending(const QString &flag, const QString &portName, int baudRate);

    // flag is the path of the image file.
    void init(const QString &flag, const QString &portName, int baudRate);
    Q_INVOKABLE void startPending();
    Q_INVOKABLE void closeSerial();

signals:
    void progress(int percent);
    void error(int code);

private:
    void onRewrite();
    void onReadData();
    void onSerialError(QSerialPort::SerialPortError er);
    bool openSerial(const QString &portName, int baudRate);
    void carryOut(const UpdateSession::Step &next);

    struct Pending
    {
        QString flag;
        QString portName;
        int baudRate = 0;
    };
    std::mutex m_pendingLock;
    QList<Pending> m_pending;

    QSerialPort *m_port = nullptr;
    QTimer *m_resendTimer = nullptr;
    UpdateSession m_session;
    // The image file being sent and its size and time when it was read.
    QString m_imagePath;
    RegularFile::Stamp m_imageStamp;
};
