/*
 * Answers an update host in the device's place and can misbehave on request. feed gathers bytes,
 * takePacket cuts whole packets from them, and answer turns each into replies while it moves the
 * state from the handshakes to the data packets, whose payloads build up m_image. Data packets go
 * unanswered until the second handshake is accepted. The m_script settings withhold, repeat or
 * spoil replies.
 */
#include "devicesim/engine/bootloader.h"

namespace {
// The two handshakes exactly as the host sends them. The second one's last
// byte (7D) is not the sum of the three before it (FD); it is taken as it is.
const QByteArray firstHandshake = QByteArray::fromHex("99553800047f017fff");
const QByteArray secondHandshake = QByteArray::fromHex("99553800047fff7f7d");
const QByteArray handshakeOne = QByteArray::fromHex("99557f01");
const QByteArray handshakeGo = QByteArray::fromHex("99557fff");
constexpr int handshakeSize = 9;
}

BootLoader::BootLoader(Script script)
    : m_script(script)
{
}

// The 2 stands for the two leading 01 bytes of an acknowledgement. Sequence 1 with extra 0 sums to
// 3 and gives FD, which brings the five bytes to 256. A sum of 256 gives 0, a larger one FF.
quint8 BootLoader::checkByte(quint8 sequence, quint8 extra)
{
    const int sum = 2 + sequence + extra;
    return sum > 256 ? 0xFF : quint8(256 - sum);
}

QList<QByteArray> BootLoader::feed(const QByteArray &bytes)
{
    m_input += bytes;
    QList<QByteArray> replies;
    for (QByteArray packet = takePacket(); !packet.isEmpty(); packet = takePacket()) {
        m_packets.append(packet);
        const QList<QByteArray> answers = answer(packet);
        const int count = m_packets.size();
        // The packet has already been recorded and answered, so a withheld reply still moves the
        // state. Counting starts at 1: dropFirst 2 mutes packets 1 and 2, silentAfter 3 mutes from
        // the fourth on, and silentAfter 0 mutes none.
        if (m_script.silent || count <= m_script.dropFirst
            || (m_script.silentAfter > 0 && count > m_script.silentAfter))
            continue;
        replies += answers;
    }
    return replies;
}

// Cuts the next whole packet from the input, skipping bytes that start none.
QByteArray BootLoader::takePacket()
{
    while (!m_input.isEmpty()) {
        const quint8 first = quint8(m_input.at(0));
        if (first == 0x99) {
            // A partial packet stays in m_input for the next feed; the empty result ends feed's
            // loop.
            if (m_input.size() < handshakeSize)
                return QByteArray();
            const QByteArray packet = m_input.left(handshakeSize);
            m_input.remove(0, handshakeSize);
            return packet;
        }
        if (first == 0x01) {
            if (m_input.size() < 4)
                return QByteArray();
            const int length = quint8(m_input.at(3));
            const int size = 4 + length + 1;
            if (m_input.size() < size)
                return QByteArray();
            const QByteArray packet = m_input.left(size);
            m_input.remove(0, size);
            return packet;
        }
        m_input.remove(0, 1);
    }
    return QByteArray();
}

QList<QByteArray> BootLoader::answer(const QByteArray &packet)
{
    if (quint8(packet.at(0)) == 0x99) {
        if (packet == firstHandshake) {  // a new update starts over, whatever came before
            m_dataPhase = false;
            m_finished = false;
            m_expected = 1;
            m_image.clear();
            return {handshakeOne};
        }
        if (m_dataPhase)
            return {};
        if (packet != secondHandshake)
            return {};
        // Each extra uses up one second handshake: with 2, the host must send it three times to
        // get handshakeGo.
        if (m_script.extraHandshakeOnes > 0) {
            --m_script.extraHandshakeOnes;
            return {handshakeOne};
        }
        m_dataPhase = true;
        return {handshakeGo};
    }

    if (!m_dataPhase || packet.size() < 5 || quint8(packet.at(1)) != 0x01)
        return {};
    const quint8 sequence = quint8(packet.at(2));
    const int length = quint8(packet.at(3));
    if (length == 0) {  // end packet: no check byte
        m_finished = true;
        QList<QByteArray> replies{acknowledge(sequence, false)};
        for (int i = 0; i < m_script.duplicateEndAcks; ++i)
            replies.append(acknowledge(sequence, false));
        return replies;
    }
    ++m_dataPackets;
    quint8 sum = 0;
    for (char byte : packet)
        sum = quint8(sum + quint8(byte));
    // All bytes, the check included, must add up to 0 modulo 256: 01 01 01 01 10 needs EC. A
    // damaged packet leaves m_expected alone, so it can be sent again.
    if (sum != 0) {
        ++m_badSums;
        return {};
    }
    if (sequence == m_expected) {  // a resend of the packet before is acknowledged again
        m_image += packet.mid(4, length);
        // 255 is followed by 1, so 0 is never expected after a wrap.
        m_expected = m_expected >= 255 ? 1 : m_expected + 1;
    }
    return {acknowledge(sequence, m_dataPackets == m_script.wrongCheckAtPacket)};
}

QByteArray BootLoader::acknowledge(quint8 sequence, bool spoil) const
{
    QByteArray ack = QByteArray::fromHex("0101");
    ack.append(char(sequence));
    ack.append(char(m_script.ackExtra));
    const quint8 check = checkByte(sequence, m_script.ackExtra);
    ack.append(char(spoil ? quint8(check + 1) : check));
    return ack;
}
