// The frame cutter driven as the communication worker drives it: bytes arrive
// in chunks, and after each chunk it is called, with cleared outputs, as long
// as it returns true. Checks that every true call changes the buffer (so the
// loop ends), that the outputs have their fixed forms, and that the buffer
// kept between chunks stays within its bound.
#include "core/alldata.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    QByteArray buffer, ack, frame, reply;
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
            if (buffer.size() >= before && buffer == copy)
                abort();  // true without progress would loop for ever
            if (!(ack.isEmpty() || ack.size() == 4) || !(reply.isEmpty() || reply.size() == 6))
                abort();
            if (!ack.isEmpty() && !reply.isEmpty())
                abort();
        }
        if (buffer.size() > AllData::maxSourceBuffer)
            abort();
    }
    return 0;
}
