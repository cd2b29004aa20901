#pragma once

#include <QByteArray>

// The boot loader's stop-and-wait update protocol as a state machine without
// any I/O: UpdateThread feeds it the image, the received bytes and the resend
// timer's expiries, and carries out the steps it returns. Kept apart so that
// every byte and every decision can be tested and fuzzed without a port.
//
// Wire format (hex):
//   handshakes        99 55 38 00 04 7F 01 7F FF   and   99 55 38 00 04 7F FF 7F 7D
//   handshake reply   99 55 7F s      (s = 01: send the second one, FF: data follows)
//   data packet       01 01 q n d1..dn c   (whole packet sums to 0)
//   end packet        01 01 q 00 e
//   acknowledgement   01 01 q x k
class UpdateSession
{
public:
    enum Error {
        NoAnswer = 4,   // port cannot be opened, or the device stops answering
        PortFault = 5,  // the serial port reported an error during a transfer
        BadImage = 6,   // the image file is missing, unreadable (or changed while read) or empty
        NotAFile = 7,   // the image is a folder, FIFO or device: never read
        ImageTooLarge = 8,  // the image is above maxImageBytes: never read
        ImageChanged = 9,   // the image file changed since it was read (still being copied): no end packet
    };
    static constexpr int maxSends = 10;        // sends of one packet before giving up
    static constexpr int resendIntervalMs = 300;
    static constexpr int chunkSize = 128;      // image bytes per data packet at most
    // Largest image read. The protocol carries no length; the share it
    // reports, (total - remaining) * 100 / total in 32-bit arithmetic, holds
    // for images up to 21 474 836 bytes (2^31 / 100), which take more than
    // half an hour at 115200 baud. The cap lies well above that and still keeps
    // an endless or giant file out of memory.
    static constexpr qint64 maxImageBytes = 64 * 1024 * 1024;

    // What the caller has to do, in this order: stop the timer when asked, pause
    // (the device erases its flash after the handshake), write, start the timer,
    // then report.
    struct Step
    {
        enum class Timer { Keep, Start, Stop };
        QByteArray write;
        bool pauseFirst = false;
        Timer timer = Timer::Keep;
        int progress = -1;  // percentage to report, or -1
        int error = 0;      // error code to report, or 0
        // The write is the first send of the end packet, which tells the
        // boot loader the image is whole: the caller looks at the image file
        // first and, when it changed since it was read, carries out
        // imageChanged() in place of this step.
        bool endPacketFirst = false;
    };

    // Starts a transfer from the first handshake. An empty image starts nothing
    // and reports BadImage.
    Step start(const QByteArray &image);
    Step onReply(const QByteArray &bytes);
    Step onTimeout();
    // A serial port error ends a running transfer; when idle it reports nothing.
    Step onPortError();
    // The image file changed since it was read: a running transfer ends with
    // ImageChanged, nothing written; when idle it reports nothing.
    Step imageChanged();
    // Ends a running transfer quietly (the port goes away).
    void abort();

    bool isRunning() const { return m_tries != 0; }
    int sequence() const { return m_sequence; }
    int tries() const { return m_tries; }

    static QByteArray firstHandshake();
    static QByteArray secondHandshake();
    // The data packet for the first min(128, size) bytes of `remaining`, or the
    // end packet when nothing remains. Stores the number of image bytes taken.
    static QByteArray buildPacket(const QByteArray &remaining, int sequence, int endByte,
                                  int *chunkLength = nullptr);
    // The check byte k the device puts after x in its acknowledgement of packet q.
    static quint8 ackCheck(int sequence, quint8 extra);
    static int nextSequence(int sequence) { return sequence >= 255 ? 1 : sequence + 1; }
    // Share of the image already acknowledged, 0..100; 0 for an empty image.
    static int percent(qint64 total, qint64 remaining);

private:
    Step send(Step step);          // writes the last packet again with the timer
    Step resendOrGiveUp();
    Step fail(int error);
    Step onHandshakeReply(const QByteArray &reply);
    Step onAcknowledgement(const QByteArray &reply);
    QByteArray expectedStart() const;

    qint64 m_total = 0;
    int m_tries = 0;       // sends of the current packet; 0 means idle
    int m_sequence = 0;    // 0 during the handshake, then 1..255
    QByteArray m_remaining;
    QByteArray m_lastPacket;
    int m_lastChunkLength = 0;
    QByteArray m_reply;    // reply bytes gathered since the last send
};
