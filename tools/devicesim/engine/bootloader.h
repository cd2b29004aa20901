#pragma once

#include <QByteArray>
#include <QList>

// How the boot loader behaves; the defaults answer everything correctly.
struct BootLoaderScript
{
    bool silent = false;           // never answers
    int dropFirst = 0;             // leaves the first packets unanswered
    int silentAfter = 0;           // stops answering after this many packets (0: never)
    int extraHandshakeOnes = 0;    // answers 99 55 7F 01 to as many second handshakes
    quint8 ackExtra = 0;           // the x byte of every acknowledgement
    int wrongCheckAtPacket = 0;    // data packet received (1 = first, resends count) whose ack has a bad k
    int duplicateEndAcks = 0;      // extra copies of the end packet's acknowledgement
};

// A scripted stand-in for the device's boot loader: it answers the firmware
// update handshake, acknowledges data packets and the end packet, assembles
// the image, and misbehaves on request. Pure bytes in, replies out; the
// pseudo-terminal around it is BootLoaderPty.
class BootLoader
{
public:
    using Script = BootLoaderScript;

    explicit BootLoader(Script script = Script());

    // Takes host bytes, returns the replies to send, in order.
    QList<QByteArray> feed(const QByteArray &bytes);

    const Script &script() const { return m_script; }
    // Every complete packet received, handshakes included, in order.
    const QList<QByteArray> &packets() const { return m_packets; }
    QByteArray image() const { return m_image; }
    bool finished() const { return m_finished; }
    int badSums() const { return m_badSums; }

    static quint8 checkByte(quint8 sequence, quint8 extra);

private:
    QByteArray takePacket();
    QList<QByteArray> answer(const QByteArray &packet);
    QByteArray acknowledge(quint8 sequence, bool spoil) const;

    Script m_script;
    QByteArray m_input;
    QList<QByteArray> m_packets;
    QByteArray m_image;
    bool m_dataPhase = false;
    bool m_finished = false;
    int m_expected = 1;        // sequence number of the next new data packet
    int m_dataPackets = 0;     // data packets received, resends included
    int m_badSums = 0;
};
