// Frames cut per second: 1 MB of mixed acknowledgements, replies and device
// frames fed in chunks of 1000 bytes to 64 KiB, the same stream behind 1 MB
// of junk, a stream whose payloads hold header bytes anywhere (a dump or a
// coefficient table may), and the worst mix the fuzz recipe makes: small
// frames held behind stray headers and released at once. Over UDP, in
// datagrams of 1000 bytes: the mixed stream, pushes whose datagrams hold
// nothing but whole frames (held undecided till each push ends), and
// frames behind stray headers. Every case must stay within a small factor
// of the others: the cost is linear in the bytes cut, whatever they hold.
#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framerecipe.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int megabyte = 1 << 20;

char safeByte(std::mt19937 &random)
{
    // Payload and junk bytes that cannot start a header.
    for (;;) {
        const char c = char(random() & 0xFF);
        if (c != char(0xAD) && c != char(0xFD))
            return c;
    }
}

QByteArray framed(const char *header, quint8 sequence, const QByteArray &payload)
{
    QByteArray out = QByteArray::fromHex(header);
    const int length = payload.size() + 1;
    out.append(char(sequence)).append(char(length >> 8)).append(char(length));
    quint8 sum = 0;
    for (char c : payload)
        sum = quint8(sum + quint8(c));
    return out + payload + char(sum);
}

struct Stream
{
    QByteArray bytes;
    int frames = 0;
};

char anyByte(std::mt19937 &random)
{
    static const char headerBytes[] = "\xAD\x21\x56\xFD\x32\xE2";
    return random() % 4 == 0 ? headerBytes[random() % 6] : char(random() & 0xFF);
}

// Mostly bare acknowledgements and short replies, some device frames and
// now and then a reply as long as a full-state dump.
Stream mixedFrames(char (*payloadByte)(std::mt19937 &) = safeByte)
{
    std::mt19937 random(42);
    Stream stream;
    while (stream.bytes.size() < megabyte) {
        const quint8 sequence = quint8(1 + random() % 201);
        const int kind = int(random() % 10);
        if (kind < 4) {
            stream.bytes += QByteArray::fromHex("fd32e2") + char(sequence) + QByteArray(2, '\0');
        } else {
            const int length = kind == 9 && random() % 8 == 0 ? 2700 : 1 + int(random() % 120);
            QByteArray payload(length, '\0');
            for (char &c : payload)
                c = payloadByte(random);
            stream.bytes += framed(kind < 8 ? "fd32e2" : "ad2156", sequence, payload);
        }
        ++stream.frames;
    }
    return stream;
}

QByteArray junk(int size)
{
    std::mt19937 random(7);
    QByteArray out(size, '\0');
    for (char &c : out)
        c = safeByte(random);
    return out;
}

// As the communication worker cuts (FrameCutting::FrameCutter).
int cutInChunks(const QByteArray &stream, int chunk)
{
    FrameCutting::FrameCutter cutter;
    int cut = 0;
    for (int pos = 0; pos < stream.size(); pos += chunk) {
        cutter.receive(stream.constData() + pos, qMin(chunk, stream.size() - pos), 0,
                       [&cut](const QByteArray &ack, const QByteArray &frame, const QByteArray &) {
            if (!ack.isEmpty() || !frame.isEmpty())
                ++cut;
        });
    }
    return cut;
}

// The worst mix the fuzz recipe makes: a stray header that announces nearly
// a whole buffer, small device frames behind it that wait for it, and one
// reply behind them; the stray is given up once the bytes stop, and
// everything behind it comes out at once.
struct Blocks
{
    QList<QByteArray> blocks;
    int frames = 0;
    qint64 size = 0;
};

// With acknowledgementsBetween, a bare acknowledgement follows every device
// frame: each is cut before the device frame in front of it.
Blocks behindAStray(bool acknowledgementsBetween = false)
{
    std::mt19937 random(5);
    Blocks out;
    while (out.size < megabyte) {
        QByteArray block = QByteArray::fromHex("ad2156 05 fffa");
        while (block.size() < 60000) {
            QByteArray payload(1, safeByte(random));
            block += framed("ad2156", quint8(1 + random() % 201), payload);
            ++out.frames;
            if (acknowledgementsBetween) {
                block += QByteArray::fromHex("fd32e2") + char(1 + random() % 201) + QByteArray(2, '\0');
                ++out.frames;
            }
        }
        block += framed("fd32e2", 7, QByteArray(3, '\x11'));
        ++out.frames;
        out.size += block.size();
        out.blocks << block;
    }
    return out;
}

