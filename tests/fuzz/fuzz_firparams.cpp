// FIR parameter records (the FIR page's parameter files) into an output's FIR
// block; the record the block then gives reads back to the same block.
#include "core/alldata.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int channel = int(data[0]) - 20;  // also indexes outside the table
    const QByteArray record(reinterpret_cast<const char *>(data + 1), int(size - 1));
    AllData::parseFirParams(record, channel);
    if (channel < 0 || channel >= ChannelIndex::tableSize)
        return 0;

    const QByteArray dumped = AllData::firParamsDump(channel);
    if (dumped.size() != 17)
        abort();
    const FirBlock before = AllData::channels[channel].fir;
    AllData::parseFirParams(dumped, channel);
    const FirBlock &after = AllData::channels[channel].fir;
    if (after.mode != before.mode || after.taps != before.taps || after.window != before.window
        || after.lowFreq != before.lowFreq || after.highFreq != before.highFreq
        || after.attenuation != before.attenuation)
        abort();
    return 0;
}
