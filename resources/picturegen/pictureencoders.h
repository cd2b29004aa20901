#pragma once

#include <QByteArray>

class QImage;

// Encoders for the file kinds that Qt's image writers do not produce.

// A PNG of 8-bit RGBA, Adam7 interlaced. Qt's PNG writer always writes
// non-interlaced files.
QByteArray encodeInterlacedPng(const QImage &image);

// A Windows icon file with one entry: the picture as a 32-bit bitmap with an
// alpha channel (and the 1-bit mask that readers before alpha expect).
// Pictures up to 256 x 256.
QByteArray encodeWindowsIcon(const QImage &image);

// The picture as one bit a pixel and a table of its two colours, exactly
// (transparent ones included), which Qt's PNG writer writes as a palette
// PNG: it reads back to the same pixels and decodes in a fraction of the
// time of 32 bits a pixel. A null image for a picture of other than two
// colours.
QImage twoColourImage(const QImage &image);
