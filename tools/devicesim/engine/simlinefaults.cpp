/*
 * Reads fault settings from text, tells the device's frames apart and works out which write to
 * damage, where to pause and how fast to send. The readers each fill their part of a fault set;
 * setFaults takes the set over and restarts the counters, after which each apply classifies one
 * write, counts it and returns what goes on the line. Pause offsets and pace are computed from a
 * fault set alone and leave those counters untouched.
 */
#include "devicesim/engine/simlinefaults.h"

#include <QStringList>

#include <algorithm>
#include <cctype>

namespace {

const QByteArray replyHeader("\xFD\x32\xE2", 3);
const QByteArray deviceHeader("\xAD\x21\x56", 3);
const QByteArray meterStart("\xF2\xF5", 2);
constexpr int headBytes = 6;  // header, sequence number, length

struct KindName
{
    const char *name;
    SimFrameKind kind;
};
constexpr KindName kindNames[] = {
    {"any", SimFrameKind::Any},     {"ack", SimFrameKind::Ack},   {"reply", SimFrameKind::Reply},
    {"meter", SimFrameKind::Meter}, {"push", SimFrameKind::Push},
};

bool readInt(const QString &text, int min, int &value)
{
    bool ok = false;
    const int read = text.toInt(&ok);
    if (!ok || read < min)
        return false;
    value = read;
    return true;
}

// Checks the digits itself because fromHex skips characters that are not hex instead of failing.
bool readHex(const QString &text, QByteArray &bytes)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (QChar c : text)
        if (!std::isxdigit(c.toLatin1()))
            return false;
    bytes = QByteArray::fromHex(text.toLatin1());
    return true;
}

// "KIND:N" and what follows it, split at the colons.
bool readPick(const QStringList &parts, SimFramePick &pick)
{
    // May set pick.kind before the number turns out unreadable, so callers pass a local pick and
    // copy it only after everything has been read.
    return parts.size() >= 2 && SimLineFaultRules::kindNamed(parts.at(0), pick.kind)
           && readInt(parts.at(1), 1, pick.nth);
}

// "KIND:N:BYTE" and `more` parts after it.
bool readPickedByte(const QStringList &parts, int more, SimFramePick &pick, int &byte)
{
    // The exact part count comes first; it also makes the caller's parts.at(3) valid when `more`
    // is 1.
    return parts.size() == 3 + more && readPick(parts, pick) && readInt(parts.at(2), 0, byte);
}

}  // namespace

// Compares every field; one added to the struct but not here would let two different fault sets
// pass as equal.
bool SimLineFaults::operator==(const SimLineFaults &o) const
{
    return bitErrorIn == o.bitErrorIn && bitErrorByte == o.bitErrorByte && bitErrorBit == o.bitErrorBit
           && loseByteIn == o.loseByteIn && lostByte == o.lostByte && strayAfter == o.strayAfter && strayBytes == o.strayBytes && pauseMs == o.pauseMs
           && pauseCount == o.pauseCount && pauseAbove == o.pauseAbove && pauseAt == o.pauseAt
           && bytesPerSecond == o.bytesPerSecond;
}

namespace SimLineFaultRules {

SimFrameKind kindOf(const QByteArray &write)
{
    if (write.size() < headBytes)
        return SimFrameKind::Other;
    // One whole frame: a header that announces more than it carries (a
    // stray one) is none.
    const int length = quint8(write.at(4)) << 8 | quint8(write.at(5));
    // The announced length includes the sum, so a reply with a 2-byte payload is 6 + 3 = 9 bytes;
    // two frames joined in one write also fail this test and count as Other.
    if (write.size() != headBytes + length)
        return SimFrameKind::Other;
    if (write.startsWith(replyHeader))
        return length == 0 ? SimFrameKind::Ack : SimFrameKind::Reply;
    if (!write.startsWith(deviceHeader))
        return SimFrameKind::Other;
    return write.mid(headBytes, 2) == meterStart ? SimFrameKind::Meter : SimFrameKind::Push;
}

// The match is case-sensitive, and `kind` stays as it was when no name fits. Other has no name, so
// text cannot pick it.
bool kindNamed(const QString &name, SimFrameKind &kind)
{
    for (const KindName &k : kindNames) {
        if (name == QLatin1String(k.name)) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

QVector<int> pauseOffsets(const SimLineFaults &faults, int size)
{
    QVector<int> at;
    if (faults.pauseMs <= 0 || size <= faults.pauseAbove || size < 2)
        return at;
    // Explicit offsets replace the even spread; those outside this write are dropped, as one list
    // serves writes of different sizes.
    if (!faults.pauseAt.isEmpty()) {
        for (int offset : faults.pauseAt)
            if (offset > 0 && offset < size)
                at << offset;
    } else {
        const qint64 count = qMax(0, faults.pauseCount);
        // Two pauses in 1200 bytes fall at 400 and 800. The 64-bit product keeps size * k from
        // overflowing, and the bounds keep each pause inside the write.
        for (qint64 k = 1; k <= count; ++k)
            at << int(qBound<qint64>(1, size * k / (count + 1), size - 1));
    }
    // More pauses than bytes give repeated offsets; unique removes only neighbours, so the sort
    // must come first.
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

// Rounds down to whole bytes: 2 ms at 11520 bytes a second is 2000 * 11520 / 1000000 = 23.
qint64 bytesCarried(qint64 ns, int bytesPerSecond)
{
    if (ns <= 0 || bytesPerSecond <= 0)
        return 0;
    // Microseconds first: ns x rate would overflow after some hours.
    return ns / 1000 * bytesPerSecond / 1000000;
}

// The fault can only slow a line: 5000 on a line of 11520 gives 5000, while 20000 leaves 11520.
// When the line's rate is 0 or less, a set fault rate applies as it is.
int paceOf(const SimLineFaults &faults, int lineBytesPerSecond)
{
    if (faults.bytesPerSecond > 0 && (lineBytesPerSecond <= 0 || faults.bytesPerSecond < lineBytesPerSecond))
        return faults.bytesPerSecond;
    return lineBytesPerSecond;
}

bool readBitError(const QString &text, SimLineFaults &faults)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    SimFramePick pick;
    int byte = 0, bit = 0;
    if (!readPickedByte(parts, 1, pick, byte) || !readInt(parts.at(3), 0, bit) || bit > 7)
        return false;
    faults.bitErrorIn = pick;
    faults.bitErrorByte = byte;
    faults.bitErrorBit = bit;
    return true;
}

bool readLostByte(const QString &text, SimLineFaults &faults)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    SimFramePick pick;
    int byte = 0;
    if (!readPickedByte(parts, 0, pick, byte))
        return false;
    faults.loseByteIn = pick;
    faults.lostByte = byte;
    return true;
}

bool readStrayAfter(const QString &text, SimLineFaults &faults)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    SimFramePick pick;
    QByteArray bytes;
    if (parts.size() != 3 || !readPick(parts, pick) || !readHex(parts.at(2), bytes))
        return false;
    faults.strayAfter = pick;
    faults.strayBytes = bytes;
    return true;
}

// "400" keeps the default of one pause, "400x2" asks for two, and a third part is refused.
bool readPauseInside(const QString &text, SimLineFaults &faults)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    int ms = 0, count = 1;
    if (parts.size() > 2 || !readInt(parts.at(0), 1, ms) || (parts.size() == 2 && !readInt(parts.at(1), 1, count)))
        return false;
    faults.pauseMs = ms;
    faults.pauseCount = count;
    return true;
}

