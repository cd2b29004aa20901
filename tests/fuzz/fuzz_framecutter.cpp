// The frame cutter driven as the communication worker drives it: bytes arrive
// in chunks, and after each chunk it is called, with cleared outputs, as long
// as it returns true. Checks that every true call changes the buffer (so the
// loop ends), that the outputs have their fixed forms, and that the buffer
// kept between chunks stays within its bound. The same chunks also go
// through the cutter's offset form with one compaction per chunk, as the
// worker uses it: it must deliver the same and keep the same bytes.
#include "core/alldata.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

void checkOutputs(const QByteArray &ack, const QByteArray &reply)
{
    if (!(ack.isEmpty() || ack.size() == 4) || !(reply.isEmpty() || reply.size() == 6))
        abort();
    if (!ack.isEmpty() && !reply.isEmpty())
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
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
            if (buffer.size() >= before && buffer == copy)
                abort();  // true without progress would loop for ever
            checkOutputs(ack, reply);
            events << ack + '|' + frame + '|' + reply;
        }
        if (buffer.size() > AllData::maxSourceBuffer)
            abort();

        int start = 0;
        for (;;) {
            ack.clear();
            frame.clear();
            reply.clear();
            const int startBefore = start, sizeBefore = offsetBuffer.size();
            if (!AllData::unpackFrame(offsetBuffer, start, ack, frame, reply))
                break;
            if (start <= startBefore && offsetBuffer.size() >= sizeBefore)
                abort();  // neither the start moved on nor the buffer shrank
            if (start < 0 || start > offsetBuffer.size())
                abort();
            checkOutputs(ack, reply);
            offsetEvents << ack + '|' + frame + '|' + reply;
        }
        offsetBuffer.remove(0, start);
        if (offsetBuffer != buffer || offsetEvents != events)
            abort();
    }
    return 0;
}
