#pragma once

#include "core/framescan.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <vector>

// The frame cutter: how the bytes of one source become frames. The
// communication worker, the device simulator, the tests and the benchmark
// all cut with it; AllData::unpackFrame is one step of the same rule on a
// buffer its caller keeps. The whole rule is in framecutting.cpp.
//
// Frames are cut in the order of their headers: what a frame's announced
// length covers is its payload, whatever it holds (whole frames, device
// frames, its own head, the head of the answer its owner waits for: a
// coefficient table from a shared file may hold any bytes). A whole frame
// with its sum right is delivered. One whose sum is wrong, and one that
// could never fit a source's buffer, lose their three header bytes, and the
// cut goes on at the byte after them (its length may be what was wrong).
// Bytes in front of a header are never delivered. A frame with a wrong sum
// keeps what its length covers (not cut into frames) where the bytes show
// its length right: over UDP when its last datagram ended where its length
// ends and no other frame begins inside it; on a serial line when it is the
// answer its owner waits for and a header follows its end, or the line
// stops or slows right behind it (behind the longest frames the buffer's
// bound leaves no room to wait for that, and only the header goes).
//
// A frame whose announced length has not all come waits at the front, and
// everything behind it waits with it. Its length is set aside (its header
// goes, and what its length covered is cut as above) only on evidence that
// no payload gives:
// - no byte has come for quietGapMs: its bytes have stopped;
// - its bytes fell behind the slowest pace a frame comes at: over some
//   stretch since its header came (from a read on), fewer came than
//   slowestBytesPerSecond carries in the stretch less the quiet gap. A frame
//   at that pace may pause once anywhere for less than the gap, one at a
//   faster pace more often; bytes that trickle fall behind within about a
//   second. The answer the owner waits for (awaitAnswer) is given up so.
//   Any other frame, on a serial line only, while also runFrames whole good
//   frames lie back to back behind its header and reach the end of what has
//   come (its last byte, a header whose frame still waits, or bytes that may
//   begin a header), as a device's own frames stand behind a corrupted
//   length or a stray header, apart, the line idle between them. A frame
//   that pauses often and holds no such frames waits for its last byte; one
//   that falls behind and holds them loses them to the cut (the rule's
//   limit). The possible runs behind a waiting frame are followed as its
//   bytes come, at most maxRuns at once: when one more begins, the one whose
//   next frame lies farthest on is forgotten.
//
// UDP keeps the boundaries of the device's datagrams: a device sends each
// frame in datagrams of its own, so a frame starts at a datagram's start.
// While a frame waits, a datagram that ends it exactly with its sum right
// continues it. Otherwise the whole frames at the datagram's start are cut
// on their own, and a datagram that begins with a header is also followed
// as a frame of its own beside the waiting one (at most maxFrameStarts, the
// newest kept): whichever comes whole first is taken; where it ended, the
// bytes that came with its last datagram start a frame too. A datagram that
// begins with the head (header, sequence number and length) of a frame
// still waiting starts another answer to the same request: the waiting one
// lost a datagram and can never come right, whatever bytes come later.
// The answer in flight (the one its owner waits for, its header come after
// the request was last sent; at the front, or the newest frame followed
// beside it, behind a stray header say) is read otherwise: beside it the
// device sends frames of its own alone, in datagrams of their own, and no
// other answer to that send. So a datagram that begins with its head is its
// own payload, and so is any datagram but one of whole device frames alone
// (meters, pushes: cut on their own) or one that begins with its header and
// sequence number and another length (a stray header with its number
// before the answer, the answer behind it: read as above). At the front
// from its start, given up or superseded by the answer to the request sent
// again, it goes with every byte it held, its payload not cut into frames.
// Any other frame (a push, a late answer) still loses whole frames at a
// datagram's start to the cut: the rule's limit over UDP. A header found
// to be no frame is not read as one again. Only the bytes that join the
// waiting frame count as its bytes coming.
namespace FrameCutting {

// A waiting frame whose bytes have not come for this long has stopped
// coming: the reply time-out of an ordinary request.
constexpr int quietGapMs = 500;

// The slowest pace a frame's bytes come at, in bytes a second: a quarter of
// the line's rate (115200 baud, 8N1: 11,520 bytes a second), as a device
// that writes byte by byte sends.
constexpr int slowestBytesPerSecond = 2880;

// Whole frames back to back that show, with its bytes fallen behind, that a
// waiting frame on a serial line is no frame. Two: an acknowledgement-shaped
// six bytes (FD 32 E2 ss 00 00) in a payload, say a dump's frequency of
// 13026 Hz, are one whole frame.
constexpr int runFrames = 2;
// The possible runs followed at once.
constexpr int maxRuns = 16;

// A device sends one long frame at a time: a few starts are plenty.
constexpr int maxFrameStarts = 16;

// How a source's bytes come.
enum class Line
{
    Serial,     // a stream of bytes
    Datagrams,  // each chunk received is one UDP datagram
};

// What a frame delivers, as AllData::unpackFrame fills it: a reply its
// acknowledgement (FD 32 E2 seq) and its payload; a device frame its
// payload, and with a sequence number the acknowledgement the program
// writes back (reply).
using Deliver = std::function<void(const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)>;

class FrameCutter
{
public:
    explicit FrameCutter(Line line = Line::Serial);

