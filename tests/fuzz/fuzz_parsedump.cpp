// Device dumps and project files into the state model. Besides surviving any
// input, the model's own dump must read back to itself once the values have
// passed through the wire forms (dump, parse, dump again: a fixed point).
//
// Each input starts from the state the program starts with, but for the
// band counts of the equalizer blocks, which the input's first byte picks
// (no section carries them, and what a dump holds must not depend on them);
// then the input is read as one section and as a stream of sections. So a
// finding replays from its one file.
#include "core/alldata.h"
#include "core/codecfixture.h"

#include <cstdlib>

namespace {

void startState(quint8 first)
{
    CodecFixture::resetState();
    AllData::Guard guard;
    for (ChannelRecord &r : AllData::channels) {
        r.peq.bandCount = first % 36 - 2;
        r.deq.bandCount = first / 36 % 8 - 1;
        r.geq.bandCount = first % 37 - 2;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startState(size > 0 ? data[0] : 0);
    QByteArray stream(reinterpret_cast<const char *>(data), int(size));
    AllData::parseSection(stream);
    AllData::parseDump(stream);

    QByteArray first = AllData::fullStateDump();
    AllData::parseDump(first);
    const QByteArray second = AllData::fullStateDump();
    QByteArray again = second;
    AllData::parseDump(again);
    if (AllData::fullStateDump() != second)
        abort();
    return 0;
}
