#include "core/nameslot.h"

#include "core/codecbytes.h"

namespace NameSlot {

namespace {

bool isContinuation(quint8 byte)
{
    return (byte & 0xC0) == 0x80;
}

// The lead bytes of the multi-byte characters: their length and the bits of
// the code point they carry.
struct Lead
{
    quint8 first, last;
    int length;
    quint8 bits;
};
constexpr Lead leads[] = {{0xC2, 0xDF, 2, 0x1F}, {0xE0, 0xEF, 3, 0x0F}, {0xF0, 0xF4, 4, 0x07}};

// The range of the byte after the lead: narrower where a wider one would
// give an overlong form, a surrogate or a code point above U+10FFFF.
void secondByteRange(quint8 lead, quint8 &low, quint8 &high)
{
    low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
}

// The length of the whole UTF-8 character at `at` (shortest form, no
// surrogate, at most U+10FFFF), 0 when none begins there; its code point
// into `point`.
int characterAt(const quint8 *at, int left, char32_t &point)
{
    if (at[0] < 0x80) {
        point = at[0];
        return 1;
    }
    for (const Lead &lead : leads) {
        if (at[0] < lead.first || at[0] > lead.last)
            continue;
        quint8 low = 0, high = 0;
        secondByteRange(at[0], low, high);
        if (left < lead.length || at[1] < low || at[1] > high)
            return 0;
        point = at[0] & lead.bits;
        for (int k = 1; k < lead.length; ++k) {
            if (!isContinuation(at[k]))
                return 0;
            point = (point << 6) | (at[k] & 0x3F);
        }
        return lead.length;
    }
    return 0;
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