    Line line() const { return m_line; }
    // A new line forgets what the old one brought.
    void setLine(Line line);

    // The answer the owner waits for from this source: the head of the
    // reply (FD 32 E2 and the sequence number of the frame in flight), and
    // when that frame was last sent on the owner's clock. Empty: none.
    void awaitAnswer(const QByteArray &ackKey, qint64 sentAtMs);
    const QByteArray &awaitedAnswer() const { return m_awaited; }

    // Bytes that came at nowMs on the owner's clock (one datagram on a UDP
    // line); delivers the frames they complete. Without bytes it cuts
    // again what it holds.
    void receive(const char *data, int size, qint64 nowMs, const Deliver &deliver);
    void receive(const QByteArray &data, qint64 nowMs, const Deliver &deliver)
    {
        receive(data.constData(), int(data.size()), nowMs, deliver);
    }

    // When the waiting frame is given up, on the owner's clock; -1 while
    // none waits. The owner runs a timer to it.
    qint64 giveUpAtMs() const { return m_giveUpAtMs; }
    // Once that time has come: the waiting frame goes, and so does each
    // frame that comes to the front so and whose time has come as well.
    // False when nothing was due.
    bool giveUpIfDue(qint64 nowMs, const Deliver &deliver);

    bool frameWaits() const;
    // The frame waiting at the front as far as its head (header, sequence
    // number, length) has come, and when bytes last joined it, on the
    // owner's clock: what its owner needs to see an answer coming. Empty
    // and -1 while none waits.
    QByteArray waitingHead() const;
    qint64 waitingBytesAtMs() const { return m_giveUpAtMs < 0 ? -1 : m_lastBytesAtMs; }
    // What is not cut yet: a waiting frame and what came behind it (or a
    // broken awaited answer and up to two bytes behind it), or at most two
    // bytes that may begin a header.
    const QByteArray &bytes() const { return m_bytes; }
    // Forgets the bytes; the line and the awaited answer stay.
    void clear();

    // How many possible runs were forgotten for maxRuns, and how many marks
    // of the pace for maxPaceMarks, since the last clear: a frame behind a
    // fault may then wait longer than the rule says (never shorter).
    int runsForgotten() const { return m_runsForgotten; }
    int paceMarksForgotten() const { return m_paceMarksForgotten; }

    // One step of the rule, without a clock, on a buffer the caller keeps
    // (AllData::unpackFrame): the caller clears the outputs, calls again
    // while it returns true, and each true call takes bytes off the front.
    // Each call reads the buffer afresh; a waiting frame waits (no time
    // passes): a source whose bytes come in many reads keeps a FrameCutter.
    static bool cutOne(QByteArray &buffer, QByteArray &ack, QByteArray &frame, QByteArray &reply);

private:
    struct Out
    {
        QByteArray ack, frame, reply;
    };