// One unreadable offset rejects the whole list, and so does an empty text, which splits into one
// empty part.
bool readPauseAt(const QString &text, SimLineFaults &faults)
{
    QVector<int> at;
    for (const QString &part : text.split(QLatin1Char(','))) {
        int offset = 0;
        if (!readInt(part, 1, offset))
            return false;
        at << offset;
    }
    faults.pauseAt = at;
    return true;
}

}  // namespace SimLineFaultRules

void SimLineDamage::setFaults(const SimLineFaults &faults)
{
    m_faults = faults;
    // Counters and done flags restart together, so a pick of 1 means the next matching frame even
    // if the same faults are set again.
    std::fill(std::begin(m_counts), std::end(m_counts), 0);
    m_bitErrorDone = false;
    m_lossDone = false;
    m_strayDone = false;
    m_damagedLast = false;
}

// Expects the current write to be counted already. A pick of Any compares with the total over all
// kinds, other picks with the count of their own kind.
bool SimLineDamage::picks(const SimFramePick &pick, SimFrameKind kind, int counted) const
{
    if (!pick.isSet() || kind == SimFrameKind::Other)
        return false;
    if (pick.kind == SimFrameKind::Any)
        return m_counts[int(SimFrameKind::Any)] == pick.nth;
    return pick.kind == kind && counted == pick.nth;
}

QList<QByteArray> SimLineDamage::apply(const QByteArray &write)
{
    m_damagedLast = false;
    // The kind is taken from the write before any damage, so a flipped header or length bit does
    // not change how the frame is counted.
    const SimFrameKind kind = SimLineFaultRules::kindOf(write);
    if (kind != SimFrameKind::Other) {
        ++m_counts[int(kind)];
        ++m_counts[int(SimFrameKind::Any)];
    }
    // For Other this reads a counter that stays 0; the array has a slot for it, so the index is
    // valid.
    const int counted = m_counts[int(kind)];
    QList<QByteArray> out{write};
    if (!m_bitErrorDone && picks(m_faults.bitErrorIn, kind, counted)
        && m_faults.bitErrorByte < write.size()) {
        m_bitErrorDone = true;
        m_damagedLast = true;
        QByteArray &damaged = out.first();
        // The sum is not recomputed. With meter:1:4:7 the high length byte of a short frame goes
        // from 00 to 80, announcing 32768 bytes more.
        damaged[m_faults.bitErrorByte] = char(damaged.at(m_faults.bitErrorByte) ^ (1 << m_faults.bitErrorBit));
    }
    // Runs after the bit flip so that both positions refer to the undamaged frame; removing a byte
    // first would shift those behind it.
    if (!m_lossDone && picks(m_faults.loseByteIn, kind, counted) && m_faults.lostByte < write.size()) {
        m_lossDone = true;
        m_damagedLast = true;
        out.first().remove(m_faults.lostByte, 1);
    }
    if (!m_strayDone && picks(m_faults.strayAfter, kind, counted) && !m_faults.strayBytes.isEmpty()) {
        m_strayDone = true;
        m_damagedLast = true;
        out << m_faults.strayBytes;
    }
    return out;
}
