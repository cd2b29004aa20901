/*
 * Keeps a log of the frames an in-process device takes and answers a test's questions about that
 * log. Frames arrive through a link added by listenUdp() or servePty(), the device reports each
 * one by signal, and the constructor's handler appends it to the record. The request queries work
 * from `frames` and tell a resend from a new request by its sequence number. The line fault
 * setters share one read-change-write path, which needs servePty() to have succeeded first. The
 * static helpers build the payloads a test expects from the program's own model, to be compared
 * with what was taken.
 */
#include "support/simulateddevice.h"

#include "core/alldata.h"
#include "core/commandids.h"
#include "devicesim/engine/simseriallink.h"
#include "devicesim/engine/simudplink.h"

#include <QHostAddress>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <cstring>

namespace {

// The whole payload must be that single byte; a longer one that merely begins with it is an
// ordinary request.
bool isHeartbeat(const QByteArray &payload)
{
    return payload == QByteArray(1, char(WireType::heartbeat));
}

} // namespace

SimulatedDevice::SimulatedDevice(int outputs)
    : device(new SimDevice)
{
    m_clock.start();
    device->setOutputCount(outputs);
    device->setMeterInterval(0);
    // The device is also the context object, so the connection ends with it. The handler keeps
    // `this`, which stays valid because the class can't be copied.
    QObject::connect(device.get(), &SimDevice::sigFrameTaken, device.get(),
                     [this](quint8 seq, const QByteArray &payload) {
                         frames << Frame{seq, payload, m_clock.elapsed()};
                         if (!isHeartbeat(payload))
                             taken << payload;
                     });
}

quint16 SimulatedDevice::listenUdp(quint16 port)
{
    auto *udp = new SimUdpLink;
    device->addLink(udp);
    return udp->bind(QHostAddress::LocalHost, port) ? udp->localPort() : 0;
}

bool SimulatedDevice::servePty()
{
    auto *serial = new SimSerialLink;
    device->addLink(serial);
    if (!serial->openPty())
        return false;
    ptyName = serial->slaveName();
    // Set only once the terminal is open, so after a failed servePty() the fault setters still
    // stop the test and resetDevice() leaves the line alone.
    m_serial = serial;
    return true;
}

// The line takes its faults as one whole struct, so the current ones are read first and only the
// caller's fields change. Passing a fresh struct would wipe the faults set earlier.
void SimulatedDevice::changeLineFaults(const std::function<void(SimLineFaults &)> &change)
{
    if (!m_serial)
        qFatal("no serial line to damage: servePty first");
    SimLineFaults faults = m_serial->lineFaults();
    change(faults);
    m_serial->setLineFaults(faults);
}

void SimulatedDevice::setBitError(SimFramePick frame, int byte, int bit)
{
    changeLineFaults([&](SimLineFaults &f) {
        f.bitErrorIn = frame;
        f.bitErrorByte = byte;
        f.bitErrorBit = bit;
    });
}

void SimulatedDevice::setLostByte(SimFramePick frame, int byte)
{
    changeLineFaults([&](SimLineFaults &f) {
        f.loseByteIn = frame;
        f.lostByte = byte;
    });
}

void SimulatedDevice::setStrayAfter(SimFramePick frame, const QByteArray &bytes)
{
    changeLineFaults([&](SimLineFaults &f) {
        f.strayAfter = frame;
        f.strayBytes = bytes;
    });
}

void SimulatedDevice::setPausesInside(int ms, int count, int aboveBytes)
{
    changeLineFaults([&](SimLineFaults &f) {
        f.pauseMs = ms;
        f.pauseCount = count;
        f.pauseAbove = aboveBytes;
        // Entries left in pauseAt from before would otherwise stay in force beside the new count.
        f.pauseAt.clear();
    });
}

void SimulatedDevice::setPace(int bytesPerSecond)
{
    changeLineFaults([&](SimLineFaults &f) { f.bytesPerSecond = bytesPerSecond; });
}

void SimulatedDevice::hangMidAnswer(int noiseEveryMs)
{
    SimFaults faults = device->faults();
    faults.hangNoiseMs = noiseEveryMs;
    device->setFaults(faults);
}

// The record and its clock are left as they are: frames taken before the reset still count until
// clearTaken(). The output count is set after the state is replaced, so that it applies to the
// factory state.
void SimulatedDevice::resetDevice(int outputs)
{
    device->state() = SimState::factoryDefaults();
    device->setOutputCount(outputs);
    device->setFaults(SimFaults());
    device->setMeterInterval(0);
    if (m_serial)
        m_serial->setLineFaults(SimLineFaults());
}

void SimulatedDevice::clearTaken()
{
    taken.clear();
    frames.clear();
}

