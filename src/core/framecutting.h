#pragma once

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
// length covers is its payload, whatever it holds. A whole frame with its
// sum right is delivered. One whose sum is wrong, one that could never fit
// a source's buffer, and one that holds a header with its own head
// (header, sequence number and length: the start of another answer, as
// when a request was sent again and a datagram of the first answer was
// lost) lose their three header bytes, and the cut goes on at the byte
// after them. Bytes in front of a header are never delivered.
//
// A frame whose announced length has not all come waits at the front, and
// everything behind it waits with it. It is given up (its header goes, and
// what its length covered is cut as above):
// - once no byte has come for quietGapMs: its bytes have stopped. A frame
//   whose bytes keep coming is waited for however slowly they come and
//   however often they pause, as long as no pause reaches the quiet gap;
// - on a serial line, as soon as the bytes show that it is no frame. A
//   device sends whole frames back to back, so behind a corrupted length
//   or a stray header the real frames stand whole, each with its sum
//   right: once, somewhere behind the waiting header, runFrames whole good
//   frames lie back to back and reach the end of what has come (its last
//   byte, a header whose frame still waits, or bytes that may begin a
//   header), the waiting frame goes. A payload holding header bytes almost
//   never holds such a run; one that does loses its frame (the rule's
//   limit). At most maxRuns possible runs are followed at once; when more
//   begin, the one that would end farthest on is forgotten.
//
// UDP keeps the boundaries of the device's datagrams: a device sends each
// frame in datagrams of its own, so a frame starts at a datagram's start.
// While a frame waits, a datagram that ends it exactly with its sum right
// continues it, unless it begins with the waiting frame's own head (below).
// Otherwise the
// whole frames at the datagram's start are cut on their own, and a
// datagram that begins with a header is also followed as a frame of its
// own beside the waiting one (at most maxFrameStarts, the newest kept):
// whichever comes whole first is taken; where it ended, the bytes that came
// with its last datagram start a frame too. A datagram that begins with the
// head of a frame still waiting (the front or one beside it) starts another
// answer to the same request: the waiting one lost a datagram and can never
// come right, whatever bytes come later. One found to be no frame is not
// read as one again. Only the bytes that join the waiting frame count as
// its bytes coming.
namespace FrameCutting {

// A waiting frame whose bytes have not come for this long has stopped
// coming: the reply time-out of an ordinary request.
constexpr int quietGapMs = 500;

// Whole frames back to back that show a waiting frame on a serial line is
// no frame. Two: an acknowledgement-shaped six bytes (FD 32 E2 ss 00 00) in
// a payload, say a dump's frequency of 13026 Hz, are one whole frame; two
// back to back in a payload that then ends are far rarer.
constexpr int runFrames = 2;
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
    // What is not cut yet: a waiting frame and what came behind it, or at
    // most two bytes that may begin a header.
    const QByteArray &bytes() const { return m_bytes; }
    // Forgets the bytes; the line stays.
    void clear();

    // How many possible runs were forgotten for maxRuns since the last clear.
    int runsForgotten() const { return m_runsForgotten; }

    // One step of the rule, without a clock, on a buffer the caller keeps
    // (AllData::unpackFrame): the caller clears the outputs, calls again
    // while it returns true, and each true call takes bytes off the front.
    // Each call reads the buffer afresh (a waiting frame's bytes again): a
    // source whose bytes come in many reads keeps a FrameCutter.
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

    void append(const char *data, int size);
    void cut(const Deliver &deliver);
    bool step(Out &out);
    void compact();
    void settle();
    void receiveBesideWaitingFrame(const char *data, int size, qint64 nowMs, const Deliver &deliver);
    void supersede(const char *data, int size, const Deliver &deliver);
    void addNoFrame(int pos);
    static void cutOnItsOwn(const char *data, int size, const Deliver &deliver);

    void followRuns();
    void advanceRun(int index);
    void startRun(int pos);
    bool runBehind(int frontPos);
    bool reachesTheEnd(const Run &run) const;

    bool completesFront(const char *data, int size) const;
    void addFrameStart(int pos);
    void takeWholeFrameStarts(const Deliver &deliver);

    Line m_line;
    QByteArray m_bytes;
    int m_start = 0;        // within a cut: the bytes in front of it are taken
    qint64 m_lastBytesAtMs = -1;
    qint64 m_giveUpAtMs = -1;

    // Serial, while a frame waits: the possible runs behind it, and the
    // next header they have not seen.
    std::vector<Run> m_runs;
    bool m_followingRuns = false;
    int m_nextHeader = -1;
    int m_headerScanFrom = 0;
    int m_runsForgotten = 0;

    // UDP: where datagrams that begin with a header lie inside the waiting
    // frame's bytes, in order; each may be a frame of its own. And where
    // headers lie that were found to be no frame, in order.
    QVector<int> m_frameStarts;
    QVector<int> m_noFrames;
};

// How long an owner's timer runs, from nowMs, to the earliest of its
// sources' give-up times (-1 for none): -1 while no frame waits, 0 for one
// due, at most a minute (when it fires before the give-up, giveUpIfDue
// gives nothing up and the owner starts it again).
int msToNextGiveUp(const QVector<qint64> &giveUpAtMs, qint64 nowMs);

}  // namespace FrameCutting
