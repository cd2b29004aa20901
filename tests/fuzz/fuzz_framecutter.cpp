// The frame cutter, two ways on every input.
//
// Framed: the input is a recipe (core/framerecipe.h) for a stream of
// acknowledgements, replies and device frames whose payloads hold header
// bytes anywhere, whole frames, their own head and the awaited answer's
// head or whole, some replies the answer the worker awaits, stray bytes
// between them that may start a header (AD and FD among them) and stray
// headers, as a serial line brings it at its pace or slower, pausing, with
// bit errors and lost bytes, or as UDP datagrams bring it, cut anywhere
// (where what a payload holds begins or ends too), with lost datagrams and
// frames sent again. Cut as the communication worker cuts,
// its waiting frames given up on the fake clock as the worker gives them
// up, what comes out must be exactly the frames no fault touched: each
// whole, once, in the order it completed, none later than its bound
// (core/framerecipe.h), and nothing left waiting at the end. A serial
// stream without faults cut step by step must give the same.
//
// Raw: the input bytes themselves arrive in chunks, and after each chunk the
// step (AllData::unpackFrame) is called, with cleared outputs, as long as it
// returns true. Every true call must change the buffer (so the loop ends),
// the outputs have their fixed forms, the buffer kept between chunks stays
// within its bound, and the cutter that keeps its state from chunk to
// chunk, no time passing, delivers the same and keeps the same bytes, and
// shows the head of the frame waiting at their front.
#include "core/alldata.h"
#include "core/framecutting.h"
#include "core/framerecipe.h"
#include "core/framescan.h"
#include "core/wireframes.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <vector>

namespace {

void require(bool condition)
{
    if (!condition)
        abort();
}

void checkOutputs(const QByteArray &ack, const QByteArray &reply)
{
    require(ack.isEmpty() || (ack.size() == 4 && ack.startsWith("\xFD\x32\xE2")));
    require(reply.isEmpty() || (reply.size() == 6 && reply.startsWith("\xFD\x32\xE2")));
    require(ack.isEmpty() || reply.isEmpty());
}

// Choices of the recipe from the input; once it runs out, the middle of
// each range.
FrameRecipe::Choices choicesFrom(FuzzedDataProvider &input)
{
    return FrameRecipe::Choices{
        [&input](int lo, int hi) { return input.remaining_bytes() > 0 ? input.ConsumeIntegralInRange<int>(lo, hi)
                                                                       : lo + (hi - lo) / 2; },
        [&input](int n) {
            const std::string bytes = input.ConsumeBytesAsString(size_t(n));
            return QByteArray(bytes.data(), int(bytes.size()));
        }};
}

void framed(FuzzedDataProvider &input)
{
    const bool datagrams = input.ConsumeBool();
    FrameRecipe::Choices choices = choicesFrom(input);
    const FrameRecipe::Stream stream = FrameRecipe::make(choices, datagrams);

    const FrameRecipe::Cut cut = FrameRecipe::cutAsTheWorker(stream);
    require(cut.bounded);
    require(cut.got.matches(stream.expected));
    require(cut.inTime);
    require(cut.left.size() <= 2 && !FrameScan::headerAt(cut.left.constData(), int(cut.left.size()), 0));

    // Without a fault nothing waits for a give-up: the steps called one by
    // one on the same pieces deliver the same.
    if (datagrams || stream.faults)
        return;
    FrameRecipe::Delivery got;
    QByteArray buffer;
    for (const FrameRecipe::Piece &piece : stream.pieces) {
        buffer += piece.bytes;
        WireFrames::cutEach(buffer, [&got](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
            got.add(a, f, r);
        });
        require(buffer.size() <= AllData::maxSourceBuffer);
    }
    require(got.matches(stream.expected));
    require(buffer.size() <= 2 && !FrameScan::headerAt(buffer.constData(), int(buffer.size()), 0));
}

void raw(FuzzedDataProvider &input)
{
    QByteArray buffer, ack, frame, reply;
    QList<QByteArray> events, cutterEvents;
    FrameCutting::FrameCutter cutter;
    while (input.remaining_bytes() > 0) {
        const size_t chunk = input.ConsumeIntegralInRange<size_t>(1, 1500);
        const std::string bytes = input.ConsumeBytesAsString(chunk);
        buffer.append(bytes.data(), int(bytes.size()));
        for (;;) {
            ack.clear();
            frame.clear();
            reply.clear();
            const int before = buffer.size();
            const QByteArray copy = buffer;
            if (!AllData::unpackFrame(buffer, ack, frame, reply))
                break;
            require(buffer.size() < before || buffer != copy);  // true without progress would loop for ever
            checkOutputs(ack, reply);
            if (!ack.isEmpty() || !frame.isEmpty() || !reply.isEmpty())
                events << ack + '|' + frame + '|' + reply;
        }
        require(buffer.size() <= AllData::maxSourceBuffer);

        // The cutter that keeps its state as the bytes come takes the same
        // steps: with no time passing, no waiting frame falls behind.
        cutter.receive(bytes.data(), int(bytes.size()), 0,
                       [&cutterEvents](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
            checkOutputs(a, r);
            cutterEvents << a + '|' + f + '|' + r;
        });
        require(cutter.bytes() == buffer && cutterEvents == events);
        // What its owner sees of a waiting frame: the head at the front of its bytes.
        const QByteArray head = cutter.waitingHead();
        require(cutter.frameWaits() ? head == cutter.bytes().left(FrameScan::headSize) : head.isEmpty());
        require(head.isEmpty() || FrameScan::headerAt(head.constData(), int(head.size()), 0));
        require(cutter.waitingBytesAtMs() == (cutter.frameWaits() ? 0 : -1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        FuzzedDataProvider input(data, size);
        framed(input);
    }
    FuzzedDataProvider input(data, size);
    raw(input);
    return 0;
}
