#pragma once

// A controller in its own thread, with its signals relayed into the test
// thread (QSignalSpy is not safe against emits from another thread) and a
// stand-in for the main window's two signals that reach it.
//
// Include in exactly one source per test executable, followed by
// #include "moc_controlcorefixture.cpp".

#include "core/alldata.h"
#include "core/codecfixture.h"
#include "core/controlcore.h"
#include "core/threadhandover.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <utility>

class ControlRelay : public QObject
{
    Q_OBJECT
signals:
    void disposeData(SendType type, SendPack pack);
    void messageData(QString key, MessageCtl msg);
    void dataChange(QString key, MessageCtl msg);
    void hint(int hint);
    void connectIcon(bool state);
    void detectionTimer(bool state, int ms);
    void modeChange();
    void deviceAnswered();
};

// The main window's side of the bridge: its own payloads, its forwarded
// messages, and the word that it dropped the device.
class FakeMainWindow : public QObject
{
    Q_OBJECT
signals:
    void sigSendPayload(SendType type, QByteArray payload);
    void sigDataChange(QString key, MessageCtl msg);
    void sigConnectionDropped();
};

struct SentFrame
{
    SendType target;
    SendPack pack;
    qint64 atMs = 0;  // when it reached the test thread, since the harness was built
};

inline QByteArray payloadOf(const QByteArray &frame)
{
    if (frame.size() < 7)
        return QByteArray();
    const int length = quint8(frame[4]) * 256 + quint8(frame[5]);
    return frame.mid(6, length - 1);
}

// Checks the envelope of a host frame: header, length, sum, acknowledgement key.
inline bool wellFormedHostFrame(const SendPack &pack)
{
    const QByteArray &f = pack.frame;
    if (f.size() < 7 || f.left(3) != QByteArray::fromHex("ad2156"))
        return false;
    const int length = quint8(f[4]) * 256 + quint8(f[5]);
    if (f.size() != 6 + length)
        return false;
    quint8 sum = 0;
    for (int k = 6; k < f.size() - 1; ++k)
        sum = quint8(sum + quint8(f[k]));
    return sum == quint8(f[f.size() - 1]) && quint8(f[3]) != 0
        && pack.ackKey == QByteArray::fromHex("fd32e2") + f.mid(3, 1);
}

class ControllerHarness
{
public:
    ControllerHarness()
        : frames(&relay, &ControlRelay::disposeData)
        , messageData(&relay, &ControlRelay::messageData)
        , dataChange(&relay, &ControlRelay::dataChange)
        , hints(&relay, &ControlRelay::hint)
        , connectIcon(&relay, &ControlRelay::connectIcon)
        , detection(&relay, &ControlRelay::detectionTimer)
        , modeChanges(&relay, &ControlRelay::modeChange)
        , answered(&relay, &ControlRelay::deviceAnswered)
        , core(new ControlCore)
    {
        clock.start();
        // The bridge's connections that concern the controller; the two into
        // its running thread are handed over (core/threadhandover.h).
        {
            UnrecordedHandover handover;
            QObject::connect(&window, &FakeMainWindow::sigSendPayload, core.get(), &ControlCore::onSendPayload);
            QObject::connect(&window, &FakeMainWindow::sigDataChange, core.get(), &ControlCore::onMessageHandle);
            QObject::connect(&window, &FakeMainWindow::sigConnectionDropped, core.get(),
                             &ControlCore::onConnectionDropped);
        }
        QObject::connect(core.get(), &ControlCore::sigDisposeData, &relay, &ControlRelay::disposeData);
        QObject::connect(core.get(), &ControlCore::sigMessageData, &relay, &ControlRelay::messageData);
        QObject::connect(core.get(), &ControlCore::sigDataChange, &relay, &ControlRelay::dataChange);
        QObject::connect(core.get(), &ControlCore::sigTimerHintDialog, &relay, &ControlRelay::hint);
        QObject::connect(core.get(), &ControlCore::sigConnectIconState, &relay, &ControlRelay::connectIcon);
        QObject::connect(core.get(), &ControlCore::sigDetectionTimer, &relay, &ControlRelay::detectionTimer);
        QObject::connect(core.get(), &ControlCore::sigmodechange, &relay, &ControlRelay::modeChange);
        QObject::connect(core.get(), &ControlCore::sigDeviceAnswered, &relay, &ControlRelay::deviceAnswered);
        QObject::connect(&relay, &ControlRelay::disposeData, &relay, [this](const SendType &t, const SendPack &p) {
            sent.append(SentFrame{t, p, clock.elapsed()});
        });
    }

