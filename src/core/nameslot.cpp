#include "core/nameslot.h"

#include "core/codecbytes.h"

namespace NameSlot {

namespace {

bool isContinuation(quint8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the whole UTF-8 character at `at` (shortest form, no
// surrogate, at most U+10FFFF), 0 when none begins there; its code point
// into `point`.
int characterAt(const quint8 *at, int left, char32_t &point)
{
    const quint8 lead = at[0];
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    int length = 0;
    quint8 low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || at[1] < low || at[1] > high)
        return 0;
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(at[k]))
            return 0;
        point = (point << 6) | (at[k] & 0x3F);
    }
    return length;
}

} // namespace

QByteArray encode(const QString &name)
{
    QByteArray bytes = CodecBytes::utf8Within(name, size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

QString decode(const char *bytes)
{
    const auto *slot = reinterpret_cast<const quint8 *>(bytes);
    const int used = int(qstrnlen(bytes, size));
    QString name;
    for (int pos = 0; pos < used;) {
        char32_t point = 0;
        const int length = characterAt(slot + pos, used - pos, point);
        if (length == 0) {
            ++pos;  // left off
            continue;
        }
        if (QChar::requiresSurrogates(point)) {
            name.append(QChar(QChar::highSurrogate(point)));
            name.append(QChar(QChar::lowSurrogate(point)));
        } else {
            name.append(QChar(char16_t(point)));
        }
        pos += length;
    }
    return name;
}

bool keeps(const QString &name)
{
    return decode(encode(name).constData()) == name;
}

} // namespace NameSlot
