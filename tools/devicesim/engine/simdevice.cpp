/*
 * Answers the host's frames as the device would, over one or more links, and disturbs the traffic
 * as the chosen faults demand. Received bytes go through a frame cutter kept for each link and
 * peer. A frame cut reaches handleFrame, which ignores it, hangs on it, or has answerPayload
 * change the state or build the data read; sendAnswer then spoils, delays or reorders the reply. A
 * timer sends meters unasked to the last peer of each link. The random choices share one
 * generator, so the order of draws decides what a seed reproduces.
 */
#include "devicesim/engine/simdevice.h"

#include "core/alldata.h"
#include "core/framecutting.h"
#include "devicesim/engine/simaddressing.h"
#include "devicesim/engine/simcommands.h"
#include "devicesim/engine/simdescribe.h"
#include "devicesim/engine/simframes.h"
#include "devicesim/engine/simlink.h"
#include "devicesim/engine/simlinktable.h"
#include "devicesim/engine/simudplink.h"

#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace {

constexpr int maxEvents = 20000;
// Not a single text: presetNameSections appends these three bytes in front of each preset's
// command.
const char sectionStart[] = "\xF0\xF1\xF2";
constexpr quint8 wireBulk = WireType::bulk, wireRead = WireType::read, wireFir = WireType::firParams,
                 wireIdentify = WireType::identify, wireMeter = WireType::meter, identifyCode = 0xA4;

// Missing bytes read as 0. Where 0 is itself a meaningful value, the caller has to check the size
// as well.
quint8 byteAt(const QByteArray &bytes, int index)
{
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

}  // namespace

SimDevice::SimDevice(QObject *parent)
    : QObject(parent),
      m_state(std::make_unique<SimState>(SimState::factoryDefaults())),
      m_random(QRandomGenerator::securelySeeded()),
      m_meterTimer(new QTimer(this)),
      m_frameWaitTimer(new QTimer(this)),
      m_noiseTimer(new QTimer(this))
{
    connect(m_meterTimer, &QTimer::timeout, this, &SimDevice::pushMeters);
    // Single shot, because scheduleFrameWait works out a new delay after each batch of bytes and
    // after each expiry.
    m_frameWaitTimer->setSingleShot(true);
    m_frameWaitTimer->setTimerType(Qt::PreciseTimer);
    connect(m_frameWaitTimer, &QTimer::timeout, this, &SimDevice::onFrameWaitOver);
    m_clock.start();
}

SimDevice::~SimDevice() = default;

// The link becomes a child of the device, which then owns it; setFaults finds the links again
// through that relation. The pointer to the generator handed over here lets a seed govern the
// splitting of writes too.
void SimDevice::addLink(SimLink *link)
{
    link->setParent(this);
    link->setSplitting(m_faults.splitWrites, &m_random);
    connect(link, &SimLink::received, this,
            [this, link](const QString &peer, const QByteArray &bytes) { onReceived(link, peer, bytes); });
}

// Only the identify answer and the test for absent channels use this number; the state keeps its
// records for all channels.
void SimDevice::setOutputCount(int outputs)
{
    m_outputs = outputs;
}

void SimDevice::setFaults(const SimFaults &faults)
{
    m_faults = faults;
    // New faults start from a fresh device: the first singled-out answer counts as first again and
    // a hang is over.
    m_singledOutAnswers = 0;
    m_hung = false;
    m_noiseTimer->stop();
    // Each hang connects the timer to its own link and peer. Without this, a later hang would send
    // noise to the earlier peer as well.
    m_noiseTimer->disconnect();
    for (SimLink *link : findChildren<SimLink *>(QString(), Qt::FindDirectChildrenOnly))
        link->setSplitting(faults.splitWrites, &m_random);
}

void SimDevice::setSeed(quint32 seed)
{
    m_random.seed(seed);
}

void SimDevice::setMeterInterval(int ms)
{
    if (ms > 0)
        m_meterTimer->start(ms);
    else
        m_meterTimer->stop();
}

// The stream is not owned and must stay alive while it is set; null turns the trace off.
void SimDevice::setVerbose(QTextStream *out)
{
    m_verbose = out;
}

QByteArray SimDevice::stateDump()
{
    SimModelLease lease(*m_state);
    return AllData::fullStateDump();
}

