// Device dumps and project files into the state model. Besides surviving any
// input, the model's own dump must read back to itself once the values have
// passed through the wire forms (dump, parse, dump again: a fixed point).
#include "core/alldata.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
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
