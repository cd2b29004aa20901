/*
 * Tests a record's length, then its leading bytes, stopping at the first failure, and words the
 * result.
 */
#include "core/firparamsfile.h"

#include "core/commandids.h"
#include "core/typenumch.h"

namespace FirParamsFile {

Status check(const QByteArray &bytes)
{
    // Must come first: the loop below indexes six bytes.
    if (bytes.size() < recordSize)
        return Status::TooShort;
    const quint8 header[] = {WireType::dumpStart, 0xF0, 0xF1, 0xF2, WireType::firParams,
                             ChannelIndex::typeOutput};
    // Without the cast, where char is signed, 0xF0 would compare as -16, not 240.
    for (int i = 0; i < int(sizeof header); ++i)
        if (quint8(bytes[i]) != header[i])
            return Status::WrongHeader;
    return Status::Ok;
}

const char *statusText(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::TooShort: return "shorter than 17 bytes";
    case Status::WrongHeader: return "not a FIR parameter record of an output";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace FirParamsFile