QByteArray SimDevice::presetNameSections()
{
    // The layout of the save command (slot, length, UTF-8), which the
    // codec builds from the model's names.
    SimModelLease lease(*m_state);
    QByteArray out;
    for (int slot = 0; slot < ModelLimits::presetSlots; ++slot)
        out.append(sectionStart, 3).append(AllData::encodeCommand(CMD_SAVE_PRESET, slot));
    return out;
}

// The reply to a read of the whole state: F2 00, the codec's dump, the link table and last the
// preset names.
QByteArray SimDevice::dumpReply()
{
    return QByteArray(1, char(wireBulk)) + '\0' + stateDump() + SimLinkTable::sections(*m_state)
           + presetNameSections();
}

QString SimDevice::stateText() const
{
    return SimDescribe::state(*m_state);
}

bool SimDevice::chance(double fraction)
{
    // A fraction of 0 draws no random number, so a fault that is off does not shift the sequence
    // for the others. At 0.25, draws from 0 up to but not including 0.25 say yes.
    return fraction > 0 && m_random.generateDouble() < fraction;
}

void SimDevice::record(SimEvent::Kind kind, quint8 seq, const QByteArray &payload)
{
    // Dropping the oldest half at once, 10000 events at the limit of 20000, spares a removal from
    // the front for each new event.
    if (m_events.size() >= maxEvents)
        m_events.remove(0, maxEvents / 2);
    m_events.append(SimEvent{kind, m_clock.elapsed(), seq, payload});
}

// A host frame cut off is given up as the program gives up the device's.
void SimDevice::onReceived(SimLink *link, const QString &peer, const QByteArray &bytes)
{
    // Link and peer together make the key, so halves of frames from two hosts on one link are
    // never joined.
    const QString key = QString::number(quintptr(link)) + QLatin1Char('/') + peer;
    Received &received = m_received[key];
    received.link = link;
    received.peer = peer;
    received.cut.setLine(link->line());
    received.cut.receive(bytes, m_clock.elapsed(),
                         [&](const QByteArray &, const QByteArray &frame, const QByteArray &reply) {
        onCut(link, peer, frame, reply);
    });
    scheduleFrameWait();
}

void SimDevice::onCut(SimLink *link, const QString &peer, const QByteArray &frame, const QByteArray &reply)
{
    // An acknowledgement is the host's of one of our meter frames: nothing to do.
    if (!reply.isEmpty())
        handleFrame(link, peer, byteAt(reply, 3), frame);
}

// Lets each cutter give up a partial frame whose time is over. Frames this releases take the same
// way through onCut as those cut on arrival.
void SimDevice::onFrameWaitOver()
{
    const qint64 now = m_clock.elapsed();
    for (Received &received : m_received) {
        SimLink *link = received.link;
        const QString peer = received.peer;
        received.cut.giveUpIfDue(now, [&](const QByteArray &, const QByteArray &frame, const QByteArray &reply) {
            onCut(link, peer, frame, reply);
        });
    }
    scheduleFrameWait();
}

void SimDevice::scheduleFrameWait()
{
    QVector<qint64> giveUps;
    for (const Received &received : qAsConst(m_received))
        giveUps.append(received.cut.giveUpAtMs());
    const int ms = FrameCutting::msToNextGiveUp(giveUps, m_clock.elapsed());
    // A negative result means that no cutter is waiting for the rest of a frame.
    if (ms < 0)
        m_frameWaitTimer->stop();
    else
        m_frameWaitTimer->start(ms);
}

