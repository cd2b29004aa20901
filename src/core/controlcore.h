#pragma once

#include "core/messagekind.h"
#include "core/messagetypes.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

class QThread;
class QTimer;

// The controller between the pages' hub and the device link.
//
// Edit road: a page message (key, MessageCtl) becomes one device frame, after
// the edit has been copied to the other members of the channel's link group.
// Reply road: a device payload is parsed into the state model and the main
// window is told what changed; the identify reply completes a connection and
// starts the heart-beat.
//
// The object lives in a thread of its own, created by the constructor and
// stopped and joined when the application quits (or the object is deleted).
// Shared state is touched only under AllData::Guard, never across an emit.
class ControlCore : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultHeartbeatIntervalMs = 2000;
    static constexpr int defaultFirReadDelayMs = 500;
    // The controller's own report tickets lie above the positive 32-bit
    // numbers that the pages ask with.
    static constexpr quint32 firstOwnTicket = 0x80000000u;

    explicit ControlCore(QObject *parent = nullptr);
    ~ControlCore() override;

    // Test seams, not for users: the heart-beat interval and the delay of the
    // FIR coefficient reads after a dump. Take effect when the timer next starts.
    void setHeartbeatInterval(int ms) { m_heartbeatMs = ms; }
    void setFirReadDelay(int ms) { m_firReadDelayMs = ms; }

    // Stops timers, moves the object to the calling thread and joins the
    // controller's thread. Run on QCoreApplication::aboutToQuit and by the
    // destructor; afterwards every slot does nothing.
    void shutdown();

    // ---- edit road ------------------------------------------------------------
    static QString linkKeyFor(MessageKind kind);
    void applyToLinkGroup(const MessageCtl &msg);
    void sendToLinkGroup(const MessageCtl &msg);
    void dispatchMessage(const MessageCtl &msg);
    void sendToDevice(int command, int a1 = -1, int a2 = -1, int a3 = -1, int a4 = -1, int a5 = -1);
    void sendCommand(const SendType &target, int command, int a1 = -1, int a2 = -1, int a3 = -1);
    void sendBypassList(int command, int type, int number, const QList<TypeNumCH> &list);

    // ---- reply road -----------------------------------------------------------
    void postMessage(const QString &key, int command, int type, int number, int value);
    // Stores the meters while `sender` is the connected device, checked under
    // the same lock: once the window has cleared the connection and the
    // meters, no frame still on its way lights them again. False when not.
    bool parseMeterData(const SendType &sender, const QByteArray &meters);

signals:
    void sigDisposeData(SendType type, SendPack pack);
    void sigMessageData(QString key, MessageCtl msg);
    void sigReadyRead(SendType type, QByteArray data);
    void sigDataChange(QString key, MessageCtl msg);
    void sigTimerHintDialog(int hint);
    void sigshowLoading(int ms, QString str);
    void sighideLoading();
    void sigHeartState(bool state, int value);
    void sigConnectIconState(bool state);
    void sigDetectionTimer(bool state, int ms);
    void sigmodechange();
    // The device answered a request sent after its last busy report.
    void sigDeviceAnswered();
    // The window's close of the link and its opening of a serial port,
    // behind the frames emitted before them (to the send stage).
    void sigCloseLink();
    void sigOpenPort(QString port, int rate);

public slots:
    void onMessageHandle(const QString &send, const MessageCtl &msg);
    void onReadyRead(const SendType &type, const QByteArray &data);
    void onTimeoutHeart();
    void StartHeart();
    // A payload the main window sends itself (identify and disconnect
    // requests, a project's writes, a copy's coefficient tables), framed
    // here in the order it comes, behind the frames built before it: every
    // frame gets its number in the order it reaches the wire.
    void onSendPayload(const SendType &target, const QByteArray &payload);
    // The main window gave the search up, disconnected, locked, or moved
    // its search past the endpoint it tried: answers to the identify
    // requests sent so far no longer count, and a device that identified
    // meanwhile is not the connection.
    void onConnectionDropped();
    // The link's answer to a report request; the controller's own tickets
    // (firstOwnTicket and above) end the wait after a busy report.
    void onWriteReport(quint32 ticket, bool answered);
    // The window closes the link, or opens a serial port: passed on behind
    // every frame emitted before, so that the goodbye and the edits before
    // it go out before the link closes.
    void onCloseLink();
    void onOpenPort(const QString &port, int rate);

private:
    bool takesLinkRoad(MessageKind kind, const MessageCtl &msg) const;
    void handleStatus(const SendType &sender, const QByteArray &data);
    void handleIdentify(const SendType &sender, const QByteArray &data);
    void handleParameterData(const SendType &sender, const QByteArray &data);
    void handleFullDump(const SendType &sender, const QByteArray &body);
    void handleFirCoefficients(const QByteArray &data);
    void startFirReads(quint32 dump, const SendType &sender, const QList<TypeNumCH> &outputs);
    void onFirReadTimer();
    void emitFrame(const SendType &target, const SendPack &pack);
    // After a busy report, the first frame to the device is followed by a
    // report request, answered once the device has acknowledged it.
    void askAfterBusy(const SendType &target, const SendPack &pack);
    void watchBusy();
    void endBusyWatch();
    // Watches every frame that leaves on sigDisposeData, including the main
    // window's payloads framed by onSendPayload, to learn where identify
    // requests went.
    void noteOutgoingFrame(const SendType &target, const SendPack &pack);
    bool isIdentifyTarget(const SendType &sender);
    bool isConnectedPeer(const SendType &sender) const;
    // Where an edit goes: the connected device, or the one the window has
    // just dropped while its word has not come yet (the edit was made
    // before it).
    SendType editTarget();
    // After the goodbye or the window's drop: no edit, heart-beat or FIR
    // read goes to that device any more.
    void forgetPeer();
    void stopTimers();

    QTimer *heartTimer = nullptr;
    QTimer *m_firReadTimer = nullptr;
    QThread *m_thread = nullptr;
    int m_stopAtQuit = 0;  // the stop registered for the application's end
    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_heartbeatMs{defaultHeartbeatIntervalMs};
    std::atomic<int> m_firReadDelayMs{defaultFirReadDelayMs};

    // Every full dump gets a number; FIR reads wait for m_firReadTimer only
    // while no later dump has come. Peer and outputs are the controller thread's.
    std::atomic<quint32> m_dumpCount{0};
    quint32 m_firReadDump = 0;
    SendType m_firReadPeer;
    QList<TypeNumCH> m_firReadOutputs;

    // A busy report waits for the device to answer: the ticket of its
    // report request (0: nothing waits), and whether the request went out.
    // The controller thread's.
    quint32 m_busyTicket = 0;
    bool m_busyAsked = false;
    quint32 m_lastOwnTicket = 0;

    // The device edits go to, in the order of the window's messages: the
    // connection as the controller last saw it, until the goodbye to it or
    // the window's drop comes (the controller thread's).
    SendType m_peer;

    // Endpoints an identify request went to since the last identification
    // or the last drop of the connection.
    std::mutex m_identifyLock;
    QList<SendType> m_identifyTargets;
};
