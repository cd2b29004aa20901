#pragma once

// The device simulator in the test's own process, on loopback UDP or a
// pseudo-terminal, and a record of the host frames it took.

#include "devicesim/engine/simdevice.h"
#include "devicesim/engine/simlinefaults.h"
#include "support/markerframe.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class SimSerialLink;

class SimulatedDevice
{
public:
    struct Frame
    {
        quint8 seq = 0;
        QByteArray payload;
        qint64 atMs = 0;  // since the simulator was made
    };

    // A device of the model with that many outputs, sending no meter frames.
    explicit SimulatedDevice(int outputs = 8);
    SimulatedDevice(const SimulatedDevice &) = delete;
    SimulatedDevice &operator=(const SimulatedDevice &) = delete;

    // Listens on loopback UDP at `port`, 0 for a free one; returns the port,
    // 0 when it could not bind.
    quint16 listenUdp(quint16 port = 0);
    // Serves a pseudo-terminal, whose name ptyName then holds.
    bool servePty();

    // What the pseudo-terminal's line does to the device's bytes from now on
    // (the once-only faults count the frames anew). Each setter changes its
    // fault and keeps the others.
    // Flips bit `bit` of byte `byte` of the picked frame, once.
    void setBitError(SimFramePick frame, int byte, int bit);
    // Byte `byte` of the picked frame never arrives, once.
    void setLostByte(SimFramePick frame, int byte);
    // Sends `bytes` right behind the picked frame, once.
    void setStrayAfter(SimFramePick frame, const QByteArray &bytes);
    // `count` pauses of `ms`, spread inside every write longer than
    // `aboveBytes`.
    void setPausesInside(int ms, int count, int aboveBytes = 1000);
    // The device writes this many bytes a second (0: the line's rate).
    void setPace(int bytesPerSecond);
    // The pseudo-terminal's line; null before servePty.
    SimSerialLink *serialLine() const { return m_serial; }
    // The clock of Frame::atMs.
    qint64 nowMs() const { return m_clock.elapsed(); }

    // The device hangs mid-answer from now on (SimFaults::hangNoiseMs): the
    // head of a long answer to the next frame, a noise byte every
    // `noiseEveryMs`, nothing more answered; its other faults stay.
    void hangMidAnswer(int noiseEveryMs);
    // Factory settings, the model with that many outputs, no faults (on the
    // line neither), no meter frames.
    void resetDevice(int outputs = 8);
    // Forgets what was taken so far.
    void clearTaken();

    // Requests, not sends: a frame the link sent again because its answer
    // came late has the same sequence number, and counts once.
    int count(const QByteArray &payload) const;
    // Every request taken, each once, in order; heart-beats aside.
    QList<QByteArray> requests() const;
    // The same with their sequence numbers.
    QList<Frame> requestFrames() const;
    // Whether each request's number follows the one before it (1 after 201).
    static bool numberedInOrder(const QList<Frame> &requests);
    // Their numbers, as a failure shows them.
    static QString numbersOf(const QList<Frame> &requests);
    // A coefficient table as the device takes it: the count, then each
    // value's 32-bit pattern, both high byte first.
    static QByteArray coefficientPayload(const float *values, int count);
    // The coefficient write of an output: F2 D4 type number, then its
    // table's payload.
    static QByteArray coefficientWrite(TypeNumCH output, const FirBlock &fir);
    // The whole-state write, then the coefficient write of each of these
    // outputs, as the program's model holds them now (a channel copy sends
    // them so).
    static QList<QByteArray> stateAndCoefficientWrites(const QList<TypeNumCH> &outputs);
    // What opening a project sends: the whole-state write, the names' block
    // write, then the coefficient write of each of these outputs.
    static QList<QByteArray> projectWrites(const QList<TypeNumCH> &outputs);
    // The same, those that start with `prefix`.
    QList<QByteArray> takenStartingWith(const QByteArray &prefix) const;
    // Every frame with that payload, resends too.
    QList<Frame> framesWith(const QByteArray &payload) const;
    // The payload of every frame, resends and heart-beats too.
    QList<QByteArray> payloads() const;
    // Whether every frame taken so far has its answer sent (or dropped, as
    // the faults ask): no answer is still to come, however late they leave.
    bool answersOut() const;

    // Sends the marker (support/markerframe.h) with send() and waits
    // until it has been taken. Returns the requests taken before it, or "no
    // marker" when it never came, and starts the record anew.
    template <typename Send>
    QList<QByteArray> requestsBeforeMarker(Send send)
    {
        const int at = MarkerFrame::sendAndAwait(send, [this] { return requests(); });
        const QList<QByteArray> before = MarkerFrame::before(requests(), at);
        clearTaken();
        return before;
    }

    std::unique_ptr<SimDevice> device;
    QList<QByteArray> taken;  // the payloads in order, heart-beats aside; a test may trim it
    QList<Frame> frames;      // every frame taken
    QString ptyName;

private:
    void changeLineFaults(const std::function<void(SimLineFaults &)> &change);

    QElapsedTimer m_clock;
    SimSerialLink *m_serial = nullptr;
};

// Payloads as hex text, one a line of a failure, to compare byte for byte.
QStringList hexList(const QList<QByteArray> &payloads);
