#include "core/framecutting.h"

namespace FrameCutting {
namespace {

constexpr int headerSize = 3;

bool startsWith(const QByteArray &bytes, const char *header)
{
    return bytes.size() >= headerSize && bytes.at(0) == header[0] && bytes.at(1) == header[1]
        && bytes.at(2) == header[2];
}

}  // namespace

bool frameWaits(const QByteArray &bytes)
{
    return startsWith(bytes, "\xAD\x21\x56") || startsWith(bytes, "\xFD\x32\xE2");
}

void dropFrontHeader(QByteArray &bytes)
{
    if (frameWaits(bytes))
        bytes.remove(0, headerSize);
}

}  // namespace FrameCutting
