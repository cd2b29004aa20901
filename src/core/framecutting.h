#pragma once

#include "core/framescan.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <vector>

// The frame cutter: how the bytes of one source become frames. The
// communication worker, the device simulator, the tests and the benchmark
// all cut with it; AllData::unpackFrame is one step of the same rule on a
// buffer its caller keeps. The whole rule is in framecutting.cpp, what is
// UDP's own in datagramcutting.cpp.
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
// its length right: over UDP when its datagram ends where its length ends
// (and, beside a waiting frame, below); on a serial line when it is the
// answer its owner waits for and a header follows its end, or the line
// stops or slows right behind it (behind the longest frames the buffer's
// bound leaves no room to wait for that, and only the header goes).
//
// A frame whose announced length has not all come waits at the front, and
// everything behind it waits with it. Its length is set aside (on a serial
// line its header goes, and what its length covered is cut as above; over
// UDP below) only on evidence that no payload gives:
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
// frame in datagrams of its own, so a frame starts at a datagram's start (a
// datagram that begins no header while nothing waits is no frame's start:
// its bytes go, and so do the bytes kept that may begin a header), and its
// last datagram ends where its length ends (or, while nothing held beside
// it may be the device's own, a frame begins behind it). Its payload may
// hold anything, at a datagram's start too, so while a frame waits, a
// datagram beside it is read by what it may be, and undecided ones are
// held, not cut:
// - whole good frames alone may be frames of the device's own (meters,
//   pushes, an acknowledgement) or the waiting frame's bytes;
// - one that begins with a header may begin a frame of the device's own
//   (the answer behind a stray header), or be the waiting frame's bytes;
// - any other is its bytes.
// Beside the answer in flight (the one its owner waits for, its first
// datagram handed over after the owner told of the request's last send and
// not before that send on the owner's clock) the device sends frames of its
// own alone and no other answer to that send: there only device frames
// alone may be its own, and only a datagram that begins with its header and
// sequence number and another length (a stray header with its number came
// before the answer) may begin a frame. Every reading of the held datagrams
// (which of those that may be the device's own are) is followed by what the
// waiting frame then still misses and the sum of its payload so far, at
// most maxReadings (those with the fewest frames of the device's own); the
// first datagram that ends the frame with its sum right in some reading
// decides: of several readings, one that ends it with the datagram, then
// the one with the fewest frames of the device's own. Those it reads as the
// device's own go out in order, then the frame; what its last datagram
// holds behind it is read on its own. A datagram that begins with the head
// (header, sequence number and length) of the awaited answer after its
// request was sent again begins the answer to that send: the waiting one
// lost a datagram, and is superseded (without that evidence a head at a
// datagram's start is its payload's). A waiting frame that no reading can
// end, that is superseded, or that is given up is no frame: the bytes that
// came as its own go with it, whatever its payload holds, and the held
// datagrams that may be the device's own, and from the first that may begin
// a frame on all of them, are read again in order, as if it had never
// come. Datagrams that may be the device's own are not its bytes coming (a
// meter frame ten a second keeps no stray header waiting), and it is given
// up at the latest the quiet gap after a held datagram first completed
// frames that may be the device's own (whole frames alone, or frames back
// to back from a datagram that begins with a header to the end of one), or
// after bytes that can only be its own last came (a datagram of its bytes
// while no held datagram may begin a frame; one that begins with its own
// head and holds more is its payload's, or the frame sent again, and begins
// none), whichever is later: a stray
// header holds what comes behind it at most the quiet gap after the first
// frame of the device's own beside it came whole, a frame that lost a
// datagram the quiet gap after that or after its own last datagram; on a
// clean line the frames held come with the waiting frame's last datagram.
// At most maxUndecided datagrams are held undecided, and never more than a
// source's buffer: one more gives the waiting frame up.
// What remains: a reading other than the true one ends the waiting frame
// only where frames of the device's own between its datagrams are as long
// as some of its datagrams of whole frames alone, and the sums agree (the
// 8-bit sum's 1 in 256, as for any frame); a frame with a datagram that
// begins with another header (a table's frame at a datagram's start, or
// its own head alone in a datagram), frames of
// the device's own beside it, is given up if its datagrams after that one
// still come the quiet gap after the first of its own came whole (they may
// be a frame of the device's own going on; a device sends a frame's
// datagrams within milliseconds); after a fault (a lost datagram, a frame
// slower than the quiet gap) what a given-up frame's datagrams hold from a
// header at their start is read as frames; and a frame of more than
// maxUndecided datagrams of whole frames or headers at their start (over
// 64 KB in datagrams of 1000 bytes), or one of nearly a buffer's length with
// frames of the device's own beside it, is given up. The device's longest
// frame (its dump, about 20 KB) holds some 20 datagrams.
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

