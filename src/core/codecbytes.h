#pragma once

// Byte helpers shared by the codec's source files.

#include <QByteArray>
#include <QString>

namespace CodecBytes {

// A 16-bit value (or the low 16 bits of a wider one), high byte first.
inline void append16(QByteArray &out, int value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

// The UTF-8 form of a text, cut at the last whole character within maxBytes.
inline QByteArray utf8Within(const QString &text, int maxBytes)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes)
        return bytes;
    int cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
    while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    return bytes;
}

} // namespace CodecBytes
