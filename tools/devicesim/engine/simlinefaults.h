#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

// What a serial line may do to the bytes the device sends, on request: a bit
// error in one frame, a byte of one lost, stray bytes behind one, pauses
// inside long writes and a pace below the line's rate. The decisions are plain functions here; the
// serial link carries them out on its pseudo-terminal or port.

// The kinds of frame the device writes, told apart by their bytes.
enum class SimFrameKind {
    Any,    // every frame (for picking; a write is never of this kind)
    Ack,    // FD 32 E2 seq 00 00
    Reply,  // FD 32 E2 seq L payload sum
    Meter,  // AD 21 56 seq L F2 F5 ... sum
    Push,   // any other frame the device starts
    Other,  // no frame: stray bytes, a boot loader's replies
};

// The nth frame of a kind written since the faults were set (1: the next
// one); nth 0 picks none.
struct SimFramePick
{
    SimFrameKind kind = SimFrameKind::Any;
    int nth = 0;

    bool isSet() const { return nth > 0; }
    bool operator==(const SimFramePick &o) const { return kind == o.kind && nth == o.nth; }
};

struct SimLineFaults
{
    // Bit `bit` (0 the lowest) of byte `byte` (0 the first header byte) of
    // the picked frame is flipped on the line, once.
    SimFramePick bitErrorIn;
    int bitErrorByte = 0;
    int bitErrorBit = 0;
    // Byte `lostByte` of the picked frame never arrives, once.
    SimFramePick loseByteIn;
    int lostByte = 0;
    // Sent right behind the picked frame, once.
    SimFramePick strayAfter;
    QByteArray strayBytes;
    // Every write longer than pauseAbove bytes stops pauseMs long inside:
    // at the offsets in pauseAt, or else pauseCount times spread evenly.
    int pauseMs = 0;
    int pauseCount = 1;
    int pauseAbove = 1000;
    QVector<int> pauseAt;
    // The bytes a second the device writes, when below the line's rate (a
    // device writing byte by byte); 0: the line's rate.
    int bytesPerSecond = 0;

    bool operator==(const SimLineFaults &o) const;
};

namespace SimLineFaultRules {

SimFrameKind kindOf(const QByteArray &write);
// "any", "ack", "reply", "meter", "push"; false for another name.
bool kindNamed(const QString &name, SimFrameKind &kind);

// Where the pauses go inside a write of `size` bytes: offsets between 1 and
// size - 1, ascending, each once; none when the write is not longer than
// pauseAbove or no pause is asked for.
QVector<int> pauseOffsets(const SimLineFaults &faults, int size);

// The bytes a line at `bytesPerSecond` has carried `ns` after it started.
qint64 bytesCarried(qint64 ns, int bytesPerSecond);
// The rate the device's bytes leave at on a line of `lineBytesPerSecond`.
int paceOf(const SimLineFaults &faults, int lineBytesPerSecond);

// The option texts: "KIND:N:BYTE:BIT" (meter:1:4:7), "KIND:N:BYTE"
// (meter:1:4), "KIND:N:HEX" (meter:1:AD2156057F00), "MS" or "MSxCOUNT"
// (400x2), "OFFSET,OFFSET".
// Each returns false, leaving `faults` as it was, on a text it cannot read.
bool readBitError(const QString &text, SimLineFaults &faults);
bool readLostByte(const QString &text, SimLineFaults &faults);
bool readStrayAfter(const QString &text, SimLineFaults &faults);
bool readPauseInside(const QString &text, SimLineFaults &faults);
bool readPauseAt(const QString &text, SimLineFaults &faults);

}  // namespace SimLineFaultRules

// Carries the once-only faults out on the device's writes, in order.
class SimLineDamage
{
public:
    // A new count from now on.
    void setFaults(const SimLineFaults &faults);
    const SimLineFaults &faults() const { return m_faults; }

    // What goes on the line for one write of the device: the write (its bit
    // flipped, its byte lost when it is the picked frame), then the stray
    // bytes when it is theirs, as a write of their own.
    QList<QByteArray> apply(const QByteArray &write);
    // Whether the last apply damaged the line (a bit error, a lost byte or
    // stray bytes).
    bool damagedLast() const { return m_damagedLast; }

private:
    bool picks(const SimFramePick &pick, SimFrameKind kind, int counted) const;

    SimLineFaults m_faults;
    int m_counts[int(SimFrameKind::Other) + 1] = {};
    bool m_bitErrorDone = false;
    bool m_lossDone = false;
    bool m_strayDone = false;
    bool m_damagedLast = false;
};
