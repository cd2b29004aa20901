#include "core/firparamsfile.h"

#include "core/commandids.h"
#include "core/typenumch.h"

namespace FirParamsFile {

namespace {
constexpr int modeOffset = 8;
constexpr int windowOffset = 11;
constexpr quint8 lastMode = 5;
constexpr quint8 lastWindow = 6;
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
    if (quint8(bytes[modeOffset]) > lastMode)
        return Status::BadMode;
    if (quint8(bytes[windowOffset]) > lastWindow)
        return Status::BadWindow;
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
    }
    return "?";
}

} // namespace FirParamsFile
