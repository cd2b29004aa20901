#pragma once

#include "core/framecutting.h"
#include "devicesim/engine/simstate.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QVector>

#include <memory>

class QTextStream;
class QTimer;
class SimLink;

// What the device does around its answers to one kind of request: those
// whose payload starts with `request` (the whole-state read FF F2 00, say).
struct SimAnswerFaults
{
    QByteArray request;        // empty: no request is singled out
    QByteArray strayBefore;    // sent ahead of each answer, in a datagram or write of its own
    int holdFirstMs = 0;       // the first answer leaves this late, later ones at once
    bool meterInside = false;  // over UDP a meter frame between an answer's first and second datagram
    int swapFirst = -1;        // 0 or more: over UDP the first answer's datagrams swapFirst and
    int swapSecond = -1;       // swapSecond (from 0, each full) change places
    int busyPushMs = -1;       // 0 or more: answers "busy" (F1 00 7E) and pushes what it would have
                               // answered as a frame of its own this much later
};

// Faults the simulated device injects on request.
struct SimFaults
{
    double dropHostFrames = 0;  // fraction of host frames ignored (not applied, not answered)
    double dropAnswers = 0;     // fraction of answers not sent (the frame is still applied)
    double corruptSums = 0;     // fraction of data replies and meter frames with a wrong sum
    int answerDelayMs = 0;      // every answer leaves this late
    bool splitWrites = false;   // datagrams and serial writes cut at random points
    bool silentForAbsent = false;  // a frame naming only channels the model lacks is ignored (not
                                   // applied, not answered), as a smaller device may do
    // 0 or more: the device hangs mid-answer. The next host frame it takes is
    // answered with the head of a long answer (FD 32 E2 seq 7F 00, 32,512
    // bytes announced) and then one noise byte every this many ms (0: none),
    // and no host frame is taken after it; meter frames go on.
    int hangNoiseMs = -1;
    SimAnswerFaults answers;
};

// What happened to one host frame or answer, for tests and statistics.
struct SimEvent
{
    enum Kind { Received, Ignored, Answered, AnswerDropped };
    Kind kind;
    qint64 atMs;         // since the device started
    quint8 seq;
    QByteArray payload;  // the host frame's payload
};

// The simulated processor: plays the device of the protocol on any number of
// links. Acknowledges every host frame, answers the identify, whole-state and
// FIR-coefficient reads from its state, applies single commands and block
// writes to its state, pushes meter frames, and injects faults on request.
class SimDevice : public QObject
{
    Q_OBJECT

public:
    explicit SimDevice(QObject *parent = nullptr);
    ~SimDevice() override;

    // The device takes the link over (as its Qt parent).
    void addLink(SimLink *link);

    void setOutputCount(int outputs);  // the model variant: 4, 6 or 8
    // Takes the faults from now on; a device that hung is itself again.
    void setFaults(const SimFaults &faults);
    const SimFaults &faults() const { return m_faults; }
    void setSeed(quint32 seed);
    void setMeterInterval(int ms);     // 0: no meter frames
    void setVerbose(QTextStream *out); // readable trace of what arrives; null: quiet

    SimState &state() { return *m_state; }
    // What loading preset `slot` (F3 01 slot) recalls: the device takes
    // that state and pushes it as parameter sections (F2 FB and the
    // full-state dump) in a frame of its own, as the processor does after a
    // recall. A slot without one only changes the current mode.
    void setPresetState(int slot, const SimState &state);
    // The full-state dump (E1 and sections) of the device's state, laid out
    // as the program's own (AllData::fullStateDump).
    QByteArray stateDump();
    // The names of the preset slots 0 to 31, one DA section each.
    QByteArray presetNameSections();
    // The answer to the whole-state read FF F2 00: F2 00, the full-state dump,
    // the sections of the link-group table and the preset names.
    QByteArray dumpReply();
    QString stateText() const;

    const QVector<SimEvent> &events() const { return m_events; }
    void clearEvents() { m_events.clear(); }
    int framesApplied() const { return m_applied; }

signals:
    // A host frame was taken (after the drop fault), with its payload.
    void sigFrameTaken(quint8 seq, QByteArray payload);

private:
    // The bytes of one link and peer the cutter has not taken yet.
    struct Received
    {
        SimLink *link = nullptr;
        QString peer;
        FrameCutting::FrameCutter cut;
    };

    void onReceived(SimLink *link, const QString &peer, const QByteArray &bytes);
    void onCut(SimLink *link, const QString &peer, const QByteArray &frame, const QByteArray &reply);
    void onFrameWaitOver();
    void scheduleFrameWait();
    void handleFrame(SimLink *link, const QString &peer, quint8 seq, const QByteArray &payload);
    QByteArray answerPayload(const QByteArray &payload);
    void applyWrite(const QByteArray &payload);
    void applyBlockWrite(QByteArray sections);
    void applyCoefficients(const QByteArray &payload);
    QByteArray coefficientReply(quint8 type, quint8 number);
    void sendAnswer(SimLink *link, const QString &peer, quint8 seq, const QByteArray &answer,
                    const QByteArray &payload);
    void hangMidAnswer(SimLink *link, const QString &peer, quint8 seq);
    void pushMeters();
    void pushFrame(SimLink *link, const QString &peer, const QByteArray &payload);
    quint8 nextDeviceSequence();
    bool singledOut(const QByteArray &payload) const;
    QByteArray meterPayload();
    bool chance(double fraction);
    void record(SimEvent::Kind kind, quint8 seq, const QByteArray &payload);

    std::unique_ptr<SimState> m_state;
    SimFaults m_faults;
    QRandomGenerator m_random;
    int m_outputs = 8;
    QTextStream *m_verbose = nullptr;
    QHash<QString, Received> m_received;   // per link and peer
    QHash<SimLink *, QString> m_lastPeer;  // where meter frames go
    QHash<int, SimState> m_presetStates;
    int m_singledOutAnswers = 0;           // answers to the request the faults single out
    QTimer *m_meterTimer;
    QTimer *m_frameWaitTimer;  // the next give-up of a waiting host frame
    QTimer *m_noiseTimer;      // the noise of a device that hung
    bool m_hung = false;
    quint8 m_deviceSeq = 0;
    double m_meterPhase = 0;
    QElapsedTimer m_clock;
    QVector<SimEvent> m_events;
    int m_applied = 0;
};
