/*
 * Keeps an import per output in two forms, the double values and the encoded payload, until it is
 * applied to a record. stage() fills both under one lock, and applyTo() later copies the values
 * into the FIR block and the payload into the send buffer, so it needs an earlier stage().
 */
#include "core/firimportstaging.h"

#include "core/alldata.h"

#include <QVector>

#include <algorithm>
#include <cstring>

namespace FirImportStaging {

QByteArray payload(const double *values, int count)
{
    QByteArray out;
    if (count <= 0 || count > 0xFFFF)
        return out;
    out.reserve(2 + 4 * count);
    // A count of 600 goes out as 02 58; two bytes hold no count above 0xFFFF.
    out.append(char(count >> 8)).append(char(count & 0xFF));
    QVector<qint32> bits(count);
    for (int i = 0; i < count; ++i) {
        const float f = float(values[i]);
        // Copies the bit pattern, since a cast would convert the value: 1.0 must go out as 3F 80
        // 00 00.
        std::memcpy(&bits[i], &f, sizeof f);
    }
    AllData::appendInt32BE(bits.constData(), out, count);
    return out;
}

bool stage(int output, const double *values, int count)
{
    if (output < 0 || output >= ModelLimits::outputs || count <= 0
        || count > ModelLimits::coefficientsPerOutput)
        return false;
    const QByteArray bytes = payload(values, count);
    AllData::Guard guard;
    std::copy(values, values + count, AllData::firImportCoefficients[output]);
    AllData::firImportCount[output] = count;
    AllData::firCoefBuffers[output] = bytes;
    return true;
}

std::vector<double> stagedValues(int output)
{
    if (output < 0 || output >= ModelLimits::outputs)
        return {};
    AllData::Guard guard;
    const int n = std::clamp(AllData::firImportCount[output], 0, ModelLimits::coefficientsPerOutput);
    const double *values = AllData::firImportCoefficients[output];
    return std::vector<double>(values, values + n);
}

bool applyTo(int output, int record)
{
    if (output < 0 || output >= ModelLimits::outputs || record < 0 || record >= ChannelIndex::tableSize)
        return false;
    AllData::Guard guard;
    if (AllData::firCoefBuffers[output].isEmpty())
        return false;
    FirBlock &fir = AllData::channels[record].fir;
    fir.coefCount = quint16(AllData::firImportCount[output]);
    // Slots from coefCount on may hold values of an earlier, longer import, because stage()
    // overwrites just the first count; tailOf() stops at coefCount.
    for (int k = 0; k < ModelLimits::coefficientsPerOutput; ++k)
        fir.coefficients[k] = float(AllData::firImportCoefficients[output][k]);
    AllData::firSendBuffer = AllData::firCoefBuffers[output];
    return true;
}

} // namespace FirImportStaging
