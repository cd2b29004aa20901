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
