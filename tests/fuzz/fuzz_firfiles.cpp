// The FIR page's files: the bytes as a coefficient text file (reader, then
// the staging payload of an accepted file) and as a parameter file (the
// record check, then the record into an output's FIR block).

#include "core/alldata.h"
#include "core/firimportstaging.h"
#include "core/firlimits.h"
#include "core/firparamsfile.h"
#include "dsp/fircoefficienttext.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void coefficientFile(const uint8_t *data, size_t size)
{
    using namespace FirCoefficientText;
    const Result r = read(reinterpret_cast<const char *>(data), size);
    if (r.status != Status::Ok) {
        if (!r.values.empty())
            std::abort();
        return;
    }
    const int n = int(r.values.size());
    if (n < minValues || n > maxValues)
        std::abort();
    for (double v : r.values)
        if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
            std::abort();

    const QByteArray payload = FirImportStaging::payload(r.values.data(), n);
    if (payload.size() != 2 + 4 * n || quint8(payload[0]) * 256 + quint8(payload[1]) != n)
        std::abort();
    float back[maxValues];
    AllData::readInt32BE(payload.mid(2), back, n);
    for (int i = 0; i < n; ++i) {
        const float expected = float(r.values[size_t(i)]);
        if (std::memcmp(&back[i], &expected, sizeof expected) != 0)
            std::abort();
    }
    if (!FirImportStaging::stage(n % ModelLimits::outputs, r.values.data(), n))
        std::abort();
}

void parameterFile(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(qMin<size_t>(size, 64)));
    if (FirParamsFile::check(bytes) != FirParamsFile::Status::Ok)
        return;
    const int channel = ChannelIndex::firstOutput + int(size % ModelLimits::outputs);
    AllData::parseFirParams(bytes, channel);
    const FirBlock &fir = AllData::channels[channel].fir;
    if (fir.mode > FirLimits::lastMode || fir.window > FirLimits::lastWindow || !FirLimits::isTaps(fir.taps)
        || !FirLimits::isFrequency(fir.lowFreq) || !FirLimits::isFrequency(fir.highFreq)
        || !FirLimits::isAttenuation(fir.attenuation))
        std::abort();
    if (FirParamsFile::check(AllData::firParamsDump(channel)) != FirParamsFile::Status::Ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    coefficientFile(data, size);
    parameterFile(data, size);
    return 0;
}