void SimDevice::handleFrame(SimLink *link, const QString &peer, quint8 seq, const QByteArray &payload)
{
    // The peer is noted even when the frame is then ignored, so meters reach a host whose commands
    // go unanswered.
    m_lastPeer.insert(link, peer);
    if (m_hung || chance(m_faults.dropHostFrames)
        || (m_faults.silentForAbsent && SimAddressing::namesOnlyAbsent(payload, m_outputs))) {
        record(SimEvent::Ignored, seq, payload);
        if (m_verbose)
            *m_verbose << "ignored  #" << seq << ' ' << SimDescribe::payload(payload) << Qt::endl;
        return;
    }
    record(SimEvent::Received, seq, payload);
    if (m_verbose)
        *m_verbose << "received #" << seq << ' ' << SimDescribe::payload(payload) << Qt::endl;
    // Any value from 0 up makes the device hang on this frame. The signal still goes out, but the
    // payload is not applied.
    if (m_faults.hangNoiseMs >= 0) {
        emit sigFrameTaken(seq, payload);
        hangMidAnswer(link, peer, seq);
        return;
    }
    const QByteArray data = answerPayload(payload);
    emit sigFrameTaken(seq, payload);
    const int busyPushMs = singledOut(payload) ? m_faults.answers.busyPushMs : -1;
    // A busy device first answers with a short reply and pushes the real data later in a frame of
    // its own. This concerns reads only, since a write yields no data. With the link as context,
    // the push is cancelled if the link is destroyed first.
    if (busyPushMs >= 0 && !data.isEmpty()) {
        sendAnswer(link, peer, seq, SimFrames::reply(seq, QByteArray::fromHex("F1007E")), payload);
        QTimer::singleShot(busyPushMs, link, [this, link, peer, data] { pushFrame(link, peer, data); });
        return;
    }
    sendAnswer(link, peer, seq, data.isEmpty() ? SimFrames::acknowledgement(seq) : SimFrames::reply(seq, data),
               payload);
    const int slot = byteAt(payload, 2);  // F3 01 slot
    if (byteAt(payload, 0) == WireType::loadPreset && m_presetStates.contains(slot)) {
        // Loading replaces the complete state, including the mode that the command has just set,
        // so that mode is carried across. The host then gets the new state as a frame it did not
        // ask for.
        const quint8 mode = m_state->currentMode;
        *m_state = m_presetStates.value(slot);
        m_state->currentMode = mode;
        pushFrame(link, peer, QByteArray(1, char(wireBulk)) + char(WireType::sectionsReply) + stateDump());
    }
}

bool SimDevice::singledOut(const QByteArray &payload) const
{
    // An empty request singles out nothing; without the first test it would match each payload, as
    // every array starts with an empty one.
    return !m_faults.answers.request.isEmpty() && payload.startsWith(m_faults.answers.request);
}

void SimDevice::setPresetState(int slot, const SimState &state)
{
    m_presetStates.insert(slot, state);
}

// Applies a write, or builds the data a read asks for (empty for writes).
QByteArray SimDevice::answerPayload(const QByteArray &payload)
{
    const quint8 wire = byteAt(payload, 0);
    if (wire == wireRead) {
        const quint8 what = byteAt(payload, 1);
        if (what == wireIdentify)
            return QByteArray(1, char(wireIdentify)) + char(identifyCode) + char(m_outputs);
        // The size is checked because byteAt would report a missing third byte as 00 too.
        if (what == wireBulk && payload.size() >= 3 && byteAt(payload, 2) == 0x00)
            return dumpReply();
        if (what == wireFir && payload.size() >= 4)
            return coefficientReply(byteAt(payload, 2), byteAt(payload, 3));
        return QByteArray();
    }
    applyWrite(payload);
    return QByteArray();
}

void SimDevice::applyWrite(const QByteArray &payload)
{
    const quint8 wire = byteAt(payload, 0);
    if (wire == wireBulk) {
        if (byteAt(payload, 1) == wireFir) {
            applyCoefficients(payload);
        } else if (byteAt(payload, 1) == 0x00) {
            applyBlockWrite(payload.mid(2));
        }
        // A bulk write is counted whatever it contains, a single command only if
        // SimCommands::apply accepts it.
        ++m_applied;
        return;
    }
    if (SimCommands::apply(*m_state, payload))
        ++m_applied;
}

// E1 and sections: every section through the codec's parser, except the
// link-group sections, which replace the device's whole link table.
void SimDevice::applyBlockWrite(QByteArray sections)
{
    QList<QByteArray> linkSections;
    {
        SimModelLease lease(*m_state);
        // takeSection removes what it returns from the by-value copy; an empty result ends the
        // loop.
        for (QByteArray section = AllData::takeSection(sections); !section.isEmpty();
             section = AllData::takeSection(sections)) {
            if (quint8(section.at(0)) == WireType::link)
                linkSections << section;
            else
                AllData::parseSection(section);
        }
    }
    // The link sections are handed over together, since one call for each would leave only the
    // last in the table. A write without any keeps the present table.
    if (!linkSections.isEmpty())
        SimLinkTable::replace(*m_state, linkSections);
}