// UDP: datagrams held undecided beside a waiting frame (whole frames
// alone, or beginning with a header) at most; one more gives the waiting
// frame up. The longest frame the device sends (its dump, about 20 KB) holds
// some 20 datagrams of 1000 bytes; 64 leave room for frames of its own
// beside it.
constexpr int maxUndecided = 64;
// UDP: the readings of the held datagrams followed at once (which of them
// are the device's own), those with the fewest of its own kept.
constexpr int maxReadings = 256;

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
    // Once the cutter has delivered it, it awaits none till told again.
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

    Deliver noting(const Deliver &deliver);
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
    static void cutOnItsOwn(const char *data, int size, const Deliver &deliver);

    void followRuns();
    void advanceRun(int index);
    void startRun(int pos);
    bool runBehind(int frontPos);
    bool reachesTheEnd(const Run &run) const;

    // UDP (datagramcutting.cpp).
    struct Datagram
    {
        QByteArray bytes;
        qint64 atMs = 0;
        qint64 ordinal = 0;  // how many the owner had handed over before it
    };
    // What a datagram held beside the waiting frame may be.
    enum class Role : quint8
    {
        Joins,          // the waiting frame's bytes
        MayBeOwn,       // whole frames alone: the device's own, or the waiting frame's bytes
        MayStartFrame,  // begins with a header: the waiting frame's bytes, or a frame of its own
    };
    struct Held
    {
        int pos = 0;  // in m_bytes
        int size = 0;
        qint64 atMs = 0;
        qint64 received = 0;  // Datagram::ordinal
        Role role = Role::Joins;
        int ordinal = -1;  // MayBeOwn: its bit in Reading::own
    };
    // One reading of the held datagrams: those of the device's own (bits by
    // ordinal), the others the waiting frame's, which then still misses
    // `missing` bytes, its payload's bytes so far summing to `sum`.
    struct Reading
    {
        int missing = 0;
        quint8 sum = 0;
        quint64 own = 0;
    };
    void readDatagrams(const Deliver &deliver);
    void readAlone(const Datagram &d, const Deliver &deliver);
    void readBeside(const Datagram &d, const Deliver &deliver);
    void beginWaiting(qint64 atMs, qint64 ordinal);
    void resetWaiting();
    Role roleOf(const QByteArray &d) const;
    bool frontInFlight() const;
    bool supersedes(const QByteArray &d) const;
    void hold(const Datagram &d, Role role);
    void followOwnRuns(qint64 atMs);
    void complete(const Reading &reading, int taken, const Datagram &d, const Deliver &deliver);
    void dropWaiting(const char *why);

    Line m_line;
    QByteArray m_bytes;
    int m_start = 0;        // within a cut: the bytes in front of it are taken
    qint64 m_nowMs = 0;     // the owner's clock at this cut
    qint64 m_lastBytesAtMs = -1;
    qint64 m_giveUpAtMs = -1;
    qint64 m_frontSinceMs = -1;  // when the waiting frame's header came; -1: not known
    qint64 m_frontDatagram = -1;  // UDP: the datagram it came in (Datagram::ordinal)

    QByteArray m_awaited;
    qint64 m_awaitedSentAtMs = -1;
    // UDP: the datagrams handed over so far, and how many had come when the
    // owner last told of the awaited answer's send.
    qint64 m_datagramsIn = 0;
    qint64 m_awaitedFromDatagram = 0;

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

    // UDP, while a frame waits: the datagrams held behind its first, in
    // order (their bytes follow its own in m_bytes); the readings of them
    // that still fit its length; how many are undecided, and of those how
    // many may be the device's own; when a held datagram first completed
    // frames that may be the device's own (-1: none yet); when bytes that
    // can only be its own last came, and how many held datagrams may begin
    // a frame of the device's own (not its own head); and where the
    // possible frames behind datagrams beginning with a header have come
    // to till then.
    QVector<Held> m_held;
    std::vector<Reading> m_readings;
    int m_undecided = 0;
    int m_mayBeOwn = 0;
    qint64 m_ownAtMs = -1;
    qint64 m_itsBytesAtMs = -1;
    int m_framesMayBegin = 0;
    std::vector<int> m_ownRuns;
    // UDP: datagrams to be read (again), in order, within one call.
    std::deque<Datagram> m_toRead;
};

// How long an owner's timer runs, from nowMs, to the earliest of its
// sources' give-up times (-1 for none): -1 while no frame waits, 0 for one
// due, at most a minute (when it fires before the give-up, giveUpIfDue
// gives nothing up and the owner starts it again).
int msToNextGiveUp(const QVector<qint64> &giveUpAtMs, qint64 nowMs);

}  // namespace FrameCutting
