#include "core/framecutting.h"

#include "core/frameheaders.h"

#include <algorithm>

namespace FrameCutting {

using FrameScan::FrameAt;

qint64 Line::msFor(qint64 bytes) const
{
    return bytesPerSecond > 0 ? (bytes * 1000 + bytesPerSecond - 1) / bytesPerSecond : 0;
}

void Source::clear()
{
    bytes.clear();
    cursor = FrameScan::Cursor();
    cursor.sumAppended(bytes);
    giveUpAtMs = -1;
    lastBytesAtMs = -1;
    frontSinceMs = -1;
    frameStarts.clear();
}

bool frameWaits(const QByteArray &bytes)
{
    return FrameScan::headerAt(bytes.constData(), int(bytes.size()), 0);
}

namespace Detail {

bool completesFront(const Source &source, const char *data, int size)
{
    const QByteArray &bytes = source.bytes;
    const FrameAt front = FrameScan::frameAt(bytes, source.cursor, 0);
    if (front.length < 0)
        return false;  // its length has not come yet: nothing to complete
    const int missing = front.end() - int(bytes.size());
    if (missing <= 0 || size != missing)
        return false;  // its last datagram ends where it ends
    if (front.length == 0)
        return true;
    // The body is the bytes held after the head, then the first `missing` of data.
    const int held = int(bytes.size()) - FrameScan::headSize;
    const quint8 heldSum = source.cursor.sumsFit(bytes)
        ? quint8(quint8(source.cursor.sums.at(bytes.size())) - quint8(source.cursor.sums.at(FrameScan::headSize)))
        : FrameScan::sumOf(bytes.constData() + FrameScan::headSize, held);
    const quint8 sum = quint8(heldSum + FrameScan::sumOf(data, missing - 1));
    return sum == quint8(data[missing - 1]);
}

void addFrameStart(Source &source, int pos)
{
    if (source.frameStarts.size() >= maxFrameStarts)
        source.frameStarts.removeFirst();
    source.frameStarts.append(pos);
}

FrameAt wholeFrameStart(Source &source)
{
    const char *data = source.bytes.constData();
    const int size = int(source.bytes.size());
    for (int i = 0; i < source.frameStarts.size();) {
        const int pos = source.frameStarts.at(i);
        const FrameAt f = FrameScan::headerAt(data, size, pos) ? FrameScan::frameAt(source.bytes, source.cursor, pos)
                                                               : FrameAt();
        if (f.pos >= 0 && f.state == FrameAt::Good)
            return f;
        if (f.pos >= 0 && f.state == FrameAt::Waiting)
            ++i;
        else
            source.frameStarts.remove(i);  // not a frame after all
    }
    return FrameAt();
}

void removeFrameStart(Source &source, const FrameAt &f)
{
    source.bytes.remove(f.pos, f.size());
    source.cursor.sumAgainFrom(source.bytes, f.pos);
    QVector<int> kept;
    for (int pos : qAsConst(source.frameStarts)) {
        if (pos < f.pos)
            kept.append(pos);
        else if (pos >= f.end())
            kept.append(pos - f.size());
    }
    source.frameStarts = kept;
}

void settle(Source &source, int taken, qint64 nowMs)
{
    if (!frameWaits(source.bytes)) {
        source.frameStarts.clear();
        source.giveUpAtMs = -1;
        source.frontSinceMs = -1;
        return;
    }
    if (taken > 0) {
        // Starts now at the front or before it are gone or are the front itself.
        QVector<int> kept;
        for (int pos : qAsConst(source.frameStarts))
            if (pos - taken > 0)
                kept.append(pos - taken);
        source.frameStarts = kept;
    }
    if (taken > 0 || source.frontSinceMs < 0)
        source.frontSinceMs = nowMs;  // another frame waits at the front
    qint64 giveUpAt = source.lastBytesAtMs + quietGapMs;
    const FrameAt front = FrameScan::frameAt(source.bytes, source.cursor, 0);
    if (source.line.bytesPerSecond > 0) {
        const qint64 lineMs = source.line.msFor(front.size());
        giveUpAt = qMin(giveUpAt, source.frontSinceMs + lineMs + lineMs / 4 + lineSlackMs);
    }
    source.giveUpAtMs = giveUpAt;
}

}  // namespace Detail
}  // namespace FrameCutting
