#include "core/framecutting.h"

#include "core/frameheaders.h"

namespace FrameCutting {
namespace {

bool startsWith(const QByteArray &bytes, const char *header)
{
    return bytes.size() >= FrameHeaders::size && bytes.at(0) == header[0] && bytes.at(1) == header[1]
        && bytes.at(2) == header[2];
}

}  // namespace

bool frameWaits(const QByteArray &bytes)
{
    return startsWith(bytes, FrameHeaders::host) || startsWith(bytes, FrameHeaders::reply);
}

void dropFrontHeader(QByteArray &bytes)
{
    if (frameWaits(bytes))
        bytes.remove(0, FrameHeaders::size);
}

}  // namespace FrameCutting
