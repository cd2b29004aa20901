// Reply road: device payloads into the state model, identification, meters.

#include "core/controlcore.h"

#include "core/alldata.h"
#include "core/corelogging.h"
#include "core/modelchannels.h"

#include <QThread>
#include <QTimer>

namespace {
// What an F2 reply carries, named by the byte after F2.
constexpr quint8 dumpMarker = 0x00;
constexpr quint8 meterMarker = WireType::meter;
constexpr quint8 eqBlockMarker = WireType::peq;
constexpr quint8 sectionsMarker = WireType::sectionsReply;
constexpr quint8 firCoefficientsMarker = WireType::firParams;
constexpr quint8 onlineValue = 0x7F;
constexpr quint8 statusRestartDetection = 0x7E;
constexpr quint8 statusReadAgain = 0x7F;
constexpr int detectionRestartMs = 6000;
constexpr quint8 modelMarker = 0xA4;
// Both limits are included: handleFirCoefficients stores coefficient tables of 257 to 513 entries.
constexpr int firstFirCoefficientsStored = 257;
constexpr int lastFirCoefficientsStored = 513;

// A missing byte reads as 0, so short replies need no check at each access. Where a missing byte
// must differ from a real 0, the caller has to test the size itself.
quint8 byteAt(const QByteArray &data, int index)
{
    return index >= 0 && index < data.size() ? quint8(data[index]) : 0;
}
}

// Reports go through onMessageHandle like a page's message, and the key steers them to
// sigDataChange. The call is direct and ends in an emit, so the handlers below close their Guard
// block before they use it.
void ControlCore::postMessage(const QString &key, int command, int type, int number, int value)
{
    MessageCtl msg;
    msg.command = quint16(command);
    msg.channel = TypeNumCH{quint8(type), quint8(number)};
    msg.value = value;
    onMessageHandle(key, msg);
}

// The first byte gives the command and the handlers get the payload without it. The sender is
// checked in each handler and not here, because an identify reply comes from a device that is not
// yet the connection. Other commands are dropped.
void ControlCore::onReadyRead(const SendType &type, const QByteArray &data)
{
    if (m_stopped)
        return;
    qCDebug(lcControlReplies) << "测试接受数据" << type.portType << type.ip << data.toHex(' ');
    if (data.isEmpty())
        return;
    const int command = AllData::commandOfWireType(quint8(data[0]));
    const QByteArray rest = data.mid(1);
    if (command == CMD_STATUS)
        handleStatus(type, rest);
    else if (command == CMD_IDENTIFY)
        handleIdentify(type, rest);
    else if (command == CMD_BULK)
        handleParameterData(type, rest);
}

// Expects a 0 byte followed by the status: 00 7E starts the busy watch and a detection period of
// 6000 ms, 00 7F asks for the full read again. Anything else is ignored.
void ControlCore::handleStatus(const SendType &sender, const QByteArray &data)
{
    if (!isConnectedPeer(sender)) {
        qCDebug(lcControlReplies) << "status from a peer that is not connected ignored" << sender.ip;
        return;
    }
    if (data.size() < 2 || data[0] != 0)
        return;
    if (quint8(data[1]) == statusRestartDetection) {
        // Busy until it answers a request sent from now on.
        watchBusy();
        emit sigDetectionTimer(true, detectionRestartMs);
    } else if (quint8(data[1]) == statusReadAgain) {
        sendCommand(sender, CMD_READ, WireType::bulk, 0);
    }
}

// Completes a connection. A4 04, A4 06 and A4 08 are accepted; A4 05 or a single byte only brings
// up hint 22, and the endpoints asked stay listed, so another reply can still connect.
void ControlCore::handleIdentify(const SendType &sender, const QByteArray &data)
{
    qCDebug(lcControlReplies) << "测试数据" << data.toHex(' ');
    if (!isIdentifyTarget(sender)) {
        qCDebug(lcControlReplies) << "identify reply from an endpoint never asked ignored" << sender.ip;
        return;
    }
    const quint8 variant = byteAt(data, 1);
    if (data.size() < 2 || quint8(data[0]) != modelMarker
        || (variant != 4 && variant != 6 && variant != 8)) {
        emit sigTimerHintDialog(22);
        return;
    }
    {
        // Connection and model code change under one lock, so no other holder of it sees the new
        // device with the old model.
        AllData::Guard guard;
        AllData::setConnection(sender);
        AllData::setModelCode(data.left(2));
    }
    m_peer = sender;
    {
        std::lock_guard<std::mutex> locker(m_identifyLock);
        // From here on, a late answer to the same search no longer counts as asked for and cannot
        // replace this connection.
        m_identifyTargets.clear();
    }
    // The online frame goes out first, then the heart-beat starts and the full read is requested;
    // that read is what fills the model for the new device.
    sendCommand(sender, CMD_ONLINE, onlineValue);
    StartHeart();
    sendCommand(sender, CMD_READ, WireType::bulk, 0);
    emit sigmodechange();
}