// Stray headers every hundred bytes, as line noise or a confused device
// makes them: each announces up to 64 KB and covers the frames behind it
// until its bytes fail its sum or it is given up.
Blocks strayHeadersEveryHundredBytes()
{
    std::mt19937 random(6);
    Blocks out;
    QByteArray block;
    std::vector<std::pair<int, int>> strays;
    while (out.size < megabyte) {
        QByteArray payload(90, '\0');
        for (char &c : payload)
            c = safeByte(random);
        block += framed("ad2156", quint8(1 + random() % 201), payload);
        ++out.frames;
        strays.emplace_back(int(block.size()), int(block.size()) + 6);
        const int length = 0x1000 + int(random() % 0xEFF0);
        block += QByteArray::fromHex(random() % 2 ? "ad2156" : "fd32e2") + char(random()) + char(length >> 8)
            + char(length & 0xFF);
        if (block.size() >= 60000) {
            FrameRecipe::Detail::clearLookalikes(block, strays);
            out.size += block.size();
            out.blocks << block;
            block.clear();
            strays.clear();
        }
    }
    return out;
}

// As the worker cuts: a piece every `msPerPiece` (or at the line's pace
// when 0), the waiting frame given up when its time comes, and once the
// bytes stop.
void cutOnTheClock(benchmark::State &state, const Blocks &stream, int msPerPiece)
{
    const int chunk = int(state.range(0));
    for (auto _ : state) {
        int cut = 0;
        const auto take = [&cut](const QByteArray &ack, const QByteArray &frame, const QByteArray &) {
            if (!ack.isEmpty() || !frame.isEmpty())
                ++cut;
        };
        FrameCutting::FrameCutter cutter(FrameCutting::Line::Serial);
        const auto giveUpBefore = [&cutter, &take](qint64 now) {
            while (cutter.giveUpAtMs() >= 0 && cutter.giveUpAtMs() < now)
                cutter.giveUpIfDue(cutter.giveUpAtMs(), take);
        };
        qint64 now = 0;
        for (const QByteArray &block : stream.blocks) {
            for (int pos = 0; pos < block.size(); pos += chunk) {
                now += msPerPiece > 0 ? msPerPiece : chunk * 1000 / FrameRecipe::lineBytesPerSecond + 1;
                giveUpBefore(now);
                cutter.receive(block.constData() + pos, qMin(chunk, int(block.size()) - pos), now, take);
            }
            now += 10000;  // the bytes stopped
            giveUpBefore(now);
        }
        if (cut != stream.frames)
            state.SkipWithError("frames lost");
        benchmark::DoNotOptimize(cut);
    }
    state.counters["frames/s"] = benchmark::Counter(double(stream.frames), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size);
}

void releasedBehindAStray(benchmark::State &state)
{
    static const Blocks stream = behindAStray();
    cutOnTheClock(state, stream, 1);  // all behind it before it is given up
}

void repliesReleasedBehindAStray(benchmark::State &state)
{
    static const Blocks stream = behindAStray(true);
    cutOnTheClock(state, stream, 1);
}

void strayHeadersAmongFrames(benchmark::State &state)
{
    static const Blocks stream = strayHeadersEveryHundredBytes();
    cutOnTheClock(state, stream, 0);
}

// Over UDP: datagrams of at most 1000 bytes and when each comes.
struct Datagrams
{
    QList<QByteArray> datagrams;
    QList<qint64> atMs;
    int frames = 0;
    qint64 size = 0;

    void send(const QByteArray &frame, qint64 at, int frameCount = 1)
    {
        for (int pos = 0; pos < frame.size(); pos += 1000) {
            datagrams << frame.mid(pos, 1000);
            atMs << at;
        }
        frames += frameCount;
        size += frame.size();
    }
};

// The mixed stream's frames, each in datagrams of its own.
Datagrams mixedInDatagrams()
{
    std::mt19937 random(43);
    Datagrams out;
    qint64 at = 0;
    while (out.size < megabyte) {
        const quint8 sequence = quint8(1 + random() % 201);
        const int kind = int(random() % 10);
        QByteArray payload(kind == 9 && random() % 8 == 0 ? 2700 : 1 + int(random() % 120), '\0');
        for (char &c : payload)
            c = anyByte(random);
        out.send(kind < 4 ? QByteArray::fromHex("fd32e2") + char(sequence) + QByteArray(2, '\0')
                          : framed(kind < 8 ? "fd32e2" : "ad2156", sequence, payload),
                 at += 1);
    }
    return out;
}

