// The frame cutter, two ways on every input.
//
// Framed: the input is a recipe for a stream of acknowledgements, replies and
// device frames (their sequence numbers and payloads taken from the input,
// so header bytes show up anywhere in them), stray bytes between them that
// cannot start a header, and the sizes of the chunks the stream arrives in.
// Cut as the communication worker cuts (FrameCutting::cutReceived) and step
// by step, what comes out must be exactly what went in: every frame whole,
// once, each kind in its order, no device frame before a reply in front of
// it, and nothing left waiting at the end.
//
// Raw: the input bytes themselves arrive in chunks, and after each chunk the
// cutter is called, with cleared outputs, as long as it returns true. Every
// true call must change the buffer (so the loop ends), the outputs have
// their fixed forms, the buffer kept between chunks stays within its bound,
// and the offset form with one compaction per chunk delivers the same and
// keeps the same bytes.
#include "core/alldata.h"
#include "core/framecutting.h"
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

struct Event
{
    bool isReply;
    quint8 sequence;  // replies; for device frames 0 when unanswered
    QByteArray payload;
    int repliesBefore = 0;  // device frames: replies delivered (or in front) before it

    bool operator==(const Event &o) const
    {
        return isReply == o.isReply && sequence == o.sequence && payload == o.payload;
    }
};

struct Delivery
{
    std::vector<Event> replies, deviceFrames;

    void add(const QByteArray &ack, const QByteArray &frame, const QByteArray &reply)
    {
        checkOutputs(ack, reply);
        if (!ack.isEmpty()) {
            replies.push_back(Event{true, quint8(ack.at(3)), frame});
        } else if (!reply.isEmpty() || !frame.isEmpty()) {
            require(reply.isEmpty() || reply.endsWith(QByteArray(2, '\0')));
            deviceFrames.push_back(
                Event{false, reply.isEmpty() ? quint8(0) : quint8(reply.at(3)), frame, int(replies.size())});
        }
    }
};

void framed(FuzzedDataProvider &input)
{
    QByteArray stream;
    Delivery expected;
    const int frames = input.ConsumeIntegralInRange<int>(1, 60);
    for (int i = 0; i < frames && input.remaining_bytes() > 0; ++i) {
        const int kind = input.ConsumeIntegralInRange<int>(0, 2);
        const quint8 sequence = input.ConsumeIntegral<quint8>();
        const int length = input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 3000)
                                               : input.ConsumeIntegralInRange<int>(0, 40);
        const std::string bytes = input.ConsumeBytesAsString(size_t(length));
        const QByteArray payload(bytes.data(), int(bytes.size()));
        if (kind == 0) {
            stream += WireFrames::ack(sequence);
            expected.replies.push_back(Event{true, sequence, QByteArray()});
        } else if (kind == 1) {
            stream += WireFrames::reply(sequence, payload);
            expected.replies.push_back(Event{true, sequence, payload});
        } else {
            stream += WireFrames::hostFrame(sequence, payload);
            if (sequence != 0 || !payload.isEmpty())
                expected.deviceFrames.push_back(Event{false, sequence, payload, int(expected.replies.size())});
        }
        for (int k = input.ConsumeIntegralInRange<int>(0, 3); k > 0; --k) {
            const char c = char(input.ConsumeIntegral<quint8>());
            stream += c == char(0xAD) || c == char(0xFD) ? char(0x00) : c;  // cannot start a header
        }
    }

    std::vector<int> chunks;
    for (int total = 0; total < stream.size();) {
        const int chunk = input.remaining_bytes() > 0 ? input.ConsumeIntegralInRange<int>(1, 5000) : 1 + total % 997;
        chunks.push_back(chunk);
        total += chunk;
    }

    for (int way = 0; way < 2; ++way) {
        Delivery got;
        QByteArray buffer;
        int pos = 0;
        for (int chunk : chunks) {
            chunk = qMin(chunk, int(stream.size()) - pos);
            if (way == 0) {
                FrameCutting::cutReceived(buffer, stream.constData() + pos, chunk, &AllData::unpackFrame,
                                          [&got](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
                    got.add(a, f, r);
                });
            } else {
                buffer.append(stream.constData() + pos, chunk);
                WireFrames::cutEach(buffer, [&got](const QByteArray &a, const QByteArray &f, const QByteArray &r) {
                    got.add(a, f, r);
                });
            }
            pos += chunk;
            require(buffer.size() <= AllData::maxSourceBuffer);
        }
        require(got.replies == expected.replies);
        require(got.deviceFrames == expected.deviceFrames);
        for (size_t i = 0; i < got.deviceFrames.size(); ++i)
            require(got.deviceFrames[i].repliesBefore >= expected.deviceFrames[i].repliesBefore);
        require(buffer.size() <= 2 && !FrameCutting::frameWaits(buffer));
    }
}

void raw(FuzzedDataProvider &input)
{
    QByteArray buffer, offsetBuffer, ack, frame, reply;
    QList<QByteArray> events, offsetEvents;
    while (input.remaining_bytes() > 0) {
        const size_t chunk = input.ConsumeIntegralInRange<size_t>(1, 1500);
        const std::string bytes = input.ConsumeBytesAsString(chunk);
        buffer.append(bytes.data(), int(bytes.size()));
        offsetBuffer.append(bytes.data(), int(bytes.size()));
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
            events << ack + '|' + frame + '|' + reply;
        }
        require(buffer.size() <= AllData::maxSourceBuffer);

        int start = 0;
        for (;;) {
            ack.clear();
            frame.clear();
            reply.clear();
            const int startBefore = start, sizeBefore = offsetBuffer.size();
            if (!AllData::unpackFrame(offsetBuffer, start, ack, frame, reply))
                break;
            require(start > startBefore || offsetBuffer.size() < sizeBefore);  // neither moved nor shrank
            require(start >= 0 && start <= offsetBuffer.size());
            checkOutputs(ack, reply);
            offsetEvents << ack + '|' + frame + '|' + reply;
        }
        offsetBuffer.remove(0, start);
        require(offsetBuffer == buffer && offsetEvents == events);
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
