// The FIR page's files: the bytes as a coefficient text file (reader, then
// the staging payload of an accepted file) and as a parameter file (the
// record check, then the record into an output's FIR block and exported
// again); and, when the first byte is odd, the bytes as the 32-bit values of
// a coefficient table that a spreadsheet writes with decimal commas, which
// read back to those values.
//
// The oracle: an accepted coefficient file holds 257 to 513 finite values,
// not all zero; a parameter record is taken exactly when its structure is
// whole, and what the block then exports is the record's values byte for
// byte; a decimal-comma table reads back value for value (refused only when
// every value is zero).

#include "core/alldata.h"
#include "core/firimportstaging.h"
#include "core/firparamsfile.h"
#include "dsp/fircoefficienttext.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
    if (std::all_of(r.values.begin(), r.values.end(), [](double v) { return float(v) == 0.0f; }))
        std::abort();  // a table of zeros would silence the output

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
    const QByteArray header = QByteArray::fromHex("e1f0f1f2d401");
    const bool whole = bytes.size() >= FirParamsFile::recordSize && bytes.startsWith(header);
    if ((FirParamsFile::check(bytes) == FirParamsFile::Status::Ok) != whole)
        std::abort();
    if (!whole)
        return;
    const int channel = ChannelIndex::firstOutput + int(size % ModelLimits::outputs);
    AllData::parseFirParams(bytes, channel);
    const QByteArray exported = AllData::firParamsDump(channel);
    if (FirParamsFile::check(exported) != FirParamsFile::Status::Ok)
        std::abort();
    if (exported.mid(8) != bytes.mid(8, FirParamsFile::recordSize - 8))
        std::abort();
}

// 257 to 513 values from the bytes, each line the shortest text of the
// value with a comma for its point.
void decimalCommaTable(const uint8_t *data, size_t size)
{
    if (size < 6)
        return;
    const int n = FirCoefficientText::minValues + data[1] % (FirCoefficientText::maxValues - FirCoefficientText::minValues + 1);
    std::vector<float> values(static_cast<size_t>(n));
    std::string text;
    for (int i = 0; i < n; ++i) {
        quint32 bits = 0;
        for (int b = 0; b < 4; ++b)
            bits = bits << 8 | data[2 + size_t(4 * i + b) % (size - 2)];
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v))
            v = 0.0f;
        values[size_t(i)] = v;
        char line[64];
        const std::to_chars_result written = std::to_chars(line, line + sizeof line, double(v));
        std::replace(line, written.ptr, '.', ',');
        text.append(line, written.ptr);
        text.append(data[0] & 2 ? "\r\n" : "\n");
    }
    text.pop_back();  // no line end after the last value: n values
    if (text.back() == '\r')
        text.pop_back();
    const FirCoefficientText::Result r = FirCoefficientText::read(text.data(), text.size());
    const bool allZero = std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; });
    if (allZero) {
        if (r.status != FirCoefficientText::Status::AllZero)
            std::abort();
        return;
    }
    if (r.status != FirCoefficientText::Status::Ok || int(r.values.size()) != n)
        std::abort();
    for (int i = 0; i < n; ++i)
        if (float(r.values[size_t(i)]) != values[size_t(i)])
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    coefficientFile(data, size);
    parameterFile(data, size);
    if (size > 0 && data[0] % 2 == 1)
        decimalCommaTable(data, size);
    return 0;
}
