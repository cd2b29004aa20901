#include "core/fircoefficientwrites.h"

#include "core/alldata.h"
#include "core/modelchannels.h"

#include <cstring>

namespace FirCoefficientWrites {

QByteArray tailOf(int channel)
{
    if (channel < 0 || channel >= ChannelIndex::tableSize)
        return QByteArray();
    AllData::Guard guard;
    const FirBlock &fir = AllData::channels[channel].fir;
    const int count = qMin(int(fir.coefCount), ModelLimits::coefficientsPerOutput);
    qint32 words[ModelLimits::coefficientsPerOutput];
    static_assert(sizeof words == sizeof fir.coefficients, "32-bit floats");
    memcpy(words, fir.coefficients, sizeof(qint32) * size_t(count));
    QByteArray tail;
    tail.reserve(2 + 4 * count);
    tail.append(char(count >> 8)).append(char(count));
    AllData::appendInt32BE(words, tail, count);
    return tail;
}

QVector<FirCoefficientWrite> pending()
{
    QVector<FirCoefficientWrite> writes;
    AllData::Guard guard;
    for (int i = ChannelIndex::firstOutput; i < ChannelIndex::generator; ++i) {
        if (AllData::channels[i].fir.mode != 5 || !ModelChannels::identifiedModelHas(i))
            continue;
        // No table (a project saved while the read failed, a file that kept
        // none): an empty write would leave the device's output with no
        // taps, and wipe a table the device holds.
        if (AllData::channels[i].fir.coefCount == 0)
            continue;
        FirCoefficientWrite write;
        write.channel = i;
        write.address = channelToTypeNum(i);
        write.tail = tailOf(i);
        writes << write;
    }
    return writes;
}

bool sendRecordTableNext(int channel)
{
    if (channel < 0 || channel >= ChannelIndex::tableSize)
        return false;
    AllData::Guard guard;
    if (AllData::channels[channel].fir.coefCount == 0)
        return false;  // an empty table would leave the output with no taps
    AllData::firSendBuffer = tailOf(channel);
    return true;
}

QByteArray payloadOf(const FirCoefficientWrite &write)
{
    AllData::Guard guard;
    AllData::firSendBuffer = write.tail;
    return AllData::encodeCommand(CMD_BULK, CMD_FIR_COEFFS, write.address.type, write.address.number);
}

}
