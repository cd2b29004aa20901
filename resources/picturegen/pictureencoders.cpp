/*
 * Turns a QImage into the bytes of an interlaced PNG or an icon file, or into a one-bit image.
 * Each encoder first converts to a fixed pixel format, so that rows can be read as raw memory. The
 * PNG's parts go through appendChunk(), which adds length and checksum; the icon's bitmap is built
 * before its directory, which states the bitmap's size. The append helpers fix the byte order
 * whatever the machine's: big-endian for PNG, little-endian for the icon. A picture that the icon
 * or the one-bit image cannot hold yields an empty array or a null image.
 */
#include "pictureencoders.h"

#include <QImage>
#include <QVector>
#include <QtEndian>

#include <array>

namespace {

void appendBigEndian32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendLittleEndian16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLittleEndian32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

quint32 crc32(const QByteArray &data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            // Takes n through eight single-bit steps in advance, so that the loop over the data
            // needs one lookup a byte.
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void appendChunk(QByteArray &png, const char type[4], const QByteArray &data)
{
    appendBigEndian32(png, quint32(data.size()));
    // The checksum covers the type and the data but not the length, so those two are joined first.
    QByteArray typed(type, 4);
    typed.append(data);
    png.append(typed);
    appendBigEndian32(png, crc32(typed));
}

} // namespace

QByteArray encodeInterlacedPng(const QImage &image)
{
    // This format keeps the bytes in the order R, G, B, A on any machine, which is the order PNG
    // wants, so pixels can be copied four bytes at a time.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int width = rgba.width();
    const int height = rgba.height();

    QByteArray header;
    appendBigEndian32(header, quint32(width));
    appendBigEndian32(header, quint32(height));
    header.append(char(8)); // bit depth
    header.append(char(6)); // colour type: RGBA
    header.append(char(0)); // compression: deflate
    header.append(char(0)); // filter method 0
    header.append(char(1)); // interlace: Adam7

    // The seven passes of Adam7: first column and row, column and row step.
    struct Pass { int x0, y0, dx, dy; };
    static const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray scanlines;
    for (const Pass &pass : passes) {
        // A picture 4 wide has no column 4, so the second pass is empty; without this test its
        // rows would still add their filter bytes and spoil the stream.
        if (pass.x0 >= width || pass.y0 >= height)
            continue; // an empty pass has no scanlines at all
        for (int y = pass.y0; y < height; y += pass.dy) {
            scanlines.append(char(0)); // filter type None
            const uchar *row = rgba.constScanLine(y);
            for (int x = pass.x0; x < width; x += pass.dx)
                scanlines.append(reinterpret_cast<const char *>(row + 4 * x), 4);
        }
    }
    // qCompress writes a zlib stream after four bytes of the uncompressed size.
    const QByteArray deflated = qCompress(scanlines, 9).mid(4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", deflated);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

QByteArray encodeWindowsIcon(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    const int height = argb.height();
    // The directory has one byte for each side, with 0 for 256, so nothing larger fits. A null
    // image has no width and ends here too.
    if (width < 1 || height < 1 || width > 256 || height > 256)
        return QByteArray();
    // Mask rows are padded to whole 32-bit words: a width of 16 takes 4 bytes, 33 takes 8.
    const int maskStride = ((width + 31) / 32) * 4;

    // The bitmap: header, then colour rows bottom-up, then the mask rows.
    QByteArray bitmap;
    appendLittleEndian32(bitmap, 40);                    // header size
    appendLittleEndian32(bitmap, quint32(width));
    appendLittleEndian32(bitmap, quint32(height * 2));   // colour and mask
    appendLittleEndian16(bitmap, 1);                     // planes
    appendLittleEndian16(bitmap, 32);                    // bits per pixel
    for (int i = 0; i < 6; ++i)
        appendLittleEndian32(bitmap, 0);                 // no compression; sizes and colours unused
    for (int y = height - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            appendLittleEndian32(bitmap, row[x]);        // B, G, R, A in the file
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray mask(maskStride, '\0');
        const QRgb *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // A set bit marks a transparent pixel, leftmost pixel in the highest bit: x = 10 sets
            // 0x20 in byte 1. Partly transparent pixels stay clear.
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(quint8(mask[x / 8]) | (0x80 >> (x % 8)));
        }
        bitmap.append(mask);
    }

    QByteArray icon;
    appendLittleEndian16(icon, 0);                       // reserved
    appendLittleEndian16(icon, 1);                       // type: icon
    appendLittleEndian16(icon, 1);                       // one entry
    icon.append(char(width == 256 ? 0 : width));         // 0 stands for 256
    icon.append(char(height == 256 ? 0 : height));
    icon.append(char(0));                                // no palette
    icon.append(char(0));                                // reserved
    appendLittleEndian16(icon, 1);                       // planes
    appendLittleEndian16(icon, 32);                      // bits per pixel
    appendLittleEndian32(icon, quint32(bitmap.size()));
    appendLittleEndian32(icon, 6 + 16);                  // the bitmap follows the one entry
    icon.append(bitmap);
    return icon;
}

QImage twoColourImage(const QImage &image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QVector<QRgb> colours;
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            // Compares the full value with alpha, so two transparent pixels of different RGB count
            // as two colours. The list holds at most two entries, which keeps the search short.
            if (colours.contains(line[x]))
                continue;
            if (colours.size() == 2)
                return QImage();
            colours.append(line[x]);
        }
    }
    // Catches pictures of a single colour and empty ones.
    if (colours.size() != 2)
        return QImage();
    QImage twoColour(source.size(), QImage::Format_Mono);
    twoColour.setColorTable(colours);
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        // Index 0 is the colour of the top left pixel, the first one met above. Each pixel has to
        // be set, as a new QImage starts with undefined contents.
        for (int x = 0; x < source.width(); ++x)
            twoColour.setPixel(x, y, line[x] == colours.at(0) ? 0u : 1u);
    }
    return twoColour;
}