// F2 D4 t n countHi countLo, then count 32-bit patterns, high byte first.
void SimDevice::applyCoefficients(const QByteArray &payload)
{
    ChannelRecord *r = m_state->record(byteAt(payload, 2), byteAt(payload, 3));
    if (!r || payload.size() < 6)
        return;
    const int count = byteAt(payload, 4) << 8 | byteAt(payload, 5);
    // Both tests come before the first store, so a bad count changes nothing. A count of 01 00 is
    // 256 values and needs 6 + 1024 = 1030 bytes.
    if (count > ModelLimits::coefficientsPerOutput || payload.size() < 6 + 4 * count)
        return;
    for (int i = 0; i < count; ++i) {
        const int at = 6 + 4 * i;
        const quint32 bits = quint32(byteAt(payload, at)) << 24 | quint32(byteAt(payload, at + 1)) << 16
            | quint32(byteAt(payload, at + 2)) << 8 | byteAt(payload, at + 3);
        // Copies the bit pattern as it is; an assignment would convert the integer to a number
        // instead.
        std::memcpy(&r->fir.coefficients[i], &bits, sizeof bits);
    }
    r->fir.coefCount = quint16(count);
}

// F2 D4 t n countHi countLo coefficients: what the device holds for an output.
QByteArray SimDevice::coefficientReply(quint8 type, quint8 number)
{
    QByteArray out;
    out += char(wireBulk);
    out += char(wireFir);
    out += char(type);
    out += char(number);
    const ChannelRecord *r = m_state->record(type, number);
    // Only a record in mode 5 reports coefficients. Another mode or an absent channel still gets a
    // reply: the six head bytes with a count of 0.
    const int count = r && r->fir.mode == 5 ? r->fir.coefCount : 0;
    out += char(count >> 8);
    out += char(count & 0xFF);
    for (int i = 0; i < count; ++i) {
        quint32 bits;
        std::memcpy(&bits, &r->fir.coefficients[i], sizeof bits);
        out += char(bits >> 24);
        out += char(bits >> 16);
        out += char(bits >> 8);
        out += char(bits);
    }
    return out;
}

// Sends one answer, with the faults that apply to it. The general faults can hit any answer, while
// those in SimAnswerFaults need a payload that singledOut accepts. The whole plan is settled here
// and captured by deliver, so a later setFaults does not alter an answer already waiting.
void SimDevice::sendAnswer(SimLink *link, const QString &peer, quint8 seq, const QByteArray &answer,
                           const QByteArray &payload)
{
    if (chance(m_faults.dropAnswers)) {
        record(SimEvent::AnswerDropped, seq, payload);
        return;
    }
    QByteArray bytes = answer;
    // Answers of up to six bytes are spared. The exclusive or with a nonzero value is sure to
    // change the last byte: 10 becomes 4A.
    if (bytes.size() > 6 && chance(m_faults.corruptSums))
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x5A);
    const SimAnswerFaults faults = singledOut(payload) ? m_faults.answers : SimAnswerFaults();
    // The counter moves only for singled-out answers that were not dropped, so the first one
    // delivered is the one held or swapped.
    const bool first = !faults.request.isEmpty() && m_singledOutAnswers++ == 0;
    const bool datagrams = link->line() == FrameCutting::Line::Datagrams;
    const bool meterInside = faults.meterInside && datagrams && bytes.size() > SimUdpLink::maxDatagram;
    // Counts the full datagrams only. An answer of two and a half datagrams gives 2, so pieces 0
    // and 1 may change places while the short piece 2 stays last.
    const int full = bytes.size() / SimUdpLink::maxDatagram;
    const bool swap = first && datagrams && faults.swapFirst >= 0 && faults.swapSecond >= 0
        && faults.swapFirst != faults.swapSecond && qMax(faults.swapFirst, faults.swapSecond) < full;
    auto deliver = [this, link, peer, seq, bytes, payload, faults, meterInside, swap] {
        record(SimEvent::Answered, seq, payload);
        if (!faults.strayBefore.isEmpty())
            link->send(peer, faults.strayBefore);
        if (swap) {
            QList<QByteArray> pieces;
            for (int at = 0; at < bytes.size(); at += SimUdpLink::maxDatagram)
                pieces << bytes.mid(at, SimUdpLink::maxDatagram);
            pieces.swapItemsAt(faults.swapFirst, faults.swapSecond);
            for (const QByteArray &piece : qAsConst(pieces))
                link->send(peer, piece);
            return;
        }
        if (!meterInside) {
            link->send(peer, bytes);
            return;
        }
        link->send(peer, bytes.left(SimUdpLink::maxDatagram));
        // The meter frame goes between the first datagram and the rest. Its sequence number is
        // taken at the moment of sending, so numbers follow the order on the line even after a
        // delay.
        link->send(peer, SimFrames::deviceFrame(nextDeviceSequence(), meterPayload()));
        link->send(peer, bytes.mid(SimUdpLink::maxDatagram));
    };
    int delayMs = m_faults.answerDelayMs;
    if (first)
        delayMs += faults.holdFirstMs;
    // Without a delay the answer is sent before this call returns. A delayed one is tied to the
    // link and lapses if the link is destroyed.
    if (delayMs > 0)
        QTimer::singleShot(delayMs, link, deliver);
    else
        deliver();
}

