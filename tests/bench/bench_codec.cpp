// Frames cut per second: 1 MB of mixed acknowledgements, replies and device
// frames fed in chunks of 1000 bytes to 64 KiB, the same stream behind 1 MB
// of junk, and a stream whose payloads hold header bytes anywhere (a dump
// or a coefficient table may). Cutting behind the junk must stay within a
// small factor: junk in front of every header is dropped, never scanned
// again.
#include "core/alldata.h"
#include "core/framecutting.h"

#include <benchmark/benchmark.h>

#include <random>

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

// As the communication worker cuts (FrameCutting::cutReceived).
int cutInChunks(const QByteArray &stream, int chunk)
{
    QByteArray buffer;
    int cut = 0;
    for (int pos = 0; pos < stream.size(); pos += chunk) {
        FrameCutting::cutReceived(buffer, stream.constData() + pos, qMin(chunk, stream.size() - pos),
                                  &AllData::unpackFrame,
                                  [&cut](const QByteArray &ack, const QByteArray &frame, const QByteArray &) {
            if (!ack.isEmpty() || !frame.isEmpty())
                ++cut;
        });
    }
    return cut;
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

BENCHMARK_MAIN();