    // A possible run of whole frames back to back, as far as the bytes
    // have taken it: its next frame begins at `at`.
    struct Run
    {
        enum Stage { Header, Length, Body };  // what it waits for at `at`
        Stage stage = Length;
        int at = 0;
        int end = 0;             // Body: where the frame at `at` ends
        int starts[runFrames];   // where its last frames began, the newest first; -1 for none
    };

    // The pace at a read: its bytes end at `end`, and `level` is the line
    // time to then at the slowest pace less the bytes come to then (in
    // thousandths of a byte). The marks kept rise with `end`: a waiting
    // frame has fallen behind once the level now is a quiet gap's worth
    // above the lowest mark from its header on.
    struct PaceMark
    {
        int end = 0;
        qint64 level = 0;
    };
    static constexpr int maxPaceMarks = 64;

    void append(const char *data, int size);
    void cut(const Deliver &deliver);
    bool step(Out &out);
    int badSumResumesAt(const FrameScan::FrameAt &f) const;
    bool fellBehind(int pos) const;
    qint64 paceDeadline(int pos) const;
    bool isAwaited(int pos) const;
    void compact();
    void settle();
    void updateGiveUp();
    void receiveBesideWaitingFrame(const char *data, int size, qint64 nowMs, const Deliver &deliver);
    void supersede(const char *data, int size, const Deliver &deliver);
    bool inFlight(int pos, qint64 sinceMs) const;
    bool answerInFlightWaits() const;
    int answerInFlightAt() const;
    bool continuesAnswerInFlight(const char *data, int size, int at) const;
    void addNoFrame(int pos);
    static void cutOnItsOwn(const char *data, int size, const Deliver &deliver);

    void followRuns();
    void advanceRun(int index);
    void startRun(int pos);
    bool runBehind(int frontPos);
    bool reachesTheEnd(const Run &run) const;

    bool completesFront(const char *data, int size) const;
    void addFrameStart(int pos, qint64 atMs);
    void takeWholeFrameStarts(const Deliver &deliver);

    Line m_line;
    QByteArray m_bytes;
    int m_start = 0;        // within a cut: the bytes in front of it are taken
    qint64 m_nowMs = 0;     // the owner's clock at this cut
    qint64 m_lastBytesAtMs = -1;
    qint64 m_giveUpAtMs = -1;
    qint64 m_frontSinceMs = -1;  // when the waiting frame's header came; -1: not known

    QByteArray m_awaited;
    qint64 m_awaitedSentAtMs = -1;

    // The pace of the bytes that joined (all of a serial line's).
    qint64 m_bytesJoined = 0;
    std::vector<PaceMark> m_pace;
    int m_paceMarksForgotten = 0;

    // Serial, while a frame waits: the possible runs behind it, and the
    // next header they have not seen; whether one reaches the end.
    std::vector<Run> m_runs;
    bool m_followingRuns = false;
    bool m_runReachesTheEnd = false;
    int m_nextHeader = -1;
    int m_headerScanFrom = 0;
    int m_runsForgotten = 0;

    // UDP: where datagrams that begin with a header lie inside the waiting
    // frame's bytes, and when they came, in order; each may be a frame of
    // its own. And where headers lie that were found to be no frame, in
    // order.
    struct FrameStart
    {
        int pos;
        qint64 atMs;
    };
    QVector<FrameStart> m_frameStarts;
    QVector<int> m_noFrames;
    // UDP: the frames waiting now began as the answer in flight: every byte
    // held came as its own.
    bool m_frontOwnsItsBytes = false;
};

// How long an owner's timer runs, from nowMs, to the earliest of its
// sources' give-up times (-1 for none): -1 while no frame waits, 0 for one
// due, at most a minute (when it fires before the give-up, giveUpIfDue
// gives nothing up and the owner starts it again).
int msToNextGiveUp(const QVector<qint64> &giveUpAtMs, qint64 nowMs);

}  // namespace FrameCutting