// The head of an answer that never comes whole, then noise now and then.
void SimDevice::hangMidAnswer(SimLink *link, const QString &peer, quint8 seq)
{
    // From here on handleFrame ignores each frame, until setFaults ends the hang.
    m_hung = true;
    link->send(peer, QByteArray("\xFD\x32\xE2", 3) + char(seq) + QByteArray("\x7F\x00", 2));
    // An interval of 0 means silence after the head; a positive one sends a single byte at that
    // pace.
    if (m_faults.hangNoiseMs <= 0)
        return;
    connect(m_noiseTimer, &QTimer::timeout, link, [link, peer] { link->send(peer, QByteArray(1, '\x55')); });
    m_noiseTimer->start(m_faults.hangNoiseMs);
}

void SimDevice::pushFrame(SimLink *link, const QString &peer, const QByteArray &payload)
{
    link->send(peer, SimFrames::deviceFrame(nextDeviceSequence(), payload));
}

quint8 SimDevice::nextDeviceSequence()
{
    // Counts from 1 to 201 and starts over at 1, so 0 is never sent.
    m_deviceSeq = m_deviceSeq >= 201 ? 1 : quint8(m_deviceSeq + 1);
    return m_deviceSeq;
}

void SimDevice::pushMeters()
{
    // Until a host has sent a frame there is no address to send to, and neither a sequence number
    // nor a step of the swell is used up.
    if (m_lastPeer.isEmpty())
        return;
    QByteArray frame = SimFrames::deviceFrame(nextDeviceSequence(), meterPayload());
    if (chance(m_faults.corruptSums))
        frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5A);
    // Each link gets the same frame with the same number, sent to the peer heard last on it.
    for (auto it = m_lastPeer.cbegin(); it != m_lastPeer.cend(); ++it)
        it.key()->send(it.value(), frame);
}

// F2 F5, then 12 levels, 20 dynamic-EQ meters (16-bit gain codes), 4 spare bytes and
// 8 compressor meters: slow swells with a little noise, muted channels silent.
QByteArray SimDevice::meterPayload()
{
    // One step for each payload built; a level takes about 42 of them for a full swell (2 pi /
    // 0.15). The offset by channel keeps the levels from moving together.
    m_meterPhase += 0.15;
    QByteArray out;
    out += char(wireBulk);
    out += char(wireMeter);
    for (int i = 0; i < 12; ++i) {
        const double swell = 0.5 + 0.5 * std::sin(m_meterPhase + i * 0.7);
        // The swell adds 0 to 60 to a base of 20 and the noise 0 to 7, which gives 20 to 87. A
        // muted channel draws no noise.
        const int level = m_state->channels[i].mute ? 0 : int(20 + 60 * swell) + int(m_random.bounded(8));
        out += char(qBound(0, level, 255));
    }
    for (int input = 0; input < 4; ++input) {
        for (int band = 0; band < ModelLimits::deqBands; ++band) {
            // The band's live gain as the device codes it, 400 + 10 x dB:
            // swelling between 0 dB and the band's own gain, a boost for a
            // boosting band and a cut for a cutting one, as the band acts.
            const double swell = 0.5 + 0.5 * std::sin(m_meterPhase * 0.5 + band);
            const int bandGain = int(m_state->channels[input].deq.gain[band]) - 400;
            // A band gain stored as 520 is 120 above the zero point of 400; at half swell the
            // meter shows 460, sent as 01 CC. A gain below 400 gives a negative difference and so
            // a meter below 400.
            const int meter = 400 + int(std::lround(bandGain * swell));
            out += char((meter >> 8) & 0xFF);
            out += char(meter & 0xFF);
        }
    }
    out += QByteArray(4, '\0');
    for (int output = 0; output < ModelLimits::outputs; ++output)
        out += char(int(m_random.bounded(12)));
    return out;
}