// Pushes of 20 KB (a recalled state whose coefficient tables hold whole
// replies back to back, each with its own number): every datagram after a
// push's first holds nothing but whole frames, each undecided till the push
// ends; a meter frame between two of them, an acknowledgement after.
Datagrams pushesHoldingFrames()
{
    std::mt19937 random(44);
    Datagrams out;
    qint64 at = 0;
    while (out.size < megabyte) {
        QByteArray payload = QByteArray::fromHex("f2fb");
        while (payload.size() < 20000) {
            const char value = char(random() % 0x7f);
            payload += QByteArray::fromHex("fd32e2") + char(random() % 256) + QByteArray::fromHex("0002") + value + value;
        }
        const QByteArray push = framed("ad2156", quint8(1 + random() % 201), payload);
        const QByteArray meter = framed("ad2156", quint8(1 + random() % 201), QByteArray(66, '\x21'));
        for (int pos = 0; pos < push.size(); pos += 1000) {
            out.datagrams << push.mid(pos, 1000);
            out.atMs << ++at;
            if (pos == 3000) {
                out.datagrams << meter;
                out.atMs << at;
            }
        }
        out.send(QByteArray::fromHex("fd32e2") + char(random() % 201) + QByteArray(2, '\0'), ++at);
        out.frames += 2;
        out.size += push.size() + meter.size();
    }
    return out;
}

// A stray header announcing 32 KB before each reply of 3 KB, meter frames
// between the reply's datagrams: held till the stray is given up, the
// quiet gap after the first meter frame.
Datagrams behindStrays()
{
    std::mt19937 random(45);
    Datagrams out;
    qint64 at = 0;
    while (out.size < megabyte) {
        out.datagrams << QByteArray::fromHex("ad2156057f00");
        out.atMs << (at += 1000);
        QByteArray payload(3000, '\0');
        for (char &c : payload)
            c = anyByte(random);
        const QByteArray reply = framed("fd32e2", quint8(1 + random() % 201), payload);
        for (int pos = 0; pos < reply.size(); pos += 1000) {
            out.datagrams << reply.mid(pos, 1000);
            out.atMs << ++at;
            out.send(framed("ad2156", quint8(1 + random() % 201), QByteArray(66, '\x21')), at);
        }
        ++out.frames;
        out.size += reply.size() + 6;
    }
    return out;
}

void cutDatagrams(benchmark::State &state, const Datagrams &stream)
{
    for (auto _ : state) {
        int cut = 0;
        const auto take = [&cut](const QByteArray &ack, const QByteArray &frame, const QByteArray &) {
            if (!ack.isEmpty() || !frame.isEmpty())
                ++cut;
        };
        FrameCutting::FrameCutter cutter(FrameCutting::Line::Datagrams);
        for (int i = 0; i < stream.datagrams.size(); ++i) {
            const qint64 now = stream.atMs.at(i);
            while (cutter.giveUpAtMs() >= 0 && cutter.giveUpAtMs() < now)
                cutter.giveUpIfDue(cutter.giveUpAtMs(), take);
            cutter.receive(stream.datagrams.at(i), now, take);
        }
        cutter.giveUpIfDue(stream.atMs.last() + 10000, take);
        if (cut != stream.frames)
            state.SkipWithError("frames lost");
        benchmark::DoNotOptimize(cut);
    }
    state.counters["frames/s"] = benchmark::Counter(double(stream.frames), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * stream.size);
}

void mixedOverUdp(benchmark::State &state)
{
    static const Datagrams stream = mixedInDatagrams();
    cutDatagrams(state, stream);
}

void pushesOverUdp(benchmark::State &state)
{
    static const Datagrams stream = pushesHoldingFrames();
    cutDatagrams(state, stream);
}

void behindStraysOverUdp(benchmark::State &state)
{
    static const Datagrams stream = behindStrays();
    cutDatagrams(state, stream);
}

void run(benchmark::State &state, const QByteArray &bytes, int frames)
{
    const int chunk = int(state.range(0));
    for (auto _ : state) {
        const int cut = cutInChunks(bytes, chunk);
        if (cut != frames)
            state.SkipWithError("frames lost");
        benchmark::DoNotOptimize(cut);
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void mixed(benchmark::State &state)
{
    static const Stream stream = mixedFrames();
    run(state, stream.bytes, stream.frames);
}

void withHeaderBytes(benchmark::State &state)
{
    static const Stream stream = mixedFrames(anyByte);
    run(state, stream.bytes, stream.frames);
}

void behindJunk(benchmark::State &state)
{
    static const Stream stream = mixedFrames();
    static const QByteArray bytes = junk(megabyte) + stream.bytes;
    run(state, bytes, stream.frames);
}

} // namespace

// Chunk sizes: a UDP datagram (at most 1000 bytes), serial reads of growing
// size, and 64 KiB, the bound of a source's buffer. The cost per byte must not
// grow with the chunk.
BENCHMARK(mixed)->Arg(1000)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(behindJunk)->Arg(1000)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(withHeaderBytes)->Arg(1000)->Arg(4096)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);
BENCHMARK(releasedBehindAStray)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(repliesReleasedBehindAStray)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(strayHeadersAmongFrames)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedOverUdp)->Unit(benchmark::kMillisecond);
BENCHMARK(pushesOverUdp)->Unit(benchmark::kMillisecond);
BENCHMARK(behindStraysOverUdp)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