// The byte after F2 selects what the body holds. Each branch that parses into the model releases
// the lock before it posts its message.
void ControlCore::handleParameterData(const SendType &sender, const QByteArray &data)
{
    if (!isConnectedPeer(sender)) {
        qCDebug(lcControlReplies) << "data from a peer that is not connected ignored" << sender.ip;
        return;
    }
    if (data.isEmpty())
        return;
    const quint8 marker = quint8(data[0]);
    QByteArray body = data.mid(1);
    switch (marker) {
    case dumpMarker:
        handleFullDump(sender, body);
        break;
    case meterMarker:
        // False means that the connection changed before the meters could be stored, so the window
        // is not told to show them.
        if (parseMeterData(sender, body))
            postMessage(QStringLiteral("RECV_DATA"), CMD_METER, 0xFF, 0xFF, -1);
        break;
    case eqBlockMarker: {
        // F2 04 F0 F1 F2 04 dir first ...: the channel of the first section.
        const int type = byteAt(data, 5);
        // F2 is already cut off, while `data` still begins with the marker 04; the eighth byte of
        // the whole reply is therefore index 6 here.
        const int number = byteAt(data, 6);
        {
            AllData::Guard guard;
            AllData::parseDump(body);
        }
        postMessage(QStringLiteral("RECV_EQRESET"), CMD_EQ_RESET, type, number, -1);
        emit sigTimerHintDialog(15);
        break;
    }
    case sectionsMarker:
        {
            AllData::Guard guard;
            AllData::parseDump(body);
        }
        postMessage(QStringLiteral("RECV_DATA"), 0, 0xFF, 0xFF, -1);
        break;
    case firCoefficientsMarker:
        handleFirCoefficients(body);
        break;
    default:
        break;
    }
}

// Replaces the model's link groups and channel data, then plans coefficient reads for outputs in
// FIR mode 5, and last tells the window.
void ControlCore::handleFullDump(const SendType &sender, const QByteArray &body)
{
    QList<TypeNumCH> firOutputs;
    // Counted before parsing and for every dump, even one without FIR outputs, so that reads still
    // waiting from an earlier dump lapse.
    const quint32 dump = ++m_dumpCount;
    {
        AllData::Guard guard;
        // Groups that the dump does not contain must be gone afterwards.
        for (int i = 0; i <= 11; ++i) {
            AllData::channels[i].linkGroup = 0;
            AllData::linkGroups[i].clear();
        }
        QByteArray sections = body;
        AllData::parseDump(sections);
        for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
            const int mode = AllData::channels[i].fir.mode;
            qCDebug(lcControlReplies) << "output" << i << "FIR mode" << mode;
            // An output the model lacks is not asked for: a device need not
            // answer for it.
            if (mode == 5 && ModelChannels::identifiedModelHas(i))
                firOutputs.append(channelToTypeNum(i));
        }
    }
    // The lambda captures copies, because with a queued call it runs after this method has
    // returned.
    if (!firOutputs.isEmpty()) {
        // The timer belongs to the controller's thread; a direct caller hands over.
        QMetaObject::invokeMethod(
            this, [this, dump, sender, firOutputs] { startFirReads(dump, sender, firOutputs); },
            QThread::currentThread() == thread() ? Qt::DirectConnection : Qt::QueuedConnection);
    }
    endBusyWatch();  // the dump shows the device answering
    emit sigTimerHintDialog(2);
    emit sigDetectionTimer(false, 0);
    emit sigConnectIconState(false);
    postMessage(QStringLiteral("RECV_DATA"), CMD_DATA_RECEIVED, 0xFF, 0xFF, -1);
}

void ControlCore::startFirReads(quint32 dump, const SendType &sender, const QList<TypeNumCH> &outputs)
{
    // A queued call can arrive after a newer dump or after the stop; its outputs are then out of
    // date.
    if (m_stopped || dump != m_dumpCount)
        return;
    // A later dump replaces the reads of an earlier one that are still waiting.
    m_firReadDump = dump;
    m_firReadPeer = sender;
    m_firReadOutputs = outputs;
    m_firReadTimer->start(m_firReadDelayMs.load());
}