// Distinct sequence numbers are counted: the payload taken with numbers 7, 7 and 8 gives 2.
// Numbers come round again after 201, so the record should cover less than one round.
int SimulatedDevice::count(const QByteArray &payload) const
{
    QSet<quint8> seqs;
    for (const Frame &f : frames)
        if (f.payload == payload)
            seqs.insert(f.seq);
    return seqs.size();
}

QList<QByteArray> SimulatedDevice::requests() const
{
    QList<QByteArray> out;
    for (const Frame &f : requestFrames())
        out << f.payload;
    return out;
}

QList<SimulatedDevice::Frame> SimulatedDevice::requestFrames() const
{
    QList<Frame> out;
    QSet<QPair<quint8, QByteArray>> seen;
    for (const Frame &f : frames) {
        // Number and payload together identify a request, so a different payload under a repeated
        // number is kept. The first arrival is the one stored, and atMs is its time.
        const QPair<quint8, QByteArray> request(f.seq, f.payload);
        if (isHeartbeat(f.payload) || seen.contains(request))
            continue;
        seen.insert(request);
        out << f;
    }
    return out;
}

// One value of 1.0f gives 00 01 3F 80 00 00. The count has two bytes, so it must not exceed 65535.
QByteArray SimulatedDevice::coefficientPayload(const float *values, int count)
{
    QByteArray out;
    out.append(char(count >> 8)).append(char(count & 0xFF));
    for (int k = 0; k < count; ++k) {
        quint32 bits;
        // Copying the bits avoids reading a float through an integer pointer, and shifting them
        // out makes the byte order independent of the host.
        std::memcpy(&bits, &values[k], sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char(bits >> shift));
    }
    return out;
}

QByteArray SimulatedDevice::coefficientWrite(TypeNumCH output, const FirBlock &fir)
{
    return QByteArray::fromHex("f2d4") + char(output.type) + char(output.number)
           + coefficientPayload(fir.coefficients, fir.coefCount);
}

QList<QByteArray> SimulatedDevice::stateAndCoefficientWrites(const QList<TypeNumCH> &outputs)
{
    AllData::Guard guard;
    QList<QByteArray> out{AllData::encodeCommand(CMD_BULK, 0)};
    for (TypeNumCH output : outputs)
        out << coefficientWrite(output, AllData::channels[typeNumToChannel(output)].fir);
    return out;
}

QList<QByteArray> SimulatedDevice::projectWrites(const QList<TypeNumCH> &outputs)
{
    // Called before this function takes its own guard, so the two guards are never held at once.
    QList<QByteArray> out = stateAndCoefficientWrites(outputs);
    AllData::Guard guard;
    // Index 1 is right behind the whole-state write and before the first coefficient write;
    // without outputs it is the end of the list.
    out.insert(1, AllData::encodeCommand(CMD_BULK, CMD_NAMES));
    return out;
}

// 200, 201, 1 passes and 5, 5 does not, so give it requestFrames() rather than `frames`, where a
// resend breaks the order. An empty list or a single request passes.
bool SimulatedDevice::numberedInOrder(const QList<Frame> &requests)
{
    for (int i = 1; i < requests.size(); ++i) {
        const quint8 before = requests.at(i - 1).seq;
        if (requests.at(i).seq != (before >= 201 ? 1 : before + 1))
            return false;
    }
    return true;
}

QString SimulatedDevice::numbersOf(const QList<Frame> &requests)
{
    QStringList numbers;
    for (const Frame &f : requests)
        numbers << QString::number(f.seq);
    return numbers.join(' ');
}

QStringList hexList(const QList<QByteArray> &payloads)
{
    QStringList out;
    for (const QByteArray &p : payloads)
        out << QString::fromLatin1(p.toHex(' '));
    return out;
}

QList<QByteArray> SimulatedDevice::takenStartingWith(const QByteArray &prefix) const
{
    QList<QByteArray> out;
    for (const QByteArray &payload : requests())
        if (payload.startsWith(prefix))
            out << payload;
    return out;
}

QList<SimulatedDevice::Frame> SimulatedDevice::framesWith(const QByteArray &payload) const
{
    QList<Frame> out;
    for (const Frame &f : frames)
        if (f.payload == payload)
            out << f;
    return out;
}

QList<QByteArray> SimulatedDevice::payloads() const
{
    QList<QByteArray> out;
    for (const Frame &f : frames)
        out << f.payload;
    return out;
}

// Compares totals over the device's own events, which clearTaken() does not touch. With no events
// at all it is true.
bool SimulatedDevice::answersOut() const
{
    int received = 0;
    int answered = 0;
    for (const SimEvent &e : device->events()) {
        received += e.kind == SimEvent::Received;
        answered += e.kind == SimEvent::Answered || e.kind == SimEvent::AnswerDropped;
    }
    return answered == received;
}
