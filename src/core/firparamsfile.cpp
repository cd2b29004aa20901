#include "core/firparamsfile.h"

#include "core/commandids.h"
#include "core/firlimits.h"
#include "core/typenumch.h"

namespace FirParamsFile {

namespace {
constexpr int modeOffset = 8;
constexpr int tapsOffset = 9;
constexpr int windowOffset = 11;
constexpr int lowFreqOffset = 12;
constexpr int highFreqOffset = 14;
constexpr int attenuationOffset = 16;

int wordAt(const QByteArray &bytes, int offset)
{
    return quint8(bytes[offset]) * 256 + quint8(bytes[offset + 1]);
}
}

Status check(const QByteArray &bytes)
{
    if (bytes.size() < recordSize)
        return Status::TooShort;
    const quint8 header[] = {WireType::dumpStart, 0xF0, 0xF1, 0xF2, WireType::firParams,
                             ChannelIndex::typeOutput};
    for (int i = 0; i < int(sizeof header); ++i)
        if (quint8(bytes[i]) != header[i])
            return Status::WrongHeader;
    if (quint8(bytes[modeOffset]) > FirLimits::lastMode)
        return Status::BadMode;
    if (!FirLimits::isTaps(wordAt(bytes, tapsOffset)))
        return Status::BadTaps;
    if (quint8(bytes[windowOffset]) > FirLimits::lastWindow)
        return Status::BadWindow;
    if (!FirLimits::isFrequency(wordAt(bytes, lowFreqOffset)) || !FirLimits::isFrequency(wordAt(bytes, highFreqOffset)))
        return Status::BadFrequency;
    if (!FirLimits::isAttenuation(quint8(bytes[attenuationOffset])))
        return Status::BadAttenuation;
    return Status::Ok;
}

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::TooShort: return "shorter than 17 bytes";
    case Status::WrongHeader: return "not a FIR parameter record of an output";
    case Status::BadMode: return "filter type above 5";
    case Status::BadWindow: return "window above 6";
    case Status::BadTaps: return "taps not 256..512 in steps of 32";
    case Status::BadFrequency: return "frequency outside 20..20000 Hz";
    case Status::BadAttenuation: return "attenuation outside 21..100 dB";
    }
    return "?";
}

} // namespace FirParamsFile