// Asks for the coefficients once the delay is over, provided that the dump is still the latest and
// its sender still connected.
void ControlCore::onFirReadTimer()
{
    if (m_stopped)
        return;
    const QList<TypeNumCH> outputs = m_firReadOutputs;
    // Emptied before the checks, so a dropped round leaves nothing behind for a later timeout.
    m_firReadOutputs.clear();
    if (m_firReadDump != m_dumpCount) {
        qCDebug(lcControlReplies) << "FIR reads dropped: a later dump came";
        return;
    }
    if (!isConnectedPeer(m_firReadPeer)) {
        qCDebug(lcControlReplies) << "FIR reads dropped: the connection changed since the dump";
        return;
    }
    for (const TypeNumCH &output : outputs)
        sendCommand(m_firReadPeer, CMD_READ, firCoefficientsMarker, output.type, output.number);
}

// Layout: type, number, a two-byte count with the high byte first, then four bytes per
// coefficient. The count bytes 02 01 give 2 * 256 + 1 = 513, which needs 2052 bytes of
// coefficients.
void ControlCore::handleFirCoefficients(const QByteArray &data)
{
    if (data.size() < 2)
        return;
    const int i = typeNumToChannel(quint8(data[0]), quint8(data[1]));
    // The channel comes from the device, so an index outside the table is refused before it is
    // used.
    if (i >= ChannelIndex::tableSize)
        return;
    const int count = byteAt(data, 2) * 256 + byteAt(data, 3);
    const QByteArray coefficients = data.mid(4);
    if (count > ModelLimits::coefficientsPerOutput) {
        qCDebug(lcControlReplies) << "FIR reply for" << i << "with" << count << "coefficients ignored";
        return;
    }
    bool stored = false;
    {
        AllData::Guard guard;
        FirBlock &fir = AllData::channels[i].fir;
        // The count is kept even when the table is not: with 256 coefficients, or with fewer bytes
        // than the count needs, the stored coefficients stay and no message is posted.
        fir.coefCount = quint16(count);
        qCDebug(lcControlReplies) << "FIR reply" << i << fir.coefCount << count;
        if (count >= firstFirCoefficientsStored && count <= lastFirCoefficientsStored
            && coefficients.size() >= 4 * count) {
            AllData::readInt32BE(coefficients, fir.coefficients, count);
            qCDebug(lcControlReplies) << "FIR coefficients" << i << fir.coefficients[0];
            stored = true;
        }
    }
    if (stored)
        postMessage(QStringLiteral("RECV_DATA"), CMD_FIR_COEFFS, 0xFF, 0xFF, -1);
}

// The frame holds 12 level bytes, two bytes for each dynamic-EQ band of channels 0 to 3, four
// skipped bytes, then one byte per output, which starts at offset 16 + 8 * deqBands. A frame that
// ends early keeps what was read up to there and still returns true.
bool ControlCore::parseMeterData(const SendType &sender, const QByteArray &meters)
{
    AllData::Guard guard;
    if (!isConnectedPeer(sender))
        return false;
    // Fewer than 12 bytes cannot fill the levels, so none of them is changed.
    if (meters.size() <= 11)
        return true;
    int pos = 0;
    auto available = [&](int n) { return pos + n <= meters.size(); };
    for (int i = 0; i < 12; ++i, ++pos) {
        if (!available(1))
            return true;
        AllData::channels[i].level = quint8(meters[pos]);
    }
    for (int k = 0; k < 4 * ModelLimits::deqBands; ++k, pos += 2) {
        if (!available(2))
            return true;
        // High byte first and signed: FF 9C is 65436 as an unsigned number and is stored as -100.
        // k counts through the bands of one channel before the next, so k = deqBands is channel 1,
        // band 0.
        AllData::channels[k / ModelLimits::deqBands].deqMeter[k % ModelLimits::deqBands] =
            qint16(quint16(quint8(meters[pos]) << 8 | quint8(meters[pos + 1])));
    }
    pos += 4;  // not used
    for (int k = 0; k < ModelLimits::outputs; ++k, ++pos) {
        if (!available(1))
            return true;
        AllData::channels[ChannelIndex::firstOutput + k].compMeter = quint8(meters[pos]);
    }
    return true;
}
