/*
 * Drives one image transfer: start() yields the first handshake, then replies, time-outs and
 * faults go in and a Step for the caller to carry out comes back. m_lastPacket holds the bytes in
 * flight for a resend, and m_remaining keeps its chunk until the acknowledgement arrives.
 * m_sequence decides which reply is expected, 0 meaning a handshake reply. m_tries doubles as the
 * running flag, so events outside a transfer give an empty Step.
 */
#include "link/updatesession.h"

namespace {
constexpr char handshakeReplyStart[] = {char(0x99), 0x55, 0x7F};
constexpr char packetStart[] = {0x01, 0x01};
constexpr int handshakeReplySize = 4;
constexpr int acknowledgementSize = 5;
}

QByteArray UpdateSession::firstHandshake()
{
    return QByteArray::fromHex("99553800047f017fff");
}

QByteArray UpdateSession::secondHandshake()
{
    return QByteArray::fromHex("99553800047fff7f7d");
}

QByteArray UpdateSession::buildPacket(const QByteArray &remaining, int sequence, int endByte,
                                      int *chunkLength)
{
    QByteArray packet(packetStart, sizeof packetStart);
    packet.append(char(sequence));
    if (remaining.isEmpty()) {
        packet.append(char(0));
        packet.append(char(endByte));
        if (chunkLength)
            *chunkLength = 0;
        return packet;
    }
    const int length = qMin(remaining.size(), chunkSize);
    packet.append(char(length));
    packet.append(remaining.constData(), length);
    quint8 sum = 0;
    // The single image byte 10 in packet 1 gives 01 01 01 01 10, which sums to 14 hex, so the
    // check byte is EC.
    for (char byte : qAsConst(packet))
        sum = quint8(sum + quint8(byte));
    packet.append(char(quint8(0x100 - sum)));
    if (chunkLength)
        *chunkLength = length;
    return packet;
}

// The 2 is the sum of the two start bytes. Sequence 1 with extra 0 sums to 3 and gives 253,
// bringing the five acknowledgement bytes to 256; a sum above 256 gives 0xFF.
quint8 UpdateSession::ackCheck(int sequence, quint8 extra)
{
    const int sum = 2 + sequence + extra;
    return sum <= 256 ? quint8(256 - sum) : quint8(0xFF);
}

int UpdateSession::percent(qint64 total, qint64 remaining)
{
    if (total <= 0)
        return 0;
    return int((total - remaining) * 100 / total);
}

UpdateSession::Step UpdateSession::start(const QByteArray &image)
{
    // Drops a transfer still running, and leaves the session idle when the image turns out empty.
    abort();
    m_total = image.size();
    m_remaining = image;
    m_sequence = 0;
    m_lastChunkLength = 0;
    if (image.isEmpty()) {
        Step step;
        step.error = BadImage;
        return step;
    }
    m_lastPacket = firstHandshake();
    m_tries = 1;
    return send(Step());
}

void UpdateSession::abort()
{
    m_tries = 0;
    m_reply.clear();
}

QByteArray UpdateSession::expectedStart() const
{
    if (m_sequence == 0)
        return QByteArray(handshakeReplyStart, sizeof handshakeReplyStart);
    return QByteArray(packetStart, sizeof packetStart) + char(m_sequence);
}

UpdateSession::Step UpdateSession::onReply(const QByteArray &bytes)
{
    if (!isRunning())
        return Step();
    m_reply += bytes;
    // A reply may come in pieces: while what has arrived is the start of the
    // expected one, wait for the rest. The resend timer keeps running, so a
    // reply that never completes still leads to a resend.
    const QByteArray start = expectedStart();
    const int needed = m_sequence == 0 ? handshakeReplySize : acknowledgementSize;
    if (m_reply.size() < needed) {
        const int n = qMin(m_reply.size(), start.size());
        // Only the bytes received so far are compared. A short reply that already differs goes on
        // to the handler, which resends without waiting for the timer.
        if (m_reply.left(n) == start.left(n))
            return Step();
    }
    const QByteArray reply = m_reply;
    m_reply.clear();
    return m_sequence == 0 ? onHandshakeReply(reply) : onAcknowledgement(reply);
}

UpdateSession::Step UpdateSession::onHandshakeReply(const QByteArray &reply)
{
    if (reply.size() < handshakeReplySize || !reply.startsWith(expectedStart()))
        return resendOrGiveUp();
    switch (quint8(reply.at(3))) {
    case 0x01:
        // Being asked for the second handshake again after sending it counts as a failed try.
        if (m_lastPacket == secondHandshake())
            return resendOrGiveUp();
        m_lastPacket = secondHandshake();
        return send(Step());
    case 0xFF: {
        m_sequence = 1;
        m_tries = 1;
        m_lastPacket = buildPacket(m_remaining, m_sequence, 0, &m_lastChunkLength);
        Step step;
        step.pauseFirst = true;
        return send(step);
    }
    default:
        return resendOrGiveUp();
    }
}

UpdateSession::Step UpdateSession::onAcknowledgement(const QByteArray &reply)
{
    if (reply.size() < acknowledgementSize || !reply.startsWith(expectedStart()))
        return resendOrGiveUp();
    const quint8 check = quint8(reply.at(4));
    // m_reply is already empty here, so the next bytes start a new reply.
    if (check != ackCheck(m_sequence, quint8(reply.at(3))))
        return Step();  // a garbled acknowledgement: the resend timer decides

    Step step;
    // Taken before the acknowledged chunk is removed, so a 256-byte image reports 0, 50 and, once
    // the end packet is acknowledged, 100.
    step.progress = percent(m_total, m_remaining.size());
    if (m_remaining.isEmpty()) {
        // The end packet is acknowledged: done, and deaf to late duplicates.
        m_tries = 0;
        step.timer = Step::Timer::Stop;
        return step;
    }
    m_remaining.remove(0, m_lastChunkLength);
    m_tries = 1;
    m_sequence = nextSequence(m_sequence);
    // The end byte is used only when nothing remains. If packet 2 was acknowledged with extra 0,
    // check is 252 and the end packet 01 01 03 00 FB sums to 256.
    m_lastPacket = buildPacket(m_remaining, m_sequence, quint8(check - 1), &m_lastChunkLength);
    step.endPacketFirst = m_remaining.isEmpty();
    return send(step);
}

UpdateSession::Step UpdateSession::onTimeout()
{
    if (!isRunning())
        return Step();
    return resendOrGiveUp();
}

UpdateSession::Step UpdateSession::imageChanged()
{
    if (!isRunning())
        return Step();
    return fail(ImageChanged);
}

UpdateSession::Step UpdateSession::onPortError()
{
    if (!isRunning())
        return Step();
    return fail(PortFault);
}

UpdateSession::Step UpdateSession::send(Step step)
{
    m_reply.clear();
    step.write = m_lastPacket;
    step.timer = Step::Timer::Start;
    return step;
}

UpdateSession::Step UpdateSession::resendOrGiveUp()
{
    // A data packet goes out ten times, the first send included, before NoAnswer.
    if (m_tries >= maxSends)
        return fail(NoAnswer);
    ++m_tries;
    // A fresh Step, so a resend carries neither the flash pause nor endPacketFirst.
    return send(Step());
}

UpdateSession::Step UpdateSession::fail(int error)
{
    // Makes the session idle first, so a late reply or time-out cannot report a second error.
    abort();
    Step step;
    step.timer = Step::Timer::Stop;
    step.error = error;
    return step;
}