    // A page message as the main window forwards it.
    void post(const QString &key, const MessageCtl &msg)
    {
        emit window.sigDataChange(key, msg);
        flush();
    }

    // A payload as the communication worker hands it over, waiting in the
    // controller's queue.
    void queueReply(const SendType &from, const QByteArray &payload)
    {
        QMetaObject::invokeMethod(core.get(), "onReadyRead", Qt::QueuedConnection,
                                  Q_ARG(SendType, from), Q_ARG(QByteArray, payload));
    }
    // The same, taken.
    void reply(const SendType &from, const QByteArray &payload)
    {
        queueReply(from, payload);
        flush();
    }

    // A payload as the main window sends its own, framed by the controller.
    // The last reference to it may go in this thread after the controller
    // has read its copy, whose end ThreadSanitizer does not see (inside Qt):
    // it goes here, unrecorded (core/threadhandover.h).
    void sendPayload(const SendType &to, QByteArray payload)
    {
        UnrecordedHandover handover;
        const QByteArray sent = std::move(payload);
        emit window.sigSendPayload(to, sent);
    }

    // The main window's identify request FF F7.
    void sendIdentify(const SendType &to)
    {
        sendPayload(to, AllData::encodeCommand(CMD_READ, 0xF7));
        flush();
    }

    // The main window drops the device (a give-up, a disconnect, a lock).
    void dropConnection()
    {
        AllData::clearConnection();
        emit window.sigConnectionDropped();
        flush();
    }

    // Waits until the controller has handled everything queued so far and its
    // signals have reached the test thread.
    void flush()
    {
        QMetaObject::invokeMethod(core.get(), [] {}, Qt::BlockingQueuedConnection);
        QCoreApplication::sendPostedEvents();
    }

    // Payloads of the frames sent so far, in order; report requests carry none.
    QList<QByteArray> payloads() const
    {
        QList<QByteArray> out;
        for (const SentFrame &f : sent)
            if (!f.pack.isReportRequest())
                out.append(payloadOf(f.pack.frame));
        return out;
    }

    QList<SentFrame> framesWith(const QByteArray &payload) const
    {
        QList<SentFrame> out;
        for (const SentFrame &f : sent)
            if (payloadOf(f.pack.frame) == payload)
                out.append(f);
        return out;
    }

    void clearCaptured()
    {
        sent.clear();
        frames.clear();
        messageData.clear();
        dataChange.clear();
        hints.clear();
        connectIcon.clear();
        detection.clear();
        modeChanges.clear();
        answered.clear();
    }

    // The link's answer to a report request, as the worker gives it.
    void report(quint32 ticket, bool answeredByDevice)
    {
        QMetaObject::invokeMethod(core.get(), "onWriteReport", Qt::QueuedConnection, Q_ARG(quint32, ticket),
                                  Q_ARG(bool, answeredByDevice));
        flush();
    }

    // The report requests sent so far, in order.
    QList<SentFrame> reports() const
    {
        QList<SentFrame> out;
        for (const SentFrame &f : sent)
            if (f.pack.isReportRequest())
                out.append(f);
        return out;
    }

    FakeMainWindow window;
    ControlRelay relay;
    QSignalSpy frames;
    QSignalSpy messageData;
    QSignalSpy dataChange;
    QSignalSpy hints;
    QSignalSpy connectIcon;
    QSignalSpy detection;
    QSignalSpy modeChanges;
    QSignalSpy answered;
    QList<SentFrame> sent;
    QElapsedTimer clock;
    // Last, so that it stops first and nothing above is gone while it runs.
    std::unique_ptr<ControlCore> core;
};

inline MessageCtl message(int command, TypeNumCH channel, int value = -1, TypeNumCH channel2 = {},
                          const QList<TypeNumCH> &list = {})
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = channel;
    msg.value = value;
    msg.channel2 = channel2;
    msg.channelList = list;
    return msg;
}

// Every record, link list and global back to program start; no connection.
inline void resetModel()
{
    CodecFixture::resetState();
    AllData::clearConnection();
    AllData::setModelCode(AllData::initialModelCode);
}
